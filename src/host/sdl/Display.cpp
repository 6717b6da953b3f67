/*
 * Tells whether SDL can show windows here: an empty string means yes, otherwise the text says why
 * not. After a yes, SDL's video subsystem stays initialised.
 */
#include "host/sdl/Display.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace korvel {

std::string NoDisplayReason() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset.
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        return "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
    }
    // The host handles SIGINT and SIGTERM itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return std::string("no display (") + SDL_GetError() + ")";
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // These drivers initialise without a visible screen, so the subsystem is shut down again.
    if (driver == "offscreen" || driver == "dummy" || driver.empty()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return "no display (SDL's video driver is \"" + std::string(driver) + "\")";
    }
    return {};
}

} // namespace korvel
