/*
 * Merges mouse, mirrored mouse and touch-screen events into one map of pointers keyed by source
 * id, which TakeFrame turns into samples. Down, Move and Up hold the shared rules; the mouse
 * methods add the button state and keep the mirror finger in step. A pointer lifted before a frame
 * reported it stays in the map until TakeFrame has done so.
 */
#include "host/input/PointerInput.h"

namespace korvel {

Vector2 PointerInput::Mirrored(Vector2 position) const {
    // On a 540 by 960 screen, (100, 200) maps to (440, 760): both lie equally far from the centre
    // (270, 480).
    return Vector2(screenSize) - position;
}

void PointerInput::Down(std::int64_t id, Vector2 position) {
    Pointer& pointer = pointers[id];
    pointer.position = position;
    pointer.releaseAfterReport = false;
}

void PointerInput::Move(std::int64_t id, Vector2 position) {
    // A pointer waiting to be lifted keeps the position it was released at.
    if (auto found = pointers.find(id); found != pointers.end() && !found->second.releaseAfterReport) {
        found->second.position = position;
    }
}

void PointerInput::Up(std::int64_t id) {
    auto found = pointers.find(id);
    if (found == pointers.end()) {
        return;
    }
    if (found->second.reported) {
        pointers.erase(found);
    } else {
        found->second.releaseAfterReport = true;
    }
}

void PointerInput::MouseDown(Vector2 position, bool mirror) {
    mouseDown = true;
    mousePosition = position;
    Down(MouseSource, position);
    SetMirror(mirror);
}

void PointerInput::MouseMove(Vector2 position, bool mirror) {
    mousePosition = position;
    if (!mouseDown) {
        return;
    }
    Move(MouseSource, position);
    SetMirror(mirror);
    // Does nothing while no mirror finger is down, since Move ignores unknown ids.
    Move(MirrorSource, Mirrored(position));
}

void PointerInput::MouseUp() {
    if (!mouseDown) {
        return;
    }
    mouseDown = false;
    Up(MouseSource);
    Up(MirrorSource);
}

void PointerInput::SetMirror(bool mirror) {
    // Must be read before `mirrorHeld` changes: it tells whether the mirror finger was already
    // down.
    const bool had = mirrorHeld && mouseDown && pointers.contains(MirrorSource);
    mirrorHeld = mirror;
    if (!mouseDown || mirror == had) {
        return;
    }
    if (mirror) {
        Down(MirrorSource, Mirrored(mousePosition));
    } else {
        Up(MirrorSource);
    }
}

void PointerInput::FingerDown(std::int64_t id, Vector2 position) {
    Down(id, position);
}
void PointerInput::FingerMove(std::int64_t id, Vector2 position) {
    Move(id, position);
}
void PointerInput::FingerUp(std::int64_t id) {
    Up(id);
}

void PointerInput::ReleaseAll() {
    // Makes a MouseUp that arrives later return early.
    mouseDown = false;
    for (auto it = pointers.begin(); it != pointers.end();) {
        if (it->second.reported) {
            it = pointers.erase(it);
        } else {
            it->second.releaseAfterReport = true;
            ++it;
        }
    }
}

std::vector<FingerSample> PointerInput::TakeFrame() {
    std::vector<FingerSample> down;
    for (auto it = pointers.begin(); it != pointers.end();) {
        down.push_back({it->first, it->second.position});
        it->second.reported = true;
        if (it->second.releaseAfterReport) {
            it = pointers.erase(it);
        } else {
            ++it;
        }
    }
    return down;
}

} // namespace korvel
