#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

/// String helpers. Numbers are read and written in the invariant culture (a point for decimals),
/// whatever the device's language.
namespace Text {

std::string_view Trim(std::string_view text);
std::vector<std::string> Split(std::string_view text, char separator, bool skipEmpty = false);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);
std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
bool Contains(std::string_view text, std::string_view part);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// A whole decimal number, optionally signed and surrounded by white space; nothing otherwise.
std::optional<long long> ParseInteger(std::string_view text);
std::optional<int> ParseInt(std::string_view text);
/// A decimal number with optional fraction and exponent; nothing otherwise (also for nan and inf).
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

/// The shortest text that reads back as the same value ("0.5", "3", "1e-07").
std::string FormatFloat(float value);
std::string FormatDouble(double value);

/// UTF-8 helpers; invalid sequences decode as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
bool IsValidUtf8(std::string_view text);

} // namespace Text
} // namespace korvel
