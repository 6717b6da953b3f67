#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "widgets/UIButton.h"

namespace korvel {
class Button;
class Label;
} // namespace korvel

namespace Korvel {

/// The settings' privacy section: a reset of the analytics identifier (once per showing of the
/// page, after a confirmation) and the privacy policy.
class PrivacySettings final : public korvel::Component {
public:
    static void Describe(korvel::Properties<PrivacySettings>& properties);

    korvel::Handle<korvel::Button> ResetIdButton, PrivacyPolicyButton;
    korvel::Handle<korvel::Label> IdResetInfo, HeaderText, PrivacyInfoText;

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    void OnClicked(UIButton& sender, const ClickArgs& args);
};

/// The maker's privacy policy: "privacy-policy" at the root of the maker's site (the host of the
/// configured back-office address); empty when that is not configured.
std::string PrivacyPolicyAddress();

} // namespace Korvel
