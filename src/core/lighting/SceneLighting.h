#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"

namespace korvel {
class Light;
}

namespace Korvel {

/// The one light of all content, on a child of this object, turned every frame for the camera
/// mode: from above in the playground (so that placed content casts its shadow on the floor),
/// along the camera otherwise. Also the global light settings that content may change.
class SceneLighting final : public korvel::Component {
public:
    KORVEL_MEMBER_ENUM(LightingMode, Downwards = 0, CameraDirection = 1)

    /// Written by the tracker-mode switch.
    LightingMode mode = LightingMode::CameraDirection;

    /// Downwards only where the playground can run.
    void SetLightingMode(LightingMode newMode);
    void SetIntensity(float intensity);
    void SetLight(bool enabled);
    /// The app's ambient light and full reflections, or black and none.
    void SetAmbientLight(bool enabled);
    /// Hard shadows, or none.
    void SetShadows(bool enabled);
    /// Light on at intensity 1 with the ambient light.
    void Reset();

    korvel::Light* DirectionalLight() const { return directionalLight.Get(); }

protected:
    void OnStart() override;
    void OnUpdate(float deltaTime) override;

private:
    korvel::Handle<korvel::Light> directionalLight;
};

} // namespace Korvel
