/*
 * Turns logged errors, asserts and exceptions into JSON reports and posts them to the address
 * derived from the DSN. OnCreate subscribes to the log, and each matching message goes through
 * Report to BuildReport, which adds the user id, the screen state and the current trigger ids.
 * SetDSN must have accepted a DSN before anything is sent, as an empty address switches reporting
 * off.
 */
#include "services/diagnostics/CrashReporter.h"

#include "base/Statics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "platform/Http.h"
#include "platform/phone/Application.h"
#include "platform/phone/Screen.h"
#include "services/ServicesConfig.h"
#include "services/analytics/AnalyticsEvents.h"

#include <nlohmann/json.hpp>

#include <set>

namespace Korvel {
namespace {

// Held through korvel::Static and not in a reporter, so the provider can be set whether or not a
// reporter exists in the scene.
struct Providers {
    CrashReporter::TriggerIdsProvider triggerIds;
};

const char* OrientationName(korvel::ScreenOrientation orientation) {
    switch (orientation) {
    case korvel::ScreenOrientation::Portrait:
        return "Portrait";
    case korvel::ScreenOrientation::PortraitUpsideDown:
        return "PortraitUpsideDown";
    case korvel::ScreenOrientation::LandscapeLeft:
        return "LandscapeLeft";
    case korvel::ScreenOrientation::LandscapeRight:
        return "LandscapeRight";
    case korvel::ScreenOrientation::AutoRotation:
        return "AutoRotation";
    case korvel::ScreenOrientation::Unknown:
        break;
    }
    return "Unknown";
}

} // namespace

void CrashReporter::SetTriggerIdsProvider(TriggerIdsProvider provider) {
    korvel::Static<Providers>().triggerIds = std::move(provider);
}

void CrashReporter::AddContentURL(const std::string& url) {
    // The scene is looked up only once an engine exists. Without an engine or a reporter the URL
    // is dropped, not kept for later.
    if (!korvel::Engine::Exists()) {
        return;
    }
    if (auto* reporter = korvel::Scene::Current().FindObjectOfType<CrashReporter>()) {
        reporter->contentURL = url;
    }
}

void CrashReporter::SetDSN(const std::string& dsn) {
    // Clearing first means that a rejected DSN also ends reporting to an earlier one. An empty DSN
    // does this without a warning.
    address.clear();
    key.clear();
    const auto scheme = dsn.find("://");
    const auto at = dsn.find('@');
    const auto host = at == std::string::npos ? std::string::npos : at + 1;
    // The last slash starts the project, so the host part may contain a path: HOST/sub/7 leads to
    // HOST/sub/api/7/reports. With no slash after the host, this finds one in "://", which the
    // check against `host` rejects.
    const auto project = dsn.rfind('/');
    if (scheme == std::string::npos || at == std::string::npos || at < scheme ||
        project == std::string::npos || project < host || project + 1 >= dsn.size() ||
        dsn.find('/', host) == std::string::npos) {
        if (!dsn.empty()) {
            korvel::Log::Warning(
                "The crash reporter's DSN is not of the form scheme://KEY@HOST/PROJECT: reports are off");
        }
        return;
    }
    key = dsn.substr(scheme + 3, at - scheme - 3);
    address = dsn.substr(0, scheme + 3) + dsn.substr(host, project - host) + "/api/" +
              dsn.substr(project + 1) + "/reports";
}

void CrashReporter::OnCreate() {
    korvel::Log::Received().Subscribe(this, [this](const korvel::LogMessage& message) {
        // Warnings and plain information are not reported, so SetDSN's own warning causes no
        // report.
        if (message.type == korvel::LogType::Error || message.type == korvel::LogType::Assert ||
            message.type == korvel::LogType::Exception) {
            Report(message);
        }
    });
}

std::string CrashReporter::BuildReport(const korvel::LogMessage& message) {
    const std::string userId = AnalyticsEvents::GetAnalyticsUUID();
    nlohmann::ordered_json report;
    report["message"] = WithoutSecrets(message.text);
    report["level"] = korvel::LogTypeName(message.type);
    report["stackTrace"] = WithoutSecrets(message.stackTrace);
    // The release field is left out, not sent empty, when the version is unknown.
    if (!korvel::Application::Version().empty()) {
        report["release"] = korvel::Application::Version();
    }
    report["user"]["id"] = userId;
    report["tags"]["deviceUniqueIdentifier"] = userId;
    report["extra"]["engineVersion"] = Services().EngineVersion;
    report["extra"]["screenOrientation"] = OrientationName(korvel::Screen::Orientation());
    std::string triggerIds;
    if (const auto& provider = korvel::Static<Providers>().triggerIds) {
        std::set<std::string> seen;
        for (const std::string& id : provider()) {
            // Drops repeated ids but keeps the order of first appearance: a, b, a becomes "a;b;".
            if (seen.insert(id).second) {
                triggerIds += id + ";";
            }
        }
    }
    if (!triggerIds.empty()) {
        report["extra"]["currentTriggerIds"] = triggerIds;
    }
    report["extra"]["scope"] = "";
    report["extra"]["contentURL"] = contentURL;
    // A content URL goes out with one report only. Building a report therefore changes the
    // reporter, and a second call for the same message would lack the URL.
    contentURL = "";
    return report.dump();
}

void CrashReporter::Report(const korvel::LogMessage& message) {
    // Checked before BuildReport, so a message that is not sent does not use up the stored content
    // URL.
    if (address.empty()) {
        return;
    }
    korvel::HttpRequest request;
    request.method = "POST";
    request.url = address;
    request.body = BuildReport(message);
    request.headers.emplace("Content-Type", "application/json");
    request.headers.emplace("X-Crash-Key", key);
    (void)korvel::Http::Send(std::move(request));
}

} // namespace Korvel
