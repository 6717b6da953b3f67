/*
 * Answers what the device is from one shared DeviceState, and keeps a random identifier in a file
 * so that it survives restarts. LoadOrCreateIdentifier does not touch the state: its caller has to
 * store the result for UniqueIdentifier() to return it.
 */
#include "platform/phone/Device.h"

#include "base/Statics.h"
#include "base/Text.h"
#include "platform/Files.h"
#include "platform/Hash.h"

#include <algorithm>
#include <array>
#include <random>

namespace korvel::Device {

DeviceState& State() {
    return Static<DeviceState>();
}
const std::string& Model() {
    return State().model;
}
const std::string& OperatingSystem() {
    return State().operatingSystem;
}
RuntimePlatform Platform() {
    return State().platform;
}
const std::string& SystemLanguage() {
    return State().language;
}
const std::string& UniqueIdentifier() {
    return State().uniqueIdentifier;
}

Result<std::string> LoadOrCreateIdentifier(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / "DeviceId";
    if (auto text = Files::ReadText(file)) {
        // Trimmed because the file is written with a newline after the digits, which would make
        // the size 33.
        const std::string id(Text::Trim(*text));
        if (id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
            })) {
            return id;
        }
    }
    // Not the engine's seeded random source: two devices must not share an identifier.
    std::random_device entropy;
    // Two hex digits a byte: 16 bytes give the 32 characters the check above accepts.
    std::array<std::uint8_t, 16> bytes{};
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(entropy());
    }
    std::string id = Hash::ToHex(bytes.data(), bytes.size());
    // An identifier that could not be saved is not handed out, since the next start would make a
    // different one.
    if (Status written = Files::Replace(file, id + "\n"); !written) {
        return Failure{written.Error()};
    }
    return id;
}

} // namespace korvel::Device
