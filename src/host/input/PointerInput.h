#pragma once

#include "host/input/TouchTracker.h"

#include <cstdint>
#include <map>
#include <vector>

namespace korvel {

/// The desktop's pointers as fingers on the phone's screen. The mouse is one finger while its
/// button is down; with the mirror modifier (Ctrl) held, a second finger mirrors it through the
/// screen's centre, so that dragging away from the centre pinches and dragging around it twists.
/// Touch-screen fingers are fingers as they are. Positions are screen pixels from the bottom-left.
///
/// A press and release that fall within one frame are spread over two, so that the app sees the
/// finger down for a frame.
class PointerInput {
public:
    /// The screen's size in pixels, for the mirror's centre.
    void SetScreenSize(Vector2Int size) { screenSize = size; }

    void MouseDown(Vector2 position, bool mirror);
    void MouseMove(Vector2 position, bool mirror);
    void MouseUp();
    /// The mirror modifier went down or up while the mouse may be held.
    void SetMirror(bool mirror);

    void FingerDown(std::int64_t id, Vector2 position);
    void FingerMove(std::int64_t id, Vector2 position);
    void FingerUp(std::int64_t id);
    /// Lifts every pointer (the window lost focus, or a driver let go).
    void ReleaseAll();

    /// The fingers down in this frame.
    std::vector<FingerSample> TakeFrame();

    /// Source ids of the mouse and its mirror; touch-screen fingers keep their own (non-negative) ids.
    static constexpr std::int64_t MouseSource = -1;
    static constexpr std::int64_t MirrorSource = -2;

private:
    struct Pointer {
        Vector2 position{0};
        bool reported = false;
        bool releaseAfterReport = false;
    };
    void Down(std::int64_t id, Vector2 position);
    void Move(std::int64_t id, Vector2 position);
    void Up(std::int64_t id);
    Vector2 Mirrored(Vector2 position) const;

    std::map<std::int64_t, Pointer> pointers;
    Vector2Int screenSize{540, 960};
    bool mouseDown = false;
    bool mirrorHeld = false;
    Vector2 mousePosition{0};
};

} // namespace korvel
