#include "client/converters/LoopTimeConverter.h"

#include <fmt/core.h>

#include <cfenv>
#include <cmath>
#include <cstdint>

namespace KorvelLibrary::Converters::LoopTimeConverter {
namespace {

std::string Grouped(std::string digits) {
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    }
    return digits;
}

} // namespace

std::string Format(float seconds) {
    if (std::isnan(seconds)) {
        return "NaN";
    }
    if (std::isinf(seconds)) {
        return seconds > 0 ? "Infinity" : "-Infinity";
    }
    // A float has 24 significant bits, so its hundredfold is exact in a double and the rounding
    // below sees the true value: 0.125 is a tie (to 0.12), 12.345f lies above one (to 12.35).
    const double scaled = static_cast<double>(seconds) * 100.0;
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double cents = std::nearbyint(scaled);
    std::fesetround(previous);
    const bool negative = cents < 0;
    const double magnitude = std::fabs(cents);
    std::string whole;
    std::string fraction = "00";
    if (magnitude < 9e15) {
        const auto count = static_cast<std::int64_t>(magnitude);
        whole = std::to_string(count / 100);
        fraction = fmt::format("{:02}", count % 100);
    } else {
        whole = fmt::format("{:.0f}", std::floor(magnitude / 100.0));
    }
    return (negative ? "-" : "") + Grouped(whole) + "." + fraction;
}

} // namespace KorvelLibrary::Converters::LoopTimeConverter
