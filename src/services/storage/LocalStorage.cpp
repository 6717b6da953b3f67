/*
 * Resolves folders below the data folder, reports file errors, vets file names and scrambles
 * record text. ScrambleRecordText decodes UTF-8, splits it into UTF-16 units, applies SimpleXor
 * and goes back the same way. Since XOR undoes itself, the same call both scrambles and restores.
 */
#include "services/storage/LocalStorage.h"

#include "base/Log.h"
#include "base/Text.h"
#include "client/Config.h"
#include "contracts/NotificationPopups.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "platform/Files.h"
#include "platform/phone/Application.h"
#include "services/ServicesConfig.h"
#include "services/localization/Localization.h"

#include <algorithm>

namespace Korvel {

std::filesystem::path LocalStorage::DataFolder() {
    return korvel::Application::PersistentDataPath();
}

std::filesystem::path LocalStorage::Folder(std::string_view name) {
    return DataFolder() / std::string(name);
}

void LocalStorage::ShowIOExceptionToUser(std::string_view error) {
    korvel::Log::Info("There was an IOException when saving a file. " + std::string(error));
    // Without an engine there is no current scene to search, so the error is only logged.
    if (!korvel::Engine::Exists()) {
        return;
    }
    if (auto* popups = korvel::Scene::Current().FindObjectOfType<INotificationPopups>()) {
        popups->CreateNotificationPopup(Utils::Localization::GetString("Error.IOException"), 4);
    }
}

bool LocalStorage::CheckPlainName(std::string_view name, std::string_view what) {
    if (korvel::Files::IsPlainName(name)) {
        return true;
    }
    korvel::Log::Error("Refused {} \"{}\": not a plain file name", what, name);
    return false;
}

namespace {

// Code points from 0x10000 become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose upper
// bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
std::u16string ToUtf16(std::u32string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (char32_t c : text) {
        if (c >= 0x10000) {
            c -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(c));
        }
    }
    return units;
}

std::u32string FromUtf16(std::u16string_view units) {
    std::u32string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        // A high unit followed by a low one is joined, and the extra step skips the low one:
        // 0xD83D, 0xDE00 gives 0x1F600. A lone surrogate becomes 0xFFFD and cannot be restored.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            text.push_back(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                           (units[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            text.push_back(0xFFFD);
        } else {
            text.push_back(unit);
        }
    }
    return text;
}

} // namespace

std::u16string LocalStorage::SimpleXor(std::u16string_view text, std::string_view key) {
    std::u16string result(text);
    // An empty key returns the text unchanged and keeps the modulo below from dividing by zero.
    if (key.empty()) {
        return result;
    }
    for (std::size_t i = 0; i < result.size(); ++i) {
        // The cast to unsigned char prevents sign extension, which would flip the unit's upper
        // byte for key characters above 0x7F. With 16 characters, unit 16 uses key[0] again.
        result[i] = static_cast<char16_t>(result[i] ^ static_cast<unsigned char>(key[i % key.size()]));
    }
    return result;
}

std::string LocalStorage::ScrambleRecordText(std::string_view text) {
    // Units below 0x80 keep surrogates surrogates, so the text survives its UTF-8 form; a key of
    // any other shape would damage files, so it gives way to the default.
    std::string key = Config::Current().RecordScrambleKey;
    if (key.size() != 16 || std::any_of(key.begin(), key.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x01 || static_cast<unsigned char>(c) > 0x7F;
        })) {
        korvel::Log::Error("RecordScrambleKey must be 16 characters from 0x01 to 0x7F; the default is used");
        key = Config().RecordScrambleKey;
    }
    // The key advances per UTF-16 unit, so a surrogate pair uses two key characters. Even 0x7F
    // turns 0xD83D into 0xD842, still a high surrogate, so pairs stay pairs.
    const auto units = ToUtf16(korvel::Text::DecodeUtf8(text));
    return korvel::Text::EncodeUtf8(FromUtf16(LocalStorage::SimpleXor(units, key)));
}

} // namespace Korvel
