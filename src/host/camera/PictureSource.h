#pragma once

#include "base/Result.h"
#include "platform/phone/CameraDevice.h"

#include <filesystem>
#include <memory>
#include <string>

namespace korvel {

/// A camera other than the room: a webcam or a file. Pictures are made on the source's own
/// schedule; Latest gives the newest one.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    /// The newest picture, or null before the first.
    virtual std::shared_ptr<const CameraPicture> Latest() = 0;
    /// Why no pictures come now (the camera was unplugged); empty while they do.
    virtual std::string Problem() = 0;
    virtual bool HasTorch() const { return false; }
    virtual void SetTorch(bool) {}
};

/// The usual guess for a camera whose lens is unknown: a vertical field of view of about 60
/// degrees.
void GuessIntrinsics(CameraPicture& picture);

/// A picture file, shown upright; the same picture every frame.
Result<std::unique_ptr<PictureSource>> OpenPictureFile(const std::filesystem::path& file);
/// A video file, played in a loop at its own pace.
Result<std::unique_ptr<PictureSource>> OpenVideoFile(const std::filesystem::path& file);
/// A V4L2 webcam such as /dev/video0, read on a worker.
Result<std::unique_ptr<PictureSource>> OpenWebcam(const std::filesystem::path& device);

} // namespace korvel
