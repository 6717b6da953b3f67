#pragma once

#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Properties.h"

namespace korvel {

KORVEL_ENUM(LightType, Spot = 0, Directional = 1, Point = 2)
KORVEL_ENUM(LightShadows, None = 0, Hard = 1, Soft = 2)

/// A light shining along its object's +Z. The renderer shades with the brightest enabled
/// directional light, and casts its shadows into a shadow map when `Shadows` is not None and
/// RenderSettings allow shadows; point and spot lights are kept but not drawn.
class Light final : public Component {
public:
    static void Describe(Properties<Light>& properties);

    /// The light the renderer shades with this frame: the brightest enabled directional one.
    static Light* MainDirectional();

    LightType Type = LightType::Directional;
    /// sRGB, as authored.
    Color LightColor = Color::White();
    float Intensity = 1;
    LightShadows Shadows = LightShadows::None;
    /// 0 (no darkening) to 1 (full shadow).
    float ShadowStrength = 1;
    /// Depth bias in world units along the light.
    float ShadowBias = 0.05f;
    float Range = 10;
    float SpotAngle = 30;
};

/// Global lighting settings, per engine.
struct RenderSettings {
    /// The uniform ambient light, sRGB.
    Color AmbientLight{0.21176471f, 0.22745098f, 0.25882354f, 1};
    /// How much of the ambient light surfaces reflect (0..1).
    float ReflectionIntensity = 1;
    /// The quality setting: false draws no shadows at all.
    bool Shadows = true;
    /// Shadows are drawn up to this distance from the main camera.
    float ShadowDistance = 20;
    /// Side of the shadow map in texels.
    int ShadowResolution = 1024;

    static RenderSettings& Current();
};

} // namespace korvel
