/*
 * Turns app activity into JSON events and passes them to an AnalyticsSender component in the
 * scene. Init loads or creates the identifier, without which SendEvent drops events, and asks for
 * the exempted devices; until the answer comes, events wait in a queue that GotExemptedDevices
 * then posts or discards. Triggers also get records, which the load, found and placement calls
 * fill in and Report evaluates on deletion or when the session ends. Session counters gather until
 * AppPaused sends and resets them. All of this shares one per-engine AnalyticsState.
 */
#include "services/analytics/AnalyticsEvents.h"

#include "base/Clock.h"
#include "base/Json.h"
#include "base/Log.h"
#include "base/Statics.h"
#include "base/Text.h"
#include "client/Config.h"
#include "client/converters/ModelJson.h"
#include "client/models/ContentTypes.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "platform/Hash.h"
#include "platform/Preferences.h"
#include "platform/phone/Application.h"
#include "platform/phone/Device.h"
#include "services/ServicesConfig.h"
#include "services/analytics/AnalyticsSender.h"
#include "services/analytics/WebAnalytics.h"
#include "services/localization/LanguageHelper.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Korvel {
namespace {

/// An event held until the exempted-device check answers.
struct QueuedEvent {
    std::string name;
    // Already serialised with the identifier and scope of the time of the call, so a later
    // identifier reset does not change a waiting event.
    std::string json;
};

struct AnalyticsState {
    std::string userUUID;
    korvel::Handle<AnalyticsSender> analyticsSender;
    // Cleared when this device is found in the exempted list; nothing here sets it back.
    bool analyticsEnabled = true;
    // Stays true until GotExemptedDevices runs, even if the list it brings is empty.
    bool waitingForExempted = true;
    std::vector<QueuedEvent> queuedEvents;
    // Names that SendEvent currently refuses; a delayed callback takes each one out again.
    std::vector<std::string> lockedEvents;
    int menuOpened = 0;
    int settingsOpened = 0;
    int galleryOpened = 0;
    int missionsOpened = 0;
    // Whole seconds, added up at each pause and kept across pauses that the app announced through
    // InvokingAppPause.
    int sessionLength = 0;
    int triggerCount = 0;
    korvel::DateTime sessionStartTime;
    korvel::DateTime videoRecordingStartTime;
    // Marks the next pause as announced by the app, so that pausing and resuming carry the session
    // on instead of ending it.
    bool appPauseInvoked = false;
    std::vector<AnalyticsEvents::TriggerAnalytics> triggers;
    /// Found in the scene on first need.
    korvel::Handle<WebAnalytics> webAnalytics;
};

AnalyticsState& State() {
    return korvel::Static<AnalyticsState>();
}

korvel::DateTime Now() {
    return korvel::Clock::Current().UtcNow();
}

/// Whole seconds since `start`, truncated; a start never set (years ago) saturates rather than
/// overflow the int.
int SecondsSince(const korvel::DateTime& start) {
    const double seconds = std::trunc(Now().SecondsSince(start));
    // NaN has to be caught before the clamp, which would let it through to a cast whose result is
    // undefined.
    if (std::isnan(seconds)) {
        return 0;
    }
    return static_cast<int>(std::clamp(seconds, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

std::string NewUUID() {
    return korvel::Guid::New().ToString();
}

} // namespace

// Whatever is passed as properties, the event's "Properties" member is an object: anything else,
// such as null or an array, is replaced by an empty one.
std::string AnalyticsEvents::ToJson(const std::string& deviceKey, const std::string& name,
                                    const std::string& scopeId, const Properties& properties) {
    Properties event = Properties::object();
    event["DeviceKey"] = deviceKey;
    event["Name"] = name;
    event["ScopeId"] = scopeId;
    event["Properties"] = properties.is_object() ? properties : Properties::object();
    return event.dump();
}

AnalyticsSender& AnalyticsEvents::Sender() {
    AnalyticsState& state = State();
    // The component is made on first need and its handle kept, so all events go through the same
    // sender while the handle holds.
    if (!state.analyticsSender) {
        korvel::GameObject* object = korvel::Scene::Current().CreateObject(AnalyticsSender::ObjectName);
        state.analyticsSender = object->AddComponent<AnalyticsSender>();
    }
    return *state.analyticsSender;
}

void AnalyticsEvents::Init() {
    AnalyticsState& state = State();
    state.userUUID = korvel::Preferences::GetString(uuidKey);
    korvel::Log::Info("Analytics uuid: " + state.userUUID);
    // With no stored identifier a new one is saved straight away, so that later runs report under
    // the same one.
    if (state.userUUID.empty()) {
        state.userUUID = NewUUID();
        korvel::Preferences::SetString(uuidKey, state.userUUID);
    }
    // Asked before AppStarted is sent. If the answer comes later, that event waits in the queue
    // and is dropped should the device prove exempt.
    Sender().GetExemptedDevices([](std::vector<std::string> devices) { GotExemptedDevices(devices); });
    // AppPaused measures the session from this moment, so it must be set before the first pause.
    state.sessionStartTime = Now();
    Properties properties = Properties::object();
    properties["DeviceModel"] = korvel::Device::Model();
    properties["OsVersion"] = korvel::Device::OperatingSystem();
    properties["AppVersion"] = korvel::Application::Version();
    properties["DeviceLanguage"] = Utils::LanguageHelper::Get2LetterISOCodeFromSystemLanguage();
    SendEvent("AppStarted", std::move(properties));
}

void AnalyticsEvents::GotExemptedDevices(const std::vector<std::string>& devices) {
    AnalyticsState& state = State();
    const std::string& device = korvel::Device::UniqueIdentifier();
    // A device without an identifier is not treated as exempt, even if the list has an empty
    // entry.
    if (!device.empty() && std::find(devices.begin(), devices.end(), device) != devices.end()) {
        state.analyticsEnabled = false;
        korvel::Log::Info("Disabled analytics because of exempted device");
    }
    state.waitingForExempted = false;
    // The queue is taken out first, so the loop below walks a list that nothing else can append
    // to. The clear makes the moved-from vector's state certain.
    std::vector<QueuedEvent> waiting = std::move(state.queuedEvents);
    state.queuedEvents.clear();
    // For an exempted device the waiting events are discarded with the local list.
    if (!state.analyticsEnabled) {
        return;
    }
    // Posted in the order they were queued. The queue does not record the instant flag, so these
    // all go through plain PostEvent.
    for (const QueuedEvent& event : waiting) {
        Sender().PostEvent(event.json);
    }
}

void AnalyticsEvents::SendEvent(const std::string& name, Properties properties, bool instant) {
    AnalyticsState& state = State();
    if (!state.analyticsEnabled || state.userUUID.empty()) {
        return;
    }
    AnalyticsSender& sender = Sender();
    // A locked event is dropped, not delayed.
    if (std::find(state.lockedEvents.begin(), state.lockedEvents.end(), name) != state.lockedEvents.end()) {
        return;
    }
    // These two names are limited to one event per LockSeconds. The first call passes and locks
    // the name; further calls with that name are dropped until the unlock runs, whatever trigger
    // or content they carry. Other names are not limited.
    if (name == "BehaviorInitialized" || name == "BundleClick") {
        state.lockedEvents.push_back(name);
        // The callback holds its own copy of the name, because the reference passed in may be gone
        // when it runs, and it looks the state up afresh.
        sender.Invoke("unlock " + name, LockSeconds, [name] {
            auto& locked = State().lockedEvents;
            if (const auto found = std::find(locked.begin(), locked.end(), name); found != locked.end()) {
                locked.erase(found);
            }
        });
    }
    std::string json = ToJson(state.userUUID, name, Config::Current().Scope, properties);
    // This check comes after the lock, so events held back here obey the same limit as those
    // posted directly.
    if (state.waitingForExempted) {
        state.queuedEvents.push_back({name, std::move(json)});
        return;
    }
    if (instant) {
        sender.PostEventWithWholeQueue(json);
    } else {
        sender.PostEvent(json);
    }
}

void AnalyticsEvents::ResetAnalyticsUUID() {
    AnalyticsState& state = State();
    Properties properties = Properties::object();
    properties["Identifier"] = state.userUUID;
    // Sent before the identifier changes, so the event goes out under the old identifier and also
    // names it in its properties. Events sent after this method carry the new one.
    SendEvent("TrackingIdentifierReset", std::move(properties));
    if (korvel::Preferences::HasKey(uuidKey)) {
        korvel::Preferences::DeleteKey(uuidKey);
    }
    state.userUUID = NewUUID();
    korvel::Preferences::SetString(uuidKey, state.userUUID);
}

std::string AnalyticsEvents::GetAnalyticsUUID() {
    return State().userUUID;
}

// Starts a fresh count from now. Trigger records, waiting events and the announced-pause flag are
// left alone.
void AnalyticsEvents::ResetSession() {
    AnalyticsState& state = State();
    state.menuOpened = state.settingsOpened = state.galleryOpened = state.missionsOpened = 0;
    state.sessionLength = 0;
    state.triggerCount = 0;
    state.sessionStartTime = Now();
}

void AnalyticsEvents::AppPaused() {
    AnalyticsState& state = State();
    // Added before the early return, so the stretches around an announced pause sum up: 40
    // seconds, a pause, then 20 more give 60. AppResumed restarts the clock, which keeps the time
    // away out of the total.
    state.sessionLength += SecondsSince(state.sessionStartTime);
    if (state.appPauseInvoked) {
        return;
    }
    // Open triggers are reported first, so their events are handed over ahead of SessionInfo,
    // which asks the sender to post its whole queue.
    ReportOpenTriggers();
    // A session of 0 or 1 whole seconds sends no SessionInfo, though its counters are still reset
    // below.
    if (state.sessionLength > 1) {
        Properties buttons = Properties::object();
        buttons["MenuOpened"] = state.menuOpened;
        buttons["SettingsOpened"] = state.settingsOpened;
        buttons["GalleryOpened"] = state.galleryOpened;
        buttons["MissionsOpened"] = state.missionsOpened;
        Properties properties = Properties::object();
        properties["SessionLength"] = state.sessionLength;
        properties["TriggerCount"] = state.triggerCount;
        properties["ButtonInteractions"] = std::move(buttons);
        SendEvent("SessionInfo", std::move(properties), true);
    }
    ResetSession();
}

void AnalyticsEvents::AppResumed() {
    AnalyticsState& state = State();
    state.sessionStartTime = Now();
    // After an ordinary pause a new session begins. After an announced one the counters and the
    // length so far are kept.
    if (!state.appPauseInvoked) {
        ResetSession();
    }
    // The flag covers a single pause and resume; the next pause must be announced again.
    state.appPauseInvoked = false;
}

void AnalyticsEvents::InvokingAppPause(bool invoking) {
    State().appPauseInvoked = invoking;
}

bool AnalyticsEvents::AppPauseInvoked() {
    return State().appPauseInvoked;
}

void AnalyticsEvents::MenuOpened() {
    ++State().menuOpened;
}
void AnalyticsEvents::GalleryOpened() {
    ++State().galleryOpened;
}
void AnalyticsEvents::SettingsOpened() {
    ++State().settingsOpened;
}
void AnalyticsEvents::MissionsOpened() {
    ++State().missionsOpened;
}

// Covers the time up to the last pause only. The stretch now running is not included, so an
// uninterrupted session reads 0.
int AnalyticsEvents::SessionLength() {
    return State().sessionLength;
}
int AnalyticsEvents::TriggerCount() {
    return State().triggerCount;
}

void AnalyticsEvents::PermissionState(const std::string& permissionType, bool granted) {
    Properties properties = Properties::object();
    properties["PermissionType"] = permissionType;
    properties["Granted"] = granted;
    SendEvent("PermissionState", std::move(properties));
}

void AnalyticsEvents::MissionRewardClaimed(const std::string& missionId) {
    Properties properties = Properties::object();
    properties["MissionId"] = missionId;
    SendEvent("MissionRewardClaimed", std::move(properties));
}

// Must precede VideoRecorded, which takes the duration from this time.
void AnalyticsEvents::VideoRecordingStarted() {
    State().videoRecordingStartTime = Now();
}

// ---- Trigger records and the events that carry campaign data ---------------------------------

namespace {
namespace Models = KorvelLibrary::Models;
namespace Types = KorvelLibrary::Models::TriggerTypes;

/// The trigger's type key and identifier for the kinds that have one, else "".
std::pair<std::string, std::string> TypeKeyAndIdentifier(const Models::Ref<Models::Trigger>& trigger) {
    // A cast of a null pointer gives null, so a null trigger fails all four tests and is not
    // dereferenced; it gets the empty pair.
    if (std::dynamic_pointer_cast<Types::Addressable>(trigger) ||
        std::dynamic_pointer_cast<Types::CloudMark>(trigger) ||
        std::dynamic_pointer_cast<Types::CloudImage>(trigger) ||
        std::dynamic_pointer_cast<Types::CloudFrustum>(trigger)) {
        return {trigger->Behavior.value_or(""), trigger->Identifier.value_or("")};
    }
    return {"", ""};
}

// A null trigger matches nothing. Identifiers are compared as optionals, so two triggers that both
// lack one count as the same.
bool SameIdentifier(const Models::Ref<Models::Trigger>& a, const Models::Ref<Models::Trigger>& b) {
    return a && b && a->Identifier == b->Identifier;
}

/// A single-precision value as the shortest decimal that reads back as it.
double AsShortest(float value) {
    // Widening 0.1f directly would put 0.10000000149011612 into the JSON; going through the text
    // "0.1" gives 0.1. If the text cannot be parsed, the widened value is used.
    return korvel::Text::ParseDouble(korvel::Text::FormatFloat(value)).value_or(value);
}

} // namespace

AnalyticsEvents::Properties AnalyticsEvents::TriggerInfo(const Models::Ref<Models::Campaign>& campaign,
                                                         const Models::Ref<Models::Trigger>& trigger) {
    const auto [behavior, identifier] = TypeKeyAndIdentifier(trigger);
    Properties info = Properties::object();
    info["Behavior"] = behavior;
    info["Identifier"] = identifier;
    // Without a known campaign the key is left out, not sent empty. Report relies on this, since
    // an empty value would make it treat the trigger as incomplete.
    if (campaign && campaign->Id && !campaign->Id->empty()) {
        info["CampaignUuid"] = *campaign->Id;
    }
    return info;
}

// Gives one entry per trigger, in the order given, with the first campaign that contains it as
// owner. A trigger without an owner is still listed, just without a campaign.
AnalyticsEvents::Properties
AnalyticsEvents::SceneTriggerList(const std::vector<Models::Ref<Models::Campaign>>& campaigns,
                                  const std::vector<Models::Ref<Models::Trigger>>& triggers) {
    Properties list = Properties::array();
    for (const auto& trigger : triggers) {
        Models::Ref<Models::Campaign> owner;
        // Triggers without an Id skip the search, because two missing Ids would compare equal and
        // yield a wrong owner.
        if (trigger && trigger->Id && !trigger->Id->empty()) {
            for (const auto& campaign : campaigns) {
                if (!campaign) {
                    continue;
                }
                for (const auto& member : Models::Present(campaign->Triggers)) {
                    // Compares Ids and not pointers, so triggers read back from stored metadata,
                    // which are separate objects, still find their campaign.
                    if (member->Id == trigger->Id) {
                        owner = campaign;
                        break;
                    }
                }
                // The break above leaves only the loop over members; this one ends the search
                // through the campaigns.
                if (owner) {
                    break;
                }
            }
        }
        list.push_back(TriggerInfo(owner, trigger));
    }
    return list;
}

// Adds a record on each call, so one identifier can have several open at once. The methods below
// search in load order and act on the first record that fits.
void AnalyticsEvents::TriggerLoadStarted(const Models::Ref<Models::Trigger>& trigger, bool isTracked) {
    if (!trigger) {
        return;
    }
    AnalyticsState& state = State();
    ++state.triggerCount;
    TriggerAnalytics record;
    record.Trigger = trigger;
    record.Trackable = isTracked;
    state.triggers.push_back(std::move(record));
}

void AnalyticsEvents::TriggerLoadCompleted(const Models::Ref<Models::Campaign>& campaign,
                                           const Models::Ref<Models::Trigger>& trigger) {
    for (TriggerAnalytics& record : State().triggers) {
        // Skipping loaded records pairs completions with loads: with two open records for one
        // identifier, the first completion marks the first and the second marks the other.
        if (SameIdentifier(record.Trigger, trigger) && !record.Loaded) {
            record.Campaign = campaign;
            record.Loaded = true;
            record.loadedTime = Now();
            return;
        }
    }
}

void AnalyticsEvents::TrackableFound(const Models::Ref<Models::Trigger>& trigger) {
    for (TriggerAnalytics& record : State().triggers) {
        if (SameIdentifier(record.Trigger, trigger)) {
            ++record.Reaquisitions;
            return;
        }
    }
}

void AnalyticsEvents::ContentPlacementStarted(const Models::Ref<Models::Trigger>& trigger) {
    for (TriggerAnalytics& record : State().triggers) {
        // Trackable triggers are passed over, and a placement already begun keeps its start time,
        // so repeated calls do not restart the clock.
        if (SameIdentifier(record.Trigger, trigger) && !record.Placeable && !record.Trackable) {
            record.Placeable = true;
            record.placeStartTime = Now();
            return;
        }
    }
}

void AnalyticsEvents::ContentPlaced(const Models::Ref<Models::Trigger>& trigger) {
    for (TriggerAnalytics& record : State().triggers) {
        // A record whose time is already set is passed over, so a later move does not overwrite
        // it. Started at 10.0 and placed at 14.6 seconds, it stores 4.
        if (SameIdentifier(record.Trigger, trigger) && record.TimeToPlace == 0) {
            if (record.Placeable) {
                record.TimeToPlace = SecondsSince(record.placeStartTime);
            }
            return;
        }
    }
}

void AnalyticsEvents::ContentDeleted(const Models::Ref<Models::Trigger>& trigger) {
    auto& records = State().triggers;
    for (auto record = records.begin(); record != records.end(); ++record) {
        if (SameIdentifier(record->Trigger, trigger)) {
            // Moved out before the erase, which destroys the element and invalidates the iterator.
            // With the record gone from the list, ReportOpenTriggers cannot report it a second
            // time.
            TriggerAnalytics finished = std::move(*record);
            records.erase(record);
            Report(finished);
            return;
        }
    }
}

const std::vector<AnalyticsEvents::TriggerAnalytics>& AnalyticsEvents::TriggerRecords() {
    return State().triggers;
}

void AnalyticsEvents::ReportOpenTriggers() {
    // The list is emptied before reporting, so each record is reported once and triggers loaded
    // afterwards start a new list.
    std::vector<TriggerAnalytics> records = std::move(State().triggers);
    State().triggers.clear();
    for (TriggerAnalytics& record : records) {
        Report(record);
    }
}

void AnalyticsEvents::Report(TriggerAnalytics& record) {
    // Measured from the end of loading; a trigger that did not finish loading keeps the record's
    // initial value.
    if (record.Loaded) {
        record.InteractionTime = SecondsSince(record.loadedTime);
    }
    Properties info = TriggerInfo(record.Campaign, record.Trigger);
    bool complete = true;
    // TriggerLoaded is sent only if each value in info is a non-empty string. Kinds for which
    // TypeKeyAndIdentifier gives empty strings are therefore left out, while a missing campaign
    // does not matter.
    for (const auto& [key, value] : info.items()) {
        complete = complete && value.is_string() && !value.get<std::string>().empty();
    }
    if (complete) {
        Properties properties = Properties::object();
        // Copied and not moved, because info is read again for the web analytics below.
        properties["Trigger"] = info;
        properties["InteractionTime"] = record.InteractionTime;
        properties["Loaded"] = record.Loaded;
        properties["Trackable"] = record.Trackable;
        properties["Reaquisitions"] = record.Reaquisitions;
        properties["Placeable"] = record.Placeable;
        properties["TimeToPlace"] = record.TimeToPlace;
        SendEvent("TriggerLoaded", std::move(properties));
    }
    AnalyticsState& state = State();
    // The search is repeated on each report until the scene has such an object, and skipped while
    // the handle holds.
    if (!state.webAnalytics) {
        state.webAnalytics = korvel::Scene::Current().FindObjectOfType<WebAnalytics>();
    }
    // Runs whether or not the record was complete, so the two texts may be empty here.
    if (state.webAnalytics) {
        state.webAnalytics->LogEvent("Trigger Initialized", info["Behavior"].get<std::string>(),
                                     info["Identifier"].get<std::string>());
    }
}

void AnalyticsEvents::TriggerInitializedLocation(const Models::Ref<Models::Campaign>& campaign,
                                                 const Models::Ref<Models::Trigger>& trigger, float latitude,
                                                 float longitude, bool highAccuracy) {
    Properties properties = Properties::object();
    properties["Trigger"] = TriggerInfo(campaign, trigger);
    // Without high accuracy the coordinates are left out altogether, and the flag below tells the
    // receiver why.
    if (highAccuracy) {
        properties["Latitude"] = AsShortest(latitude);
        properties["Longitude"] = AsShortest(longitude);
    }
    properties["HighAccuracy"] = highAccuracy;
    SendEvent("TriggerInitializedLocation", std::move(properties));
}

void AnalyticsEvents::BehaviorInitialized(const Models::Ref<Models::Campaign>& campaign,
                                          const Models::Ref<Models::Trigger>& trigger,
                                          const std::string& behaviourName, const std::string& contentID) {
    Properties properties = Properties::object();
    properties["Trigger"] = TriggerInfo(campaign, trigger);
    properties["BehaviorName"] = behaviourName;
    properties["AttachedContentUuid"] = contentID;
    // The name is one that SendEvent locks, so a quick series of these calls yields one event.
    SendEvent("BehaviorInitialized", std::move(properties));
}

void AnalyticsEvents::BundleClick(const Models::Ref<Models::Campaign>& campaign,
                                  const Models::Ref<Models::Trigger>& trigger,
                                  const std::string& uiButtonName, const std::string& contentID) {
    Properties properties = Properties::object();
    properties["Trigger"] = TriggerInfo(campaign, trigger);
    properties["ClickedObjectName"] = uiButtonName;
    properties["AttachedContentUuid"] = contentID;
    SendEvent("BundleClick", std::move(properties));
}

void AnalyticsEvents::PresentationInfoClicked(const Models::Ref<Models::PresentationInfo>& presentation,
                                              ContentCategory category) {
    Properties properties = Properties::object();
    properties["DisplayCategory"] = DescribeEnum(category).Name(static_cast<int>(category));
    // A missing name is sent as JSON null, so the key is present either way.
    properties["DisplayName"] =
        presentation && presentation->Name ? Properties(*presentation->Name) : Properties();
    SendEvent("PresentationInfoClicked", std::move(properties));
}

void AnalyticsEvents::ScreenshotTaken(const std::vector<Models::Ref<Models::Campaign>>& campaigns,
                                      const std::vector<Models::Ref<Models::Trigger>>& triggers) {
    Properties properties = Properties::object();
    properties["SceneTriggers"] = SceneTriggerList(campaigns, triggers);
    SendEvent("ScreenshotTaken", std::move(properties));
}

void AnalyticsEvents::VideoRecorded(const std::vector<Models::Ref<Models::Campaign>>& campaigns,
                                    const std::vector<Models::Ref<Models::Trigger>>& triggers) {
    Properties properties = Properties::object();
    // Whole seconds, rounded down: a recording of 7.9 seconds is sent as 7.
    properties["Duration"] = SecondsSince(State().videoRecordingStartTime);
    properties["SceneTriggers"] = SceneTriggerList(campaigns, triggers);
    SendEvent("VideoRecorded", std::move(properties));
}

void AnalyticsEvents::ContentShareStarted(const std::string& filename, CaptureType mediaType) {
    std::optional<MediaMetadata> metadata = GetMediaMetadata(filename);
    if (!metadata) {
        korvel::Log::Info("No metadata found");
        // The share is still reported, with an empty trigger list in place of the unknown one.
        metadata = MediaMetadata{};
    }
    Properties properties = Properties::object();
    properties["SceneTriggers"] = SceneTriggerList(metadata->SceneCampaigns, metadata->SceneTriggers);
    properties["Type"] = DescribeEnum(mediaType).Name(static_cast<int>(mediaType));
    SendEvent("ContentShareStarted", std::move(properties));
}

// Stores what was in the scene under the file's name as preference key, so that
// ContentShareStarted can still list the triggers when the file is shared later. That lookup needs
// exactly the same name, and saving again replaces the earlier entry.
void AnalyticsEvents::SetMediaMetadata(const std::string& filename,
                                       const std::vector<Models::Ref<Models::Campaign>>& campaigns,
                                       const std::vector<Models::Ref<Models::Trigger>>& triggers,
                                       const std::string& extraText) {
    // An exception while writing is logged and goes no further. The preference is set last, so a
    // failure in building the text leaves an earlier entry untouched.
    try {
        korvel::Json metadata = korvel::Json::object();
        metadata["SceneCampaigns"] = korvel::Json::array();
        for (const auto& campaign : campaigns) {
            korvel::Json item;
            KorvelLibrary::Converters::WriteCampaign(campaign, item);
            metadata["SceneCampaigns"].push_back(std::move(item));
        }
        metadata["SceneTriggers"] = korvel::Json::array();
        for (const auto& trigger : triggers) {
            korvel::Json item;
            KorvelLibrary::Converters::WriteTrigger(trigger, item);
            metadata["SceneTriggers"].push_back(std::move(item));
        }
        metadata["ExtraText"] = extraText;
        korvel::Preferences::SetString(filename, metadata.dump());
    } catch (const std::exception& error) {
        korvel::Log::Info(std::string("Failed writing media metadata: ") + error.what());
    }
}

// Returns nothing if the key is missing, the text is not a JSON object or an entry cannot be read.
// A list that is absent or not an array is tolerated and stays empty.
std::optional<AnalyticsEvents::MediaMetadata> AnalyticsEvents::GetMediaMetadata(const std::string& filename) {
    if (!korvel::Preferences::HasKey(filename)) {
        return std::nullopt;
    }
    auto parsed = korvel::ParseJson(korvel::Preferences::GetString(filename), filename);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    MediaMetadata metadata;
    if (const korvel::Json* campaigns = korvel::FindMember(*parsed, "SceneCampaigns");
        campaigns && campaigns->is_array()) {
        for (korvel::Json item : *campaigns) {
            auto campaign = KorvelLibrary::Converters::ReadCampaign(item, filename);
            // One unreadable entry discards the whole result, so callers do not get a partial
            // scene.
            if (!campaign) {
                return std::nullopt;
            }
            metadata.SceneCampaigns.push_back(*campaign);
        }
    }
    if (const korvel::Json* triggers = korvel::FindMember(*parsed, "SceneTriggers");
        triggers && triggers->is_array()) {
        for (korvel::Json item : *triggers) {
            auto trigger = KorvelLibrary::Converters::ReadTrigger(item, filename);
            if (!trigger) {
                return std::nullopt;
            }
            metadata.SceneTriggers.push_back(*trigger);
        }
    }
    if (const korvel::Json* extra = korvel::FindMember(*parsed, "ExtraText"); extra && extra->is_string()) {
        metadata.ExtraText = extra->get<std::string>();
    }
    return metadata;
}

} // namespace Korvel
