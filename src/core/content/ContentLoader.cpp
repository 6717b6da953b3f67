// The loader a content parent shows while its content loads, and the menu's full-screen loaders.

#include "base/Log.h"
#include "client/Config.h"
#include "core/camera/GyroBasedMovement.h"
#include "core/content/ContentController.h"
#include "core/tracking/CustomTrackableEventHandler.h"
#include "engine/ar/Targets.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "platform/phone/Screen.h"
#include "widgets/LoaderAnimation.h"
#include "widgets/UILoaderAnimation.h"

namespace Korvel {

// With `loaded` set, `progress` is ignored and the loader counts one finished element; otherwise
// `progress` is passed on unchanged. Reports are dropped while there is no current parent or it
// has no loader.
void ContentController::updateLoadProgress(float progress, bool loaded) {
    ContentParent* current = currentContentParent.Get();
    if (!current || !current->Loader) {
        return;
    }
    if (loaded) {
        current->Loader->LoadedElement();
    } else {
        current->Loader->UpdateProgress(progress);
    }
}

// A change that arrives while the current parent has no loader is dropped, not kept for a later
// one.
void ContentController::changeLoadableObjects(bool increase) {
    ContentParent* current = currentContentParent.Get();
    if (!current || !current->Loader) {
        return;
    }
    if (increase) {
        current->Loader->IncreaseTotalLoadableElements();
    } else {
        current->Loader->DecreaseTotalLoadableElements();
    }
}

void ContentController::AddLoader(ContentParent* contentParent, bool offsetFromMainCamera,
                                  bool showAnimation) {
    // The child search includes inactive objects, so a loader that sits under the parent without
    // being held in its handle also blocks a second one.
    if (!contentParent || contentParent->Loader ||
        contentParent->gameObject().GetComponentInChildren<LoaderAnimation>(true)) {
        return;
    }
    auto made = korvel::Resources::Instantiate(Config::LoaderAnimmationPrefab);
    if (!made) {
        korvel::Log::Error("No loader: {}", made.Error());
        return;
    }
    auto* loader = (*made)->GetComponent<LoaderAnimation>();
    if (!loader) {
        korvel::Log::Error("No loader: {} has no loader animation", Config::LoaderAnimmationPrefab);
        // The instance is already in the scene and no handle refers to it yet, so it has to go
        // before the return.
        GetScene().DestroyImmediate(*made);
        return;
    }
    contentParent->Loader = loader;
    if (!showAnimation) {
        // It only counts: nothing of it is drawn.
        for (korvel::Renderer* renderer : (*made)->GetComponentsInChildren<korvel::Renderer>(true)) {
            GetScene().Destroy(renderer);
        }
    }
    // Needs the handle set above: setLoaderPosition reads the loader from the parent and does
    // nothing while the handle is empty.
    setLoaderPosition(contentParent, offsetFromMainCamera);
    updateObjectCount();
}

void ContentController::RemoveLoader(ContentParent* contentParent) {
    if (!contentParent || !contentParent->Loader) {
        return;
    }
    GetScene().Destroy(&contentParent->Loader->gameObject());
    // Clearing the handle makes progress reports for this parent stop at once, whether or not the
    // object is already gone.
    contentParent->Loader.Reset();
}

void ContentController::setLoaderPosition(ContentParent* contentParent, bool offsetFromMainCamera) {
    if (!contentParent || !contentParent->Loader) {
        return;
    }
    korvel::Transform& loader = contentParent->Loader->transform();
    korvel::Camera* camera = korvel::Camera::Main();
    // With no main camera, a request for the camera offset falls through to the placement on the
    // parent.
    if (offsetFromMainCamera && camera) {
        loader.SetParent(&camera->transform());
        loader.SetPosition(camera->ScreenToWorldPoint(
            {korvel::Screen::Width() * 0.5f, korvel::Screen::Height() * 0.5f, LoaderCameraDistance}));
        loader.SetRotation(camera->transform().Rotation());
        loader.RotateAround(loader.Position(), loader.Right(), -90);
        // The first turn has already moved the loader's up axis onto the camera's line of sight,
        // so this half turn spins it within the screen plane. Swapping the two turns gives another
        // orientation.
        loader.RotateAround(loader.Position(), loader.Up(), 180);
        loader.SetLocalScale({0.2f, 0.2f, 0.2f});
        if (camera->gameObject().GetComponentInParent<GyroBasedMovement>()) {
            // The gyro rig's camera stands at the centre of its content: the loader goes with it.
            contentParent->Loader->gameObject().SetLayerRecursively(Config::GyroContentLayer);
            loader.SetLocalScale({1, 1, 1});
        }
        return;
    }
    if (!contentParent->gameObject().ActiveInHierarchy()) {
        return;
    }
    loader.SetParent(&contentParent->transform(), false);
    // Has to precede the can case below, which adds to the resulting world position: a side length
    // of 12 lifts the loader 6 units above the parent's origin.
    loader.SetLocalPosition({0, 0, 0});
    loader.SetLocalEulerAngles({0, 180, 0});
    const auto* target = contentParent->gameObject().GetComponentInParent<CustomTrackableEventHandler>();
    const auto* cylinder = target ? target->GetComponent<korvel::CylinderTarget>() : nullptr;
    // `cylinder` is non-null only when `target` is, so reading the type needs no check of its own.
    if (cylinder && target->Type == CustomTrackableEventHandler::TargetType::Frustum) {
        // Half-way up a can's label rather than at its foot.
        loader.SetPosition(loader.Position() + korvel::Vector3(0, cylinder->SideLength * 0.5f, 0));
        loader.Rotate({90, 0, 0});
    }
    loader.SetLocalScale({3, 3, 3});
}

void ContentController::removeFullscreenLoader() {
    UILoaderAnimation::RemoveFullscreenLoader();
}

// Searches the scene, not just the current parent. A loader made with `showAnimation` off still
// counts, because only its renderers were destroyed.
bool ContentController::loaderShown() const {
    return GetScene().FindObjectOfType<LoaderAnimation>() != nullptr;
}

} // namespace Korvel
