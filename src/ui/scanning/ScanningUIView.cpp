#include "ui/scanning/ScanningUIView.h"

#include "client/Config.h"
#include "contracts/IScannerStateListener.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "platform/phone/Input.h"
#include "ui/scanning/ScanningAnimation.h"

#include <cmath>

namespace Korvel {

void ScanningUIView::Describe(korvel::Properties<ScanningUIView>& properties) {
    properties.Field("topScalableParent", &ScanningUIView::topScalableParent);
    properties.Field("bottomScalableParent", &ScanningUIView::bottomScalableParent);
    properties.Field("showUIButton", &ScanningUIView::showUIButton);
    properties.Field("mediaButton", &ScanningUIView::mediaButton);
    properties.Field("photoModeButton", &ScanningUIView::photoModeButton);
    properties.Field("dashboardButton", &ScanningUIView::dashboardButton);
    properties.Field("scanningAnimation", &ScanningUIView::scanningAnimation);
}

void ScanningUIView::Show() {
    gameObject().SetActive(true);
}

void ScanningUIView::Hide() {
    gameObject().SetActive(false);
}

void ScanningUIView::OnStart() {
    UIButton::Clicked().Subscribe(this,
                                  [this](UIButton& sender, const ClickArgs&) { OnUIButtonClicked(sender); });
    // Screen recording comes with the capture button; until then the photo/video switch stays hidden.
    videoRecordingSupported = false;
    SetShown(photoModeButton, false);
}

void ScanningUIView::OnUIButtonClicked(UIButton& /*sender*/) {
    ShowScanUI();
}

void ScanningUIView::ShowScanUI() {
    if (!barsMoved) {
        // The bars are in view already: show them from where they are, not from hidden.
        newScale = 1;
        barsMoved = true;
    }
    targetScale = 1;
    scaleDownTimer = Config::UIHideTimer;
}

void ScanningUIView::OnUpdate(float deltaTime) {
    UpdateBars(deltaTime);
}

void ScanningUIView::UpdateBars(float deltaTime) {
    if (!bottomScalableParent) {
        return;
    }
    if (newScale != targetScale) {
        newScale += (targetScale - newScale) * 0.2f;
        if (std::abs(newScale - targetScale) < 0.01f) {
            newScale = targetScale;
        }
        const float s = newScale;
        bottomScalableParent->SetOffsetMin({0, 500 * s - 500});
        if (topScalableParent) {
            topScalableParent->SetOffsetMax({0, 500 - 500 * s});
        }
        if (showUIButton) {
            showUIButton->transform().SetLocalScale(korvel::Vector3(1 - s));
        }
    } else if (newScale == 1 && targetScale == 1) {
        if (scaleDownTimer > 0) {
            scaleDownTimer -= deltaTime;
        } else {
            targetScale = 0;
        }
    }
    // A finger on the screen keeps shown bars up; it does not bring hidden ones back.
    const bool held = korvel::Input::TouchCount() > 0;
    if (held && scaleDownTimer > 0) {
        scaleDownTimer = Config::UIHideTimer;
    }
}

void ScanningUIView::SetShown(const korvel::Handle<korvel::GameObject>& control, bool shown) {
    if (control) {
        control->SetActive(shown);
    }
}

void ScanningUIView::SetState(State newState) {
    if (newState != currentState) {
        previousState = currentState;
    }
    currentState = newState;
    const korvel::Handle<korvel::GameObject> topBar =
        topScalableParent ? korvel::Handle<korvel::GameObject>(&topScalableParent->gameObject()) : nullptr;
    switch (newState) {
    case State::TakingPhoto:
    case State::ViewingPhoto:
        SetShown(mediaButton, false);
        SetShown(dashboardButton, false);
        SetShown(photoModeButton, false);
        SetShown(topBar, false);
        if (newState == State::TakingPhoto && scanningAnimation) {
            scanningAnimation->HideForScreenshot(true);
        }
        break;
    default:
        SetShown(photoModeButton, videoRecordingSupported);
        SetShown(mediaButton, true);
        SetShown(dashboardButton, true);
        SetShown(topBar, true);
        if (scanningAnimation) {
            scanningAnimation->HideForScreenshot(false);
        }
        break;
    }
    if (isRecordingVideo) {
        SetShown(photoModeButton, false);
        SetShown(dashboardButton, false);
        SetShown(topBar, false);
    }
    if (auto* panel = GetScene().FindObjectOfType<IScannerStateListener>()) {
        panel->SetUIState(static_cast<int>(newState));
    }
}

} // namespace Korvel
