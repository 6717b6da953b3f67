#pragma once

#include "host/java/AndroidClasses.h"

#include "base/Maths.h"
#include "base/Result.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace korvel {

class Phone;
class RenderSurface;

/// The phone's screen as a desktop window: SDL2 with an OpenGL ES 3 context on EGL. The window
/// shows the screen at phone proportions, scaled down when the monitor is too small for it. It
/// turns the desktop's events into the phone's input (Phone); the renderer presents the frames.
///
/// Keys: Esc is the back key; the arrows turn the device (yaw and pitch) and Q/E roll it; R turns
/// it between portrait and landscape; P pauses and resumes. Ctrl or Shift with a drag adds a second
/// finger mirrored through the screen's centre, for pinching and twisting. In the virtual room
/// (Phone::Navigation): W A S D walk, the right mouse button held looks around, 1 to 9 glide to
/// the room's targets and F1 shows these keys.
class Window {
public:
    /// Opens a window for a screen of `screenSize` pixels. SDL's video must be initialised
    /// (NoDisplayReason() returned empty).
    static Result<std::unique_ptr<Window>> Open(Vector2Int screenSize, const std::string& title);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Feeds the events since the last call to `phone`; false once the window was closed.
    bool HandleEvents(Phone& phone);
    /// Follows a screen that turned or changed size.
    void SetScreenSize(Vector2Int screenSize);
    /// The window's GL context and its buffer swap, for the renderer: it draws the screen and
    /// shows it in the window, scaled to it. The window must outlive it.
    std::unique_ptr<RenderSurface> CreateRenderSurface();
    /// Window pixels per screen pixel.
    float Scale() const { return scale; }
    SDL_Window* Handle() const { return window; }

private:
    Window() = default;
    Vector2 ToScreen(float windowX, float windowY) const;
    void FitToMonitor();
    void UpdateTurning(Phone& phone);
    void Navigate(Phone& phone, int key);

    SDL_Window* window = nullptr;
    void* context = nullptr;
    Vector2Int screen{540, 960};
    float scale = 1;
    bool textInput = false;
    /// The right mouse button is held: mouse movement turns the view.
    bool looking = false;
};

/// The system's permission dialog, over `window` (or alone when null); true when allowed.
bool AskPermissionInDialog(SDL_Window* window, const std::string& permission);

/// The system's share chooser as a small dialog: open the shared file with the desktop, or copy
/// its path (or the shared text) to the clipboard.
void ShowShareChooser(SDL_Window* window, const ShareRequest& request);

} // namespace korvel
