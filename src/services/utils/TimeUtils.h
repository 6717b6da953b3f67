#pragma once

#include <cstdint>

/// Unix time and the measured offset of the backend's clock.
namespace Korvel::Utils::TimeUtils {

/// Whole seconds since 1970-01-01 00:00 UTC by Clock::Current(), the fraction dropped.
std::int64_t GetUnixTime();

/// The absolute difference between the device's UTC clock and the backend's, in whole minutes;
/// 0 until an analytics answer carries a date. Per engine.
int& ServerTimeDifferenceMinutes();

} // namespace Korvel::Utils::TimeUtils
