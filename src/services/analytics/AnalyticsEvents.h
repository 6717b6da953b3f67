#pragma once

#include "base/DateTime.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Korvel {

class AnalyticsSender;

/// The app's own usage analytics. One call per event; each is named after its method, stamped
/// with the device key and the API scope, held until the exempted-device check has answered,
/// and handed to the AnalyticsSender. Around the events it keeps the session (its length and
/// counters) and the device key ("UserUUID" in the preferences). Static; main thread only.
class AnalyticsEvents {
public:
    /// Property maps keep their insertion order on the wire.
    using Properties = nlohmann::ordered_json;

    static constexpr const char* uuidKey = "UserUUID";
    /// "BehaviorInitialized" and "BundleClick" block their name for this long (game time).
    static constexpr float LockSeconds = 1;

    /// Start-up: reads or makes the device key, creates the sender, begins the exempted-device
    /// check and records "AppStarted" (which waits for the check).
    static void Init();
    /// Records "TrackingIdentifierReset" with the old key, then makes and stores a new one.
    static void ResetAnalyticsUUID();
    static std::string GetAnalyticsUUID();

    /// The app goes to the background or quits: the session ends unless the app itself sent the
    /// user away (InvokingAppPause).
    static void AppPaused();
    /// Back in the foreground: a new session segment begins.
    static void AppResumed();
    /// The next pause is the app's own doing (a system dialog, a recording); AppResumed clears it.
    static void InvokingAppPause(bool invoking);
    static bool AppPauseInvoked();

    static void MenuOpened();
    static void GalleryOpened();
    static void SettingsOpened();
    static void MissionsOpened();

    static void PermissionState(const std::string& permissionType, bool granted);
    static void MissionRewardClaimed(const std::string& missionId);
    static void VideoRecordingStarted();

    /// The common sender routine. Only "SessionInfo" is instant (it leaves with the whole queue).
    static void SendEvent(const std::string& name, Properties properties, bool instant = false);

    /// The JSON of an event: DeviceKey, Name, ScopeId, Properties, in that order.
    static std::string ToJson(const std::string& deviceKey, const std::string& name,
                              const std::string& scopeId, const Properties& properties);

    // Session state, for the settings and the tests.
    static int SessionLength();
    static int TriggerCount();

private:
    static AnalyticsSender& Sender();
    static void GotExemptedDevices(const std::vector<std::string>& devices);
    static void ResetSession();
    /// Finishes and reports every open trigger record, then forgets them.
    static void ReportOpenTriggers();
};

} // namespace Korvel
