/*
 * Draws a lens flare as a row of additive quads on the line from the light source through the
 * screen's centre. While enabled, the component listens to the render system's DrawEffects event.
 * OnUpdate moves `visibility` towards 1 or 0 depending on whether ScreenPosition finds the source
 * in view, and DrawInto scales each quad's strength by it.
 */
#include "engine/render/components/LensFlare.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Texture.h"

#include <glm/geometric.hpp>

namespace korvel {
namespace {

struct Ghost {
    /// Along the line from the source (0) through the centre (1) and beyond.
    float position;
    /// As a fraction of the screen's height.
    float size;
    float brightness;
};
// The first entry sits on the source and is the main glow; those past 1 land on the far side of
// the centre.
constexpr Ghost Ghosts[] = {{0, 0.45f, 1},       {0.5f, 0.06f, 0.35f}, {0.8f, 0.12f, 0.25f},
                            {1.2f, 0.05f, 0.4f}, {1.5f, 0.16f, 0.2f},  {1.9f, 0.08f, 0.3f}};

} // namespace

void LensFlare::Describe(Properties<LensFlare>& properties) {
    properties.Field("Brightness", &LensFlare::Brightness);
    properties.Field("Color", &LensFlare::FlareColor).Hint("Color");
    properties.Field("FadeSpeed", &LensFlare::FadeSpeed);
    properties.Field("Texture", &LensFlare::FlareTexture);
}

void LensFlare::OnEnable() {
    if (RenderSystem* system = RenderSystem::Current()) {
        system->DrawEffects.Subscribe(this, [this](SpriteBatch& batch) { DrawInto(batch); });
    }
}

void LensFlare::OnDisable() {
    if (RenderSystem* system = RenderSystem::Current()) {
        system->DrawEffects.Unsubscribe(this);
    }
    // Reset so that a flare enabled again fades in from nothing.
    visibility = 0;
}

bool LensFlare::ScreenPosition(Vector2& where) const {
    const Camera* camera = Camera::Main();
    if (!camera) {
        return false;
    }
    Vector3 source = transform().Position();
    if (const Light* light = GetComponent<Light>(); light && light->Type == LightType::Directional) {
        // Measured from the camera, so the result depends on the light's direction and not on its
        // position; half the far distance keeps the point inside the clip range.
        source = camera->transform().Position() - transform().Forward() * camera->FarClipPlane * 0.5f;
    }
    const Vector3 viewport = camera->WorldToViewportPoint(source);
    // Points behind the camera can still project into 0..1, hence the depth test.
    if (viewport.z <= 0 || viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1) {
        return false;
    }
    const Vector3 screen = camera->ViewportToScreenPoint(viewport);
    where = {screen.x, screen.y};
    return true;
}

void LensFlare::OnUpdate(float deltaTime) {
    Vector2 where;
    const float target = ScreenPosition(where) ? 1.0f : 0.0f;
    // With FadeSpeed 3 a full fade takes a third of a second.
    visibility = Mathf::MoveTowards(visibility, target, FadeSpeed * deltaTime);
}

void LensFlare::DrawInto(SpriteBatch& batch) {
    Vector2 source;
    if (visibility <= 0 || Brightness <= 0 || !ScreenPosition(source)) {
        return;
    }
    const RenderSystem* system = RenderSystem::Current();
    const Vector2 screen(system->ScreenSize());
    const Vector2 center = screen / 2.0f;
    if (!material) {
        material = std::make_shared<Material>("Particles/Additive");
    }
    Texture* glow = FlareTexture ? FlareTexture.get() : DefaultTexture("particle").get();
    for (const Ghost& ghost : Ghosts) {
        // With the source at x = 200 and the centre at 960, position 1.5 gives 200 + 760 * 1.5 =
        // 1340.
        const Vector2 at = source + (center - source) * ghost.position;
        const float half = ghost.size * screen.y * 0.5f;
        const float strength = Mathf::Clamp01(ghost.brightness * Brightness * visibility);
        // Strength takes the place of alpha, so FlareColor's own alpha has no effect.
        const Color32 tint = ToColor32({FlareColor.r, FlareColor.g, FlareColor.b, strength});
        batch.AddRect({at.x - half, at.y - half, half * 2, half * 2}, tint, glow, {0, 0, 1, 1},
                      material.get());
    }
    // Drawn now: the flare may be gone by the time the batch would flush.
    batch.Flush();
}

} // namespace korvel
