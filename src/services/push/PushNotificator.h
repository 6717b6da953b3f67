#pragma once

#include "engine/scene/Component.h"
#include "services/push/PushClient.h"

#include <string>

namespace Korvel::Utils {

/// Registers the device for push notifications and tags the registration ("CampaignIDs") with the
/// campaigns the user has opened, unless the user opted out. The consent is the preference
/// Config::NotificationConsentKey: 0 not asked, 1 opted in, 2 opted out; only 2 suppresses anything.
class PushNotificator final : public korvel::Component {
public:
    static constexpr const char* CampaignTag = "CampaignIDs";

    /// Gives the client its codes and, unless opted out, registers. Runs when the component
    /// starts; the onboarding's opt-in calls it again (the handlers are subscribed only once).
    void Init();
    /// Adds the campaign to the history (whatever the consent) and, unless opted out, sets the
    /// tag to the whole history.
    void RegisterCampaignID(const std::string& campaignId);
    void OptIn();
    void OptOut();

    PushClient& Client() { return client; }

protected:
    void OnStart() override;

private:
    void OnRegister(const std::string& token);
    void OnFail(const std::string& error);
    static bool OptedOut();

    PushClient client;
    bool subscribed = false;
};

} // namespace Korvel::Utils
