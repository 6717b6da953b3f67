#pragma once

#include "platform/phone/Input.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvel {

/// Keys and typed text as the app reads them per frame. A key pressed and released within one
/// frame counts as down in that frame and up in the next, so that the app never misses a press.
class KeyboardInput {
public:
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void Type(std::string_view text);
    /// Lifts every key (the window lost focus).
    void ReleaseAll();

    /// Writes this frame's keys and text into `state` and starts the next frame.
    void TakeFrame(InputState& state);

private:
    struct Key {
        KeyCode code;
        bool reported = false;
        bool releaseAfterReport = false;
    };
    std::vector<Key> held;
    std::vector<KeyCode> pressed;
    std::vector<KeyCode> released;
    std::string typed;
};

} // namespace korvel
