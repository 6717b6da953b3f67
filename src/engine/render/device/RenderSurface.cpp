/*
 * Creates OpenGL ES 3 contexts through EGL, either without any surface or for a native window, and
 * wraps them as RenderSurface objects. Headless surfaces share one process-wide display from
 * SurfacelessDisplay, which is ended at exit, while a window surface ends its display itself. Both
 * factories go through CreateContext and return with the new context current on the calling
 * thread, so that thread can issue GL calls at once.
 */
#include "engine/render/device/RenderSurface.h"

#include "base/Log.h"
#include "engine/render/device/Gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>
#include <fmt/format.h>

#include <cstdlib>
#include <mutex>

namespace korvel {
namespace gl {

void CheckErrors(const char* where) {
    // GL can hold several error flags, and each glGetError call returns and clears one, so this
    // reads until none is left.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        Log::Error("GL error 0x{:x} in {}", error, where);
    }
}

} // namespace gl

void PinSoftwareDriver() {
#ifdef KORVEL_SANITIZED
    static std::once_flag once;
    std::call_once(once, [] {
        for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                 "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so", "swrast_dri.so"}) {
            // RTLD_NODELETE keeps the library mapped even if its handles are closed, so the
            // returned handle need not be stored. The first path that loads ends the search; if
            // none does, nothing is reported.
            if (dlopen(path, RTLD_NOW | RTLD_NODELETE)) {
                break;
            }
        }
    });
#endif
}

namespace {

// Formats the code in hex, as the EGL headers list it: EGL_BAD_MATCH appears as 0x3009.
std::string EglError(const char* what) {
    return fmt::format("{} failed (EGL error 0x{:x})", what, eglGetError());
}

// The surfaceless display is initialised once and kept for the process: initialising it costs
// tens of milliseconds, and every engine (every test) wants one.
Result<EGLDisplay> SurfacelessDisplay() {
    static std::mutex mutex;
    static EGLDisplay display = EGL_NO_DISPLAY;
    // Held through the whole set-up, so that two threads asking at the same time cannot both
    // initialise the display.
    std::lock_guard lock(mutex);
    if (display != EGL_NO_DISPLAY) {
        return display;
    }
    // Has to come before the display is made, since that may load the driver.
    PinSoftwareDriver();
    // An extension function, so it is looked up at run time and may be missing.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        return Failure{"EGL has no eglGetPlatformDisplayEXT"};
    }
    EGLDisplay made = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (made == EGL_NO_DISPLAY) {
        return Failure{EglError("the surfaceless EGL display")};
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(made, &major, &minor)) {
        return Failure{EglError("eglInitialize")};
    }
    // Stored only once initialisation has succeeded, so a failed attempt is tried afresh on the
    // next call, and the exit handler below is registered just once.
    display = made;
    // Ending the display at exit ends the driver's threads too, before the leak check looks at the
    // process (it cannot stop threads that are still running inside the driver).
    std::atexit([] {
        std::lock_guard exiting(mutex);
        eglTerminate(display);
        eglReleaseThread();
        display = EGL_NO_DISPLAY;
    });
    return display;
}

Result<EGLContext> CreateContext(EGLDisplay display, EGLConfig config) {
    // The bound API decides which kind of context eglCreateContext makes, and the binding belongs
    // to the calling thread.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        return Failure{EglError("eglBindAPI")};
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    // Shares no objects with another context. The caller owns the result and must destroy it.
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        return Failure{EglError("creating a GL ES 3 context")};
    }
    return context;
}

// Owns its context but not the display, which other headless surfaces may be using; the destructor
// therefore never terminates it.
class HeadlessSurface final : public RenderSurface {
public:
    HeadlessSurface(EGLDisplay display, EGLContext context) : display(display), context(context) {}
    ~HeadlessSurface() override {
        // Released first, because EGL puts off destroying a context for as long as it is current.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
        eglReleaseThread();
    }
    void MakeCurrent() override { eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context); }
    void Present() override {}
    // A zero width is what makes IsHeadless return true.
    Vector2Int FramebufferSize() const override { return {0, 0}; }

private:
    EGLDisplay display;
    EGLContext context;
};

// Takes over the display, surface and context it is given and releases all three. The context is
// unbound first, and the display is terminated after the objects made from it are gone.
class WindowSurface final : public RenderSurface {
public:
    WindowSurface(EGLDisplay display, EGLSurface surface, EGLContext context)
        : display(display), surface(surface), context(context) {}
    ~WindowSurface() override {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
        eglDestroySurface(display, surface);
        eglTerminate(display);
        eglReleaseThread();
    }
    void MakeCurrent() override { eglMakeCurrent(display, surface, surface, context); }
    void Present() override { eglSwapBuffers(display, surface); }
    Vector2Int FramebufferSize() const override {
        // Asked from EGL on each call, so no stored size can go stale; a failed query leaves 0.
        EGLint width = 0, height = 0;
        eglQuerySurface(display, surface, EGL_WIDTH, &width);
        eglQuerySurface(display, surface, EGL_HEIGHT, &height);
        return {width, height};
    }

private:
    EGLDisplay display;
    EGLSurface surface;
    EGLContext context;
};

} // namespace

Result<std::unique_ptr<RenderSurface>> CreateHeadlessSurface() {
    auto display = SurfacelessDisplay();
    if (!display) {
        return Failure{display.Error()};
    }
    // With no surface to draw to, there is no pixel format for a config to match.
    auto context = CreateContext(*display, EGL_NO_CONFIG_KHR);
    if (!context) {
        return Failure{context.Error()};
    }
    auto surface = std::make_unique<HeadlessSurface>(*display, *context);
    surface->MakeCurrent();
    return std::unique_ptr<RenderSurface>(std::move(surface));
}

// Until the WindowSurface exists nothing owns the EGL objects, so each failure after
// initialisation undoes the earlier steps by hand.
Result<std::unique_ptr<RenderSurface>> CreateWindowSurface(void* nativeDisplay, std::uintptr_t nativeWindow) {
    EGLDisplay display = eglGetDisplay(reinterpret_cast<EGLNativeDisplayType>(nativeDisplay));
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        return Failure{EglError("the window's EGL display")};
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_WINDOW_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES3_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed and still match nothing, hence the separate check of count. The
    // sizes asked for are minimums of 8 bits per channel.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) {
        eglTerminate(display);
        return Failure{EglError("choosing an EGL config for the window")};
    }
    EGLSurface surface =
        eglCreateWindowSurface(display, config, static_cast<EGLNativeWindowType>(nativeWindow), nullptr);
    if (surface == EGL_NO_SURFACE) {
        eglTerminate(display);
        return Failure{EglError("eglCreateWindowSurface")};
    }
    auto context = CreateContext(display, config);
    if (!context) {
        eglDestroySurface(display, surface);
        eglTerminate(display);
        return Failure{context.Error()};
    }
    auto made = std::make_unique<WindowSurface>(display, surface, *context);
    made->MakeCurrent();
    // The frame pacing is the host's; the driver must not block on the display's refresh.
    eglSwapInterval(display, 0);
    return std::unique_ptr<RenderSurface>(std::move(made));
}

} // namespace korvel
