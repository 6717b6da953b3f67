#pragma once

#include "base/DateTime.h"
#include "contracts/ScreenEnums.h"
#include "platform/phone/MotionSensors.h"

#include <memory>
#include <string>

namespace korvel {
class Texture2D;
}

namespace Korvel {

/// One captured photo or video, as the menu, the gallery, the viewer and sharing see it. The same
/// record object travels between them; the viewer finds a capture by this identity.
class MediaViewData {
public:
    /// Full path of the video file (videos only).
    std::string videoURI;
    CaptureType type = CaptureType::Photo;
    /// How the device was held when the recording started (videos only).
    korvel::DeviceOrientation deviceOrientation = korvel::DeviceOrientation::Unknown;
    /// The picture: the full-size capture, a reduced gallery copy or the viewer's full-size
    /// reload; null once the gallery has let it go.
    std::shared_ptr<korvel::Texture2D> texture;
    /// The file name without folder and extension; also the key of the capture's metadata.
    std::string FileName;
    /// Full path of the PNG picture (the photo, or the video's thumbnail picture).
    std::string PhotoURI;
    /// Local time when the record was made.
    korvel::DateTime CreationTime;

    /// The path that identifies the capture: the video for a video, else the picture (built from
    /// FileName when PhotoURI is unset).
    std::string GetMediaUri() const;
};

using MediaRecord = std::shared_ptr<MediaViewData>;

/// Capture file names and places under the data folder.
namespace CaptureFiles {
/// "KorvelScreenShot_<unix seconds>_<milliseconds, unpadded>" for now.
std::string NewPhotoName();
/// <data>/CapturedPictures/<name>.png
std::string PicturePath(const std::string& fileName);
/// <data>/CapturedVideos/<name>.mp4
std::string VideoPath(const std::string& fileName);
/// The file name of a path without folder and extension.
std::string NameOf(const std::string& path);
} // namespace CaptureFiles

} // namespace Korvel
