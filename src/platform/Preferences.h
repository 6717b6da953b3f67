#pragma once

#include "base/Result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace korvel {

/// The key-value preference store (ints, floats and strings), kept as one JSON file that is
/// replaced whole on every save. A key holds one type at a time; setting another type replaces it.
/// Reading a missing key, or one of another type, gives the default. Per engine.
namespace Preferences {

/// Loads the store from `file` (a missing file is an empty store). A damaged file is moved aside
/// as FILE.damaged, reported, and the store starts empty.
Status Open(const std::filesystem::path& file);

int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0);
std::string GetString(std::string_view key, std::string_view defaultValue = {});
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
/// Writes the store now. Changes are also written at the end of the frame in which they happen.
Status Save();
/// Whether there are changes not yet written.
bool IsDirty();

} // namespace Preferences
} // namespace korvel
