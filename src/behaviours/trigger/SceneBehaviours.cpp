/*
 * Adjusts what surrounds a trigger's content: light, shadow floor, gestures and the quick-access
 * bar. Each behaviour does its work in Init, by finding a shared object in the scene or the
 * ContentParent on its own object and writing its arguments there; if that is missing, it does
 * nothing. Those that change something shared keep a handle to it and put it back in OnDestroy,
 * but only when no other behaviour of their type remains. The registration at the end also covers
 * two behaviours with their own files.
 */
#include "behaviours/trigger/SceneBehaviours.h"

#include "base/Log.h"
#include "behaviours/trigger/CardboardCamera.h"
#include "behaviours/trigger/SaveAssets.h"
#include "client/Config.h"
#include "core/TheKorvel.h"
#include "core/content/ContentParent.h"
#include "core/lighting/SceneLighting.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "ui/campaign/QuickAccessUI.h"
#include "ui/menu/MenuController.h"
#include "views/MeshTools.h"

namespace Korvel::Behaviours::Trigger {
namespace {

/// Whether a component of type T other than `self` is in the scene.
template <class T>
bool AnotherRemains(korvel::Scene& scene, const T* self) {
    // Those already marked as destroyed do not count, so when several go together the last one
    // still finds itself alone and cleans up.
    for (const T* other : scene.FindObjectsOfType<T>(true)) {
        if (other != self && !other->IsDestroyed()) {
            return true;
        }
    }
    return false;
}

} // namespace

void LightSettings::Describe(korvel::Properties<LightSettings>& properties) {
    properties.Include<AbstractKorvelBehaviour>();
    properties.Argument("DisableLight", &LightSettings::DisableLight);
    properties.Argument("Intensity", &LightSettings::Intensity).Range(0, 1);
    properties.Argument("DarkAmbient", &LightSettings::DarkAmbient);
}

void LightSettings::Init() {
    sceneLighting = GetScene().FindObjectOfType<SceneLighting>(true);
    if (SceneLighting* lighting = sceneLighting.Get()) {
        // All three values are written, so an argument left out acts with its default: no
        // Intensity means 0, not the light's present strength.
        lighting->SetLight(!DisableLight);
        lighting->SetIntensity(Intensity);
        lighting->SetAmbientLight(!DarkAmbient);
    }
}

void LightSettings::OnDestroy() {
    // The handle is empty when Init found no lighting or the lighting has gone since.
    if (SceneLighting* lighting = sceneLighting.Get(); lighting && !AnotherRemains(GetScene(), this)) {
        lighting->Reset();
    }
}

void ShadowPlane::Describe(korvel::Properties<ShadowPlane>& properties) {
    properties.Include<AbstractKorvelBehaviour>();
    properties.Argument("Width", &ShadowPlane::Width).Range(0, 10);
    properties.Argument("Height", &ShadowPlane::Height).Range(0, 10);
}

// An object that already has a renderer is left as it is, so a second Init adds no second floor.
void ShadowPlane::Init() {
    auto* root = GetScene().FindObjectOfType<TheKorvel>(true);
    // The playground catches shadows on its own floor.
    if (!root || root->IsPlaygroundActive() || GetComponent<korvel::Renderer>()) {
        return;
    }
    // Loaded before any component is added, so a failure leaves the object untouched.
    auto material = korvel::Resources::Load<korvel::Material>(Config::ShadowCatcherMaterialResourcePath);
    if (!material) {
        korvel::Log::Error("The shadow plane: {}", material.Error());
        return;
    }
    auto* renderer = gameObject().AddComponent<korvel::MeshRenderer>();
    // The floor only receives shadows; it must not throw one of its own.
    renderer->CastShadows = false;
    renderer->SetSharedMaterial(*material);
    gameObject().AddComponent<korvel::MeshFilter>()->SetMesh(MeshTools::CreateQuadXZ(Width, Height));
}

void TouchGestures::Describe(korvel::Properties<TouchGestures>& properties) {
    properties.Include<AbstractKorvelBehaviour>();
    properties.Argument("Position", &TouchGestures::Position);
    properties.Argument("Rotation", &TouchGestures::Rotation);
    properties.Argument("Scale", &TouchGestures::Scale);
}

void TouchGestures::Init() {
    // The modes are copied, so changing these fields after Init does not reach the content parent.
    if (auto* parent = GetComponent<ContentParent>()) {
        parent->PositionGesture = Position;
        parent->RotationGesture = Rotation;
        parent->ScaleGesture = Scale;
    }
    Done();
}

void QuickAccessContent::Init() {
    auto* menu = GetScene().FindObjectOfType<MenuController>(true);
    auto* parent = GetComponent<ContentParent>();
    // Content tracked on its print gets no bar, and without a campaign there is nothing to fill it
    // with. Leaving here keeps the handle empty, so OnDestroy will not hide a bar this one never
    // filled.
    if (!menu || !parent || parent->TrackingType == ContentTrackingType::Target || !parent->Campaign) {
        return;
    }
    quickAccessUI = menu->gameObject().GetComponentInChildren<QuickAccessUI>(true);
    if (QuickAccessUI* bar = quickAccessUI.Get()) {
        bar->Init(parent->Campaign->PresentationInfo);
    }
}

void QuickAccessContent::OnDestroy() {
    // While another of these remains, the bar stays up, showing whatever was last put in it.
    if (QuickAccessUI* bar = quickAccessUI.Get(); bar && !AnotherRemains(GetScene(), this)) {
        bar->Hide();
    }
}

void RegisterSceneBehaviours(korvel::TypeRegistry& types) {
    types.Register<LightSettings>("Korvel.Behaviours.Trigger.LightSettings");
    types.Register<ShadowPlane>("Korvel.Behaviours.Trigger.ShadowPlane");
    types.Register<TouchGestures>("Korvel.Behaviours.Trigger.TouchGestures");
    types.Register<QuickAccessContent>("Korvel.Behaviours.Trigger.QuickAccessContent");
    types.Register<SharingOptions>("Korvel.Behaviours.Trigger.SharingOptions");
    types.Register<SaveAssets>("Korvel.Behaviours.Trigger.SaveAssets");
    types.Register<CardboardCamera>("Korvel.Behaviours.Trigger.CardboardCamera");
}

} // namespace Korvel::Behaviours::Trigger
