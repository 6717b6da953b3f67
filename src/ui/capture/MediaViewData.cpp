/*
 * Derives a capture's identity and the file names and paths it is stored under. A name without
 * folder or extension links them: PicturePath and VideoPath turn it into full paths, and NameOf
 * takes it back out of one.
 */
#include "ui/capture/MediaViewData.h"

#include "base/Clock.h"
#include "client/Config.h"
#include "platform/phone/Application.h"
#include "services/utils/TimeUtils.h"

#include <filesystem>

namespace Korvel {

std::string MediaViewData::GetMediaUri() const {
    if (type == CaptureType::Video) {
        return videoURI;
    }
    return PhotoURI.empty() ? CaptureFiles::PicturePath(FileName) : PhotoURI;
}

namespace CaptureFiles {

std::string NewPhotoName() {
    const int milliseconds = korvel::Clock::Current().UtcNow().ToLocal().Millisecond();
    return "KorvelScreenShot_" + std::to_string(Utils::TimeUtils::GetUnixTime()) + "_" +
           std::to_string(milliseconds);
}

std::string PicturePath(const std::string& fileName) {
    return korvel::Application::PersistentDataPath().string() + "/" + Config::ScreenShotFolder + "/" +
           fileName + ".png";
}

std::string VideoPath(const std::string& fileName) {
    return korvel::Application::PersistentDataPath().string() + "/" + Config::VideoRecordingFolder + "/" +
           fileName + ".mp4";
}

std::string NameOf(const std::string& path) {
    // Only the last extension is dropped, so a path ending in clip.part.mp4 gives clip.part.
    return std::filesystem::path(path).stem().string();
}

} // namespace CaptureFiles
} // namespace Korvel
