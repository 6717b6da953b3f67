#pragma once

#include "engine/render/resources/Texture.h"

namespace korvel {

/// A texture that cameras draw into: colour (sRGB unless linear), with a depth and stencil buffer
/// when `depthBits` > 0, multisampled when `antiAliasing` > 1 (resolved before it is sampled or read).
/// The screen is one too, owned by the RenderSystem.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 24, int antiAliasing = 1, bool linear = false);
    ~RenderTexture() override;

    /// The target that Texture2D::ReadPixels reads from; null means the screen.
    static RenderTexture* Active();
    static void SetActive(RenderTexture* target);
    /// The active target, else the screen's (null without a RenderSystem).
    static RenderTexture* ActiveOrScreen();

    int DepthBits() const { return depthBits; }
    int AntiAliasing() const { return samples; }
    /// Makes the GL objects now (else at first use).
    void Create();
    bool IsCreated() const { return framebuffer != 0; }
    /// Frees the GL objects; the next use makes them again, cleared.
    void Release();
    /// New size; contents are lost.
    void Resize(int newWidth, int newHeight);

    /// For the renderer: binds the framebuffer to draw into.
    void BindForDrawing();
    /// For the renderer: marks that drawing ended (an antialiased target resolves when next read).
    void EndDrawing() { resolveNeeded = samples > 1; }
    /// Binds the (resolved) framebuffer as GL's read framebuffer.
    void BindForReading();
    /// The pixels of `source` (from the bottom-left) as RGBA8, rows from the bottom.
    std::vector<std::uint8_t> ReadRgba(int x, int y, int w, int h);

    void Bind(int unit) override;
    unsigned NativeHandle() override;

private:
    void Resolve();

    int depthBits;
    int samples;
    unsigned framebuffer = 0;
    unsigned depthBuffer = 0;
    unsigned multisampleFramebuffer = 0;
    unsigned multisampleColor = 0;
    unsigned multisampleDepth = 0;
    bool resolveNeeded = false;
};

namespace detail {
/// The screen's target, set by the RenderSystem.
void SetScreenTarget(RenderTexture* screen);
} // namespace detail

} // namespace korvel
