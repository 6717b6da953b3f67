/*
 * Converts between a 64-bit count of 100 ns ticks since 0001-01-01 and calendar fields, Unix
 * seconds and two text formats. FromCivil checks the ranges of date and time fields, and both
 * parsers end by calling it. Getters and formatters go the other way, splitting off whole days for
 * CivilFromDays. They read the ticks as stored: the kind is only a label to them, while
 * ToUniversal and ToLocal shift the count when they change it.
 */
#include "base/DateTime.h"

#include "base/Text.h"

#include <fmt/format.h>

#include <cmath>
#include <ctime>

namespace korvel {
namespace {

// Days since 0001-01-01 of a proleptic Gregorian date (after H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years start in March here, so the leap day comes last and needs no special case. January and
    // February count to the year before: 1970-01-01 becomes year 1969 with doy 306.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Each era of 400 years has 146097 days. For 1970-01-01, era 4 and doe 135080 give 584388 +
    // 135080 - 719468 = 0, and the return adds the 719162 days before 1970.
    const std::int64_t daysSince1970 = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
    return daysSince1970 + 719162;
}

struct Civil {
    int year;
    unsigned month, day;
};

// The inverse of DaysFromCivil, through the same March-based years: day 719162 gives back
// 1970-01-01.
Civil CivilFromDays(std::int64_t daysSince0001) {
    const std::int64_t z = daysSince0001 - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed within the era, so that dividing by 365 gives the year: for
    // doe 135080, 134991 / 365 = 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), m, d};
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table, so it must already be known to lie in 1 to 12.
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// The last tick of 9999-12-31, at 23:59:59.9999999.
constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

const char* const DayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Reads exactly `count` digits at `pos`.
std::optional<int> Digits(std::string_view text, std::size_t& pos, std::size_t count) {
    // On any failure `pos` stays where it was; it moves only once all the digits are read.
    if (pos + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    pos += count;
    return value;
}

// Steps over `c` only when it is there, so calls can be chained with || to accept alternatives.
bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// Seconds east of UTC of the machine's zone at the given Unix time.
long LocalOffsetSeconds(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    // Includes daylight saving when it is in force at that moment, so the offset depends on
    // `when`.
    return local.tm_gmtoff;
}

} // namespace

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    // The month is tested before DaysInMonth uses it as an index. Second 60 and hour 24 are
    // refused.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        return std::nullopt;
    }
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const std::int64_t seconds = days * 86'400 + hour * 3600 + minute * 60 + second;
    return DateTime{seconds * TicksPerSecond + millisecond * 10'000LL, kind};
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
    return DateTime{UnixEpochTicks + static_cast<std::int64_t>(std::llround(seconds * TicksPerSecond)), kind};
}

double DateTime::ToUnixSeconds() const {
    return static_cast<double>(ticks - UnixEpochTicks) / TicksPerSecond;
}

int DateTime::Year() const {
    return CivilFromDays(ticks / TicksPerDay).year;
}
int DateTime::Month() const {
    return static_cast<int>(CivilFromDays(ticks / TicksPerDay).month);
}
int DateTime::Day() const {
    return static_cast<int>(CivilFromDays(ticks / TicksPerDay).day);
}
int DateTime::Hour() const {
    // The time getters take remainders, which rely on ticks not being negative.
    return static_cast<int>(ticks % TicksPerDay / (3600 * TicksPerSecond));
}
int DateTime::Minute() const {
    return static_cast<int>(ticks % (3600 * TicksPerSecond) / (60 * TicksPerSecond));
}
int DateTime::Second() const {
    return static_cast<int>(ticks % (60 * TicksPerSecond) / TicksPerSecond);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks % TicksPerSecond / 10'000);
}
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday, hence the 1; Sunday is 0, as in DayNames. Day 719162 (1970-01-01)
    // gives 719163 % 7 = 4, Thursday.
    return static_cast<int>((ticks / TicksPerDay + 1) % 7);
}
DateTime DateTime::Date() const {
    return DateTime{ticks - ticks % TicksPerDay, kind};
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double added = static_cast<double>(ticks) + seconds * TicksPerSecond;
    // Limited before the cast, because converting a double beyond the range of a 64-bit integer is
    // undefined.
    const double clamped = std::fmax(0.0, std::fmin(added, static_cast<double>(MaxTicks)));
    return DateTime{static_cast<std::int64_t>(clamped), kind};
}

double DateTime::SecondsSince(const DateTime& other) const {
    // Subtracts as integers first, so a short interval between two large counts keeps its
    // precision. Kinds are not compared, so both times should have the same one.
    return static_cast<double>(ticks - other.ticks) / TicksPerSecond;
}

DateTime DateTime::ToUniversal() const {
    // An Unspecified time is taken as local here, but as UTC in ToLocal.
    if (kind == DateTimeKind::Utc) {
        return *this;
    }
    // Two passes find the offset in force at the local time itself, across daylight-saving changes.
    const auto guess = static_cast<std::time_t>(std::floor(ToUnixSeconds()));
    // The first lookup treats the local time as if it were UTC; the second uses the corrected
    // moment. At 12:00 in a zone two hours east, it asks at 12:00 and then at 10:00 UTC.
    long offset = LocalOffsetSeconds(guess);
    offset = LocalOffsetSeconds(guess - offset);
    return DateTime{ticks - offset * TicksPerSecond, DateTimeKind::Utc};
}

DateTime DateTime::ToLocal() const {
    if (kind == DateTimeKind::Local) {
        return *this;
    }
    const auto when = static_cast<std::time_t>(std::floor(ToUnixSeconds()));
    return DateTime{ticks + LocalOffsetSeconds(when) * TicksPerSecond, DateTimeKind::Local};
}

std::string DateTime::ToIso8601() const {
    const Civil date = CivilFromDays(ticks / TicksPerDay);
    // Seven fraction digits write every tick. Only UTC gets a suffix, so a Local time reads back
    // as Unspecified.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}", date.year, date.month, date.day, Hour(),
                       Minute(), Second(), ticks % TicksPerSecond, kind == DateTimeKind::Utc ? "Z" : "");
}

std::string DateTime::ToRfc1123() const {
    const Civil date = CivilFromDays(ticks / TicksPerDay);
    // Writes GMT whatever the kind and converts nothing, so a local time must go through
    // ToUniversal first. The names come from fixed tables, independent of the locale.
    return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} GMT", DayNames[DayOfWeek()], date.day,
                       MonthNames[date.month - 1], date.year, Hour(), Minute(), Second());
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    text = Text::Trim(text);
    std::size_t pos = 0;
    const auto year = Digits(text, pos, 4);
    if (!year || !Expect(text, pos, '-')) {
        return std::nullopt;
    }
    const auto month = Digits(text, pos, 2);
    if (!month || !Expect(text, pos, '-')) {
        return std::nullopt;
    }
    const auto day = Digits(text, pos, 2);
    if (!day) {
        return std::nullopt;
    }
    int hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    long offsetSeconds = 0;
    // The time is optional: a bare date means midnight, with kind Unspecified.
    if (pos < text.size()) {
        if (!Expect(text, pos, 'T') && !Expect(text, pos, 't') && !Expect(text, pos, ' ')) {
            return std::nullopt;
        }
        const auto h = Digits(text, pos, 2);
        if (!h || !Expect(text, pos, ':')) {
            return std::nullopt;
        }
        const auto mi = Digits(text, pos, 2);
        if (!mi) {
            return std::nullopt;
        }
        hour = *h;
        minute = *mi;
        if (Expect(text, pos, ':')) {
            const auto s = Digits(text, pos, 2);
            if (!s) {
                return std::nullopt;
            }
            second = *s;
            if (Expect(text, pos, '.') || Expect(text, pos, ',')) {
                std::size_t digits = 0;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                    // Digits past the seventh are finer than a tick; they are read but dropped,
                    // which also keeps `fraction` from overflowing.
                    if (digits < 7) {
                        fraction = fraction * 10 + (text[pos] - '0');
                    }
                    ++digits;
                    ++pos;
                }
                if (digits == 0) {
                    return std::nullopt;
                }
                // Scales a short fraction to ticks: ".25" reads as 25 and gains five zeros, giving
                // 2500000, a quarter of a second.
                for (std::size_t d = digits; d < 7; ++d) {
                    fraction *= 10;
                }
            }
        }
        // Without a zone the kind stays Unspecified. A zone may follow the minutes directly, as
        // the seconds are optional.
        if (Expect(text, pos, 'Z') || Expect(text, pos, 'z')) {
            kind = DateTimeKind::Utc;
        } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            const int sign = text[pos] == '-' ? -1 : 1;
            ++pos;
            const auto oh = Digits(text, pos, 2);
            if (!oh) {
                return std::nullopt;
            }
            // The result is ignored on purpose: both +02:00 and +0200 are accepted, but the
            // minutes are required.
            Expect(text, pos, ':');
            const auto om = Digits(text, pos, 2);
            if (!om || *oh > 23 || *om > 59) {
                return std::nullopt;
            }
            offsetSeconds = sign * (*oh * 3600L + *om * 60L);
            kind = DateTimeKind::Utc;
        }
    }
    // Anything left over makes the whole text invalid.
    if (pos != text.size()) {
        return std::nullopt;
    }
    auto result = FromCivil(*year, *month, *day, hour, minute, second, 0, kind);
    if (!result) {
        return std::nullopt;
    }
    // An eastern offset is ahead of UTC and so is subtracted: 12:00+02:00 becomes 10:00 UTC.
    result->ticks += fraction - offsetSeconds * TicksPerSecond;
    // The offset can push a valid date out of range, as 0001-01-01T00:00+01:00 does.
    if (result->ticks < 0 || result->ticks > MaxTicks) {
        return std::nullopt;
    }
    return result;
}

std::optional<DateTime> DateTime::ParseRfc1123(std::string_view text) {
    text = Text::Trim(text);
    // "Tue, 29 Dec 2026 05:53:00 GMT"
    const auto parts = Text::Split(text, ' ', true);
    // Only the length and comma of the weekday are checked, not whether it fits the date.
    if (parts.size() != 6 || parts[0].size() != 4 || parts[0][3] != ',' ||
        (parts[5] != "GMT" && parts[5] != "UTC")) {
        return std::nullopt;
    }
    int month = 0;
    for (int i = 0; i < 12; ++i) {
        // The match is case-sensitive; an unknown name leaves month at 0, which is refused below.
        if (parts[2] == MonthNames[i]) {
            month = i + 1;
        }
    }
    const auto day = Text::ParseInt(parts[1]);
    const auto year = Text::ParseInt(parts[3]);
    const auto clock = Text::Split(parts[4], ':');
    if (!month || !day || !year || clock.size() != 3) {
        return std::nullopt;
    }
    const auto hour = Text::ParseInt(clock[0]), minute = Text::ParseInt(clock[1]),
               second = Text::ParseInt(clock[2]);
    if (!hour || !minute || !second) {
        return std::nullopt;
    }
    // Checks the ranges, so a date such as 31 Feb comes back empty.
    return FromCivil(*year, month, *day, *hour, *minute, *second, 0, DateTimeKind::Utc);
}

} // namespace korvel
