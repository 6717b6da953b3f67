#pragma once

#include <string>

namespace korvel {

/// Why there is no display to open a window on: no DISPLAY or WAYLAND_DISPLAY, a video driver
/// that shows nothing (SDL's offscreen or dummy), or one that fails to start. Empty when there is
/// a display; SDL's video is then initialised.
std::string NoDisplayReason();

} // namespace korvel
