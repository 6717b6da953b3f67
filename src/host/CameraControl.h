#pragma once

#include "base/Result.h"

#include <string_view>

namespace korvel {

/// What a driver may ask of the phone's camera: the camera system (the virtual room, a webcam,
/// a picture or video) implements it and registers itself while it runs.
class CameraControl {
public:
    virtual ~CameraControl() = default;
    /// "room", a webcam such as "/dev/video0", or a picture or video file.
    virtual Status SetSource(std::string_view source) = 0;
    /// In the room: aims the camera at a target by name, or at "floor".
    virtual Status Look(std::string_view target) = 0;

    /// The camera system running now (per engine), or null.
    static CameraControl* Current();
    static void Register(CameraControl* control);
    /// Forgets `control` if it is the current one.
    static void Unregister(CameraControl* control);
};

} // namespace korvel
