/*
 * Turns the position of a vertical scroll view's content into a pull distance and acts on it
 * twice. OnCreate hooks the view's value changes, which run OnScrolled to create and toggle the
 * bubble, while the end of a drag raises the refresh event. Both go through PullDistance, so
 * nothing about the pull is stored between calls.
 */
#include "ui/dashboard/ScrollRectHandler.h"

#include "base/Log.h"
#include "engine/gui/controls/ScrollRect.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

namespace Korvel {

void ScrollRectHandler::Describe(korvel::Properties<ScrollRectHandler>& properties) {
    properties.Field("SendRefreshEvent", &ScrollRectHandler::SendRefreshEvent);
    properties.Field("RefreshBubblePrefab", &ScrollRectHandler::RefreshBubblePrefab);
}

void ScrollRectHandler::OnCreate() {
    if (auto* found = GetComponent<korvel::ScrollRect>()) {
        scroll = found;
        found->OnValueChanged.Subscribe(this, [this](korvel::Vector2) { OnScrolled(); });
    }
}

float ScrollRectHandler::PullDistance() const {
    const korvel::ScrollRect* view = scroll.Get();
    if (!view || !view->Content) {
        return 0;
    }
    const float y = view->Content->AnchoredPosition().y;
    return y > 0 ? 0 : -y;
}

void ScrollRectHandler::OnScrolled() {
    if (!SendRefreshEvent) {
        return;
    }
    // The half-unit margin keeps tiny offsets around the rest position from counting as a pull.
    const bool pulled = PullDistance() > 0.5f;
    if (!refreshBubble && pulled && !RefreshBubblePrefab.empty() && scroll && scroll->Content) {
        auto made = korvel::Resources::Instantiate(RefreshBubblePrefab, &scroll->Content->transform());
        if (!made) {
            korvel::Log::Error("Refresh bubble: {}", made.Error());
            // One failed load turns the bubble off for good, so the error is not logged on every
            // scroll; Refreshed can still be raised.
            SendRefreshEvent = false;
            return;
        }
        refreshBubble = *made;
        (*made)->transform().SetLocalScale(korvel::Vector3(1));
        if (auto* rect = (*made)->GetComponent<korvel::RectTransform>()) {
            rect->SetAnchoredPosition({0, 60});
        }
    }
    if (korvel::GameObject* bubble = refreshBubble.Get(); bubble && bubble->ActiveSelf() != pulled) {
        bubble->SetActive(pulled);
    }
}

void ScrollRectHandler::OnEndDrag(korvel::PointerEventData& /*eventData*/) {
    // Strictly greater: content at y -150 gives 150 and refreshes, while -130 gives exactly 130
    // and does not.
    if (PullDistance() > refreshThreshold) {
        Refreshed.Raise();
    }
}

} // namespace Korvel
