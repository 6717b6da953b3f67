/*
 * Turns its own object every frame according to a lighting mode and applies the light, ambient and
 * shadow settings asked for. The mode is set by the gyro camera event subscribed in OnStart, by
 * SetLightingMode or by a direct write to the field, and OnUpdate acts on it at its next run. The
 * light is held by a handle filled in OnStart; while that is empty, SetIntensity and SetLight do
 * nothing.
 */
#include "core/lighting/SceneLighting.h"

#include "core/TheKorvel.h"
#include "core/camera/GyroBasedMovement.h"
#include "core/playground/PlaygroundSupport.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Korvel {

void SceneLighting::OnStart() {
    directionalLight = gameObject().GetComponentInChildren<korvel::Light>(true);
    GyroBasedMovement::GyroCameraSet().Subscribe(this, [this](bool enabled) {
        if (enabled) {
            mode = LightingMode::CameraDirection;
            return;
        }
        // Outside the playground the mode is left as it was, so switching the gyro camera off does
        // not change it by itself.
        if (const auto* root = GetScene().FindObjectOfType<TheKorvel>(); root && root->IsPlaygroundActive()) {
            mode = PlaygroundSupport::IsSupported() ? LightingMode::Downwards : LightingMode::CameraDirection;
        }
    });
}

void SceneLighting::OnUpdate(float) {
    const korvel::Camera* camera = korvel::Camera::Main();
    if (!camera) {
        return;
    }
    if (mode == LightingMode::CameraDirection) {
        // Along the camera, tipped 20 degrees upwards, so that faces towards the user are lit.
        const korvel::Transform& view = camera->transform();
        transform().SetRotation(view.Rotation() * korvel::AngleAxis(-20, view.Right()));
    } else {
        // The x axis serves as up, since a vertical up would be parallel to the downward
        // direction. The second turn leaves the forward axis 20 degrees off the vertical.
        transform().SetRotation(korvel::LookRotation({0, -1, 0}, {1, 0, 0}) *
                                korvel::AngleAxis(-20, {1, 0, 0}));
    }
}

void SceneLighting::SetLightingMode(LightingMode newMode) {
    mode = PlaygroundSupport::IsSupported() ? newMode : LightingMode::CameraDirection;
}

void SceneLighting::SetIntensity(float intensity) {
    if (korvel::Light* light = directionalLight.Get()) {
        light->Intensity = intensity;
    }
}

void SceneLighting::SetLight(bool enabled) {
    if (korvel::Light* light = directionalLight.Get()) {
        light->SetEnabled(enabled);
    }
}

void SceneLighting::SetAmbientLight(bool enabled) {
    korvel::RenderSettings& settings = korvel::RenderSettings::Current();
    settings.AmbientLight =
        enabled ? korvel::Color{0.21176471f, 0.22745098f, 0.25882354f, 1} : korvel::Color{0, 0, 0, 1};
    settings.ReflectionIntensity = enabled ? 1.0f : 0.0f;
}

void SceneLighting::SetShadows(bool enabled) {
    korvel::RenderSettings::Current().Shadows = enabled;
    if (korvel::Light* light = directionalLight.Get(); light && enabled) {
        light->Shadows = korvel::LightShadows::Hard;
    }
}

// Shadows and the lighting mode are left as they are.
void SceneLighting::Reset() {
    SetIntensity(1);
    SetLight(true);
    SetAmbientLight(true);
}

} // namespace Korvel
