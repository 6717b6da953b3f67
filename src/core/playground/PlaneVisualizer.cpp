/*
 * Shows a plane with its grid shader while an object is being placed and with a shadow-catching
 * shader otherwise, by swapping the shader on the plane's material. OnCreate gathers both shaders
 * and the playground, applies the present state, then follows the playground's event until
 * OnDestroy. The placing flag is shared by all visualizers.
 */
#include "core/playground/PlaneVisualizer.h"

#include "base/Statics.h"
#include "client/Config.h"
#include "core/playground/Playground.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Korvel {
namespace {

struct PlaneStatics {
    bool objectBeingPlaced = false;
};

} // namespace

bool PlaneVisualizer::ObjectBeingPlaced() {
    return korvel::Static<PlaneStatics>().objectBeingPlaced;
}

void PlaneVisualizer::OnCreate() {
    planeRenderer = gameObject().GetComponent<korvel::Renderer>();
    // Stands only when no playground is found; otherwise the onPlacingObject call below overwrites
    // it.
    korvel::Static<PlaneStatics>().objectBeingPlaced = true;
    if (korvel::Renderer* renderer = planeRenderer.Get()) {
        if (const std::shared_ptr<korvel::Material>& material = renderer->GetMaterial()) {
            material->SetColor("_GridColor", Config::UIAppWhite);
            // Must be kept before the first onPlacingObject call, which may replace it on the
            // material; without it there would be no way back to the grid.
            planeShader = material->GetShader();
        }
    }
    shadowShader = korvel::Shader::Find("Custom/ShadowCatcher");
    playground = GetScene().FindObjectOfType<Playground>();
    if (Playground* root = playground.Get()) {
        onPlacingObject(root->IsPlacingObject);
        root->PlacingObject.Subscribe(this, [this](bool placing) { onPlacingObject(placing); });
    }
}

void PlaneVisualizer::OnDestroy() {
    if (Playground* root = playground.Get()) {
        root->PlacingObject.Unsubscribe(this);
    }
}

void PlaneVisualizer::onPlacingObject(bool placing) {
    korvel::Static<PlaneStatics>().objectBeingPlaced = placing;
    korvel::Renderer* renderer = planeRenderer.Get();
    const std::shared_ptr<korvel::Material> material = renderer ? renderer->GetMaterial() : nullptr;
    const std::shared_ptr<korvel::Shader>& shader = placing ? planeShader : shadowShader;
    // A shader that was not found leaves the present one in place.
    if (material && shader) {
        material->SetShader(shader);
    }
}

} // namespace Korvel
