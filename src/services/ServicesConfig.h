#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Korvel {

/// What the storage, analytics and device services need from the build's configuration (the device
/// itself they read from platform/phone/). Start-up fills it once, before the services are first
/// used; addresses and credentials come from the config file, never from the source. An empty
/// address switches its service off. Per engine (it lives in the engine's static scope).
struct ServicesConfig {
    // Build
    /// Debug builds log more, watch the log for the chat channel and send no web-analytics hits;
    /// release builds attach the crash reporter instead. A setting, so that tests see both.
    bool DebugBuild = false;
    /// The engine's version text, for crash reports.
    std::string EngineVersion = "0.1.0";

    // Folders (the data folder is the application's persistent data path)
    /// The app's read-only asset folder; the language tables lie below it.
    std::filesystem::path AssetsFolder;

    // Analytics (the API root ends in "/"; the sender appends "analytics/")
    std::string ApiURL;
    std::string Scope;
    std::string AnalyticsClientSecret;
    /// The fixed text that the exempted-device request is signed over, shared with the service.
    std::string AnalyticsExemptedPayload = "ExemptedDevices";

    // Web analytics: the collector's "/collect" address and the property identifier
    std::string WebAnalyticsURL;
    std::string WebAnalyticsPropertyID;

    // IP geolocation: the service's base address and access key
    std::string IpLookupURL;
    std::string IpLookupAccessKey;

    // Push registration: the push service's address, application code and sender number
    std::string PushServiceURL;
    std::string PushApplicationCode;
    std::string PushSenderNumber;

    // Diagnostics
    /// The chat service's address; reports go to its "/api/chat.postMessage".
    std::string ChatServiceURL;
    std::string ChatBotToken;
    /// The crash-reporting service's address-and-key string; reports are posted to its address.
    std::string CrashReportDSN;
    /// Logged errors that contain any of these are never posted to the chat channel.
    std::vector<std::string> ReportIgnoreList;

    // Storage
    /// The 16 characters (each 0x01..0x7F) that mission and competition files are scrambled with.
    /// Files written with one key read back only with the same key.
    std::string RecordScrambleKey = "k0rV3l-Rec0rdK3y";
};

/// The running engine's service settings.
ServicesConfig& Services();

/// `text` with every configured credential (client secret, scope, access key, bot token, the
/// crash reporter's key) replaced by "***", for log lines and reports.
std::string WithoutSecrets(std::string text);

} // namespace Korvel
