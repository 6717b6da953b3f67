/*
 * Hands images and videos to the Android activity's SaveMediaAsync through one shared helper.
 * Images arrive as bytes, while a video is first read from its path. Failures are logged and not
 * returned, so callers cannot tell whether a save worked.
 */
#include "services/sharing/AndroidGallery.h"

#include "base/Log.h"
#include "platform/Files.h"
#include "platform/phone/Activity.h"
#include "services/utils/TimeUtils.h"

#include <filesystem>

namespace Korvel::Utils::AndroidGallery {
namespace {

void Save(korvel::JavaBytes bytes, const std::string& title, bool isVideo) {
    auto context = korvel::Activity::ApplicationContext();
    if (!context) {
        korvel::Log::Error("The device gallery: {}", context.Error());
        return;
    }
    if (auto saved = korvel::Java::CallStatic(korvel::Activity::CustomActivityClassName, "SaveMediaAsync",
                                              *context, std::move(bytes), title, isVideo);
        !saved) {
        korvel::Log::Error("The device gallery: {}", saved.Error());
    }
}

} // namespace

void SaveImageMediaStore(const std::vector<std::uint8_t>& imageBytes, const std::string& title) {
    Save(imageBytes, title, false);
}

void SaveVideoMediaStore(const std::string& path) {
    std::error_code missing;
    // An empty path or one that is no regular file is ignored without a log line; the error_code
    // keeps the check from throwing.
    if (path.empty() || !std::filesystem::is_regular_file(path, missing)) {
        return;
    }
    auto bytes = korvel::Files::ReadText(path);
    if (!bytes) {
        korvel::Log::Error("The device gallery: {}", bytes.Error());
        return;
    }
    // The whole video is in memory here, and is copied once more into the Java byte form.
    Save(korvel::JavaBytes(bytes->begin(), bytes->end()),
         "KorvelVideoCapture_" + std::to_string(TimeUtils::GetUnixTime()), true);
}

} // namespace Korvel::Utils::AndroidGallery
