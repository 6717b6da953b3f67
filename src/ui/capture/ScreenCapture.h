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
class Texture2D;
}

namespace Korvel {

/// Takes one picture of the whole screen, as the user sees it, and delivers it through
/// `FullscreenCaptured`. Added to the main camera's object for one capture; its owner has hidden
/// its controls before asking, and two frames are drawn without them and without lens flares.
class ScreenCapture final : public korvel::Component {
public:
    /// The video whose thumbnail this capture is.
    struct VideoData {
        std::string uri;
        korvel::DeviceOrientation deviceOrientation = korvel::DeviceOrientation::Unknown;
    };

    static void Describe(korvel::Properties<ScreenCapture>&) {}

    korvel::Event<std::shared_ptr<korvel::Texture2D>> FullscreenCaptured;
    /// Set by the scanner for a video's thumbnail.
    std::optional<VideoData> videoData;

    void ScreenCaptureFullscreen();

private:
    korvel::Task CaptureFullscreen();
};

} // namespace Korvel
