/*
 * Answers the app's questions about touches and keys from one shared InputState that the host
 * fills. Held, pressed and released keys are separate lists, so each query is a plain search in
 * its own list.
 */
#include "platform/phone/Input.h"

#include "base/Statics.h"

#include <algorithm>

namespace korvel::Input {
namespace {
bool Holds(const std::vector<KeyCode>& keys, KeyCode key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
} // namespace

InputState& State() {
    return Static<InputState>();
}
int TouchCount() {
    return static_cast<int>(State().touches.size());
}
Touch GetTouch(int index) {
    const auto& touches = State().touches;
    // The size is cast to int so that both tests are signed. The default touch has phase Began, so
    // a caller should check TouchCount() before trusting the phase.
    return index >= 0 && index < static_cast<int>(touches.size()) ? touches[index] : Touch{};
}
const std::vector<Touch>& Touches() {
    return State().touches;
}
bool GetKey(KeyCode key) {
    return Holds(State().keysHeld, key);
}
bool GetKeyDown(KeyCode key) {
    return Holds(State().keysPressed, key);
}
bool GetKeyUp(KeyCode key) {
    return Holds(State().keysReleased, key);
}
const std::string& InputString() {
    return State().typed;
}
void SetTextInputActive(bool active) {
    State().textInputActive = active;
}
bool TextInputActive() {
    return State().textInputActive;
}

} // namespace korvel::Input
