#pragma once

#include "base/Result.h"

#include <filesystem>
#include <string>

namespace korvel {

/// The platform the app runs on, as the app tells them apart.
enum class RuntimePlatform { Android, IPhone, Desktop };

struct DeviceState {
    std::string model = "Korvel Desktop Phone";
    /// As the device describes itself, "Android OS 13 / API-33".
    std::string operatingSystem = "Android OS 13 / API-33";
    RuntimePlatform platform = RuntimePlatform::Android;
    /// The system language's English name ("English", "Finnish").
    std::string language = "English";
    /// Stable for the device; see Device::LoadOrCreateIdentifier.
    std::string uniqueIdentifier;
};

/// What the device is. Per engine, main thread only.
namespace Device {
const std::string& Model();
const std::string& OperatingSystem();
RuntimePlatform Platform();
const std::string& SystemLanguage();
const std::string& UniqueIdentifier();

/// The device's identifier, 32 lower-case hex digits, kept in the file "DeviceId" of
/// `dataFolder` and made (from the system's random source) when there is none or it is damaged.
Result<std::string> LoadOrCreateIdentifier(const std::filesystem::path& dataFolder);

/// The state itself: the host fills it in before the app starts.
DeviceState& State();
} // namespace Device
} // namespace korvel
