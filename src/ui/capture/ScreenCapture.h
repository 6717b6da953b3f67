#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"
#include "engine/scene/Task.h"
#include "platform/phone/MotionSensors.h"

#include <memory>
#include <optional>
#include <string>

namespace korvel {
class GameObject;
class Texture2D;
} // namespace korvel

namespace Korvel {

/// Takes one picture of the whole screen, as the user sees it, and delivers it through
/// `FullscreenCaptured`. Added to the main camera's object for one capture; its owner has hidden
/// its controls before asking, and two frames are drawn without them and without lens flares.
/// Can also picture one object alone: placed in front of the camera and sized to the view, it is
/// read back as the centred square of the screen (`TargetCaptured`).
class ScreenCapture final : public korvel::Component {
public:
    /// The video whose thumbnail this capture is.
    struct VideoData {
        std::string uri;
        korvel::DeviceOrientation deviceOrientation = korvel::DeviceOrientation::Unknown;
    };

    static void Describe(korvel::Properties<ScreenCapture>&) {}

    korvel::Event<std::shared_ptr<korvel::Texture2D>> FullscreenCaptured;
    /// The centred square of the screen, 24-bit RGB without mipmaps, after the camera's next drawing.
    korvel::Event<std::shared_ptr<korvel::Texture2D>> TargetCaptured;
    /// Set by the scanner for a video's thumbnail.
    std::optional<VideoData> videoData;

    void ScreenCaptureFullscreen();
    /// Moves `target` under this object (the camera), fits its renderers' bounds into a unit sphere
    /// 1.5 units ahead, and grabs the picture once the camera has drawn again.
    void ScreenCaptureTarget(korvel::GameObject& target);

private:
    korvel::Task CaptureFullscreen();
    void GrabTarget();

    bool grabOnNextPostRender = false;
    bool listeningToCamera = false;
};

} // namespace Korvel
