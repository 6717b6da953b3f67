#pragma once

#include "base/Maths.h"
#include "contracts/OnBoardingControl.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

namespace korvel {
class Label;
}

namespace Korvel {

/// The scanning rings in the middle of the scanner: a background ring and a ring that turns over
/// it, both pulsing gently. They grow in while recognition runs and shrink away towards the
/// top-left corner while a target is tracked, when the back-to-scanning button shows instead.
class ScanningAnimation final : public korvel::Component, public IScanningAnimation {
public:
    static void Describe(korvel::Properties<ScanningAnimation>& properties);

    korvel::Handle<korvel::GameObject> bgRing;
    korvel::Handle<korvel::GameObject> glowingRing;
    korvel::Handle<korvel::GameObject> backToScanningButton;
    korvel::Handle<korvel::Label> backToScanningText;

    /// Moves the rings in (visible) or out; the back-to-scanning button shows while they are out.
    void SetVisible(bool visible) override;
    /// Hides the back-to-scanning button during a capture.
    void HideForScreenshot(bool hide);

    /// The rings' full size for this screen, and their size now.
    float MaxScale() const { return maxScale; }
    float CurrentScale() const { return newScale; }

protected:
    void OnStart() override;
    void OnUpdate(float deltaTime) override;

private:
    void ShowBackButton(bool shown);

    korvel::Vector2 canvasSize{0, 0};
    float newScale = 1;
    float targetScale = 1;
    float maxScale = 1;
};

} // namespace Korvel
