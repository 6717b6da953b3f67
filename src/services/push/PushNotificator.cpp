/*
 * Connects the user's consent and campaign history to the push client. Init sets the codes,
 * subscribes the handlers and registers, and RegisterCampaignID sends the history as a tag. Both
 * stop short when the stored consent is 2, while OptIn and OptOut post first and then store the
 * new choice.
 */
#include "services/push/PushNotificator.h"

#include "base/Log.h"
#include "client/Config.h"
#include "platform/Preferences.h"
#include "services/ServicesConfig.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/storage/LocalStorage.h"

namespace Korvel::Utils {

bool PushNotificator::OptedOut() {
    return korvel::Preferences::GetInt(Config::NotificationConsentKey, 0) == 2;
}

void PushNotificator::OnStart() {
    Init();
}

void PushNotificator::Init() {
    // Set even for an opted-out user, because a later OptIn posts with these codes.
    client.SetApplicationCode(Config::Current().PushApplicationCode, Config::Current().PushSenderNumber);
    if (OptedOut()) {
        return;
    }
    if (!subscribed) {
        subscribed = true;
        client.RegisterSucceeded.Subscribe(this, [this](const std::string& token) { OnRegister(token); });
        client.RegisterFailed.Subscribe(this, [this](const std::string& error) { OnFail(error); });
        client.CommunicationChangeFailed.Subscribe(this, [this](const std::string& error) { OnFail(error); });
    }
    client.RegisterForPushNotifications();
}

void PushNotificator::RegisterCampaignID(const std::string& campaignId) {
    if (campaignId.empty()) {
        return;
    }
    // Stored before the consent test, so campaigns opened while opted out are part of the tag sent
    // after a later opt-in.
    const std::vector<std::string> history = LocalStorage::AddToCampaignHistory(campaignId);
    if (OptedOut()) {
        return;
    }
    client.SetListTag(CampaignTag, history);
}

void PushNotificator::OptIn() {
    // Posts without asking OptedOut, since the stored consent may still be 2 at this point.
    client.RegisterForPushNotifications();
    korvel::Preferences::SetInt(Config::NotificationConsentKey, 1);
    AnalyticsEvents::PermissionState("Notifications", true);
}

void PushNotificator::OptOut() {
    client.UnregisterForPushNotifications();
    // Stored without waiting for the service's answer, so the choice holds even if the request
    // fails.
    korvel::Preferences::SetInt(Config::NotificationConsentKey, 2);
    AnalyticsEvents::PermissionState("Notifications", false);
}

void PushNotificator::OnRegister(const std::string&) {
    if (Services().DebugBuild) {
        korvel::Log::Info("Push register success: ");
    }
}

void PushNotificator::OnFail(const std::string& error) {
    korvel::Log::Info("Push register failed: " + error);
}

} // namespace Korvel::Utils
