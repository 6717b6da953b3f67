#pragma once

#include "base/DateTime.h"
#include "contracts/AbstractRestriction.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Task.h"

#include <string>

namespace Korvel {

KORVEL_ENUM(ARKitARCoreRestrictionMode, ShowOnSupported = 0, HideOnSupported = 1)
KORVEL_ENUM(OSRestrictionPlatform, Android = 0, iOS = 1)

} // namespace Korvel

namespace Korvel::Restrictions {

/// Shows the content where the device can place content in the room (or only where it cannot).
class ARKitARCoreSupport final : public AbstractRestriction {
public:
    static void Describe(korvel::Properties<ARKitARCoreSupport>& properties) {
        properties.Argument("Mode", &ARKitARCoreSupport::Mode);
    }
    void Init() override;
    bool Restricted() const;

    ARKitARCoreRestrictionMode Mode = ARKitARCoreRestrictionMode::ShowOnSupported;
};

/// Shows the content in one country, as the location lookup places the device.
class Country final : public AbstractRestriction {
public:
    static void Describe(korvel::Properties<Country>& properties) {
        properties.Argument("CountryCode", &Country::CountryCode);
    }
    void Init() override;
    bool Restricted() const;

    /// Two letters, any case.
    std::string CountryCode;
};

/// Shows the content on one operating system.
class OperatingSystem final : public AbstractRestriction {
public:
    static void Describe(korvel::Properties<OperatingSystem>& properties) {
        properties.Argument("ShowOn", &OperatingSystem::ShowOn);
    }
    void Init() override;
    bool Restricted() const;

    OSRestrictionPlatform ShowOn = OSRestrictionPlatform::Android;
};

/// Shows the content in about `PercentageChange` percent of loads.
class RandomPercentage final : public AbstractRestriction {
public:
    static void Describe(korvel::Properties<RandomPercentage>& properties) {
        properties.Argument("PercentageChange", &RandomPercentage::PercentageChange);
    }
    void Init() override;
    /// Draws anew at each call.
    bool Restricted() const;

    int PercentageChange = 0;
};

/// Shows the content between two times of the day; a window whose end hour lies before its start
/// hour runs past midnight. An unreadable window shows the content.
class TimeOfDay final : public AbstractRestriction {
public:
    static void Describe(korvel::Properties<TimeOfDay>& properties) {
        properties.Argument("UseLocalTime", &TimeOfDay::UseLocalTime);
        properties.Argument("StartHour", &TimeOfDay::StartHour);
        properties.Argument("StartMinute", &TimeOfDay::StartMinute);
        properties.Argument("EndHour", &TimeOfDay::EndHour);
        properties.Argument("EndMinute", &TimeOfDay::EndMinute);
    }
    void Init() override;
    bool Restricted() const;
    /// The decision at `hour`:`minute` of the clock the rule reads.
    bool RestrictedAt(int hour, int minute) const;

    /// Otherwise UTC.
    bool UseLocalTime = false;
    std::string StartHour;
    std::string StartMinute;
    std::string EndHour;
    std::string EndMinute;
};

/// Shows the content strictly between two moments, by the device's clock or the backend's.
class TimePeriod final : public AbstractRestriction {
public:
    static void Describe(korvel::Properties<TimePeriod>& properties) {
        properties.Argument("StartTime", &TimePeriod::StartTime);
        properties.Argument("EndTime", &TimePeriod::EndTime);
        properties.Argument("ServerTime", &TimePeriod::ServerTime);
    }
    /// Seconds the backend has to tell the time.
    static constexpr double ServerTimeTimeout = 20;

    void Init() override;

    /// Compared as the record gives them, without time-zone conversion.
    korvel::DateTime StartTime;
    korvel::DateTime EndTime;
    /// Ask the backend for the time instead of trusting the device.
    bool ServerTime = false;

private:
    bool restricted(korvel::DateTime now) const;
    korvel::Task askServerTime();
};

} // namespace Korvel::Restrictions
