/*
 * Builds a glTF model under the view and reports the view as loaded whether or not that worked.
 * SetProperties takes the addresses from the content record, so it has to run before LoadContent.
 * LoadContent then adds a loader component, whose event leads to gltfLoaded, and every failure
 * ends in assetLoadFailed.
 */
#include "views/models/AssetModel.h"

#include "base/Log.h"
#include "client/models/ContentTypes.h"
#include "engine/assets/GltfModel.h"
#include "engine/render/Primitives.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "views/models/SceneShaders.h"

namespace Korvel {

using namespace korvel;
namespace Models = KorvelLibrary::Models;

void AssetModel::SetProperties() {
    const auto* content = dynamic_cast<const Models::ContentTypes::AssetModel*>(Content.get());
    AssetUrl.clear();
    ThumbnailURL.clear();
    // The cast also gives null for an empty Content. Both addresses are then blank, and
    // LoadContent turns that into the cube.
    if (!content) {
        return;
    }
    // Only the first address counts; its format is not looked at.
    for (const auto& entry : Models::Present(content->AssetUrls)) {
        AssetUrl = entry->Url.value_or("");
        break;
    }
    ThumbnailURL = content->ThumbnailUrl.value_or("");
}

void AssetModel::LoadContent() {
    if (AssetUrl.empty()) {
        assetLoadFailed("the content has no model address");
        return;
    }
    auto* loader = gameObject().AddComponent<GltfModel>();
    gltf = loader;
    // Keyed by this view, so that either ending can drop the subscription.
    loader->Loaded.Subscribe(this, [this](GltfModel& asset, bool success) { gltfLoaded(asset, success); });
    // The loader starts on its first frame.
    loader->Url = AssetUrl;
}

void AssetModel::gltfLoaded(GltfModel& asset, bool success) {
    asset.Loaded.Unsubscribe(this);
    if (!success) {
        assetLoadFailed(asset.Error());
        return;
    }
    UpdateGOTransform();
    ContentLoaded(true);
}

void AssetModel::assetLoadFailed(const std::string& reason) {
    // Without an address no loader was ever added, and the handle is empty here.
    if (gltf) {
        gltf->Loaded.Unsubscribe(this);
    }
    Log::Warning("Model {} ({}) not loaded: {}", gameObject().Name(), AssetUrl, reason);
    GameObject* cube = Primitives::Create(PrimitiveType::Cube);
    cube->transform().SetParent(&transform(), true);
    UpdateGOTransform();
    StopAllTasks();
    ContentLoaded(true);
}

void AssetModel::setEmission(bool on) {
    // The true argument takes in inactive objects, so effects hidden at the time follow the pause
    // too.
    for (ParticleSystem* particles : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        particles->EmissionEnabled = on;
    }
}

void AssetModel::Pause() {
    setEmission(false);
}

void AssetModel::Resume() {
    setEmission(true);
}

void AssetModel::UpdateShader() {
    if (Content) {
        Utils::ApplySceneShaders(gameObject(), *Content);
    }
}

} // namespace Korvel
