/*
 * Decides for single items, independently of their siblings, whether content is hidden, from
 * device support, country, operating system, chance or time. Init does the work only when someone
 * listens, and passes the result to Answer, where true means restricted. Nearly all rules answer
 * within Init; the time period can instead start a task that asks the backend and answers later.
 * The decisions themselves sit in separate methods that keep no state between calls.
 */
#include "behaviours/restrictions/SimpleRestrictions.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Text.h"
#include "client/Config.h"
#include "core/playground/PlaygroundSupport.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Task.h"
#include "platform/Http.h"
#include "platform/phone/Device.h"
#include "services/ServicesConfig.h"
#include "services/location/LocationLookup.h"

#include <memory>
#include <optional>

namespace Korvel::Restrictions {

namespace {

/// A number as the back office writes it: blanks around it, a sign, thousands separators, a
/// fraction, an exponent.
std::optional<double> ParseNumber(std::string_view text) {
    // Commas are dropped wherever they stand, so " 1,200 " reads as 1200 and "8,5" as 85: a comma
    // is never a decimal mark.
    std::string digits(korvel::Text::Trim(text));
    std::erase(digits, ',');
    return korvel::Text::ParseDouble(digits);
}

} // namespace

void ARKitARCoreSupport::Init() {
    if (HasListener()) {
        Answer(Restricted());
    }
}

bool ARKitARCoreSupport::Restricted() const {
    const bool supported = PlaygroundSupport::IsSupported();
    return Mode == ARKitARCoreRestrictionMode::ShowOnSupported ? !supported : supported;
}

void Country::Init() {
    if (HasListener()) {
        Answer(Restricted());
    }
}

bool Country::Restricted() const {
    auto* lookup = gameObject().GetScene().FindObjectOfType<Utils::LocationLookup>();
    const std::string country = lookup ? lookup->GetLookedUpCountry() : std::string();
    // The test for an empty code keeps an unset rule from matching a lookup that returned no
    // country. A missing lookup hides the content as well.
    const bool shown = lookup && !CountryCode.empty() &&
                       korvel::Text::ToUpperAscii(CountryCode) == korvel::Text::ToUpperAscii(country);
    if (!shown && Services().DebugBuild) {
        korvel::Log::Info("Country restricted");
    }
    return !shown;
}

void OperatingSystem::Init() {
    if (HasListener()) {
        Answer(Restricted());
    }
}

bool OperatingSystem::Restricted() const {
    switch (korvel::Device::Platform()) {
    case korvel::RuntimePlatform::Android:
        return ShowOn != OSRestrictionPlatform::Android;
    case korvel::RuntimePlatform::IPhone:
        return ShowOn != OSRestrictionPlatform::iOS;
    // On any other platform the content is hidden, whatever `ShowOn` says.
    default:
        return true;
    }
}

void RandomPercentage::Init() {
    if (HasListener()) {
        Answer(Restricted());
    }
}

bool RandomPercentage::Restricted() const {
    // The draw lies between 0 and 99. With a value of 30, draws 0 to 29 show the content; 0 or
    // less never shows it, and 100 or more always does.
    const int draw = korvel::Random::Current().Range(0, 100);
    return draw >= PercentageChange;
}

void TimeOfDay::Init() {
    if (HasListener()) {
        Answer(Restricted());
    }
}

bool TimeOfDay::Restricted() const {
    const korvel::DateTime utc = korvel::Clock::Current().UtcNow();
    const korvel::DateTime now = UseLocalTime ? utc.ToLocal() : utc;
    return RestrictedAt(now.Hour(), now.Minute());
}

bool TimeOfDay::RestrictedAt(int hour, int minute) const {
    const auto startHour = ParseNumber(StartHour);
    const auto startMinute = ParseNumber(StartMinute);
    const auto endHour = ParseNumber(EndHour);
    const auto endMinute = ParseNumber(EndMinute);
    if (!startHour || !startMinute || !endHour || !endMinute) {
        return false;
    }
    const double h = hour;
    const double m = minute;
    // The start minute belongs to the window and the end minute does not: from 9:00 to 17:30, 9:00
    // shows and 17:30 is hidden.
    const bool afterStart = h > *startHour || (h == *startHour && m >= *startMinute);
    const bool beforeEnd = h < *endHour || (h == *endHour && m < *endMinute);
    // Past midnight, the window is what lies after its start or before its end.
    const bool within = *endHour < *startHour ? afterStart || beforeEnd : afterStart && beforeEnd;
    return !within;
}

void TimePeriod::Init() {
    if (!HasListener()) {
        return;
    }
    if (!ServerTime) {
        Answer(restricted(korvel::Clock::Current().UtcNow().ToLocal()));
        return;
    }
    StartTask(askServerTime());
}

// Both bounds are exclusive, so the exact start moment is still restricted.
bool TimePeriod::restricted(korvel::DateTime now) const {
    return !(StartTime < now && now < EndTime);
}

// Each path ends in one Answer, and failure answers true, so the content stays hidden when the
// time cannot be learned.
korvel::Task TimePeriod::askServerTime() {
    korvel::HttpRequest request;
    request.url = Config::Current().ApiURL;
    request.timeoutSeconds = ServerTimeTimeout;
    const std::shared_ptr<korvel::HttpTransfer> transfer = korvel::Http::Send(std::move(request));
    auto answered = korvel::WaitUntilDone(transfer);
    co_await answered;
    // `transfer` lives in the coroutine across the wait and keeps this reference valid.
    const korvel::HttpResponse& response = transfer->Response();
    if (response.IsNetworkError()) {
        korvel::Log::Warning("Error getting server time: {}", response.error);
        Answer(true);
        co_return;
    }
    const std::string header = response.Header("date");
    const auto serverTime = korvel::DateTime::ParseRfc1123(header);
    if (!serverTime) {
        korvel::Log::Warning("Error getting server time: the answer's date \"{}\" is no HTTP date", header);
        Answer(true);
        co_return;
    }
    // Converted to local time, as in Init, so both clocks are compared with the period on the same
    // footing.
    Answer(restricted(serverTime->ToLocal()));
}

} // namespace Korvel::Restrictions
