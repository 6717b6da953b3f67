#pragma once

#include "base/Maths.h"
#include "base/Result.h"

#include <cstdint>
#include <memory>

namespace korvel {

/// Where frames go and the OpenGL ES 3 context that draws them: a window's EGL surface, or nothing
/// at all when headless (frames are then only read back). The renderer draws into an offscreen
/// framebuffer of the screen's size and hands it to Present. A host with its own windowing
/// library may implement this itself.
class RenderSurface {
public:
    virtual ~RenderSurface() = default;
    /// Makes the context current on the calling thread (the main thread).
    virtual void MakeCurrent() = 0;
    /// Shows what was drawn into framebuffer 0 (swaps buffers); headless, does nothing.
    virtual void Present() = 0;
    /// The pixel size of framebuffer 0; zero when there is none (headless).
    virtual Vector2Int FramebufferSize() const = 0;
    bool IsHeadless() const { return FramebufferSize().x <= 0; }
};

/// A surfaceless EGL context on Mesa (software llvmpipe unless a GPU is there): GL ES 3 without a
/// display, for tests, benchmarks and korvel-drive.
Result<std::unique_ptr<RenderSurface>> CreateHeadlessSurface();

/// Under the sanitizers, keeps Mesa's software driver loaded until the process ends: it keeps
/// allocations that the leak check would report once the library is unloaded. Call before any GL
/// context is made, headless or windowed; a no-op in other builds.
void PinSoftwareDriver();

/// An EGL window surface and context for a native window (an X11 Window, say) of `nativeDisplay`
/// (an X11 Display*, say). The window stays the caller's.
Result<std::unique_ptr<RenderSurface>> CreateWindowSurface(void* nativeDisplay, std::uintptr_t nativeWindow);

} // namespace korvel
