/*
 * Animates the scanner rings by easing one scale value towards a target. OnStart derives the full
 * size from the screen's shape, SetVisible picks that size or 0 as the target, and OnUpdate closes
 * the gap frame by frame, moving the object as it scales. The rings' spin and pulse run in each
 * update, whether or not the scale is moving.
 */
#include "ui/scanning/ScanningAnimation.h"

#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/Label.h"
#include "engine/scene/Engine.h"
#include "platform/phone/Screen.h"
#include "services/localization/Localization.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Korvel {

void ScanningAnimation::Describe(korvel::Properties<ScanningAnimation>& properties) {
    properties.Field("bgRing", &ScanningAnimation::bgRing);
    properties.Field("glowingRing", &ScanningAnimation::glowingRing);
    properties.Field("backToScanningButton", &ScanningAnimation::backToScanningButton);
    properties.Field("backToScanningText", &ScanningAnimation::backToScanningText);
}

void ScanningAnimation::OnStart() {
    if (backToScanningText) {
        backToScanningText->SetText(Utils::Localization::GetString("Hint.ScannerText"));
    }
    const float width = static_cast<float>(korvel::Screen::Width());
    const float height = static_cast<float>(std::max(1, korvel::Screen::Height()));
    // Wider screens get smaller rings: 1080 by 1920 gives 1 / (0.5625 + 0.5), about 0.94, and a
    // square one about 0.67. A ratio of 0.5 or less is capped at 1.
    maxScale = std::min(1.0f, 1.0f / (width / height + 0.5f));
    transform().SetLocalScale(korvel::Vector3(maxScale));
    newScale = targetScale = maxScale;
    if (const auto* parentRect = korvel::RequireRect(gameObject()).ParentRect()) {
        if (auto* canvas = parentRect->gameObject().GetComponentInParent<korvel::Canvas>()) {
            canvasSize = korvel::RequireRect(canvas->gameObject()).Size();
        }
    }
}

void ScanningAnimation::OnUpdate(float deltaTime) {
    if (glowingRing) {
        glowingRing->transform().Rotate({0, 0, -200 * deltaTime});
    }
    const double t = korvel::Time::RealtimeSinceStartup();
    // Swings between 0.98 and 1.02 once in 5 seconds.
    const float pulse = 1 - 0.02f * static_cast<float>(std::sin(0.4 * std::numbers::pi * t));
    for (const auto& ring : {bgRing, glowingRing}) {
        if (ring) {
            ring->transform().SetLocalScale(korvel::Vector3(pulse));
        }
    }
    if (newScale == targetScale) {
        return;
    }
    newScale += (targetScale - newScale) * 0.2f;
    // Each frame covers a fifth of what is left, which alone would approach the target without
    // landing on it; the snap lets the early return above take effect.
    if (std::abs(newScale - targetScale) < 0.01f) {
        newScale = targetScale;
    }
    // A target of 0 cannot be divided by, so the scale itself drives the position. At a = 1 the
    // offset is zero; at a = 0 it is half the canvas to the left and half up.
    const float a = targetScale != 0 ? newScale / targetScale : newScale * 1.25f;
    const float w = canvasSize.x;
    const float h = canvasSize.y;
    korvel::RequireRect(gameObject()).SetAnchoredPosition({a * w / 2 - w / 2, h / 2 - a * h / 2});
    transform().SetLocalScale(korvel::Vector3(newScale));
}

void ScanningAnimation::SetVisible(bool visible) {
    targetScale = visible ? maxScale : 0;
    ShowBackButton(!visible);
}

void ScanningAnimation::HideForScreenshot(bool hide) {
    ShowBackButton(!hide && targetScale != maxScale);
}

void ScanningAnimation::ShowBackButton(bool shown) {
    if (backToScanningButton) {
        backToScanningButton->SetActive(shown);
    }
    if (backToScanningText) {
        backToScanningText->gameObject().SetActive(shown);
    }
}

} // namespace Korvel
