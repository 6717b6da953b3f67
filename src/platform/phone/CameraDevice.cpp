/*
 * Holds the app's camera wishes and the host's reports in one shared CameraDeviceState; nothing
 * here drives a camera. Focus and torch requests are checked against the reported abilities before
 * they are stored.
 */
#include "platform/phone/CameraDevice.h"

#include "base/Statics.h"

#include <algorithm>

namespace korvel::CameraDevice {

CameraDeviceState& State() {
    return Static<CameraDeviceState>();
}
void Start() {
    State().running = true;
}
void Stop() {
    State().running = false;
}
bool IsRunning() {
    return State().running;
}
std::shared_ptr<const CameraPicture> Latest() {
    // The caller's share of the pointer keeps its picture alive after a newer one is put here.
    return State().picture;
}
const std::string& Problem() {
    return State().problem;
}
bool SetFocusMode(FocusMode mode) {
    CameraDeviceState& state = State();
    if (std::find(state.focusModes.begin(), state.focusModes.end(), mode) == state.focusModes.end()) {
        return false;
    }
    // A single run is counted, not stored: from ContinuousAuto, TriggerAuto takes autofocusRuns
    // from 0 to 1 and GetFocusMode() still gives ContinuousAuto.
    if (mode == FocusMode::TriggerAuto) {
        ++state.autofocusRuns;
    } else {
        state.focusMode = mode;
    }
    return true;
}
FocusMode GetFocusMode() {
    return State().focusMode;
}
bool HasTorch() {
    return State().hasTorch;
}
bool SetTorch(bool on) {
    CameraDeviceState& state = State();
    if (!state.hasTorch) {
        return false;
    }
    state.torchOn = on;
    return true;
}
bool TorchOn() {
    return State().torchOn;
}

} // namespace korvel::CameraDevice
