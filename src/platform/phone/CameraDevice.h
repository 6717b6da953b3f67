#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvel {

/// One picture of the phone's back camera.
struct CameraPicture {
    /// Increasing from one picture to the next.
    std::uint64_t id = 0;
    /// Seconds on the host's monotonic clock when the picture was taken.
    double timestamp = 0;
    int width = 0;
    int height = 0;
    /// 8-bit RGBA, rows from the top, tightly packed.
    std::vector<std::uint8_t> rgba;
    /// The same for each delivery of the same pixels (a still picture is delivered again every
    /// frame, with a new id, for the tracker); 0 when unknown. Whoever holds these pixels already
    /// need not take them again.
    std::uint64_t pixelsId = 0;
    /// The pinhole camera that took it, in this picture's pixels (pixel centres on whole numbers).
    float focalX = 0;
    float focalY = 0;
    float principalX = 0;
    float principalY = 0;
};

/// Focus modes of the camera, numbered as the app stores them.
enum class FocusMode { Normal = 0, TriggerAuto = 1, ContinuousAuto = 2, Infinity = 3, Macro = 4 };

/// The camera as the host runs it and the app asks for it.
struct CameraDeviceState {
    // Asked for by the app.
    /// The app wants pictures; the host delivers them only while set.
    bool running = false;
    FocusMode focusMode = FocusMode::Normal;
    /// Single autofocus runs asked for (TriggerAuto), counted.
    int autofocusRuns = 0;
    bool torchOn = false;

    // Reported by the host.
    /// Why there are no pictures ("no camera at /dev/video0"); empty while pictures come.
    std::string problem;
    std::vector<FocusMode> focusModes{FocusMode::Normal, FocusMode::TriggerAuto, FocusMode::ContinuousAuto};
    bool hasTorch = false;
    /// The latest picture; null before the first.
    std::shared_ptr<const CameraPicture> picture;
};

/// The phone's back camera. Per engine, main thread only.
namespace CameraDevice {
void Start();
void Stop();
bool IsRunning();
/// The latest picture, or null.
std::shared_ptr<const CameraPicture> Latest();
/// Why no pictures come; empty when they do.
const std::string& Problem();
/// False (and nothing changes) when the camera does not offer `mode`; TriggerAuto runs the
/// autofocus once and keeps the mode before it.
bool SetFocusMode(FocusMode mode);
FocusMode GetFocusMode();
bool HasTorch();
/// False when there is no torch.
bool SetTorch(bool on);
bool TorchOn();

/// The state itself: the host writes pictures and facts and reads the requests.
CameraDeviceState& State();
} // namespace CameraDevice
} // namespace korvel
