/*
 * Takes one waiting content parent from hand-over to its final place. UpdateContentParent stores
 * it, plane poses then carry it and the reticle along, and a tap or a tracked image ends the wait
 * in anchorContentParent, while CancelPlacement ends it by destroying the content. The
 * contentParent handle is the state: when it is empty, nothing is waiting. PlacingObject is raised
 * after that handle has been set or emptied, so its listeners find the new state.
 */
#include "core/playground/PlaygroundObjectPlacement.h"

#include "base/Log.h"
#include "client/Config.h"
#include "core/content/ContentController.h"
#include "core/content/ContentParent.h"
#include "core/playground/Playground.h"
#include "core/touch/TouchController.h"
#include "engine/ar/planes/ArAnchorManager.h"
#include "engine/ar/planes/ArTrackedImageManager.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "services/analytics/AnalyticsEvents.h"
#include "widgets/LoaderAnimation.h"
#include "widgets/UIButton.h"

namespace Korvel {

void PlaygroundObjectPlacement::OnCreate() {
    snapManager = gameObject().GetComponent<korvel::ArTrackedImageManager>();
    if (korvel::ArTrackedImageManager* images = snapManager.Get()) {
        images->TrackedImagesChanged.Subscribe(
            this, [this](const korvel::ArTrackedImagesChanged& changes) { onTrackedImagesChanged(changes); });
    }
    anchorManager = gameObject().GetComponent<korvel::ArAnchorManager>();
    anchors.clear();
    contentController = GetScene().FindObjectOfType<ContentController>(true);
    // The template's root: its own children are made first, so it is looked up among the parents.
    playground = gameObject().GetComponentInParent<Playground>();
    if (!playground) {
        playground = GetScene().FindObjectOfType<Playground>();
    }
    if (Playground* root = playground.Get()) {
        root->PlaneDetected.Subscribe(this, [this](bool detected) { onPlaneDetected(detected); });
        root->GotPlanePose.Subscribe(this, [this](const korvel::ArPose& pose) { onGotPlanePose(pose); });
    }
    Touch::TouchController::Tapped().Subscribe(
        this, [this](korvel::Vector2, const korvel::RaycastHit&) { onTapped(); });
    UIButton::Clicked().Subscribe(this, [this](UIButton& button, const ClickArgs&) {
        if (button.Action == UIButton::ActionType::Dashboard) {
            CancelPlacement();
        }
    });
    if (korvel::Result<korvel::GameObject*> made =
            korvel::Resources::Instantiate(Config::PlaygroundReticleResourcePath)) {
        // Stays hidden until a plane and a waiting parent come together. If the load fails the
        // handle stays empty, and showReticle and onGotPlanePose skip it.
        reticle = *made;
        (*made)->SetActive(false);
    } else {
        korvel::Log::Warning("The playground has no reticle: {}", made.Error());
    }
}

void PlaygroundObjectPlacement::OnDisable() {
    for (const korvel::Handle<korvel::ArAnchor>& anchor : anchors) {
        if (korvel::ArAnchorManager* manager = anchorManager.Get()) {
            manager->RemoveAnchor(anchor.Get());
        }
    }
    anchors.clear();
}

void PlaygroundObjectPlacement::OnDestroy() {
    // The reticle goes with its playground.
    if (korvel::GameObject* marker = reticle.Get()) {
        GetScene().Destroy(marker);
    }
}

void PlaygroundObjectPlacement::UpdateContentParent(ContentParent* cParent) {
    if (!cParent) {
        return;
    }
    // A different parent still waiting is destroyed before the handle is overwritten, while
    // handing in the same one again keeps it. PlacingObject is not raised false for the replaced
    // one, so listeners can get true twice in a row.
    if (contentParent && contentParent.Get() != cParent) {
        removeContentParent();
    }
    contentParent = cParent;
    if (ContentController* controller = contentController.Get()) {
        controller->SelectContentParent(nullptr);
    }
    // PlaneDetected is raised only on a change, so a plane already under the centre would bring no
    // new event. The stored flag sets the reticle and the loader right away.
    const bool planeDetected = playground && playground->IsPlaneDetected;
    showReticle(planeDetected);
    showLoader(planeDetected);
    // anchorContentParent relies on this detaching: a parent found there at the end is taken to be
    // the image or anchor it has just assigned.
    cParent->transform().SetParent(nullptr);
    AnalyticsEvents::ContentPlacementStarted(cParent->Trigger);
    // Content without this behaviour gets drag, twist and pinch; with it, the three modes are left
    // as they are.
    if (!cParent->HasTriggerBehaviour("TouchGestures")) {
        cParent->PositionGesture = PositionMode::Drag;
        cParent->RotationGesture = RotationMode::Twist;
        cParent->ScaleGesture = ScaleMode::Pinch;
    }
    PlacingObject.Raise(true);
}

void PlaygroundObjectPlacement::onGotPlanePose(const korvel::ArPose& pose) {
    // Turning the up axis by the pose gives the plane's normal: no rotation leaves (0, 1, 0), a
    // quarter turn about Z gives (-1, 0, 0).
    const korvel::Vector3 up = pose.rotation * korvel::Vector3(0, 1, 0);
    const korvel::Quaternion standing = facingAway(up);
    if (ContentParent* waiting = contentParent.Get()) {
        waiting->transform().SetPositionAndRotation(pose.position, standing);
        // Stored only while something waits, so it is the pose at which the content was last
        // shown, and a tap anchors it there.
        lastPose = pose;
    }
    if (korvel::GameObject* marker = reticle.Get()) {
        marker->transform().SetPositionAndRotation(pose.position, standing);
    }
}

void PlaygroundObjectPlacement::onPlaneDetected(bool detected) {
    // The reticle needs a plane and a waiting parent; showLoader looks for the waiting parent
    // itself.
    showReticle(detected && contentParent);
    showLoader(detected);
}

void PlaygroundObjectPlacement::onTapped() {
    ContentParent* waiting = contentParent.Get();
    // The plane must be under the centre at the moment of the tap, or lastPose could be left over
    // from an earlier plane. While the parent still has a Loader the tap is ignored and the wait
    // goes on.
    if (waiting && playground && playground->IsPlaneDetected && !waiting->Loader) {
        anchorContentParent(nullptr);
    }
}

void PlaygroundObjectPlacement::onTrackedImagesChanged(const korvel::ArTrackedImagesChanged& changes) {
    for (korvel::ArTrackedImage* image : changes.updated) {
        // The first image that is tracking takes the content. anchorContentParent empties
        // contentParent, so later images in the same batch fail this test.
        if (playground && playground->IsPlacingObject && contentParent &&
            image->TrackingState == korvel::ArTrackingState::Tracking) {
            anchorContentParent(&image->transform());
        }
        // Content on a print stays upright and turns only with the print's heading.
        for (korvel::Transform* child : image->transform().Children()) {
            // Clearing the local rotation first gives the child the print's own orientation, of
            // which only the heading is then kept: a print at (40, 30, 10) degrees leaves the
            // child at (0, 30, 0).
            child->SetLocalRotation(korvel::Identity());
            child->SetEulerAngles({0, child->EulerAngles().y, 0});
        }
    }
}

void PlaygroundObjectPlacement::anchorContentParent(korvel::Transform* imageAnchor) {
    ContentParent* placed = contentParent.Get();
    if (!placed) {
        return;
    }
    korvel::Transform& moved = placed->transform();
    if (imageAnchor) {
        moved.SetParent(imageAnchor, true);
        moved.SetLocalRotation(korvel::Identity());
        moved.SetEulerAngles({0, moved.EulerAngles().y, 0});
    } else {
        // Without a manager, or when no anchor could be made, the content is left unparented at
        // the last plane pose.
        korvel::ArAnchor* anchor = anchorManager ? anchorManager->AddAnchor(lastPose) : nullptr;
        if (anchor) {
            anchors.emplace_back(anchor);
            moved.SetParent(&anchor->transform(), true);
            // The anchor was made from the plane's own rotation, so the heading is worked out
            // again from the camera as it looks now.
            moved.SetRotation(facingAway(anchor->transform().Up()));
        } else {
            moved.SetPositionAndRotation(lastPose.position, lastPose.rotation);
        }
    }
    // Puts the content on the origin of its image or anchor. For unparented content the local
    // position is the world position, and zeroing it would throw away the pose just set.
    if (moved.Parent()) {
        moved.SetLocalPosition({0, 0, 0});
    }
    // The content parent's own smoothing grows it to its target scale.
    moved.SetLocalScale({0, 0, 0});
    showReticle(false);
    // Has to come before the reset below, because showLoader reaches the loader through
    // contentParent and would find nothing afterwards.
    showLoader(true);
    contentParent.Reset();
    PlacingObject.Raise(false);
}

void PlaygroundObjectPlacement::CancelPlacement() {
    // With nothing waiting no event is raised, so a repeated cancel does not send a second false.
    if (!contentParent) {
        return;
    }
    showReticle(false);
    removeContentParent();
    PlacingObject.Raise(false);
}

void PlaygroundObjectPlacement::removeContentParent() {
    ContentParent* waiting = contentParent.Get();
    if (!waiting) {
        return;
    }
    if (ContentController* controller = contentController.Get()) {
        // The objects are gathered first, so that removing them cannot disturb the walk over the
        // children.
        std::vector<korvel::GameObject*> instantiated;
        for (korvel::Transform* child : waiting->transform().Children()) {
            if (controller->IsInInstantiatedObjects(&child->gameObject())) {
                instantiated.push_back(&child->gameObject());
            }
        }
        for (korvel::GameObject* object : instantiated) {
            controller->RemoveObjectFromScene(object, false);
        }
    }
    // Read from the handle again instead of using `waiting`, so a parent that went away during the
    // removals is not touched.
    if (ContentParent* still = contentParent.Get()) {
        still->ToBeDestroyed = true;
        GetScene().Destroy(&still->gameObject());
    }
    contentParent.Reset();
}

void PlaygroundObjectPlacement::showReticle(bool shown) {
    if (korvel::GameObject* marker = reticle.Get()) {
        marker->SetActive(shown);
    }
}

void PlaygroundObjectPlacement::showLoader(bool shown) {
    ContentParent* waiting = contentParent.Get();
    LoaderAnimation* loader = waiting ? waiting->Loader.Get() : nullptr;
    if (!loader) {
        return;
    }
    for (korvel::Renderer* renderer : loader->gameObject().GetComponentsInChildren<korvel::Renderer>(true)) {
        renderer->SetEnabled(shown);
    }
}

korvel::Quaternion PlaygroundObjectPlacement::facingAway(korvel::Vector3 up) {
    korvel::Vector3 forward{0, 0, 1};
    if (const korvel::Camera* camera = korvel::Camera::Main()) {
        forward = camera->transform().Forward();
    }
    // Takes out the part of the view that runs along the normal: on a floor with up (0, 1, 0), a
    // view of (0, -0.6, 0.8) becomes (0, 0, 0.8). A view of (0, -1, 0) leaves a zero vector, which
    // gives no heading, hence the test below.
    korvel::Vector3 along = korvel::ProjectOnPlane(forward, up);
    if (glm::length(along) < 1e-5f) {
        // Looking straight down at the plane: its own forward will do.
        along = korvel::ProjectOnPlane(korvel::Vector3(0, 0, 1), up);
    }
    return korvel::LookRotation(along, up);
}

} // namespace Korvel
