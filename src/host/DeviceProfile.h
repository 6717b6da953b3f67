#pragma once

#include "base/Maths.h"
#include "base/Result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

/// How the host answers permission requests.
enum class PermissionPolicy { Ask, Granted, Denied };

/// What the host pretends to be, from the device file. Every key is optional:
///   {"screen": [540, 960], "language": "English", "permissions": "ask", "arService": true,
///    "gyroscope": true, "location": [60.17, 24.94]}
struct DeviceProfile {
    /// Portrait width and height in pixels.
    Vector2Int screen{540, 960};
    /// The system language's English name; empty: the desktop's own (from the locale environment).
    std::string language;
    PermissionPolicy permissions = PermissionPolicy::Ask;
    /// Whether the platform's AR service is installed.
    bool arService = true;
    bool gyroscope = true;
    /// Where the location service says the device is (degrees); none: location services are off.
    struct Position {
        double latitude = 60.17;
        double longitude = 24.94;
    };
    std::optional<Position> location = Position{};
};

/// Reads a device file's text; a failure names `source` and the key at fault.
Result<DeviceProfile> ParseDeviceProfile(std::string_view text, std::string_view source);
Result<DeviceProfile> LoadDeviceProfile(const std::filesystem::path& file);

} // namespace korvel
