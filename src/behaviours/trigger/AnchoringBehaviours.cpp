/*
 * Changes how a trigger's content is held in view: fixed to the screen, moved to the playground,
 * steered by gyro and swipes, kept by extended tracking, or turned towards a direction. The first
 * three set the tracking type on the ContentParent and release its views from the target's
 * visibility before handing over to a controller, the playground or a gyro camera. Extended
 * tracking announces itself through an event and may add a second camera. The last two work on
 * their own transform at each update. The gyro camera is shared through static state, and the
 * registration at the end makes the behaviours known by name.
 */
#include "behaviours/trigger/AnchoringBehaviours.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "client/Config.h"
#include "contracts/IView.h"
#include "contracts/TrackingSignals.h"
#include "core/TheKorvel.h"
#include "core/camera/GyroBasedMovement.h"
#include "core/camera/InterpolatedCamera.h"
#include "core/content/ContentController.h"
#include "core/content/ContentParent.h"
#include "core/toolbox/ContentToolbox.h"
#include "core/touch/TouchController.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "platform/phone/MotionSensors.h"
#include "platform/phone/Screen.h"

#include <vector>

namespace Korvel::Behaviours::Trigger {
namespace {

/// The direct children that carry a view, last first.
std::vector<std::pair<korvel::GameObject*, IView*>> ViewsLastFirst(const ContentParent& parent) {
    // The result is a separate list, so callers do not walk the live child list while they change
    // the objects. Children without a view are left out.
    std::vector<std::pair<korvel::GameObject*, IView*>> views;
    const auto& children = parent.transform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        korvel::GameObject& child = (*it)->gameObject();
        if (IView* view = child.GetComponent<IView>()) {
            views.emplace_back(&child, view);
        }
    }
    return views;
}

/// The object and everything below it, inactive ones too.
void SetLayerBelow(korvel::Transform& top, int layer) {
    top.gameObject().SetLayer(layer);
    for (korvel::Transform* child : top.Children()) {
        SetLayerBelow(*child, layer);
    }
}

} // namespace

void AnchorToScreen::Init() {
    // Looks on this very object, not further up. Without a ContentParent nothing is anchored, but
    // the behaviour still reports Done and removes itself.
    if (auto* parent = GetComponent<ContentParent>()) {
        parent->TrackingType = ContentTrackingType::Fullscreen;
        for (auto [child, view] : ViewsLastFirst(*parent)) {
            child->AddComponent<Utils::ContentToolbox>()->Init();
            view->DependsOnTargetVisibility = false;
            view->SetVisibility(true);
        }
        if (auto* controller = GetScene().FindObjectOfType<ContentController>(true)) {
            // Comes after the loop, so the controller receives a parent whose tracking type is set
            // and whose views are already visible.
            controller->AnchorContentParentOnScreen(parent);
        }
    }
    Done();
    // Has to stay last, since no member should be used once the behaviour has been handed over for
    // destruction.
    GetScene().Destroy(this);
}

void OpenInPlayground::Init() {
    if (InitInStart) {
        // The content parent's tracking check has opened it in the playground already.
        return;
    }
    korvel::Log::Info("Should open in playground");
    auto* root = GetScene().FindObjectOfType<TheKorvel>(true);
    // A playground that is already active is left as it is, and the content keeps its tracking
    // type.
    if (!root || root->IsPlaygroundActive()) {
        return;
    }
    auto* parent = gameObject().GetComponentInParent<ContentParent>();
    if (!parent) {
        return;
    }
    parent->TrackingType = ContentTrackingType::Playground;
    // The views are cut loose from the target and their objects switched off before the playground
    // takes over the parent, whereas the screen and gyro variants make their views visible.
    for (auto [child, view] : ViewsLastFirst(*parent)) {
        view->DependsOnTargetVisibility = false;
        child->SetActive(false);
    }
    root->SetPlayground(true, false, true, parent);
}

namespace {
/// The one gyro camera of all gyro content.
struct GyroStatics {
    korvel::Handle<GyroBasedMovement> gyroCam;
};
GyroStatics& Gyro() {
    return korvel::Static<GyroStatics>();
}
} // namespace

void GyroTracked::Describe(korvel::Properties<GyroTracked>& properties) {
    properties.Include<AbstractKorvelBehaviour>();
    properties.Argument("XPosition", &GyroTracked::XPosition).Range(-10, 10);
    properties.Argument("YPosition", &GyroTracked::YPosition).Range(-10, 10);
    properties.Argument("ZPosition", &GyroTracked::ZPosition).Range(-10, 10);
}

void GyroTracked::Init() {
    // `IsOn` keeps a repeated Init from subscribing a second time after the content was set up.
    // Without a gyroscope there is no swiping, but the content is still moved below.
    if (korvel::Gyroscope::Available() && !IsOn) {
        Touch::TouchController::SwipeMoved().Subscribe(this,
                                                       [this](korvel::Vector2 delta) { onSwiped(delta); });
    }
    if (auto* parent = gameObject().GetComponentInParent<ContentParent>()) {
        parent->TrackingType = ContentTrackingType::Gyro;
        for (auto [child, view] : ViewsLastFirst(*parent)) {
            view->DependsOnTargetVisibility = false;
            view->SetVisibility(true);
            SetLayerBelow(child->transform(), Config::GyroContentLayer);
        }
        // Detached from its former parent first, so that the position and rotation set next are
        // those of a root object at the origin.
        parent->transform().SetParent(nullptr);
        parent->transform().SetPositionAndRotation({0, 0, 0}, korvel::Identity());
        // The behaviour that finds no camera creates it, and its XPosition, YPosition and
        // ZPosition place it. Others that find one already there reuse it, and their own positions
        // have no effect.
        if (!Gyro().gyroCam) {
            if (auto made = korvel::Resources::Instantiate(Config::GyroCameraResourcePath)) {
                (*made)->transform().SetPosition({XPosition, YPosition, ZPosition});
                Gyro().gyroCam = (*made)->GetComponent<GyroBasedMovement>();
            } else {
                // A failed load is only logged: the content remains in gyro mode, and a later Init
                // tries again because the handle is still empty.
                korvel::Log::Error("The gyro camera cannot open: {}", made.Error());
            }
        }
        IsOn = true;
    }
    Done();
}

void GyroTracked::onSwiped(korvel::Vector2 delta) {
    const bool portrait = korvel::Screen::Orientation() == korvel::ScreenOrientation::Portrait;
    // Starting value for sensor orientations that the switch does not list, such as a device lying
    // flat; it follows the screen orientation alone.
    float d = portrait ? -delta.y : delta.x;
    // The screen and the device may be turned differently, so both choose the swipe axis and its
    // sign. On a portrait screen, a swipe of (10, 0) gives 10 with the device upright and -10 with
    // it upside down, which the division below turns into 2 and -2.
    switch (korvel::MotionSensors::Orientation()) {
    case korvel::DeviceOrientation::Portrait:
        d = portrait ? delta.x : delta.y;
        break;
    case korvel::DeviceOrientation::PortraitUpsideDown:
        d = portrait ? -delta.x : -delta.y;
        break;
    case korvel::DeviceOrientation::LandscapeRight:
        d = portrait ? delta.y : -delta.x;
        break;
    default:
        break;
    }
    if (auto* parent = gameObject().GetComponentInParent<ContentParent>()) {
        korvel::Transform& turned = parent->transform();
        // The pivot is the parent's own position, so the content rolls around its forward axis
        // without moving away.
        turned.RotateAround(turned.Position(), turned.Forward(), d / 5);
    }
}

void GyroTracked::OnDestroy() {
    if (GyroBasedMovement* camera = Gyro().gyroCam.Get()) {
        GetScene().Destroy(&camera->gameObject());
    }
    Gyro().gyroCam.Reset();
    // The subscribed handler captures `this`, so it must not outlive the object.
    Touch::TouchController::SwipeMoved().Unsubscribe(this);
}

void ExtendedTracking::Describe(korvel::Properties<ExtendedTracking>& properties) {
    properties.Include<AbstractKorvelBehaviour>();
    properties.Argument("Interpolate", &ExtendedTracking::Interpolate);
}

korvel::Event<bool>& ExtendedTracking::Set() {
    return ExtendedTrackingSet();
}

void ExtendedTracking::Init() {
    // Remembered so that OnDestroy raises false only after an Init that could have raised true.
    started = true;
    if (Set().HasListeners()) {
        Set().Raise(true);
    }
    korvel::Camera* main = korvel::Camera::Main();
    // The test for an existing camera keeps a second Init from creating another follower. Without
    // a main camera there are no settings to copy, so none is made.
    if (Interpolate && main && !interpolatedCamera) {
        korvel::GameObject* follower = GetScene().CreateObject(InterpolatedCamera::ObjectName);
        auto* camera = follower->AddComponent<korvel::Camera>();
        camera->ClearFlags = main->ClearFlags;
        camera->BackgroundColor = main->BackgroundColor;
        camera->NearClipPlane = main->NearClipPlane;
        camera->FarClipPlane = main->FarClipPlane;
        camera->FieldOfView = main->FieldOfView;
        // One above the main camera, so that the follower draws over it once enabled.
        camera->Depth = main->Depth + 1;
        // Off until it has taken the picture over: idle, it would draw over the tracker camera.
        camera->SetEnabled(false);
        interpolatedCamera = follower->AddComponent<InterpolatedCamera>();
        interpolatedCamera->Init();
    }
}

void ExtendedTracking::OnDestroy() {
    if (started && Set().HasListeners()) {
        Set().Raise(false);
    }
    if (interpolatedCamera) {
        // Destroys the whole object that Init created, and with it the camera component next to
        // the follower.
        GetScene().Destroy(&interpolatedCamera->gameObject());
    }
}

void KeepOrientation::OnUpdate(float) {
    korvel::Transform* target = transform().Parent();
    if (!target) {
        return;
    }
    const korvel::Vector3 up = target->Up();
    // The target's up matches the world's within a tiny tolerance, as for a print lying flat: its
    // rotation is taken over unchanged.
    if (glm::length(up - korvel::Vector3(0, 1, 0)) < 1e-5f) {
        transform().SetRotation(target->Rotation());
        return;
    }
    // Forward into the print; up the direction across it closest to the world's up.
    const korvel::Vector3 forward = -up;
    // For an upright print whose up is (0, 0, -1), forward becomes (0, 0, 1) and the projection
    // leaves (0, 1, 0), so the content stands upright however the print is turned in its plane.
    korvel::Vector3 upright = korvel::ProjectOnPlane(korvel::Vector3(0, 1, 0), forward);
    // Happens when the target's up points straight down: the projection then vanishes, and
    // normalising it would divide by zero. The target's forward lies across the print and serves
    // instead.
    if (glm::length(upright) < 1e-6f) {
        upright = target->Forward();
    }
    transform().SetRotation(korvel::LookRotation(forward, glm::normalize(upright)));
}

void CameraFacingTarget::Describe(korvel::Properties<CameraFacingTarget>& properties) {
    properties.Include<AbstractKorvelBehaviour>();
    properties.Argument("XOffset", &CameraFacingTarget::XOffset).Range(-360, 360);
    properties.Argument("YOffset", &CameraFacingTarget::YOffset).Range(-360, 360);
    properties.Argument("ZOffset", &CameraFacingTarget::ZOffset).Range(-360, 360);
    properties.Argument("LockUpAxis", &CameraFacingTarget::LockUpAxis);
}

void CameraFacingTarget::OnLateUpdate(float) {
    const korvel::Camera* camera = korvel::Camera::Main();
    if (!inited || !camera) {
        return;
    }
    korvel::Transform& turned = transform();
    // Saved first, because the steps below write the full goal rotation into the transform, and
    // the blend at the end needs the old one.
    origRotation = turned.Rotation();
    dir = camera->transform().Position() - turned.Position();
    // With the camera at the object's own position there is no direction to face, and normalising
    // would divide by zero.
    if (glm::length(dir) < 1e-6f) {
        return;
    }
    const korvel::Vector3 lookPoint = turned.Position() + glm::normalize(dir);
    const korvel::Vector3 up = turned.Parent() ? turned.Parent()->Up() : korvel::Vector3(0, 1, 0);
    turned.LookAt(lookPoint, up);
    if (LockUpAxis) {
        const korvel::Quaternion local = turned.LocalRotation();
        turned.SetLocalEulerAngles({0, korvel::EulerAngles(local).y + 180, local.z});
    }
    // Added after facing the camera, so the offsets are relative to that direction and are part of
    // the goal being approached.
    turned.Rotate({XOffset, YOffset, ZOffset});
    // A tenth of the way, along the shorter way round.
    korvel::Quaternion reached = turned.Rotation();
    // A quaternion and its negative describe the same rotation, so the flip leaves the goal
    // unchanged and affects only the path of the blend.
    if (glm::dot(origRotation, reached) < 0) {
        reached = -reached;
    }
    // The weighted sum of two unit quaternions is generally shorter than one, hence the
    // normalising. With a goal that stands still, about 90 percent of a small gap is left after
    // one call and 81 percent after two.
    turned.SetRotation(glm::normalize(origRotation * 0.9f + reached * 0.1f));
}

// The registered strings are separate from the C++ names, so renaming a class does not change the
// name it is registered under.
void RegisterAnchoringBehaviours(korvel::TypeRegistry& types) {
    types.Register<AnchorToScreen>("Korvel.Behaviours.Trigger.AnchorToScreen");
    types.Register<OpenInPlayground>("Korvel.Behaviours.Trigger.OpenInPlayground");
    types.Register<GyroTracked>("Korvel.Behaviours.Trigger.GyroTracked");
    types.Register<ExtendedTracking>("Korvel.Behaviours.Trigger.ExtendedTracking");
    types.Register<KeepOrientation>("Korvel.Behaviours.Trigger.KeepOrientation");
    types.Register<CameraFacingTarget>("Korvel.Behaviours.Trigger.CameraFacingTarget");
}

} // namespace Korvel::Behaviours::Trigger
