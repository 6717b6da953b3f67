#pragma once

#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"

#include <memory>

namespace korvel {

class Material;
class SpriteBatch;
class Texture;

/// A flare of light seen by the main camera: a glow where its object (or, on a directional
/// light, the light's source at infinity) appears on screen, and a row of ghosts towards the
/// screen's centre. Drawn additively over the cameras' picture, below the UI. It fades in and
/// out at `FadeSpeed` as its source comes into and leaves the view.
class LensFlare final : public Component {
public:
    static void Describe(Properties<LensFlare>& properties);

    float Brightness = 1;
    /// sRGB, as authored.
    Color FlareColor = Color::White();
    float FadeSpeed = 3;
    /// The glow's picture; a soft spot when null.
    std::shared_ptr<Texture> FlareTexture;

    /// 0..1, how visible it is now.
    float Visibility() const { return visibility; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate(float deltaTime) override;
    void DrawInto(SpriteBatch& batch);
    /// Where the flare's source is on the main camera's screen; false when off screen or behind.
    bool ScreenPosition(Vector2& where) const;

    float visibility = 0;
    std::shared_ptr<Material> material;
};

} // namespace korvel
