#pragma once

#include "base/Result.h"
#include "platform/phone/CameraDevice.h"

#include <filesystem>
#include <memory>
#include <string>

namespace korvel {

/// A camera other than the room: a webcam or a file. Latest gives the picture to show now.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    /// The picture to show at `seconds` of the app's real time (a video plays by it; a webcam
    /// gives its newest), or null before the first.
    virtual std::shared_ptr<const CameraPicture> Latest(double seconds) = 0;
    /// Why no pictures come now (the camera was unplugged); empty while they do.
    virtual std::string Problem() = 0;
    /// Whether Latest is the same picture every time (a picture file): the camera pointed at a
    /// still scene, which still takes a new frame each frame.
    virtual bool Still() const { return false; }
    virtual bool HasTorch() const { return false; }
    virtual void SetTorch(bool) {}
};

/// The usual guess for a camera whose lens is unknown: a vertical field of view of about 60
/// degrees.
void GuessIntrinsics(CameraPicture& picture);

/// A picture file, shown upright (a JPEG as its EXIF orientation says); the same picture every
/// frame.
Result<std::unique_ptr<PictureSource>> OpenPictureFile(const std::filesystem::path& file);
/// A video file, shown upright (as its display matrix says) and played in a loop by the app's
/// clock from the first picture asked for. `exact`: each picture is the one due at that time,
/// waiting for the decoder when it lags (korvel-drive); otherwise the last one decoded in time.
Result<std::unique_ptr<PictureSource>> OpenVideoFile(const std::filesystem::path& file, bool exact);
/// A V4L2 webcam such as /dev/video0, read on a worker.
Result<std::unique_ptr<PictureSource>> OpenWebcam(const std::filesystem::path& device);
/// Why `device` is no webcam that streams pictures (it cannot be opened, or is another kind of
/// device); empty when it is one. Opens and closes it.
std::string WebcamProblem(const std::filesystem::path& device);

} // namespace korvel
