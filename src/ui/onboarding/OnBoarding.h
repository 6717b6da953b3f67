#pragma once

#include "contracts/OnBoardingControl.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "ui/onboarding/PermissionController.h"
#include "ui/onboarding/PermissionPopup.h"

#include <functional>
#include <string>

namespace Korvel {

/// Walks the user through the start on the main object: the AR-service install prompt when the
/// device supports the service but lacks it, then the camera permission, then location; later the
/// storage and microphone prompts of captures. At most one onboarding popup is open; it covers the
/// whole menu.
class OnBoarding final : public korvel::Component, public IOnBoarding {
public:
    static constexpr const char* ViewResourcePath = "Generic/OnBoardingView";

    /// Starts, or starts again, with the camera permission check.
    void StartOnBoarding() override;
    /// Offers to install the platform's AR service; skipping starts the permission flow.
    void ShowARServiceInstallPrompt() override;

    /// Destroys the open popup and forgets it at once; the next popup is always a new one.
    void ClosePopup();
    /// The open popup's object, or null.
    korvel::GameObject* OpenPopup() const;

protected:
    void OnCreate() override;

private:
    void OnPermissionState(PermissionType type, int state);
    void ShowPopup(PermissionType type);
    void ShowDenied(PermissionPopupType type);
    void CreateOnBoardingView(const std::string& header, const std::string& body,
                              const std::string& buttonText, const char* spritePath,
                              std::function<void()> onTap, PermissionPopupType type);
    void OnResume();

    korvel::Handle<PermissionController> permissionController;
    korvel::Handle<korvel::GameObject> popUp;
    bool onBoardingWaitsForARCoreInstall = false;
};

} // namespace Korvel
