/*
 * Builds measurement hits as form text and posts them without reading the answers. OnCreate hooks
 * pause and quit, OnStart fills the fields HitText reads and sends the first session start, and
 * hasInitialized keeps the hooks quiet until then. LogEvent and SendSessionStart go through Send,
 * while SendSessionEnd makes its own request because it has to hold on to the transfer and wait
 * for it.
 */
#include "services/analytics/WebAnalytics.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "client/Config.h"
#include "engine/scene/Engine.h"
#include "platform/Http.h"
#include "platform/Uri.h"
#include "platform/phone/Application.h"
#include "platform/phone/Device.h"
#include "platform/phone/Screen.h"
#include "services/ServicesConfig.h"
#include "services/localization/LanguageHelper.h"

#include <algorithm>
#include <chrono>

namespace Korvel {
namespace {

/// Form encoding in UTF-8: unreserved characters stay, a space becomes "+", the rest %XX.
std::string Escape(const std::string& text) {
    std::string escaped;
    std::size_t start = 0;
    // Each pass escapes the text up to the next space: "a b&c" becomes "a+b%26c". `start` may
    // equal the size, so a trailing space still gets its "+" and the last, empty piece ends the
    // loop.
    while (start <= text.size()) {
        const std::size_t space = text.find(' ', start);
        escaped += korvel::Uri::EscapeComponent(
            text.substr(start, space == std::string::npos ? space : space - start));
        if (space == std::string::npos) {
            break;
        }
        escaped += '+';
        start = space + 1;
    }
    return escaped;
}

} // namespace

bool WebAnalytics::Enabled() {
    // Both conditions are needed: a release build with no collector address configured sends
    // nothing either.
    return !Services().DebugBuild && !Config::Current().WebAnalyticsURL.empty();
}

void WebAnalytics::OnCreate() {
    korvel::Engine& engine = korvel::Engine::Current();
    engine.ApplicationPaused.Subscribe(this, [this](bool paused) {
        // The subscription exists from OnCreate on, so a pause may arrive before OnStart has
        // filled the address and the identifying fields.
        if (!hasInitialized) {
            return;
        }
        paused ? SendSessionEnd() : SendSessionStart();
    });
    engine.Quitting.Subscribe(this, [this] {
        if (hasInitialized) {
            SendSessionEnd();
        }
    });
}

void WebAnalytics::OnStart() {
    url = Config::Current().WebAnalyticsURL;
    propertyID = Config::Current().WebAnalyticsPropertyID;
    appVersion = korvel::Application::Version();
    screenRes = std::to_string(korvel::Screen::Width()) + "x" + std::to_string(korvel::Screen::Height());
    clientID = korvel::Device::UniqueIdentifier();
    lang = Utils::LanguageHelper::SystemLanguageName();
    // Has to follow the assignments above, since HitText puts those fields into this first hit.
    SendSessionStart();
    headers.emplace("User-Agent", agent);
    hasInitialized = true;
}

std::string WebAnalytics::HitText(const std::string& specific) const {
    // Scales to at most seven digits, 0.25 giving 2500000; the cap covers a random value of
    // exactly 1, which would give eight.
    const auto random =
        std::min(9'999'999, static_cast<int>(korvel::Random::Current().Value() * 10'000'000.0f));
    // `specific` goes in as it stands, so callers must escape its values and begin it with "&".
    return "v=1&ul=" + lang + "&t=event&sr=" + screenRes + "&an=" + Escape(appName) + "&tid=" + propertyID +
           "&aid=" + bundleID + "&cid=" + Escape(clientID) + "&av=" + appVersion + specific + agent +
           "&z=" + std::to_string(random);
}

void WebAnalytics::Send(const std::string& text) const {
    if (!Enabled()) {
        return;
    }
    korvel::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = text;
    for (const auto& [name, value] : headers) {
        request.headers.emplace(name, value);
    }
    (void)korvel::Http::Send(std::move(request));
}

void WebAnalytics::SendSessionStart() {
    Send(HitText("&ec=Session&ea=SessionStart&sc=start&qt=2500"));
}

void WebAnalytics::SendSessionEnd() {
    if (!Enabled()) {
        return;
    }
    // An exception while building or sending the hit is logged here and does not reach the pause
    // or quit handler.
    try {
        korvel::HttpRequest request;
        request.method = "POST";
        request.url = url;
        request.body = HitText("&ec=Session&ea=SessionEnd&sc=end&qt=2500");
        for (const auto& [name, value] : headers) {
            request.headers.emplace(name, value);
        }
        const auto transfer = korvel::Http::Send(std::move(request));
        // The app is going away: wait for the hit, but never long.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(SessionEndWaitSeconds);
        // Waits in short slices so that completion and the deadline are both checked again in
        // between. The steady clock keeps the limit unaffected by changes to the device's time.
        while (!transfer->IsDone() && std::chrono::steady_clock::now() < deadline) {
            korvel::Http::WaitAll(0.01);
        }
        if (!transfer->IsDone()) {
            // A hit that missed the deadline is given up, not left running or sent again.
            transfer->Abort();
        }
    } catch (const std::exception& error) {
        korvel::Log::Info(std::string("Exception occured at analytics session end: ") + error.what());
    }
}

void WebAnalytics::LogEvent(const std::optional<std::string>& action,
                            const std::optional<std::string>& category,
                            const std::optional<std::string>& label) {
    if (!action || !category || !label) {
        return;
    }
    // A present but empty action still gives an "&ea=" field, unlike category and label. "Open",
    // "Menu" and an empty label give "&ea=Open&ec=Menu&qt=2500".
    std::string specific = "&ea=" + Escape(*action);
    if (!category->empty()) {
        specific += "&ec=" + Escape(*category);
    }
    if (!label->empty()) {
        specific += "&el=" + Escape(*label);
    }
    specific += "&qt=2500";
    Send(HitText(specific));
}

} // namespace Korvel
