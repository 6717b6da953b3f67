/*
 * Remembers when the screen was last touched and, each frame, picks the hidden or the visible
 * position from that and moves the panel part of the way there.
 */
#include "widgets/SlidingButtonPanel.h"

#include "base/Clock.h"
#include "engine/gui/core/RectTransform.h"
#include "platform/phone/Input.h"

namespace Korvel {

void SlidingButtonPanel::Describe(korvel::Properties<SlidingButtonPanel>& properties) {
    properties.Field("hideTimeout", &SlidingButtonPanel::hideTimeout);
    properties.Field("hiddenPosition", &SlidingButtonPanel::hiddenPosition);
    properties.Field("visiblePosition", &SlidingButtonPanel::visiblePosition);
}

void SlidingButtonPanel::OnStart() {
    // Counts the start as a touch, so the panel keeps its visible goal for the first hideTimeout
    // seconds.
    lastTouchTime = korvel::Clock::Current().MonotonicSeconds();
}

void SlidingButtonPanel::OnUpdate(float /*deltaTime*/) {
    const double now = korvel::Clock::Current().MonotonicSeconds();
    if (korvel::Input::TouchCount() > 0) {
        lastTouchTime = now;
    }
    const bool visible = now - lastTouchTime < hideTimeout;
    korvel::RectTransform& rect = korvel::RequireRect(gameObject());
    const korvel::Vector2 goal = visible ? visiblePosition : hiddenPosition;
    const korvel::Vector2 at = rect.AnchoredPosition();
    // Going from 0 to 120, the panel reaches 18, then 33.3: the steps shrink as it nears the goal.
    rect.SetAnchoredPosition(at + (goal - at) * 0.15f);
}

} // namespace Korvel
