/*
 * Follows each finger from touch to lift and calls the handlers of the objects under it. Once a
 * frame the current system copies the touches, finds or creates the pointer data for each finger,
 * raycasts at its position, and then runs the press, release, or move and drag steps. Handlers run
 * in the middle of these steps and may destroy objects or disable the system, so targets are kept
 * in handles and looked up again before later calls. Selection is separate state, which a press
 * can only clear.
 */
#include "engine/gui/events/EventSystem.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "engine/gui/core/Canvas.h"
#include "engine/gui/events/EventHandlers.h"
#include "engine/gui/events/Raycasters.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "platform/phone/Input.h"

#include <algorithm>
#include <set>

namespace korvel {
namespace {

// Enabled systems in the order they were enabled; the front one is current, and a system that is
// enabled again goes to the back.
struct EventSystems {
    std::vector<EventSystem*> enabled;
};

/// Two presses on the same object this close together count as a double click.
constexpr double DoubleClickSeconds = 0.3;

GameObject* Parent(GameObject* object) {
    Transform* parent = object ? object->transform().Parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

// The nearest object that is at or above both, so it may be a or b itself; null when either is
// null or they are in separate trees.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = Parent(x)) {
        for (GameObject* y = b; y; y = Parent(y)) {
            if (x == y) {
                return x;
            }
        }
    }
    return nullptr;
}

// Compares squared lengths to avoid a root. With a threshold of 10, a move of (6, 8) gives 100 and
// starts the drag, while (6, 7) gives 85 and does not.
bool ShouldStartDrag(Vector2 pressed, Vector2 now, float threshold, bool useThreshold) {
    if (!useThreshold) {
        return true;
    }
    const Vector2 moved = now - pressed;
    return moved.x * moved.x + moved.y * moved.y >= threshold * threshold;
}

double Now() {
    return Engine::Exists() ? Time::UnscaledTime() : 0.0;
}

} // namespace

Camera* PointerEventData::EnterEventCamera() const {
    return pointerCurrentRaycast.module ? pointerCurrentRaycast.module->EventCamera() : nullptr;
}

Camera* PointerEventData::PressEventCamera() const {
    return pointerPressRaycast.module ? pointerPressRaycast.module->EventCamera() : nullptr;
}

void EventSystem::Describe(Properties<EventSystem>& properties) {
    properties.Field("PixelDragThreshold", &EventSystem::PixelDragThreshold).Range(0, 1000);
}

EventSystem* EventSystem::Current() {
    auto& systems = Static<EventSystems>().enabled;
    return systems.empty() ? nullptr : systems.front();
}

void EventSystem::OnEnable() {
    Static<EventSystems>().enabled.push_back(this);
}

// Leaves the list before releasing, so handlers called by the release no longer find this system
// through Current(). During input processing the release is left to OnUpdate, which does it once
// the touch loop has stopped.
void EventSystem::OnDisable() {
    auto& systems = Static<EventSystems>().enabled;
    systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
    if (!processing) {
        ReleaseAll();
    }
}

void EventSystem::ReleaseAll() {
    // Fingers that were down end here, with their up and end-drag.
    auto down = std::move(pointers);
    // A moved-from map has unspecified contents; clearing it guarantees that handlers called below
    // find no pointers here.
    pointers.clear();
    for (auto& [id, pointer] : down) {
        // With no object under the finger there can be neither a click nor a drop, only the up,
        // end-drag and exit events.
        Release(*pointer, nullptr);
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(const PointerEventData& eventData) const {
    // The qualified name picks the free function; unqualified, this would call the member itself
    // without end.
    return korvel::RaycastAll(eventData);
}

bool EventSystem::IsPointOverUi(Vector2 screenPoint) const {
    PointerEventData probe;
    probe.position = screenPoint;
    return !RaycastAll(probe).empty();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const auto& [id, pointer] : pointers) {
        if ((pointerId == -1 || id == pointerId) && pointer->pointerEnter) {
            return true;
        }
    }
    return false;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    const auto found = pointers.find(pointerId);
    // The map owns the data, so the result must not be kept beyond the finger's lift.
    return found == pointers.end() ? nullptr : found->second.get();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // Select and deselect handlers run inside this method; a nested request would change the
    // selection halfway through the pair of events.
    if (selecting) {
        Log::Warning("a selection was asked for while one was being made; it is ignored");
        return;
    }
    if (object == selected.Get()) {
        return;
    }
    selecting = true;
    GameObject* previous = selected.Get();
    // Assigned before the deselect handlers run, so they already see the new selection.
    selected = object;
    ExecuteEvents::Execute<IDeselectHandler>(previous,
                                             [](IDeselectHandler& handler) { handler.OnDeselect(); });
    // Tested again because a deselect handler may have destroyed the new object.
    if (selected) {
        ExecuteEvents::Execute<ISelectHandler>(selected.Get(),
                                               [](ISelectHandler& handler) { handler.OnSelect(); });
    }
    selecting = false;
}

// Pressing inside the selected object, for example on a child of it, keeps the selection; pressing
// anywhere else clears it. Nothing new is selected here.
void EventSystem::DeselectIfSelectionChanged(GameObject* over) {
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    if (selectable != selected.Get()) {
        SetSelectedGameObject(nullptr);
    }
}

void EventSystem::OnUpdate(float) {
    if (Current() != this) {
        return;
    }
    std::set<int> seen;
    processing = true;
    // A copy: the handlers below may feed the input new touches.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const std::vector<Touch> touches = Input::Touches();
    for (const Touch& touch : touches) {
        seen.insert(touch.fingerId);
        ProcessTouch(touch);
        // A handler may have disabled this system; the remaining touches are then not processed.
        if (!IsActiveAndEnabled()) {
            break;
        }
    }
    processing = false;
    if (!IsActiveAndEnabled()) {
        // OnDisable skipped this while processing was set, so the fingers still down are released
        // here.
        ReleaseAll();
        return;
    }
    // A finger that vanished without ending counts as lifted where it was last.
    for (auto it = pointers.begin(); it != pointers.end();) {
        if (seen.count(it->first) == 0) {
            auto pointer = std::move(it->second);
            it = pointers.erase(it);
            Release(*pointer, pointer->pointerCurrentRaycast.gameObject.Get());
        } else {
            ++it;
        }
    }
}

void EventSystem::ProcessTouch(const Touch& touch) {
    const bool pressed = touch.phase == TouchPhase::Began;
    const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    auto& slot = pointers[touch.fingerId];
    if (!slot) {
        slot = std::make_unique<PointerEventData>();
        slot->pointerId = touch.fingerId;
        // Starting from the touch's own position makes the first delta zero, even if the finger is
        // first seen after its press.
        slot->position = touch.position;
    }
    PointerEventData& pointer = *slot;
    pointer.delta = pressed ? Vector2(0) : touch.position - pointer.position;
    pointer.position = touch.position;
    pointer.scrollDelta = Vector2(0);
    const std::vector<RaycastResult> hits = RaycastAll(pointer);
    // Hits come topmost first, so the front one is the target; with no hits the empty result makes
    // `over` null.
    pointer.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* over = pointer.pointerCurrentRaycast.gameObject.Get();

    if (pressed) {
        Press(pointer, over);
    }
    if (released) {
        // Taken out of the map before the handlers run: during the release, Pointer() already
        // returns null for this finger, while the data lives on in `owned`.
        auto owned = std::move(slot);
        pointers.erase(touch.fingerId);
        Release(*owned, over);
        return;
    }
    // A finger that has just gone down also gets here, but its zero delta makes Drag return at
    // once.
    Move(pointer);
    Drag(pointer);
}

void EventSystem::Press(PointerEventData& pointer, GameObject* over) {
    pointer.eligibleForClick = true;
    pointer.delta = Vector2(0);
    pointer.dragging = false;
    pointer.useDragThreshold = true;
    pointer.pressPosition = pointer.position;
    pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;
    // Comes before the down event, so that a down handler can select its own object without having
    // that undone here.
    DeselectIfSelectionChanged(over);
    if (pointer.pointerEnter.Get() != over) {
        ExitAndEnter(pointer, over);
    }
    GameObject* pressedObject = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& handler) { handler.OnPointerDown(pointer); });
    GameObject* clickObject = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // Without a down handler the click handler's object counts as pressed, so it can still receive
    // the up event.
    if (!pressedObject) {
        pressedObject = clickObject;
    }
    const double now = Now();
    if (pressedObject && pressedObject == pointer.pointerPress.Get() &&
        now - pointer.clickTime < DoubleClickSeconds) {
        ++pointer.clickCount;
    } else {
        pointer.clickCount = 1;
    }
    pointer.clickTime = now;
    pointer.pointerPress = pressedObject;
    pointer.rawPointerPress = over;
    pointer.pointerClick = clickObject;
    // May be another object than the pressed one, such as a scrolling list around a button; Drag
    // deals with that case.
    pointer.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    // Sent before any movement is judged, so a handler can turn off useDragThreshold and have the
    // drag begin with the first movement.
    if (GameObject* drag = pointer.pointerDrag.Get()) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag,
            [&](IInitializePotentialDragHandler& handler) { handler.OnInitializePotentialDrag(pointer); });
    }
}

void EventSystem::Release(PointerEventData& pointer, GameObject* over) {
    // The up goes to the pressed object, wherever the finger is lifted.
    ExecuteEvents::Execute<IPointerUpHandler>(
        pointer.pointerPress.Get(), [&](IPointerUpHandler& handler) { handler.OnPointerUp(pointer); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    GameObject* clicked = pointer.pointerClick.Get();
    // Compares click handlers, not the objects hit: pressing a button's icon and lifting over its
    // label still clicks the button.
    if (clicked && clicked == clickHandler && pointer.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            clicked, [&](IPointerClickHandler& handler) { handler.OnPointerClick(pointer); });
    }
    // Drop comes before end-drag, while pointerDrag and dragging are still set, so the drop
    // handler can tell what was dragged.
    if (pointer.pointerDrag && pointer.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(
            over, [&](IDropHandler& handler) { handler.OnDrop(pointer); });
    }
    // The press is cleared before the end-drag handlers run; they still see pointerDrag and
    // dragging.
    pointer.eligibleForClick = false;
    pointer.pointerPress = nullptr;
    pointer.rawPointerPress = nullptr;
    pointer.pointerClick = nullptr;
    if (pointer.pointerDrag && pointer.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(
            pointer.pointerDrag.Get(), [&](IEndDragHandler& handler) { handler.OnEndDrag(pointer); });
    }
    pointer.dragging = false;
    pointer.pointerDrag = nullptr;
    // A lifted finger is over nothing any more.
    ExitAndEnter(pointer, nullptr);
}

void EventSystem::Move(PointerEventData& pointer) {
    ExitAndEnter(pointer, pointer.pointerCurrentRaycast.gameObject.Get());
}

void EventSystem::Drag(PointerEventData& pointer) {
    if (!pointer.IsPointerMoving() || !pointer.pointerDrag) {
        return;
    }
    if (!pointer.dragging &&
        ShouldStartDrag(pointer.pressPosition, pointer.position, static_cast<float>(PixelDragThreshold),
                        pointer.useDragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(
            pointer.pointerDrag.Get(), [&](IBeginDragHandler& handler) { handler.OnBeginDrag(pointer); });
        // Set after the begin handlers, which therefore still see dragging as false. The first
        // drag event follows in the same call.
        pointer.dragging = true;
    }
    if (!pointer.dragging) {
        return;
    }
    // Dragging a list by a button inside it ends the button's press: it gets its up event now, and
    // the later lift is no click. On later moves pointerPress is null and the up goes nowhere.
    if (pointer.pointerPress.Get() != pointer.pointerDrag.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(
            pointer.pointerPress.Get(), [&](IPointerUpHandler& handler) { handler.OnPointerUp(pointer); });
        pointer.eligibleForClick = false;
        pointer.pointerPress = nullptr;
        pointer.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(pointer.pointerDrag.Get(),
                                         [&](IDragHandler& handler) { handler.OnDrag(pointer); });
}

void EventSystem::ExitAndEnter(PointerEventData& pointer, GameObject* newEnter) {
    GameObject* oldEnter = pointer.pointerEnter.Get();
    // With one end missing there is no shared ancestor to spare, so everything still hovered is
    // exited. That includes the surviving ancestors of an entered object that was destroyed; they
    // are entered again below if the new object is under them.
    if (!newEnter || !oldEnter) {
        const auto hovered = pointer.hovered;
        pointer.hovered.clear();
        for (const Handle<GameObject>& left : hovered) {
            ExecuteEvents::Execute<IPointerExitHandler>(
                left.Get(), [&](IPointerExitHandler& handler) { handler.OnPointerExit(pointer); });
        }
        if (!newEnter) {
            pointer.pointerEnter = nullptr;
            return;
        }
    }
    if (oldEnter == newEnter) {
        return;
    }
    // Ancestors shared by both objects hear nothing: going from A to B inside one panel exits A
    // and enters B, but not the panel. Moving onto a child only enters, and moving onto an
    // ancestor only exits.
    GameObject* common = CommonRoot(oldEnter, newEnter);
    for (GameObject* at = oldEnter; at && at != common; at = Parent(at)) {
        ExecuteEvents::Execute<IPointerExitHandler>(
            at, [&](IPointerExitHandler& handler) { handler.OnPointerExit(pointer); });
        // Also drops the handles of objects that no longer exist.
        std::erase_if(pointer.hovered, [at](const Handle<GameObject>& h) { return h.Get() == at || !h; });
    }
    pointer.pointerEnter = newEnter;
    for (GameObject* at = newEnter; at && at != common; at = Parent(at)) {
        ExecuteEvents::Execute<IPointerEnterHandler>(
            at, [&](IPointerEnterHandler& handler) { handler.OnPointerEnter(pointer); });
        pointer.hovered.emplace_back(at);
    }
}

void EventSystem::Scroll(Vector2 screenPoint, Vector2 delta) {
    // A temporary pointer, not entered in the map, so scrolling leaves the fingers' hover, press
    // and drag state alone.
    PointerEventData pointer;
    pointer.pointerId = -1;
    pointer.position = screenPoint;
    pointer.scrollDelta = delta;
    const std::vector<RaycastResult> hits = RaycastAll(pointer);
    if (hits.empty()) {
        return;
    }
    pointer.pointerCurrentRaycast = hits.front();
    // Only the topmost hit and its ancestors are asked; a scroll handler on an object behind it
    // gets nothing.
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(
        hits.front().gameObject.Get(), [&](IScrollHandler& handler) { handler.OnScroll(pointer); });
}

bool IsPointerOverUi(Vector2 screenPoint) {
    const EventSystem* system = EventSystem::Current();
    return system && system->IsPointOverUi(screenPoint);
}

} // namespace korvel
