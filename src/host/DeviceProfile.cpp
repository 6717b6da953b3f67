/*
 * Reads a JSON device file into a profile that starts from the struct's defaults, so each key
 * present overrides one field and an empty object changes nothing. Loading reads the file and
 * hands its text to the parser with the path as the source name. The first fault ends the parse
 * with a message and no profile, so a caller never gets a half-read one.
 */
#include "host/DeviceProfile.h"

#include "base/Json.h"
#include "platform/Files.h"
#include "platform/Locale.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace korvel {
namespace {

// Gives messages such as: phone.json: "gyroscope" must be true or false.
Failure Fault(std::string_view source, std::string_view key, std::string_view reason) {
    return Failure{fmt::format("{}: \"{}\" {}", source, key, reason)};
}

} // namespace

Result<DeviceProfile> ParseDeviceProfile(std::string_view text, std::string_view source) {
    auto parsed = ParseJson(text, source);
    if (!parsed) {
        return Failure{parsed.Error()};
    }
    const Json& root = *parsed;
    if (!root.is_object()) {
        return Failure{fmt::format("{}: a device file is a JSON object", source)};
    }
    DeviceProfile profile;
    for (const auto& [key, value] : root.items()) {
        if (key == "screen") {
            // The array and size tests must come first, as the element checks index into the
            // value. A whole number written as 540.0 is a float in JSON terms and is refused.
            if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
                !value[1].is_number_integer()) {
                return Fault(source, key, "must be [width, height] in whole pixels");
            }
            // Read as long long so that the range is tested before narrowing to int.
            const long long width = value[0].get<long long>(), height = value[1].get<long long>();
            if (width < 64 || height < 64 || width > 8192 || height > 8192) {
                return Fault(source, key, "must be 64 to 8192 pixels each way");
            }
            // The screen is described upright; a landscape pair is taken as the same phone turned.
            profile.screen = {static_cast<int>(std::min(width, height)),
                              static_cast<int>(std::max(width, height))};
        } else if (key == "language") {
            if (!value.is_string()) {
                return Fault(source, key, "must be a language's English name, such as \"Finnish\"");
            }
            const std::string name = value.get<std::string>();
            // The code is looked up only to check the name; the profile keeps the name itself.
            if (Locale::TwoLetterCodeFromName(name).empty()) {
                return Fault(source, key, fmt::format("names no known language (\"{}\")", name));
            }
            profile.language = name;
        } else if (key == "permissions") {
            // A value that is not a string becomes empty text, matches no policy and gets the same
            // message as a wrong word.
            const std::string policy = value.is_string() ? value.get<std::string>() : "";
            if (policy == "ask") {
                profile.permissions = PermissionPolicy::Ask;
            } else if (policy == "granted") {
                profile.permissions = PermissionPolicy::Granted;
            } else if (policy == "denied") {
                profile.permissions = PermissionPolicy::Denied;
            } else {
                return Fault(source, key, "must be \"ask\", \"granted\" or \"denied\"");
            }
        } else if (key == "arService" || key == "gyroscope") {
            if (!value.is_boolean()) {
                return Fault(source, key, "must be true or false");
            }
            (key == "arService" ? profile.arService : profile.gyroscope) = value.get<bool>();
        } else if (key == "location") {
            if (value.is_null()) {
                // Null is not the same as leaving the key out: null clears the position, while a
                // missing key keeps the default one.
                profile.location.reset();
                continue;
            }
            if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
                return Fault(source, key, "must be [latitude, longitude] in degrees, or null");
            }
            const double latitude = value[0].get<double>(), longitude = value[1].get<double>();
            // The limits themselves are allowed, so 90 and -180 pass.
            if (latitude < -90 || latitude > 90 || longitude < -180 || longitude > 180) {
                return Fault(source, key, "must lie within [-90, 90] and [-180, 180]");
            }
            profile.location = DeviceProfile::Position{latitude, longitude};
        } else {
            // An unknown key is an error, so a misspelt one is reported and does not silently
            // leave a default in place.
            return Failure{
                fmt::format("{}: unknown key \"{}\" (known: screen, language, permissions, arService, "
                            "gyroscope, location)",
                            source, key)};
        }
    }
    return profile;
}

Result<DeviceProfile> LoadDeviceProfile(const std::filesystem::path& file) {
    auto text = Files::ReadText(file);
    if (!text) {
        // A read failure is passed on with its own message, before any parsing.
        return Failure{text.Error()};
    }
    return ParseDeviceProfile(*text, file.string());
}

} // namespace korvel
