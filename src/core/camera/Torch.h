#pragma once

namespace Korvel {

/// The phone's flashlight, switched through the AR camera's device. It remembers what it was last
/// asked, not what the hardware did. Main thread only.
class Torch {
public:
    /// The phone's old camera interface, through which the probe asks for a flash.
    static constexpr const char* AndroidCameraClass = "android.hardware.Camera";

    /// Probes the phone once for a flashlight; the torch button calls it when it is made.
    static void Init();
    static bool DeviceSupported();
    /// Switches to the opposite of the last request; the new state (true: on).
    static bool ToggleTorch();
    static void SetTorch(bool enabled);
    static bool IsOn();

private:
    static bool hasTorch();
    static void setTorch(bool enabled);
};

} // namespace Korvel
