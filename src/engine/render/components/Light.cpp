/*
 * Describes a light's editable fields, picks the directional light to shade with and gives access
 * to the shared RenderSettings.
 */
#include "engine/render/components/Light.h"

#include "base/Statics.h"
#include "engine/scene/Scene.h"

namespace korvel {

void Light::Describe(Properties<Light>& properties) {
    properties.Field("Type", &Light::Type);
    properties.Field("Color", &Light::LightColor).Hint("Color");
    properties.Field("Intensity", &Light::Intensity).Range(0, 8);
    properties.Field("Shadows", &Light::Shadows);
    properties.Field("ShadowStrength", &Light::ShadowStrength).Range(0, 1);
    properties.Field("ShadowBias", &Light::ShadowBias);
    properties.Field("Range", &Light::Range);
    properties.Field("SpotAngle", &Light::SpotAngle);
}

// Returns null when no enabled directional light exists. Equal intensities go to the lower
// InstanceId, so the choice doesn't depend on search order: of intensity 2 with ids 9 and 4, id 4
// wins.
Light* Light::MainDirectional() {
    Light* best = nullptr;
    for (Light* light : Scene::Current().FindObjectsOfType<Light>()) {
        if (!light->Enabled() || light->Type != LightType::Directional) {
            continue;
        }
        if (!best || light->Intensity > best->Intensity ||
            (light->Intensity == best->Intensity && light->InstanceId() < best->InstanceId())) {
            best = light;
        }
    }
    return best;
}

RenderSettings& RenderSettings::Current() {
    return Static<RenderSettings>();
}

} // namespace korvel
