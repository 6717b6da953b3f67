/*
 * Keeps the last requested state of the flashlight and the result of a probe in shared statics
 * behind static methods. Init finds out whether there is a flash by opening the back camera
 * through Java; until it has run, DeviceSupported answers false. Switching goes through the AR
 * camera device instead and does not consult the probe.
 */
#include "core/camera/Torch.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "platform/phone/CameraDevice.h"
#include "platform/phone/JavaBridge.h"
#include "services/ServicesConfig.h"

#include <cstdint>
#include <string>

namespace Korvel {
namespace {

struct TorchStatics {
    bool isOn = false;
    bool supported = false;
};

TorchStatics& State() {
    return korvel::Static<TorchStatics>();
}

void DebugLog(const std::string& text) {
    if (Services().DebugBuild) {
        korvel::Log::Info("{}", text);
    }
}

/// The back camera: the one whose flash the AR camera switches.
constexpr std::int32_t BackCameraId = 0;

} // namespace

void Torch::Init() {
    State().supported = hasTorch();
}

bool Torch::DeviceSupported() {
    return State().supported;
}

bool Torch::ToggleTorch() {
    SetTorch(!State().isOn);
    return State().isOn;
}

void Torch::SetTorch(bool enabled) {
    setTorch(enabled);
    State().isOn = enabled;
}

bool Torch::IsOn() {
    return State().isOn;
}

bool Torch::hasTorch() {
    auto opened = korvel::Java::CallStatic(AndroidCameraClass, "open", BackCameraId);
    // The call can fail, or succeed without handing over a usable object; both end as "no camera".
    const korvel::JavaRef* camera = opened ? std::get_if<korvel::JavaRef>(&*opened) : nullptr;
    if (!camera || !*camera) {
        DebugLog("Checking torch failed: " + (opened ? std::string("no camera") : opened.Error()));
        return false;
    }
    // From here on a failure is logged but does not return, so control still reaches the release
    // below and the opened camera is given back.
    bool found = false;
    auto parameters = korvel::Java::Call(*camera, "getParameters");
    const korvel::JavaRef* held = parameters ? std::get_if<korvel::JavaRef>(&*parameters) : nullptr;
    if (!parameters) {
        DebugLog("Inner exception getting camera parameters: " + parameters.Error());
    } else if (held && *held) {
        auto mode = korvel::Java::Call(*held, "getFlashMode");
        if (!mode) {
            DebugLog("Inner exception getting camera parameters: " + mode.Error());
        }
        // Android answers null for the flash mode of a camera without a flash, so a string,
        // whatever it says, means there is one.
        found = mode && std::holds_alternative<std::string>(*mode);
    }
    (void)korvel::Java::Call(*camera, "release");
    return found;
}

void Torch::setTorch(bool enabled) {
    korvel::CameraDevice::SetTorch(enabled);
}

} // namespace Korvel
