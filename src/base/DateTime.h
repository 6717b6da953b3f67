#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

/// A calendar time in 100-nanosecond ticks since 0001-01-01 00:00, as stored files and the
/// backend expect, with a kind that says whether it is UTC, local or neither.
struct DateTime {
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;
    /// Ticks at 1970-01-01 00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    /// Nothing for a day or time out of range.
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromUnixSeconds(double seconds, DateTimeKind kind = DateTimeKind::Utc);
    double ToUnixSeconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    /// 0 = Sunday.
    int DayOfWeek() const;
    /// Midnight of the same day.
    DateTime Date() const;

    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * 86'400.0); }
    /// Whole and fractional seconds from `other` to this.
    double SecondsSince(const DateTime& other) const;

    /// Converts between UTC and the machine's local time zone; unspecified counts as local.
    DateTime ToUniversal() const;
    DateTime ToLocal() const;

    /// "2026-12-29T05:53:00.1234567Z" for UTC, without the Z otherwise (round-trip form).
    std::string ToIso8601() const;
    /// "Tue, 29 Dec 2026 05:53:00 GMT" (the time taken as UTC).
    std::string ToRfc1123() const;

    /// ISO 8601 date, date-time with "T" or a space, optional fraction, and "Z" or an offset
    /// (converted to UTC). Nothing for anything else.
    static std::optional<DateTime> ParseIso8601(std::string_view text);
    /// RFC 1123 ("Tue, 29 Dec 2026 05:53:00 GMT"), as in HTTP Date headers; a UTC time.
    static std::optional<DateTime> ParseRfc1123(std::string_view text);

    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks <=> b.ticks; }
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
};

} // namespace korvel
