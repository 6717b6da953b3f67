#pragma once

#include "base/DateTime.h"
#include "client/models/Campaign.h"
#include "contracts/ScreenEnums.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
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

    template <class T>
    using Ref = KorvelLibrary::Models::Ref<T>;
    using Campaign = KorvelLibrary::Models::Campaign;
    using Trigger = KorvelLibrary::Models::Trigger;

    /// The timing of one loaded trigger, from its load until it is deleted or the session ends.
    struct TriggerAnalytics {
        Ref<KorvelLibrary::Models::Trigger> Trigger;
        Ref<KorvelLibrary::Models::Campaign> Campaign;
        /// Whole seconds from the load to the end.
        int InteractionTime = 0;
        bool Loaded = false;
        /// Anchored to its printed target.
        bool Trackable = false;
        /// Times the target was found again.
        int Reaquisitions = 0;
        /// Placed in the AR playground.
        bool Placeable = false;
        int TimeToPlace = 0;
        korvel::DateTime placeStartTime;
        korvel::DateTime loadedTime;
    };

    /// What a captured photo or video showed, kept in the preferences under its file name.
    struct MediaMetadata {
        std::vector<Ref<KorvelLibrary::Models::Campaign>> SceneCampaigns;
        std::vector<Ref<KorvelLibrary::Models::Trigger>> SceneTriggers;
        std::string ExtraText;
    };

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

    // Trigger records (nothing happens without a matching record or without a trigger).
    static void TriggerLoadStarted(const Ref<Trigger>& trigger, bool isTracked);
    static void TriggerLoadCompleted(const Ref<Campaign>& campaign, const Ref<Trigger>& trigger);
    static void TrackableFound(const Ref<Trigger>& trigger);
    static void ContentPlacementStarted(const Ref<Trigger>& trigger);
    static void ContentPlaced(const Ref<Trigger>& trigger);
    /// Finishes the trigger's record, reports it and forgets it.
    static void ContentDeleted(const Ref<Trigger>& trigger);
    static const std::vector<TriggerAnalytics>& TriggerRecords();

    static void PermissionState(const std::string& permissionType, bool granted);
    /// The coordinates go only with a high-accuracy (satellite) location.
    static void TriggerInitializedLocation(const Ref<Campaign>& campaign, const Ref<Trigger>& trigger,
                                           float latitude, float longitude, bool highAccuracy);
    static void BehaviorInitialized(const Ref<Campaign>& campaign, const Ref<Trigger>& trigger,
                                    const std::string& behaviourName, const std::string& contentID);
    static void BundleClick(const Ref<Campaign>& campaign, const Ref<Trigger>& trigger,
                            const std::string& uiButtonName, const std::string& contentID);
    static void PresentationInfoClicked(const Ref<KorvelLibrary::Models::PresentationInfo>& presentation,
                                        ContentCategory category);
    static void ScreenshotTaken(const std::vector<Ref<Campaign>>& campaigns,
                                const std::vector<Ref<Trigger>>& triggers);
    static void VideoRecorded(const std::vector<Ref<Campaign>>& campaigns,
                              const std::vector<Ref<Trigger>>& triggers);
    static void ContentShareStarted(const std::string& filename, CaptureType mediaType);
    /// Stores what a capture showed under its file name; an error is logged and stores nothing.
    static void SetMediaMetadata(const std::string& filename, const std::vector<Ref<Campaign>>& campaigns,
                                 const std::vector<Ref<Trigger>>& triggers, const std::string& extraText);
    /// None when nothing is stored or it does not read.
    static std::optional<MediaMetadata> GetMediaMetadata(const std::string& filename);

    /// {"Behavior", "Identifier"} of the trigger kinds that have a type key ("" otherwise), and
    /// "CampaignUuid" when the campaign has an id.
    static Properties TriggerInfo(const Ref<Campaign>& campaign, const Ref<Trigger>& trigger);
    /// The trigger info of each trigger with the first campaign that holds a trigger of its id.
    static Properties SceneTriggerList(const std::vector<Ref<Campaign>>& campaigns,
                                       const std::vector<Ref<Trigger>>& triggers);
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
    /// Sends "TriggerLoaded" for a finished record (only for kinds with a type key) and its
    /// web-analytics hit.
    static void Report(TriggerAnalytics& record);
};

} // namespace Korvel
