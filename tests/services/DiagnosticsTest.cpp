/*
 * Follows log lines from the logger to where they end up: a chat post and popups in debug builds,
 * crash reports in release builds. A loopback server plays both services and records what its
 * handler threads receive, under one mutex. A test adds DebugTools to the scene, writes log lines,
 * calls Settle() to let the HTTP requests finish, then locks the server's mutex and checks the
 * record. The last test needs no server and covers the logger's levels.
 */
#include "ServicesFixture.h"

#include "platform/LoopbackServer.h"
#include "platform/Uri.h"
#include "platform/phone/Device.h"
#include "services/diagnostics/CrashReporter.h"
#include "services/diagnostics/DebugTools.h"
#include "services/diagnostics/KorvelLogger.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <mutex>

namespace Korvel::testing {
namespace {
using korvel::LogType;
using ::testing::HasSubstr;

/// A stand-in for the chat and crash-reporting services.
struct ReportServer {
    ReportServer() {
        server.Routes().Post("/api/chat.postMessage",
                             [this](const httplib::Request& request, httplib::Response&) {
                                 std::lock_guard lock(mutex);
                                 // The post arrives as form fields, which the HTTP library has
                                 // already split into params.
                                 chat.push_back(request.params);
                             });
        server.Routes().Post("/api/42/reports", [this](const httplib::Request& request, httplib::Response&) {
            std::lock_guard lock(mutex);
            reports.push_back(nlohmann::ordered_json::parse(request.body));
            keys.push_back(request.get_header_value("X-Crash-Key"));
        });
        server.Start();
    }
    std::mutex mutex;
    std::vector<httplib::Params> chat;
    std::vector<nlohmann::ordered_json> reports;
    std::vector<std::string> keys;
    // Declared last, so it is destroyed first and the handlers are gone before the vectors and
    // mutex they use.
    korvel::LoopbackServer server;
};

// Bases are built in the order they are listed and destroyed in reverse. As the first base this
// has the server listening before ServicesTest is built, and keeps it up until ServicesTest is
// gone.
struct WithReportServer {
    ReportServer reports;
};

class DiagnosticsTest : public WithReportServer, public ServicesTest {
public:
    DiagnosticsTest() {
        Configure([&](Config& config) { config.ChatServiceURL = reports.server.Url(""); });
        Configure([&](Config& config) { config.ChatBotToken = "xoxb-bot-token"; });
        Configure([&](Config& config) {
            // The part before the @ comes back as the X-Crash-Key header, and the last path part,
            // 42, becomes the project in /api/42/reports.
            config.CrashReportDSN =
                "http://publickey@127.0.0.1:" + std::to_string(reports.server.port) + "/42";
        });
        korvel::Device::State().model = "Pixel Test";
        korvel::Device::State().operatingSystem = "Android OS 14";
        // Echo is a process-wide setting that outlives the test, so the destructor switches it on
        // again.
        korvel::Log::SetEcho(false);
    }
    ~DiagnosticsTest() override { korvel::Log::SetEcho(true); }
    // Runs the engine until no HTTP request is pending. The result of StepUntil is dropped, so
    // requests that did not finish show up as wrong counts in the checks that follow.
    void Settle() {
        StepUntil([] { return korvel::Http::PendingCount() == 0; });
    }
};

TEST_F(DiagnosticsTest, DebugBuildsPostErrorsToChatAndShowThrownOnes) {
    Services().DebugBuild = true;
    engine.GetScene().CreateObject("Root")->AddComponent<Utils::DebugTools>();
    korvel::Log::Error("Texture failed");
    korvel::Log::Warning("Only a warning");
    korvel::Log::Info("A line");
    // This error and the exception below are on the ignore list: neither is posted to chat. The
    // exception still gets a popup, since popups do not consult that list.
    korvel::Log::Error("no matching Trackable found in DataSet! (target 3)");
    korvel::Log::Write(LogType::Exception, "OPENGL NATIVE PLUG-IN ERROR: lost context", "at Draw()");
    korvel::Log::Write(LogType::Assert, "index in range", "at Pick()");
    Settle();

    ASSERT_EQ(popups->shown.size(), 2u) << "every assertion and exception, ignored or not";
    EXPECT_EQ(popups->shown[0].text, "OPENGL NATIVE PLUG-IN ERROR: lost context\nat Draw()");
    EXPECT_EQ(popups->shown[0].seconds, 30);

    std::lock_guard lock(reports.mutex);
    ASSERT_EQ(reports.chat.size(), 2u) << "the error and the assertion; not the ignored ones";
    // Posts leave side by side, so they may arrive in any order; sorted, "Texture..." comes first.
    std::sort(reports.chat.begin(), reports.chat.end(),
              [](const auto& a, const auto& b) { return a.find("text")->second < b.find("text")->second; });
    const auto field = [&](std::size_t post, const char* name) {
        return reports.chat[post].find(name)->second;
    };
    EXPECT_EQ(field(0, "token"), "xoxb-bot-token");
    EXPECT_EQ(field(0, "channel"), "app_exceptions");
    EXPECT_EQ(field(0, "username"), "korvel_exception");
    // The text is message, line break, stack trace, then the device lines. Here the trace is
    // empty, so DeviceModel follows directly after the break; the assertion below has a trace, and
    // DeviceModel is joined to its end.
    EXPECT_EQ(field(0, "text"), "Texture failed\nDeviceModel: Pixel Test\nOsVersion: Android OS 14\n"
                                "AppVersion: 0.1.0\nDeviceLanguage: en\n\n");
    EXPECT_THAT(field(1, "text"), HasSubstr("index in range\nat Pick()DeviceModel: "));
    EXPECT_TRUE(reports.reports.empty()) << "no crash reporter in a debug build";
}

TEST_F(DiagnosticsTest, ReleaseBuildsSendCrashReportsWithOurFields) {
    Configure([&](Config& config) { config.ApiURL = ""; });
    Configure([&](Config& config) { config.Scope = "scope-secret"; });
    // The repeated id is there to show that duplicates are dropped: three ids become
    // "poster;can;", in order of first use and with a semicolon after each.
    CrashReporter::SetTriggerIdsProvider([] { return std::vector<std::string>{"poster", "can", "poster"}; });
    auto* root = engine.GetScene().CreateObject("Root");
    root->AddComponent<Utils::DebugTools>();
    // The test adds only DebugTools; in a release build that brings the crash reporter with it.
    ASSERT_TRUE(root->GetComponent<CrashReporter>());
    // The address is used up by the first report sent, so the exception logged after the error
    // goes out without one.
    CrashReporter::AddContentURL("https://cdn/v/clip__640.mp4");
    korvel::Log::Error("Video failed for scope-secret");
    korvel::Log::Write(LogType::Exception, "Second", "trace");
    korvel::Log::Warning("not reported");
    Settle();

    std::lock_guard lock(reports.mutex);
    ASSERT_EQ(reports.reports.size(), 2u);
    EXPECT_EQ(reports.keys[0], "publickey");
    // Reports leave side by side, so they may arrive in any order.
    const auto byMessage = [&](const char* message) {
        for (const auto& report : reports.reports) {
            if (report["message"] == message) {
                return report;
            }
        }
        return nlohmann::ordered_json();
    };
    // The scope set above is masked wherever it occurs in the message, so the report has to be
    // looked up by its masked text.
    const auto first = byMessage("Video failed for ***");
    ASSERT_FALSE(first.is_null()) << "no credential in a report";
    EXPECT_EQ(first["extra"]["currentTriggerIds"], "poster;can;");
    EXPECT_EQ(first["extra"]["contentURL"], "https://cdn/v/clip__640.mp4");
    EXPECT_EQ(first["extra"]["scope"], "");
    EXPECT_EQ(first["extra"]["screenOrientation"], "Portrait");
    const auto second = byMessage("Second");
    EXPECT_EQ(second["extra"]["contentURL"], "") << "only the next report names it";
    EXPECT_EQ(second["stackTrace"], "trace");
    EXPECT_TRUE(reports.chat.empty());
}

TEST_F(ServicesTest, LoggerLevelsFilterByKind) {
    LogCapture log;
    // Logged before the level is raised, so it passes and becomes the first of the two captured
    // lines.
    KorvelLogger::Log("debug line");
    KorvelLogger logger;
    logger.loggingLevel = KorvelLogger::LogLevel::ERROR;
    // The static log functions below obey the level applied here, not one passed with the call.
    logger.ApplyLevel();
    KorvelLogger::Log("hidden");
    KorvelLogger::LogWarning("hidden too");
    KorvelLogger::LogError("shown");
    ASSERT_EQ(log.lines.size(), 2u);
    // MatchesRegex has to match the whole line: date, eight characters of time, then the message
    // with nothing after it.
    EXPECT_THAT(log.lines[0].text,
                ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8} debug line"));
    EXPECT_EQ(log.lines[1].type, LogType::Error);
}

} // namespace
} // namespace Korvel::testing
