/*
 * Keeps typed preferences in memory and stores them as one JSON file. Open replaces the whole
 * state with what the file holds, the getters and setters then work on the map alone, and Save
 * writes the map back, so a change is lost unless Save follows it. Setters and deletions raise the
 * dirty flag only if they really change something; a successful Save or another Open clears it.
 */
#include "platform/Preferences.h"

#include "base/Json.h"
#include "base/Log.h"
#include "base/Statics.h"
#include "platform/Files.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <variant>

namespace korvel::Preferences {
namespace {

namespace fs = std::filesystem;

// The file is one object with a member per type, each mapping keys to values:
//   {"int": {"Volume": 3}, "float": {"Gain": 0.5}, "string": {"Language": "Finnish"}}
// A float is written as the double it converts to exactly, so that it reads back bit for bit; the
// values JSON has no number for are written as "NaN", "Infinity" and "-Infinity".
constexpr std::string_view IntSection = "int";
constexpr std::string_view FloatSection = "float";
constexpr std::string_view StringSection = "string";

using Value = std::variant<int, float, std::string>;

// One map serves all three types, so a key has a single value of a single type at a time. The
// transparent std::less<> lets a string_view be looked up without building a string.
struct PreferencesState {
    fs::path file;
    std::map<std::string, Value, std::less<>> values;
    bool dirty = false;
};

PreferencesState& State() {
    return Static<PreferencesState>();
}

Json FloatToJson(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const Json& value) {
    if (value.is_number()) {
        const double number = value.get<double>();
        // Checked before narrowing, since converting a double beyond float's range is undefined:
        // 1e39 is refused, as the largest float is about 3.4e38.
        if (std::abs(number) > std::numeric_limits<float>::max()) {
            return std::nullopt;
        }
        return static_cast<float>(number);
    }
    // Comparing with a string is simply false for JSON of another type, so null or an object falls
    // through to nullopt.
    if (value == "NaN") {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (value == "Infinity") {
        return std::numeric_limits<float>::infinity();
    }
    if (value == "-Infinity") {
        return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

std::optional<int> IntFromJson(const Json& value) {
    // Only numbers written as integers count: 3 is accepted, 3.0 is not. The range is checked in
    // 64 bits, so 3000000000 is refused instead of wrapping.
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    return std::nullopt;
}

Json ToJson(const std::map<std::string, Value, std::less<>>& values) {
    // Each inner pair starts with a string, which makes nlohmann build an object and not an array.
    // All three sections are written, even empty ones.
    Json document = {
        {IntSection, Json::object()}, {FloatSection, Json::object()}, {StringSection, Json::object()}};
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) {
            document[IntSection][key] = *number;
        } else if (const float* real = std::get_if<float>(&value)) {
            document[FloatSection][key] = FloatToJson(*real);
        } else {
            document[StringSection][key] = std::get<std::string>(value);
        }
    }
    return document;
}

// The values in `text`, or why it is damaged.
Result<std::map<std::string, Value, std::less<>>> FromText(std::string_view text, const fs::path& file) {
    Result<Json> document = ParseJson(text, file.string());
    if (!document) {
        return Failure{document.Error()};
    }
    if (!document->is_object()) {
        return Failure{"not a JSON object"};
    }
    std::map<std::string, Value, std::less<>> values;
    // A missing section counts as empty. Should a key stand in several sections, the later one in
    // this order wins, so a string replaces an int.
    for (const std::string_view section : {IntSection, FloatSection, StringSection}) {
        const auto found = document->find(section);
        if (found == document->end()) {
            continue;
        }
        if (!found->is_object()) {
            return Failure{fmt::format("\"{}\" is not an object", section)};
        }
        for (auto it = found->begin(); it != found->end(); ++it) {
            // Stays empty when the JSON has the wrong type or is out of range; a single such entry
            // makes the whole text count as damaged.
            std::optional<Value> value;
            if (section == IntSection) {
                value = IntFromJson(it.value());
            } else if (section == FloatSection) {
                value = FloatFromJson(it.value());
            } else if (it->is_string()) {
                value = it->get<std::string>();
            }
            if (!value) {
                return Failure{fmt::format("\"{}\" is not a valid {}", it.key(), section)};
            }
            values[it.key()] = std::move(*value);
        }
    }
    return values;
}

// A key stored with another type is treated like a missing one: after SetInt("Volume", 3),
// GetFloat("Volume", 0.5f) gives 0.5. Nothing is converted.
template <class T>
T Get(std::string_view key, T defaultValue) {
    const PreferencesState& state = State();
    const auto found = state.values.find(key);
    if (found == state.values.end()) {
        return defaultValue;
    }
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

// Stores the value under the key, replacing one of another type if need be. Setting what is
// already there leaves the dirty flag alone, so it causes no needless save.
void Set(std::string_view key, Value value) {
    PreferencesState& state = State();
    const auto found = state.values.find(key);
    if (found == state.values.end()) {
        state.values.emplace(std::string(key), std::move(value));
        state.dirty = true;
        return;
    }
    // Compare bit for bit: NaN is a value like any other here, and -0 differs from 0.
    const bool same =
        found->second.index() == value.index() &&
        (std::holds_alternative<float>(value)
             ? std::memcmp(&std::get<float>(found->second), &std::get<float>(value), sizeof(float)) == 0
             : found->second == value);
    // The index comparison above has to come first: std::get<float> would throw if the stored
    // value were of another type.
    if (!same) {
        found->second = std::move(value);
        state.dirty = true;
    }
}

} // namespace

Status Open(const fs::path& file) {
    PreferencesState& state = State();
    // Reset before anything can fail, so after every outcome the old values, and any unsaved
    // changes, are gone.
    state = PreferencesState{};
    state.file = file;
    std::error_code error;
    // No file yet is a normal start with no preferences. If the check itself fails, reading goes
    // ahead and its error is what gets reported.
    if (!fs::exists(file, error) && !error) {
        return {};
    }
    Result<std::string> text = Files::ReadText(file);
    if (!text) {
        return Failure{text.Error()};
    }
    // Parsed into a separate map first, so a file that turns out damaged halfway through leaves no
    // values behind.
    auto values = FromText(*text, file);
    if (values) {
        state.values = std::move(*values);
        return {};
    }
    // Keep the damaged file for whoever wants to look at it, and carry on without it.
    fs::path aside = file;
    // Appends to the full name and keeps the extension: "prefs.json" becomes "prefs.json.damaged".
    aside += ".damaged";
    const Status moved = Files::Move(file, aside);
    const std::string message =
        moved ? fmt::format("{}: damaged preferences ({}); moved aside to {}, starting empty", file.string(),
                            values.Error(), aside.string())
              : fmt::format("{}: damaged preferences ({}), and it could not be moved aside: {}",
                            file.string(), values.Error(), moved.Error());
    Log::Warning(message);
    // Once the damaged file is out of the way, starting empty counts as success. If it is still in
    // place, the caller has to know, because a later Save would replace it.
    if (!moved) {
        return Failure{message};
    }
    return {};
}

int GetInt(std::string_view key, int defaultValue) {
    return Get<int>(key, defaultValue);
}

float GetFloat(std::string_view key, float defaultValue) {
    return Get<float>(key, defaultValue);
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

void SetInt(std::string_view key, int value) {
    Set(key, value);
}

void SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void SetString(std::string_view key, std::string_view value) {
    // The variant has no string_view alternative, so the text is copied into a string that the map
    // can own.
    Set(key, std::string(value));
}

// True whatever the type, so a getter of another type may still return its default for this key.
bool HasKey(std::string_view key) {
    return State().values.contains(key);
}

void DeleteKey(std::string_view key) {
    PreferencesState& state = State();
    const auto found = state.values.find(key);
    if (found != state.values.end()) {
        state.values.erase(found);
        state.dirty = true;
    }
}

void DeleteAll() {
    PreferencesState& state = State();
    if (!state.values.empty()) {
        state.values.clear();
        state.dirty = true;
    }
}

Status Save() {
    PreferencesState& state = State();
    // The path is empty until Open has been called, so Open has to come before the first Save.
    if (state.file.empty()) {
        return Failure{"preferences: no file opened to save to"};
    }
    Status written = Files::Replace(state.file, DumpJson(ToJson(state.values), 2));
    // After a failed write the flag stays up, so IsDirty still tells that there are changes to
    // save.
    if (written) {
        state.dirty = false;
    }
    return written;
}

bool IsDirty() {
    return State().dirty;
}

} // namespace korvel::Preferences
