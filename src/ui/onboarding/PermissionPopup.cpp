/*
 * Decides what the back button does while an onboarding popup is open, according to the question
 * it shows. Types without a case of their own return true and leave the popup untouched.
 */
#include "ui/onboarding/PermissionPopup.h"

#include "engine/scene/Scene.h"
#include "ui/capture/MediaRecordButton.h"
#include "ui/onboarding/OnBoarding.h"
#include "ui/onboarding/PermissionController.h"

namespace Korvel {

void PermissionPopup::Describe(korvel::Properties<PermissionPopup>& properties) {
    properties.Field("Type", &PermissionPopup::Type);
}

bool PermissionPopup::BackButtonClicked() {
    switch (Type) {
    case PermissionPopupType::StorageDenied:
    case PermissionPopupType::Microphone:
        // Leaving the microphone question leaves the recording unstarted.
        if (Type == PermissionPopupType::Microphone) {
            if (auto* button = GetScene().FindObjectOfType<MediaRecordButton>()) {
                button->CancelPermissionCheck();
            }
        }
        if (auto* onboarding = GetScene().FindObjectOfType<OnBoarding>()) {
            onboarding->ClosePopup();
        }
        // Without an OnBoarding in the scene nothing has closed the popup yet, so it destroys
        // itself; the flag prevents a second destruction.
        if (!closed) {
            closed = true;
            GetScene().Destroy(&gameObject());
        }
        return false;
    case PermissionPopupType::Storage:
        if (PermissionController* controller = PermissionController::Instance();
            controller && controller->GotPermissionState.HasListeners()) {
            // Back counts as a refusal for the listeners, but nothing is saved or sent to
            // analytics. OnBoarding answers by closing this popup and showing the storage refusal.
            controller->InvokePermissionResult(PermissionType::Storage, PermissionController::Denied);
        }
        return false;
    default:
        return true;
    }
}

} // namespace Korvel
