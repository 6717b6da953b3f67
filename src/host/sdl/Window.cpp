/*
 * Turns SDL events into calls on a Phone and lends the window's GL context to the renderer.
 * Window::Open creates the window and context and FitToMonitor sizes them; after that each
 * HandleEvents call drains SDL's queue and then passes on the keys still held. Pointer positions
 * go through ToScreen, which relies on the `scale` and `screen` kept by FitToMonitor and
 * SetScreenSize. `textInput` decides whether keys act as text or as shortcuts, and `looking`
 * whether mouse movement also turns the view. The two dialogs at the end keep no state between
 * calls.
 */
#include "host/sdl/Window.h"

#include "base/Log.h"
#include "engine/render/device/RenderSurface.h"
#include "host/PermissionDialogText.h"
#include "host/Phone.h"
#include "host/UrlOpener.h"
#include "platform/phone/Device.h"
#include "platform/phone/Input.h"
#include "platform/phone/Screen.h"

#include <SDL.h>
#include <fmt/format.h>

#include <optional>
#include <vector>

namespace korvel {
namespace {

// Keys without an entry give nullopt and reach the phone by other ways: letters as SDL_TEXTINPUT,
// or as shortcuts in HandleEvents. The keypad's Enter counts as Return.
std::optional<KeyCode> AppKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    default:
        return std::nullopt;
    }
}

// Asks for the modifiers as they are now, on either side of the keyboard, so letting go of Ctrl
// while Shift is down still counts as held.
bool MirrorHeld() {
    return (SDL_GetModState() & (KMOD_CTRL | KMOD_SHIFT)) != 0;
}

} // namespace

Result<std::unique_ptr<Window>> Window::Open(Vector2Int screenSize, const std::string& title) {
    // The hints and GL attributes come before the window because SDL reads them while creating the
    // window and its context. Without the touch hint SDL would also report a finger as a mouse,
    // and one touch would arrive twice.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // The constructor is private, so std::make_unique cannot reach it. From here on an early
    // return destroys `made`, and the destructor copes with a window that has no context yet.
    std::unique_ptr<Window> made(new Window());
    made->screen = screenSize;
    made->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    screenSize.x, screenSize.y, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!made->window) {
        return Failure{fmt::format("cannot open a window: {}", SDL_GetError())};
    }
    PinSoftwareDriver();
    made->context = SDL_GL_CreateContext(made->window);
    if (!made->context) {
        return Failure{fmt::format("cannot create an OpenGL ES 3 context: {}", SDL_GetError())};
    }
    // The host paces frames itself; swaps must not wait for the display.
    SDL_GL_SetSwapInterval(0);
    // SDL's desktop video can start with text input on. Turning it off here matches `textInput`,
    // which begins false; HandleEvents calls SDL only when that flag changes.
    SDL_StopTextInput();
    made->FitToMonitor();
    return made;
}

// The context goes before the window it draws to. Either may be null when Open failed halfway.
Window::~Window() {
    if (context) {
        SDL_GL_DeleteContext(context);
    }
    if (window) {
        SDL_DestroyWindow(window);
    }
}

// Picks the largest scale up to 1 at which the window fits the monitor. A 1080x1920 screen with
// 1920x1040 usable gives min(1824 / 1080, 956.8 / 1920) = 0.498, so a window of 538x957 is asked
// for and the final scale is 538 / 1080 = 0.498.
void Window::FitToMonitor() {
    scale = 1;
    SDL_Rect usable{};
    // SDL returns a negative index on failure; the first display is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    if (SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Leave room for the window's frame.
        const float fit = std::min(usable.w * 0.95f / screen.x, usable.h * 0.92f / screen.y);
        scale = std::min(1.0f, fit);
    }
    // Adding 0.5 rounds to the nearest pixel, and the lower bound of 1 keeps a very narrow screen
    // from asking for a zero size.
    const int width = std::max(1, static_cast<int>(screen.x * scale + 0.5f));
    const int height = std::max(1, static_cast<int>(screen.y * scale + 0.5f));
    SDL_SetWindowSize(window, width, height);
    int actualWidth = width, actualHeight = height;
    SDL_GetWindowSize(window, &actualWidth, &actualHeight);
    // The size obtained can differ from the one asked for, by rounding or by the window system's
    // choice. Pointer positions are divided by this scale, so it follows the real width.
    scale = static_cast<float>(actualWidth) / screen.x;
}

void Window::SetScreenSize(Vector2Int screenSize) {
    if (screenSize == screen) {
        return;
    }
    screen = screenSize;
    FitToMonitor();
}

// Undoes the scale and flips y. With a 540x960 screen at scale 0.5, window point (100, 0) becomes
// (200, 959), the top row, and (100, 479) becomes (200, 1).
Vector2 Window::ToScreen(float windowX, float windowY) const {
    // Screen space starts at the bottom-left.
    return {windowX / scale, static_cast<float>(screen.y) - 1 - windowY / scale};
}

void Window::UpdateTurning(Phone& phone) {
    // While a text field has the keyboard, both rates are set to zero rather than left alone, so a
    // key held when the field took over does not keep turning or walking.
    if (textInput) {
        phone.SetTurning(Vector3(0));
        phone.Navigation().SetWalking(Vector2(0));
        return;
    }
    // SDL refreshes this array as it pumps events, hence the call after the event loop. Entries
    // are 0 or 1 and are subtracted as int: one key gives 1 or -1, and opposite keys held together
    // cancel to 0.
    const Uint8* held = SDL_GetKeyboardState(nullptr);
    constexpr float rate = 60;
    const float yaw = (held[SDL_SCANCODE_RIGHT] - held[SDL_SCANCODE_LEFT]) * rate;
    const float pitch = (held[SDL_SCANCODE_DOWN] - held[SDL_SCANCODE_UP]) * rate;
    const float roll = (held[SDL_SCANCODE_Q] - held[SDL_SCANCODE_E]) * rate;
    phone.SetTurning({yaw, pitch, roll});
    // W A S D by their place on the keyboard, whatever its layout.
    phone.Navigation().SetWalking({static_cast<float>(held[SDL_SCANCODE_D] - held[SDL_SCANCODE_A]),
                                   static_cast<float>(held[SDL_SCANCODE_W] - held[SDL_SCANCODE_S])});
}

// Targets count from zero, so key 3 glides to target 2 from either the top row or the keypad. Both
// ranges are consecutive in SDL's key codes and leave out 0.
void Window::Navigate(Phone& phone, int key) {
    if (key >= SDLK_1 && key <= SDLK_9) {
        phone.Navigation().GlideTo(static_cast<int>(key - SDLK_1));
    } else if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        phone.Navigation().GlideTo(static_cast<int>(key - SDLK_KP_1));
    } else if (key == SDLK_F1) {
        phone.Navigation().AskForKeys();
    }
}

bool Window::HandleEvents(Phone& phone) {
    // A text field that has the keyboard takes letters as text.
    const bool wantsText = Input::TextInputActive();
    // Settled before polling, so this call's events are all handled under one mode.
    if (wantsText != textInput) {
        textInput = wantsText;
        wantsText ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            // The loop goes on after a close, so the events still queued reach the phone before
            // false is returned.
            open = false;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                event.window.event == SDL_WINDOWEVENT_HIDDEN) {
                phone.SetPaused(true);
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                phone.SetPaused(false);
            } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                open = false;
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The button may be released over another window, and that release might not
                // arrive here. Without this the view would go on turning when the mouse comes
                // back.
                looking = false;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                phone.Pointers().MouseDown(ToScreen(event.button.x, event.button.y), MirrorHeld());
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                looking = true;
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                phone.Pointers().MouseMove(ToScreen(event.motion.x, event.motion.y), MirrorHeld());
                if (looking) {
                    // Relative motion is in window pixels, so dividing by the scale gives screen
                    // pixels: 10 at scale 0.5 becomes 20. Unlike ToScreen, y still grows downwards
                    // here.
                    phone.Navigation().Look(Vector2(event.motion.xrel, event.motion.yrel) / scale);
                }
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                phone.Pointers().MouseUp();
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                looking = false;
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION: {
            // SDL gives finger positions as fractions of the window, while ToScreen expects window
            // pixels. At 0.25 across a window 270 wide the finger is at 67.5, which is 135 on the
            // screen at scale 0.5.
            int width = 0, height = 0;
            SDL_GetWindowSize(window, &width, &height);
            const Vector2 at = ToScreen(event.tfinger.x * width, event.tfinger.y * height);
            // Clearing the top bit keeps the id from being negative. SDL_FINGERUP masks the same
            // way; the two must agree or a lifted finger would not match the one that went down.
            const std::int64_t id = event.tfinger.fingerId & 0x7fffffffffffffffLL;
            event.type == SDL_FINGERDOWN ? phone.Pointers().FingerDown(id, at)
                                         : phone.Pointers().FingerMove(id, at);
            break;
        }
        case SDL_FINGERUP:
            phone.Pointers().FingerUp(event.tfinger.fingerId & 0x7fffffffffffffffLL);
            break;
        case SDL_TEXTINPUT:
            if (textInput) {
                phone.Keys().Type(event.text.text);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            const SDL_Keycode key = event.key.keysym.sym;
            // Pressing or releasing a modifier during a drag changes the mirrored finger at once,
            // without waiting for the mouse to move.
            if (key == SDLK_LCTRL || key == SDLK_RCTRL || key == SDLK_LSHIFT || key == SDLK_RSHIFT) {
                phone.Pointers().SetMirror(MirrorHeld());
            }
            if (auto code = AppKey(key)) {
                down ? phone.Keys().KeyDown(*code) : phone.Keys().KeyUp(*code);
                // SDL's text events carry no Backspace or Return, so these two are typed by hand
                // as control characters, besides their key events.
                if (down && textInput && !event.key.repeat) {
                    if (*code == KeyCode::Backspace) {
                        phone.Keys().Type("\b");
                    } else if (*code == KeyCode::Return) {
                        phone.Keys().Type("\n");
                    }
                }
            }
            // Shortcuts give way to a text field, where R and P are letters. Key repeats are
            // skipped because two of these are toggles: holding P would flip between paused and
            // running.
            if (down && !event.key.repeat && !textInput) {
                if (key == SDLK_r) {
                    phone.Motion().ToggleLandscape();
                } else if (key == SDLK_p) {
                    phone.SetPaused(!phone.Paused());
                } else {
                    Navigate(phone, key);
                }
            }
            break;
        }
        default:
            break;
        }
    }
    UpdateTurning(phone);
    const int sleep = Screen::SleepTimeout();
    sleep == Screen::NeverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    return open;
}

namespace {

/// The renderer's way into the window: SDL's EGL context and swap.
class WindowSurface final : public RenderSurface {
public:
    // Keeps plain pointers and frees neither; both belong to the Window that made this surface.
    WindowSurface(SDL_Window* window, SDL_GLContext context) : window(window), context(context) {}
    void MakeCurrent() override { SDL_GL_MakeCurrent(window, context); }
    void Present() override { SDL_GL_SwapWindow(window); }
    Vector2Int FramebufferSize() const override {
        int width = 0, height = 0;
        // The window allows high DPI, so its drawable can have more pixels than its window size.
        // Asking on each call also follows later resizes.
        SDL_GL_GetDrawableSize(window, &width, &height);
        return {width, height};
    }

private:
    SDL_Window* window;
    SDL_GLContext context;
};

} // namespace

std::unique_ptr<RenderSurface> Window::CreateRenderSurface() {
    return std::make_unique<WindowSurface>(window, context);
}

// Only the Allow button, id 1, grants. Deny, the Escape key, a dialog closed without a choice and
// a dialog that failed to show all come out as false.
bool AskPermissionInDialog(SDL_Window* window, const std::string& permission) {
    // The buttons and the dialog data hold pointers into these strings, so `text` has to live
    // until the message box returns.
    const PermissionDialogText text = PermissionDialogTextFor(permission, Device::State().language);
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, text.deny.c_str()},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, text.allow.c_str()},
    };
    const SDL_MessageBoxData data{
        SDL_MESSAGEBOX_INFORMATION, window, "Korvel", text.question.c_str(), 2, buttons, nullptr};
    int chosen = 0;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        Log::Warning("The permission dialog failed ({}): {} denied", SDL_GetError(), permission);
        return false;
    }
    return chosen == 1;
}

// The buttons depend on what is shared. A file with text offers Cancel, Open, Copy path and Copy
// text; text alone offers Cancel and Copy text.
void ShowShareChooser(SDL_Window* window, const ShareRequest& request) {
    enum Choice { Cancel = 0, Open = 1, CopyPath = 2, CopyText = 3 };
    std::vector<SDL_MessageBoxButtonData> buttons{
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, Cancel, "Cancel"}};
    if (!request.file.empty()) {
        buttons.push_back({SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, Open, "Open"});
        buttons.push_back({0, CopyPath, "Copy path"});
    }
    if (!request.text.empty()) {
        // Return belongs to one button: Open when there is a file, otherwise Copy text.
        const Uint32 flags =
            request.file.empty() ? static_cast<Uint32>(SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT) : 0u;
        buttons.push_back({flags, CopyText, "Copy text"});
    }
    const std::string message = request.file.empty() ? request.text : request.file.filename().string();
    const SDL_MessageBoxData data{
        SDL_MESSAGEBOX_INFORMATION,       window,         "Share Via", message.c_str(),
        static_cast<int>(buttons.size()), buttons.data(), nullptr};
    int chosen = Cancel;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        Log::Warning("The share chooser failed: {}", SDL_GetError());
        return;
    }
    switch (chosen) {
    case Open:
        if (!OpenWithSystem(request.file.string())) {
            Log::Warning("Nothing opens {}", request.file.string());
        }
        break;
    case CopyPath:
        SDL_SetClipboardText(request.file.string().c_str());
        break;
    case CopyText:
        SDL_SetClipboardText(request.text.c_str());
        break;
    // Covers Cancel and a box closed without a button, for which SDL reports -1.
    default:
        break;
    }
}

} // namespace korvel
