#pragma once

#include "base/Maths.h"
#include "engine/gui/events/PointerEventData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <map>
#include <memory>
#include <vector>

namespace korvel {

struct Touch;

/// Turns the screen's touches into pointer events for the objects under them: enter and exit,
/// down, up and click, potential drag, begin drag, drag, end drag and drop, and keeps the selected
/// object (select and deselect). Each finger is its own pointer. What is under a pointer comes
/// from every raycaster (GraphicRaycaster on canvases), topmost first. A drag starts when a finger
/// has moved `PixelDragThreshold` pixels from where it went down. One of them is current; it
/// reads the input once a frame, in its update.
class EventSystem final : public Component {
public:
    static void Describe(Properties<EventSystem>& properties);

    /// The first enabled event system; null when there is none.
    static EventSystem* Current();

    int PixelDragThreshold = 10;

    GameObject* CurrentSelectedGameObject() const { return selected.Get(); }
    /// Selects `object` (null: nothing), sending deselect to the old and select to the new.
    void SetSelectedGameObject(GameObject* object);

    /// Every raycaster's hits at the pointer's position, topmost first.
    std::vector<RaycastResult> RaycastAll(const PointerEventData& eventData) const;
    /// Whether a pointer at `screenPoint` would be over a UI object.
    bool IsPointOverUi(Vector2 screenPoint) const;
    /// Whether pointer `pointerId` (any, for -1) was over a UI object when it was last seen.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    /// The pointer of a finger that is down, or null.
    const PointerEventData* Pointer(int pointerId) const;

    /// Sends scroll movement (pixels) at `screenPoint` to the scroll handler under it.
    void Scroll(Vector2 screenPoint, Vector2 delta);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate(float deltaTime) override;

private:
    void ProcessTouch(const Touch& touch);
    void Press(PointerEventData& pointer, GameObject* over);
    void Release(PointerEventData& pointer, GameObject* over);
    void Move(PointerEventData& pointer);
    void Drag(PointerEventData& pointer);
    void ExitAndEnter(PointerEventData& pointer, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* over);
    void ReleaseAll();

    std::map<int, std::unique_ptr<PointerEventData>> pointers;
    Handle<GameObject> selected;
    bool selecting = false;
    /// Set while the input is being processed: a listener that disables this system must not
    /// free the pointer in use.
    bool processing = false;
};

/// Whether a pointer at `screenPoint` is over a UI object, by the current event system; false
/// without one.
bool IsPointerOverUi(Vector2 screenPoint);

} // namespace korvel
