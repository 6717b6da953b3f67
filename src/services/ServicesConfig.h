#pragma once

#include <filesystem>
#include <string>

namespace Korvel {

/// What the storage, analytics and device services need beyond Config (which holds the
/// addresses and credentials) and the phone's interfaces (which describe the device). Start-up
/// fills it once, before the services are first used. Per engine.
struct ServicesConfig {
    /// Debug builds log more, watch the log for the chat channel and send no web-analytics hits;
    /// release builds attach the crash reporter instead. A setting, so that tests see both.
    bool DebugBuild = false;
    /// The engine's version text, for crash reports.
    std::string EngineVersion = "0.1.0";
    /// The app's read-only asset folder; the language tables lie below it.
    std::filesystem::path AssetsFolder;
};

/// The running engine's service settings.
ServicesConfig& Services();

/// `text` with every configured credential (client secret, scope, access key, bot token, the
/// crash reporter's key) replaced by "***", for log lines and reports.
std::string WithoutSecrets(std::string text);

} // namespace Korvel
