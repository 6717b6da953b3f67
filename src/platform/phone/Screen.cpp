/*
 * Keeps one ScreenState per engine and gives the app plain reads and writes of it. The getters
 * return what was last written there, or the struct's defaults. The setters only record a wish for
 * the host to act on, so SetOrientation changes RequestedOrientation() at once but leaves
 * Orientation() alone until the host writes it.
 */
#include "platform/phone/Screen.h"

#include "base/Statics.h"

namespace korvel {

bool AllowedRotations::Allows(ScreenOrientation orientation) const {
    switch (orientation) {
    case ScreenOrientation::Portrait:
        return portrait;
    case ScreenOrientation::PortraitUpsideDown:
        return portraitUpsideDown;
    case ScreenOrientation::LandscapeLeft:
        return landscapeLeft;
    case ScreenOrientation::LandscapeRight:
        return landscapeRight;
    // Unknown and AutoRotation are not positions of the screen, so they are refused whatever the
    // flags say.
    default:
        return false;
    }
}

namespace Screen {
ScreenState& State() {
    return Static<ScreenState>();
}
int Width() {
    return State().width;
}
int Height() {
    return State().height;
}
float Dpi() {
    return State().dpi;
}
Rect SafeArea() {
    return State().safeArea;
}
ScreenOrientation Orientation() {
    return State().orientation;
}
void SetOrientation(ScreenOrientation orientation) {
    State().requestedOrientation = orientation;
}
ScreenOrientation RequestedOrientation() {
    return State().requestedOrientation;
}
void SetAllowedRotations(const AllowedRotations& allowed) {
    State().allowedRotations = allowed;
}
AllowedRotations GetAllowedRotations() {
    return State().allowedRotations;
}
int SleepTimeout() {
    return State().sleepTimeout;
}
void SetSleepTimeout(int seconds) {
    State().sleepTimeout = seconds;
}
int DisplayCount() {
    return State().displayCount;
}
} // namespace Screen
} // namespace korvel
