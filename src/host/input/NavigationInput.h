#pragma once

#include "base/Maths.h"

#include <optional>

namespace korvel {

/// The desktop's keys for carrying the phone through the virtual room: the movement keys held,
/// mouse movement while the look button is held, and asks to glide to a target or to show the
/// keys. The window writes it (knowing SDL); the camera system takes it each frame (knowing only
/// this).
class NavigationInput {
public:
    /// Movement keys held now: x to the right, y forward, each -1, 0 or 1.
    void SetWalking(Vector2 direction) { walking = direction; }
    /// Mouse movement with the look button held, in screen pixels (x to the right, y down).
    void Look(Vector2 pixels) { look += pixels; }
    /// Glide to the n-th target of the room (0-based).
    void GlideTo(int index) { glide = index; }
    /// Show the room's keys again.
    void AskForKeys() { keysAsked = true; }
    /// Lets go of everything held (the window lost focus).
    void ReleaseAll() { walking = Vector2(0); }

    struct Frame {
        Vector2 walking{0};
        Vector2 look{0};
        std::optional<int> glide;
    };
    /// This frame's navigation; movement and glides are taken, held keys stay held.
    Frame TakeFrame() {
        Frame frame{walking, look, glide};
        look = Vector2(0);
        glide.reset();
        return frame;
    }
    /// Whether the keys were asked for since the last call.
    bool TakeKeysAsked() {
        const bool asked = keysAsked;
        keysAsked = false;
        return asked;
    }

private:
    Vector2 walking{0};
    Vector2 look{0};
    std::optional<int> glide;
    bool keysAsked = false;
};

} // namespace korvel
