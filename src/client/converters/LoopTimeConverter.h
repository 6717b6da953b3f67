#pragma once

#include <string>

namespace KorvelLibrary::Converters {

/// Loop times of media content are written as text with two decimals: rounded half to even, a
/// point before the decimals and commas between groups of integer digits ("1,500.00"). They read
/// back as numbers.
namespace LoopTimeConverter {

inline constexpr int DECIMAL_PLACES = 2;

/// "12.35" for 12.345, "0.12" for 0.125, "1,500.00" for 1500; "NaN", "Infinity" and
/// "-Infinity" for the values without digits, which read back as themselves.
std::string Format(float seconds);

} // namespace LoopTimeConverter
} // namespace KorvelLibrary::Converters
