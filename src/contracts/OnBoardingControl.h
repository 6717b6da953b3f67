#pragma once

namespace Korvel {

/// What start-up asks of the onboarding, which the menu implements. Start-up adds the onboarding
/// to the main object by this registered name when it is missing, and finds it by this type.
class IOnBoarding {
public:
    static constexpr const char* TypeName = "Korvel.OnBoarding";

    virtual ~IOnBoarding() = default;

    /// Starts (or starts again) the permission flow: camera first, then location.
    virtual void StartOnBoarding() = 0;
    /// Offers to install the platform AR service, which the device supports but lacks; skipping
    /// starts the permission flow.
    virtual void ShowARServiceInstallPrompt() = 0;
};

/// The scanner screen's rings, which the recognition switch shows while it searches.
class IScanningAnimation {
public:
    virtual ~IScanningAnimation() = default;

    /// Grows the rings to full size when `visible`, shrinks them away when not.
    virtual void SetVisible(bool visible) = 0;
};

} // namespace Korvel
