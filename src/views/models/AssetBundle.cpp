/*
 * Shows a downloaded package of scene templates as content. SetProperties copies the addresses per
 * device, and LoadContent picks the one for the current environment and starts a loader on a
 * separate object. The answer ends in gotAssets, which places copies under this view, or in
 * assetLoadFailed, which places a cube instead; both report the content as loaded. The loader's
 * object stays until OnDestroy.
 */
#include "views/models/AssetBundle.h"

#include "base/Log.h"
#include "client/Config.h"
#include "client/models/ContentTypes.h"
#include "core/content/ContentParent.h"
#include "engine/animation/Animator.h"
#include "engine/render/Primitives.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "views/models/AnimatorPlayer.h"
#include "views/models/SceneShaders.h"
#include "views/models/SimpleBundleLoader.h"
#include "views/shaders/ShaderFixer.h"
#include "widgets/LoaderAnimation.h"

namespace Korvel {

using namespace korvel;
namespace Models = KorvelLibrary::Models;

void AssetBundle::SetProperties() {
    DeviceUrls.reset();
    ThumbnailURL.clear();
    const auto* content = dynamic_cast<const Models::ContentTypes::AssetBundle*>(Content.get());
    if (!content) {
        return;
    }
    ThumbnailURL = content->ThumbnailUrl.value_or("");
    // No list and an empty list differ later: without one LoadContent finishes with nothing
    // placed, while an empty one has no match and ends in the cube.
    if (!content->DeviceUrls) {
        return;
    }
    DeviceUrls.emplace();
    for (const auto& entry : Models::Present(content->DeviceUrls)) {
        DeviceUrls->push_back({entry->Device.value_or(""), entry->Url.value_or("")});
    }
}

void AssetBundle::LoadContent() {
    // At the root, so that hiding the content does not stop the download.
    auto* loader = GetScene().CreateObject("SimpleBundleLoader")->AddComponent<SimpleBundleLoader>();
    bundleLoader = loader;
    loader->AllAssetsLoaded.Subscribe(
        this, [this](const std::vector<std::shared_ptr<const Template>>& objs) { gotAssets(objs); });
    loader->AssetLoadingFailed.Subscribe(this, [this](const std::string& why) { assetLoadFailed(why); });
    if (!DeviceUrls) {
        ContentLoaded(true);
        return;
    }
    const DeviceAddress* chosen = nullptr;
    for (const DeviceAddress& address : *DeviceUrls) {
        // The first entry for the environment wins; later ones with the same name are ignored.
        if (address.Device == Config::Environment) {
            chosen = &address;
            break;
        }
    }
    if (!chosen) {
        assetLoadFailed(fmt::format("no package for \"{}\"", Config::Environment));
        return;
    }
    loader->LoadAllAssets(chosen->Url);
    const ContentParent* parent = gameObject().GetComponentInParent<ContentParent>();
    if (parent && parent->Loader) {
        loader->StartTask(reportProgress(bundleLoader, parent->Loader));
    }
}

/// Passes the download's progress to the content parent's loader every 0.05 s.
Task AssetBundle::reportProgress(Handle<SimpleBundleLoader> loader, Handle<LoaderAnimation> animation) {
    while (true) {
        auto pause = WaitSeconds(0.05);
        co_await pause;
        // Checked after the wait because the loader or the animation may have gone in the
        // meantime.
        if (!loader || !animation || loader->DownloadProgress >= 1) {
            co_return;
        }
        animation->UpdateProgress(loader->DownloadProgress);
    }
}

void AssetBundle::gotAssets(const std::vector<std::shared_ptr<const Template>>& objs) {
    // Stops the tasks started on this view. The progress task was started on the loader and is not
    // among them.
    StopAllTasks();
    releaseLoader();
    bool placed = false;
    for (const auto& source : objs) {
        auto copy = GetScene().Instantiate(*source);
        if (!copy) {
            // One template that cannot be placed makes the package a failed one.
            for (Transform* child : transform().Children()) {
                // Takes away every child of this view, not just the copies placed so far. It has
                // to come before assetLoadFailed, whose cube would otherwise go too.
                GetScene().Destroy(&child->gameObject());
            }
            assetLoadFailed(copy.Error());
            return;
        }
        (*copy)->transform().SetParent(&transform(), true);
        (*copy)->transform().SetPositionAndRotation(transform().Position(), transform().Rotation());
        placed = true;
    }
    // An empty package skips this step but still counts as loaded.
    if (placed) {
        UpdateGOTransform();
    }
    // Works on this object and therefore has to wait until the copies are attached.
    Utils::ShaderFixer::ReplaceFailedShaders(gameObject());
    if (!gameObject().GetComponentsInChildren<Animator>(true).empty()) {
        // Added only once the copies are in place, because the player looks for the animators when
        // it is created. Content without animators gets no player, and Pause and Resume then act
        // on particles alone.
        animatorPlayer = gameObject().AddComponent<AnimatorPlayer>();
    }
    ContentLoaded(true);
}

// Also called straight from LoadContent when no address fits, and from gotAssets after it has
// released the loader, so a second release has to be harmless.
void AssetBundle::assetLoadFailed(const std::string& reason) {
    releaseLoader();
    Log::Warning("Scene package {} not loaded: {}", gameObject().Name(), reason);
    GameObject* cube = Primitives::Create(PrimitiveType::Cube);
    cube->transform().SetParent(&transform(), true);
    UpdateGOTransform();
    StopAllTasks();
    // Reported as loaded, since the cube now stands in for the content.
    ContentLoaded(true);
}

void AssetBundle::releaseLoader() {
    if (!bundleLoader) {
        return;
    }
    // Only the subscriptions end here. The handle stays set so that OnDestroy can still find the
    // loader's object.
    bundleLoader->AllAssetsLoaded.Unsubscribe(this);
    bundleLoader->AssetLoadingFailed.Unsubscribe(this);
}

void AssetBundle::setEmission(bool on) {
    for (ParticleSystem* particles : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        particles->EmissionEnabled = on;
    }
}

void AssetBundle::Pause() {
    if (animatorPlayer) {
        animatorPlayer->Pause();
    }
    // Particle systems are not driven by the animator player, so their emission is switched
    // separately.
    setEmission(false);
}

void AssetBundle::Resume() {
    if (animatorPlayer) {
        animatorPlayer->Play();
    }
    setEmission(true);
}

void AssetBundle::UpdateShader() {
    // There may be no content set yet, and the shaders are chosen from it.
    if (Content) {
        Utils::ApplySceneShaders(gameObject(), *Content);
    }
}

void AssetBundle::OnDestroy() {
    // Unsubscribes first, so that a loader on its way out cannot call into a destroyed view.
    releaseLoader();
    if (bundleLoader) {
        GetScene().Destroy(&bundleLoader->gameObject());
    }
}

} // namespace Korvel
