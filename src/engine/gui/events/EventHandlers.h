#pragma once

#include "engine/gui/events/PointerEventData.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace korvel {

// The interfaces through which the event system reaches components. A component implements the
// ones it wants; every implementing component on the object receives the event, in component
// order, while it is active and enabled.

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
/// Up on the object that took the down, without a drag in between.
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
/// On press, to the object that would be dragged.
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
/// To the object under a pointer that ends a drag.
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect() = 0;
};
class ISubmitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSubmit() = 0;
};

/// Sending events to objects.
namespace ExecuteEvents {

/// Calls `call` on every live handler of type H on `target`; whether there was one.
template <class H, class Call>
bool Execute(GameObject* target, Call&& call) {
    if (!target || target->IsDestroyed()) {
        return false;
    }
    bool any = false;
    for (Component* component : target->Components()) {
        H* handler = dynamic_cast<H*>(component);
        if (!handler || !component->IsActiveAndEnabled()) {
            continue;
        }
        any = true;
        Handle<GameObject> alive(target);
        call(*handler);
        if (!alive) {
            break;
        }
    }
    return any;
}

/// The first object at or above `start` with a live handler of type H; null when none.
template <class H>
GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* at = start; at;
         at = at->transform().Parent() ? &at->transform().Parent()->gameObject() : nullptr) {
        for (Component* component : at->Components()) {
            if (dynamic_cast<H*>(component) && component->IsActiveAndEnabled()) {
                return at;
            }
        }
    }
    return nullptr;
}

/// Sends to the first object at or above `start` that handles H; that object, or null.
template <class H, class Call>
GameObject* ExecuteHierarchy(GameObject* start, Call&& call) {
    GameObject* handler = GetEventHandler<H>(start);
    if (handler) {
        Execute<H>(handler, std::forward<Call>(call));
    }
    return handler;
}

} // namespace ExecuteEvents
} // namespace korvel
