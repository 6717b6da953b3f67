#pragma once

#include "base/Maths.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace korvel {

class BaseRaycaster;
class Camera;
class GameObject;

/// One hit of a pointer raycast. Results sort topmost first.
struct RaycastResult {
    Handle<GameObject> gameObject;
    BaseRaycaster* module = nullptr;
    /// From the camera along the ray (world-space canvases, 3-D objects); 0 for overlays.
    float distance = 0;
    /// Drawing order within its canvas: higher is on top.
    int depth = 0;
    int sortingOrder = 0;
    /// The point, in screen pixels from the bottom-left.
    Vector2 screenPosition{0};
    /// Where the ray met the object, in world space.
    Vector3 worldPosition{0};
    /// Order in which its raycaster reported it.
    int index = 0;

    bool IsValid() const { return static_cast<bool>(gameObject) && module != nullptr; }
};

/// One pointer (a finger) as the event system follows it, handed to every handler it calls.
class PointerEventData {
public:
    /// The finger's id.
    int pointerId = 0;
    /// Pixels from the bottom-left.
    Vector2 position{0};
    /// Movement since the last frame, in pixels.
    Vector2 delta{0};
    Vector2 pressPosition{0};
    /// Scroll wheel or trackpad movement this frame.
    Vector2 scrollDelta{0};

    /// The object the pointer is over, and those it has entered (it and its ancestors).
    Handle<GameObject> pointerEnter;
    std::vector<Handle<GameObject>> hovered;
    /// The object that took the press (its down handler, else its click handler), and what was hit.
    Handle<GameObject> pointerPress;
    Handle<GameObject> rawPointerPress;
    Handle<GameObject> pointerClick;
    /// The object receiving drag events.
    Handle<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;
    bool dragging = false;
    /// Whether a drag starts only past the event system's threshold (sliders start at once).
    bool useDragThreshold = true;
    /// Presses in quick succession on the same object: 1, 2, ...
    int clickCount = 0;
    /// Unscaled time of the last press, seconds.
    double clickTime = 0;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    /// The camera of the current raycast's canvas (null for overlays).
    Camera* EnterEventCamera() const;
    /// The camera of the press's canvas.
    Camera* PressEventCamera() const;
};

} // namespace korvel
