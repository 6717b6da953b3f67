/*
 * Keeps a texture that can be drawn into, together with the framebuffers and renderbuffers behind
 * it. The GL objects are made on first use, so the calls that reach Create need a current context.
 * Without multisampling, drawing goes straight into the texture. With it, drawing goes into
 * separate multisampled buffers, EndDrawing marks the texture stale, and the next Bind,
 * NativeHandle or read copies the result across. The active target and the screen's are shared by
 * all instances through one static state.
 */
#include "engine/render/resources/RenderTexture.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "engine/render/device/Gl.h"

#include <algorithm>

namespace korvel {
namespace {

// Plain pointers that own nothing.
struct TargetState {
    RenderTexture* active = nullptr;
    RenderTexture* screen = nullptr;
};

TargetState& Targets() {
    return Static<TargetState>();
}

} // namespace

namespace detail {
void SetScreenTarget(RenderTexture* screen) {
    Targets().screen = screen;
}
} // namespace detail

RenderTexture::RenderTexture(int width, int height, int depthBits, int antiAliasing, bool linear)
    : depthBits(depthBits), samples(std::max(1, antiAliasing)) {
    this->width = std::max(1, width);
    this->height = std::max(1, height);
    this->linear = linear;
    wrapMode = TextureWrapMode::Clamp;
}

RenderTexture::~RenderTexture() {
    // The active target is not owned, so it must be forgotten here or ActiveOrScreen would hand
    // out a destroyed object.
    if (Targets().active == this) {
        Targets().active = nullptr;
    }
    Release();
}

RenderTexture* RenderTexture::Active() {
    return Targets().active;
}

void RenderTexture::SetActive(RenderTexture* target) {
    Targets().active = target;
}

RenderTexture* RenderTexture::ActiveOrScreen() {
    return Targets().active ? Targets().active : Targets().screen;
}

// Does nothing when the objects exist. Otherwise it leaves its own framebuffer, texture and clear
// values set in GL, so callers bind what they need afterwards.
void RenderTexture::Create() {
    if (framebuffer != 0) {
        return;
    }
    // With the sRGB format the GPU decodes when sampling, so shaders read linear values from
    // either kind.
    const GLenum colorFormat = linear ? GL_RGBA8 : GL_SRGB8_ALPHA8;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    // This storage is immutable, so a new size needs a new texture; that is why Resize goes
    // through Release.
    glTexStorage2D(GL_TEXTURE_2D, 1, colorFormat, width, height);
    // The new texture has GL's default sampling, so the settings must be applied even if they have
    // not changed.
    samplingDirty = true;
    ApplySampling();
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, handle, 0);
    // With multisampling, depth belongs to the multisampled framebuffer, and this one only
    // receives resolved colour.
    if (depthBits > 0 && samples == 1) {
        glGenRenderbuffers(1, &depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("RenderTexture {}x{}: incomplete framebuffer", width, height);
    }
    if (samples > 1) {
        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // Asking for more samples than the device offers is a GL error, so 8 becomes 4 where the
        // limit is 4.
        const int used = std::min(samples, static_cast<int>(maxSamples));
        glGenFramebuffers(1, &multisampleFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, multisampleFramebuffer);
        glGenRenderbuffers(1, &multisampleColor);
        glBindRenderbuffer(GL_RENDERBUFFER, multisampleColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, used, colorFormat, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multisampleColor);
        if (depthBits > 0) {
            glGenRenderbuffers(1, &multisampleDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, multisampleDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, used, GL_DEPTH24_STENCIL8, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      multisampleDepth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("RenderTexture {}x{}: incomplete multisampled framebuffer", width, height);
        }
    }
    // A new target starts transparent black, as a cleared one would.
    glClearColor(0, 0, 0, 0);
    glClearDepthf(1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The texture needs its own clear: until EndDrawing asks for a resolve, readers see it
    // directly.
    if (multisampleFramebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
}

void RenderTexture::Release() {
    if (framebuffer != 0) {
        glDeleteFramebuffers(1, &framebuffer);
    }
    if (multisampleFramebuffer != 0) {
        glDeleteFramebuffers(1, &multisampleFramebuffer);
    }
    const unsigned buffers[] = {depthBuffer, multisampleColor, multisampleDepth};
    for (unsigned buffer : buffers) {
        if (buffer != 0) {
            glDeleteRenderbuffers(1, &buffer);
        }
    }
    // A zero framebuffer is what Create and IsCreated test, so this lets the next use build
    // everything again.
    framebuffer = depthBuffer = multisampleFramebuffer = multisampleColor = multisampleDepth = 0;
    ReleaseHandle();
    resolveNeeded = false;
}

void RenderTexture::Resize(int newWidth, int newHeight) {
    if (newWidth == width && newHeight == height) {
        return;
    }
    // Released before the size changes; Create allocates with the new size at the next use.
    Release();
    width = std::max(1, newWidth);
    height = std::max(1, newHeight);
}

void RenderTexture::BindForDrawing() {
    Create();
    glBindFramebuffer(GL_FRAMEBUFFER, multisampleFramebuffer ? multisampleFramebuffer : framebuffer);
}

void RenderTexture::Resolve() {
    if (!resolveNeeded || !multisampleFramebuffer) {
        resolveNeeded = false;
        return;
    }
    GLint drawn = 0;
    // Resolving may happen in the middle of drawing to another target, so the draw binding is put
    // back afterwards.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampleFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // GL ES needs equal rectangles to resolve samples, hence the full size on both sides.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
    resolveNeeded = false;
}

void RenderTexture::BindForReading() {
    Create();
    Resolve();
    // Bound after Resolve, which leaves the multisampled framebuffer as the read one, and
    // glReadPixels cannot read that.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
}

std::vector<std::uint8_t> RenderTexture::ReadRgba(int x, int y, int w, int h) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(std::max(0, w)) * std::max(0, h) * 4);
    // A zero or negative size returns here, before any GL call.
    if (pixels.empty()) {
        return pixels;
    }
    BindForReading();
    // Rows are written without padding, to match the w * h * 4 bytes allocated.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    gl::CheckErrors("RenderTexture::ReadRgba");
    return pixels;
}

void RenderTexture::Bind(int unit) {
    Create();
    Resolve();
    // Create binds the texture to whichever unit is current, so the requested unit is selected
    // after it.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, handle);
    ApplySampling();
}

unsigned RenderTexture::NativeHandle() {
    Create();
    Resolve();
    return handle;
}

} // namespace korvel
