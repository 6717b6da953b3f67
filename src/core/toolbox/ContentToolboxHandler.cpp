/*
 * Shows one toolbox beside the selected content and hides it when its time runs out. A selection
 * change builds a new toolbox or hides the current one, a hold on the same content shows it again
 * and restarts hideTimer, and OnUpdate moves it after the content and counts down. Lost tracking
 * only hides it and keeps objectToFollow, so that tracking found again can bring it back. While
 * isVisible is false, OnUpdate does nothing and the timer stands still.
 */
#include "core/toolbox/ContentToolboxHandler.h"

#include "base/Log.h"
#include "client/Config.h"
#include "core/content/ContentParent.h"
#include "core/toolbox/ContentToolButton.h"
#include "core/toolbox/ContentToolbox.h"
#include "core/touch/TouchController.h"
#include "core/tracking/CustomTrackableEventHandler.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"

namespace Korvel::Utils {

void ContentToolboxHandler::OnStart() {
    Touch::SelectableContentObject::ObjectSelected().Subscribe(
        this, [this](korvel::GameObject* held) { onObjectHeld(held); });
    ContentParent::SelectedChanged().Subscribe(this,
                                               [this](ContentParent* parent) { onSelectedChanged(parent); });
    // Its size is the space followedScreenPosition works in; if the root has no rect, the toolbox
    // is not moved.
    canvasRect = transform().Root().gameObject().GetComponent<korvel::RectTransform>();
    customTrackableEventHandler = GetScene().FindObjectOfType<CustomTrackableEventHandler>();
    if (CustomTrackableEventHandler* source = customTrackableEventHandler.Get()) {
        source->TrackingLost.Subscribe(this, [this](CustomTrackableEventHandler*) { SetVisibility(false); });
        source->TrackingFound.Subscribe(this, [this](CustomTrackableEventHandler*) { onTrackingFound(); });
    }
}

void ContentToolboxHandler::OnDisable() {
    ContentParent::SelectedChanged().Unsubscribe(this);
    if (CustomTrackableEventHandler* source = customTrackableEventHandler.Get()) {
        source->TrackingLost.Unsubscribe(this);
        source->TrackingFound.Unsubscribe(this);
    }
}

void ContentToolboxHandler::SetVisibility(bool visible) {
    if (korvel::GameObject* toolbox = currentToolbox.Get()) {
        toolbox->SetActive(visible);
        isVisible = visible;
    } else {
        // Without a toolbox the flag is false whatever was asked for, so OnUpdate stays idle.
        isVisible = false;
    }
}

void ContentToolboxHandler::CreateToolbox(const ContentToolbox& toolbox, korvel::GameObject* objToFollow) {
    // The old toolbox goes and its handle is emptied before the new one is loaded, so a failed
    // load leaves no toolbox to show.
    if (korvel::GameObject* previous = currentToolbox.Get()) {
        GetScene().Destroy(previous);
        currentToolbox.Reset();
    }
    korvel::Result<korvel::GameObject*> made =
        korvel::Resources::Instantiate(Config::ContentToolbarResourcePath, &transform());
    if (!made) {
        korvel::Log::Error("The content toolbox cannot open: {}", made.Error());
        return;
    }
    korvel::GameObject* instance = *made;
    for (ContentToolButton* button : instance->GetComponentsInChildren<ContentToolButton>()) {
        if (button->ButtonType == ContentToolButton::ContentToolButtonType::Delete) {
            button->gameObject().SetActive(toolbox.DeleteButton);
        }
    }
    instance->transform().SetLocalScale({1, 1, 1});
    currentToolbox = instance;
    objectToFollow = objToFollow;
    // Remembers that there was a target, so that OnUpdate can tell a target that has since been
    // destroyed from one that was never given.
    following = objToFollow != nullptr;
    // The selection came with a hold: the toolbox stays its full time from here.
    hideTimer = timeVisible;
    // The first position is set directly; through the easing in OnUpdate the toolbox would slide
    // in from wherever it was instantiated.
    if (auto* rect = instance->GetComponent<korvel::RectTransform>()) {
        korvel::Vector2 position{0};
        if (followedScreenPosition(position)) {
            rect->SetAnchoredPosition(position);
        }
    }
    SetVisibility(true);
}

void ContentToolboxHandler::onSelectedChanged(ContentParent* parent) {
    // Selected content without a ContentToolbox in its hierarchy is treated like no selection: the
    // toolbox is hidden and nothing is followed.
    const ContentToolbox* marker =
        parent ? parent->gameObject().GetComponentInChildren<ContentToolbox>() : nullptr;
    if (marker) {
        CreateToolbox(*marker, &parent->gameObject());
        return;
    }
    objectToFollow.Reset();
    following = false;
    SetVisibility(false);
}

void ContentToolboxHandler::onObjectHeld(korvel::GameObject* held) {
    korvel::GameObject* followed = objectToFollow.Get();
    if (!followed || !held) {
        return;
    }
    const ContentParent* heldParent = held->GetComponentInParent<ContentParent>();
    // The held object may lie deep inside the content, so both sides are compared by their
    // ContentParent. The test of heldParent keeps two objects without one from matching as null.
    if (heldParent && heldParent == followed->GetComponentInParent<ContentParent>()) {
        if (!isVisible) {
            SetVisibility(true);
        }
        hideTimer = timeVisible;
    }
}

void ContentToolboxHandler::onTrackingFound() {
    // The timer is not reset: a toolbox whose time is up hides again on the next frame.
    if (objectToFollow) {
        SetVisibility(true);
    }
}

void ContentToolboxHandler::OnUpdate(float deltaTime) {
    if (!isVisible) {
        return;
    }
    if (following && !objectToFollow) {
        following = false;
        SetVisibility(false);
    }
    korvel::Vector2 target{0};
    auto* rect = currentToolbox ? currentToolbox->GetComponent<korvel::RectTransform>() : nullptr;
    if (rect && followedScreenPosition(target)) {
        // Covers half of the remaining distance on each update: from 0 towards 100 it passes 50,
        // 75 and 87.5.
        rect->SetAnchoredPosition(korvel::Lerp(rect->AnchoredPosition(), target, 0.5f));
    }
    // Tested before this frame's time is taken off: with 0.5 left and 0.25 per frame, the first
    // two updates bring the timer to zero and the third hides the toolbox.
    if (hideTimer <= 0) {
        SetVisibility(false);
    }
    hideTimer -= deltaTime;
}

// Works out where the followed content lies on the canvas, measured from the canvas centre.
// Returns false and leaves `position` untouched when the content, the main camera or the canvas is
// missing.
bool ContentToolboxHandler::followedScreenPosition(korvel::Vector2& position) const {
    const korvel::GameObject* followed = objectToFollow.Get();
    const korvel::Camera* camera = korvel::Camera::Main();
    const korvel::RectTransform* canvas = canvasRect.Get();
    if (!followed || !camera || !canvas) {
        return false;
    }
    // The mean of the content's own objects; content without any is followed by its parent.
    const auto& children = followed->transform().Children();
    korvel::Vector3 mean = followed->transform().Position();
    if (!children.empty()) {
        mean = korvel::Vector3(0);
        for (const korvel::Transform* child : children) {
            mean += child->Position();
        }
        mean /= static_cast<float>(children.size());
    }
    const korvel::Vector3 viewport = camera->WorldToViewportPoint(mean);
    const korvel::Vector2 size = canvas->Size();
    // The viewport runs from 0 to 1, and taking off half the size moves the origin to the centre:
    // on a canvas of 1000 by 2000, (0.75, 0.5) becomes (250, 0).
    position = {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
    return true;
}

} // namespace Korvel::Utils
