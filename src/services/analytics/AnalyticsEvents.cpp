#include "services/analytics/AnalyticsEvents.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Statics.h"
#include "client/Config.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "platform/Hash.h"
#include "platform/Preferences.h"
#include "platform/phone/Application.h"
#include "platform/phone/Device.h"
#include "services/ServicesConfig.h"
#include "services/analytics/AnalyticsSender.h"
#include "services/localization/LanguageHelper.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Korvel {
namespace {

/// An event held until the exempted-device check answers.
struct QueuedEvent {
    std::string name;
    std::string json;
};

struct AnalyticsState {
    std::string userUUID;
    korvel::Handle<AnalyticsSender> analyticsSender;
    bool analyticsEnabled = true;
    bool waitingForExempted = true;
    std::vector<QueuedEvent> queuedEvents;
    std::vector<std::string> lockedEvents;
    int menuOpened = 0;
    int settingsOpened = 0;
    int galleryOpened = 0;
    int missionsOpened = 0;
    int sessionLength = 0;
    int triggerCount = 0;
    korvel::DateTime sessionStartTime;
    korvel::DateTime videoRecordingStartTime;
    bool appPauseInvoked = false;
};

AnalyticsState& State() {
    return korvel::Static<AnalyticsState>();
}

korvel::DateTime Now() {
    return korvel::Clock::Current().UtcNow();
}

/// Whole seconds since `start`, truncated.
int SecondsSince(const korvel::DateTime& start) {
    return static_cast<int>(std::trunc(Now().SecondsSince(start)));
}

std::string NewUUID() {
    return korvel::Guid::New().ToString();
}

} // namespace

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
    if (state.userUUID.empty()) {
        state.userUUID = NewUUID();
        korvel::Preferences::SetString(uuidKey, state.userUUID);
    }
    Sender().GetExemptedDevices([](std::vector<std::string> devices) { GotExemptedDevices(devices); });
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
    if (!device.empty() && std::find(devices.begin(), devices.end(), device) != devices.end()) {
        state.analyticsEnabled = false;
        korvel::Log::Info("Disabled analytics because of exempted device");
    }
    state.waitingForExempted = false;
    std::vector<QueuedEvent> waiting = std::move(state.queuedEvents);
    state.queuedEvents.clear();
    if (!state.analyticsEnabled) {
        return;
    }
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
    if (std::find(state.lockedEvents.begin(), state.lockedEvents.end(), name) != state.lockedEvents.end()) {
        return;
    }
    if (name == "BehaviorInitialized" || name == "BundleClick") {
        state.lockedEvents.push_back(name);
        sender.Invoke("unlock " + name, LockSeconds, [name] {
            auto& locked = State().lockedEvents;
            if (const auto found = std::find(locked.begin(), locked.end(), name); found != locked.end()) {
                locked.erase(found);
            }
        });
    }
    std::string json = ToJson(state.userUUID, name, Config::Current().Scope, properties);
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

void AnalyticsEvents::ResetSession() {
    AnalyticsState& state = State();
    state.menuOpened = state.settingsOpened = state.galleryOpened = state.missionsOpened = 0;
    state.sessionLength = 0;
    state.triggerCount = 0;
    state.sessionStartTime = Now();
}

void AnalyticsEvents::AppPaused() {
    AnalyticsState& state = State();
    state.sessionLength += SecondsSince(state.sessionStartTime);
    if (state.appPauseInvoked) {
        return;
    }
    ReportOpenTriggers();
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
    if (!state.appPauseInvoked) {
        ResetSession();
    }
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

void AnalyticsEvents::VideoRecordingStarted() {
    State().videoRecordingStartTime = Now();
}

void AnalyticsEvents::ReportOpenTriggers() {}

} // namespace Korvel
