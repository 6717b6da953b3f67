#pragma once

#include "base/Event.h"
#include "base/Maths.h"
#include "base/Result.h"
#include "engine/scene/Engine.h"

#include <memory>
#include <vector>

namespace korvel {

class Camera;
class Material;
class RenderSurface;
class RenderTexture;
class SpriteBatch;
struct Image;

/// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;
    std::uint64_t triangles = 0;
    int cameras = 0;
    /// Renderers that the frustum test let through, summed over cameras.
    int visibleRenderers = 0;
    bool shadowMapDrawn = false;
    /// The shadow map was kept from the frame before: nothing it shows had changed.
    bool shadowMapReused = false;
};

/// Draws the frame: the directional light's shadow map, then every enabled camera by depth into its
/// target texture or the screen, then the overlay (screen-space UI, lens flares), then shows the
/// screen on the surface's window. The screen is an offscreen sRGB target of the screen's size,
/// so it can be read back headless. One per engine, added with Engine::AddSystem; main thread.
class RenderSystem final : public EngineSystem {
public:
    /// Draws through `surface` (made current here) into a screen of `screenSize` pixels;
    /// `antiAliasing` > 1 multisamples the screen.
    RenderSystem(std::unique_ptr<RenderSurface> surface, Vector2Int screenSize, int antiAliasing = 1);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// The running engine's renderer; null when it has none.
    static RenderSystem* Current();
    /// Adds a headless renderer (EGL surfaceless) to `engine`: tests, tools, korvel-drive.
    static Result<RenderSystem*> AddHeadless(Engine& engine, Vector2Int screenSize, int antiAliasing = 1);

    Vector2Int ScreenSize() const { return screenSize; }
    void SetScreenSize(Vector2Int size);
    RenderTexture& Screen() { return *screen; }
    RenderSurface& Surface() { return *surface; }

    void Draw() override;
    /// Draws one camera now, into its target.
    void RenderCamera(Camera& camera);
    /// The screen as last drawn, rows from the top.
    Image Screenshot();
    /// Waits until the GPU has finished (benchmarks).
    void Finish();

    const RenderStats& LastFrame() const { return stats; }

    /// Raised after the cameras, with a batch begun over the screen in pixels from the bottom-left:
    /// screen-space UI draws here.
    Event<SpriteBatch&> DrawOverlay;
    /// Raised after the cameras and before DrawOverlay, with the same batch: lens flares.
    Event<SpriteBatch&> DrawEffects;
    /// Raised once a frame before anything is drawn (after animation and late update).
    Event<> BeforeDraw;

private:
    struct Internals;
    void DrawShadowMap();
    void DrawSky(const Camera& camera, const Matrix4& viewProjection);
    void Present();

    std::unique_ptr<RenderSurface> surface;
    Vector2Int screenSize;
    std::shared_ptr<RenderTexture> screen;
    std::unique_ptr<Internals> internals;
    RenderStats stats;
};

} // namespace korvel
