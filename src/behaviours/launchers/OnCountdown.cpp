/*
 * Counts down to a set moment, taking the current time from the Date header of an HTTP answer.
 * Init shows the waiting text and starts TimeRequest, which stores the answered time together with
 * the engine's real time at that instant and switches updating on. OnUpdate then derives the
 * present from these two values, shows what is left until Time, and starts Target when nothing is
 * left.
 */
#include "behaviours/launchers/OnCountdown.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "client/Config.h"
#include "contracts/BehaviourUtility.h"
#include "core/content/ContentController.h"
#include "engine/gui/graphics/Label.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "platform/Http.h"
#include "services/ServicesConfig.h"

#include <fmt/format.h>

#include <memory>

namespace Korvel::Behaviours {

/// Asks the time service; runs on the content controller, so it goes on while the content is hidden.
struct TimeRequest {
    // Takes a handle and a request number instead of a plain pointer, because the countdown can be
    // destroyed or initialised again while the task waits.
    static korvel::Task Run(korvel::Handle<OnCountdown> countdown, int request) {
        korvel::HttpRequest get;
        get.url = Config::Current().TimeServiceURL;
        const std::shared_ptr<korvel::HttpTransfer> transfer = korvel::Http::Send(std::move(get));
        auto answered = korvel::WaitUntilDone(transfer);
        co_await answered;
        const bool debug = Services().DebugBuild;
        const korvel::HttpResponse& response = transfer->Response();
        std::optional<korvel::DateTime> time;
        if (response.IsNetworkError()) {
            if (debug) {
                korvel::Log::Info("Error getting time: {}", response.error);
            }
        } else {
            const std::string date = response.Header("Date");
            if (debug) {
                korvel::Log::Info("got time: {}", date);
            }
            time = korvel::DateTime::ParseRfc1123(date);
            if (!time && debug) {
                korvel::Log::Info("Error getting time: \"{}\" is no HTTP date", date);
            }
        }
        OnCountdown* self = countdown.Get();
        // If Init ran twice, the answer to request 1 finds the number at 2 and ends here without
        // touching the newer state.
        if (!self || self->request != request) {
            co_return;
        }
        // After a network error or an unreadable date the local clock steps in, so the countdown
        // starts either way.
        self->serviceTime = time ? *time : korvel::Clock::Current().UtcNow();
        self->answeredAt = korvel::Time::RealtimeSinceStartup();
        self->isUpdating = true;
    }
};

void OnCountdown::Init() {
    isUpdating = false;
    ++request;
    uiText = gameObject().GetComponentInChildren<korvel::Label>(true);
    show(WaitingText);
    // The request runs on the controller's object, which stays active while the content is hidden.
    korvel::Component* host = gameObject().GetScene().FindObjectOfType<ContentController>();
    (host ? host : this)->StartTask(TimeRequest::Run(korvel::Handle<OnCountdown>(this), request));
}

void OnCountdown::OnUpdate(float) {
    if (!isUpdating) {
        return;
    }
    // Worked out from the answer rather than summed per frame, so updates missed while hidden cost
    // nothing: 90 seconds after an answer of 12:00:00, now is 12:01:30.
    const double sinceAnswer = korvel::Time::RealtimeSinceStartup() - answeredAt;
    const korvel::DateTime now = serviceTime.AddSeconds(sinceAnswer);
    const std::int64_t remaining = Time.ticks - now.ticks;
    if (remaining > 0) {
        show(FormatRemaining(remaining));
        return;
    }
    // Cleared before the target starts, so a later update cannot fire it again.
    isUpdating = false;
    show(FiredText);
    BehaviourUtility::InitTargetBehaviour(&gameObject(), Target);
    Done();
}

void OnCountdown::show(const std::string& text) {
    if (korvel::Label* label = uiText.Get()) {
        label->SetText(text);
    }
}

std::string OnCountdown::FormatRemaining(std::int64_t remainingTicks) {
    // Each field is cut off, not rounded. 93,784,560 milliseconds give 1 day, 2 hours, 3 minutes,
    // 4 seconds and 56 hundredths, shown as 01:02:03:04:56; with less than a day left the first
    // field goes, and with less than an hour the second.
    const std::int64_t milliseconds = remainingTicks / (korvel::DateTime::TicksPerSecond / 1000);
    const std::int64_t hundredths = milliseconds % 1000 / 10;
    const std::int64_t seconds = milliseconds / 1000 % 60;
    const std::int64_t minutes = milliseconds / 60'000 % 60;
    const std::int64_t hours = milliseconds / 3'600'000 % 24;
    const std::int64_t days = milliseconds / 86'400'000;
    if (days > 0) {
        return fmt::format("{:02}:{:02}:{:02}:{:02}:{:02}", days, hours, minutes, seconds, hundredths);
    }
    if (hours > 0) {
        return fmt::format("{:02}:{:02}:{:02}:{:02}", hours, minutes, seconds, hundredths);
    }
    return fmt::format("{:02}:{:02}:{:02}", minutes, seconds, hundredths);
}

} // namespace Korvel::Behaviours
