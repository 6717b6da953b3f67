/*
 * Sends the app's own failures down one of two paths, picked once when the component is created. A
 * debug build subscribes to the log, and each message then passes a popup step, a type filter and
 * an ignore list before it is posted to chat. Other builds only give the CrashReporter on the same
 * game object its DSN.
 */
#include "services/diagnostics/DebugTools.h"

#include "client/Config.h"
#include "contracts/NotificationPopups.h"
#include "engine/scene/Scene.h"
#include "platform/Http.h"
#include "platform/Uri.h"
#include "platform/phone/Application.h"
#include "platform/phone/Device.h"
#include "services/ServicesConfig.h"
#include "services/diagnostics/CrashReporter.h"
#include "services/localization/LanguageHelper.h"

namespace Korvel::Utils {

void DebugTools::OnCreate() {
    if (Services().DebugBuild) {
        korvel::Log::Received().Subscribe(
            this, [this](const korvel::LogMessage& message) { onLogReceived(message); });
        return;
    }
    // A reporter already on the object is reused, so no second one is added beside it.
    auto* reporter = gameObject().GetComponent<CrashReporter>();
    if (!reporter) {
        reporter = gameObject().AddComponent<CrashReporter>();
    }
    reporter->SetDSN(Config::Current().CrashReportDSN);
}

void DebugTools::onLogReceived(const korvel::LogMessage& message) {
    const bool thrown = message.type == korvel::LogType::Assert || message.type == korvel::LogType::Exception;
    if (thrown) {
        // The popup comes before the ignore list, so an assertion whose text matches an entry is
        // still shown but not posted.
        if (auto* popups = GetScene().FindObjectOfType<INotificationPopups>()) {
            popups->CreateNotificationPopup(message.text + "\n" + message.stackTrace, PopupSeconds);
        }
    }
    if (!thrown && message.type != korvel::LogType::Error) {
        return;
    }
    // Entries match as case-sensitive substrings of the text alone; a match in the stack trace
    // does not count.
    for (const char* ignored : Config::ReportIgnoreList) {
        if (message.text.find(ignored) != std::string::npos) {
            return;
        }
    }
    sendExceptionToChat(message.text + "\n" + message.stackTrace);
}

void DebugTools::sendExceptionToChat(const std::string& message) {
    const Config& config = Config::Current();
    if (config.ChatServiceURL.empty()) {
        return;
    }
    const std::string text = WithoutSecrets(message) + "DeviceModel: " + korvel::Device::Model() + "\n" +
                             "OsVersion: " + korvel::Device::OperatingSystem() + "\n" +
                             "AppVersion: " + korvel::Application::Version() + "\n" +
                             "DeviceLanguage: " + LanguageHelper::Get2LetterISOCodeFromSystemLanguage() +
                             "\n\n";
    // Escaping the value keeps an "&" or "=" inside a stack trace from being read as a field
    // boundary in the form body.
    const auto field = [](const char* name, const std::string& value) {
        return std::string(name) + "=" + korvel::Uri::EscapeComponent(value);
    };
    korvel::HttpRequest request;
    request.method = "POST";
    request.url = config.ChatServiceURL + "/api/chat.postMessage";
    request.body = field("token", config.ChatBotToken) + "&" + field("channel", "app_exceptions") + "&" +
                   field("username", "korvel_exception") + "&" + field("text", text);
    (void)korvel::Http::Send(std::move(request));
}

} // namespace Korvel::Utils
