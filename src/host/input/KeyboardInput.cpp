/*
 * Collects key events between frames in `held`, `pressed` and `released`, which TakeFrame hands
 * over and resets. Each held entry remembers whether a frame has shown it, and that decides
 * whether KeyUp lifts the key at once or leaves it to TakeFrame.
 */
#include "host/input/KeyboardInput.h"

#include <algorithm>

namespace korvel {

void KeyboardInput::KeyDown(KeyCode key) {
    if (key == KeyCode::None) {
        return;
    }
    auto found = std::find_if(held.begin(), held.end(), [&](const Key& entry) { return entry.code == key; });
    if (found != held.end()) {
        // Held already (auto-repeat) or pressed again in the frame it was released.
        found->releaseAfterReport = false;
        return;
    }
    held.push_back({key});
    pressed.push_back(key);
}

void KeyboardInput::KeyUp(KeyCode key) {
    auto found = std::find_if(held.begin(), held.end(), [&](const Key& entry) { return entry.code == key; });
    if (found == held.end()) {
        return;
    }
    if (found->reported) {
        held.erase(found);
        released.push_back(key);
    } else {
        // No frame has shown this key yet, so it stays in `held`; erasing it now would give a
        // frame with the key pressed but not held.
        found->releaseAfterReport = true;
    }
}

void KeyboardInput::Type(std::string_view text) {
    typed += text;
}

void KeyboardInput::ReleaseAll() {
    // Walks a copy, because KeyUp erases from `held` and would invalidate the loop's iterators.
    for (const Key& key : std::vector<Key>(held)) {
        KeyUp(key.code);
    }
}

void KeyboardInput::TakeFrame(InputState& state) {
    state.keysHeld.clear();
    for (Key& key : held) {
        state.keysHeld.push_back(key.code);
        key.reported = true;
    }
    state.keysPressed = std::move(pressed);
    state.keysReleased = std::move(released);
    state.typed = std::move(typed);
    // A moved-from container has unspecified contents, so each is cleared before the loop below
    // adds to `released`.
    pressed.clear();
    released.clear();
    typed.clear();
    // Keys released before they were seen come up in the next frame.
    for (auto it = held.begin(); it != held.end();) {
        if (it->releaseAfterReport) {
            released.push_back(it->code);
            it = held.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace korvel
