#pragma once

#include "base/Maths.h"

namespace korvel {

/// How the screen is turned, or (as a request) that it follows the device. Numbered as stored
/// settings expect.
enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

/// The orientations the screen may take when it follows the device.
struct AllowedRotations {
    bool portrait = true;
    bool portraitUpsideDown = false;
    bool landscapeLeft = true;
    bool landscapeRight = true;
    bool Allows(ScreenOrientation orientation) const;
    friend bool operator==(const AllowedRotations&, const AllowedRotations&) = default;
};

/// The phone's screen: the host reports its facts, the app asks for orientation and sleep.
struct ScreenState {
    // Reported by the host.
    /// Pixels, as the current orientation has them.
    int width = 540;
    int height = 960;
    /// Dots per inch; 0 when unknown.
    float dpi = 0;
    /// The part of the screen clear of notches and bars, in pixels from the bottom-left.
    Rect safeArea{0, 0, 540, 960};
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    int displayCount = 1;

    // Asked for by the app; the host follows.
    ScreenOrientation requestedOrientation = ScreenOrientation::AutoRotation;
    AllowedRotations allowedRotations;
    /// Seconds without input before the screen sleeps, or Screen::NeverSleep or Screen::SystemSetting.
    int sleepTimeout = -2;
};

/// The screen as the app reads it. Per engine, main thread only.
namespace Screen {

inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;

int Width();
int Height();
float Dpi();
Rect SafeArea();
ScreenOrientation Orientation();
/// A fixed orientation, or AutoRotation to follow the device within AllowedRotations.
void SetOrientation(ScreenOrientation orientation);
ScreenOrientation RequestedOrientation();
void SetAllowedRotations(const AllowedRotations& allowed);
AllowedRotations GetAllowedRotations();
int SleepTimeout();
void SetSleepTimeout(int seconds);
int DisplayCount();

/// The state itself: the host writes the facts and reads the requests.
ScreenState& State();

} // namespace Screen
} // namespace korvel
