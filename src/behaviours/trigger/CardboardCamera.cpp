/*
 * Splits the screen between two cameras for a headset and turns a long gaze into a tap. Init
 * claims the single instance and builds a button and two hidden rings; the button's click runs
 * Toggle, which creates or destroys the second camera. That camera's handle is itself the on/off
 * state. While it lives, each update casts a ray from the main camera, and one timer drives both
 * the rings and the tap. OnDestroy undoes the split before it removes the objects made here.
 */
#include "behaviours/trigger/CardboardCamera.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "behaviours/launchers/OnClick.h"
#include "client/Config.h"
#include "contracts/IView.h"
#include "contracts/MenuLayers.h"
#include "core/touch/TouchController.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/Effects.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "platform/phone/Screen.h"
#include "widgets/UIButton.h"

namespace Korvel::Behaviours::Trigger {
namespace {

struct CardboardStatics {
    korvel::Handle<CardboardCamera> instance;
};

// The viewer that is running, shared by all instances so that Init can turn a second one away.
korvel::Handle<CardboardCamera>& Instance() {
    return korvel::Static<CardboardStatics>().instance;
}

/// The upper half of the screen is the main camera's, the lower the second camera's (y upwards).
constexpr korvel::Rect UpperHalf{0, 0.5f, 1, 0.5f};
constexpr korvel::Rect LowerHalf{0, 0, 1, 0.5f};
constexpr korvel::Rect WholeScreen{0, 0, 1, 1};
constexpr float GazeDistance = 1000;

// On failure logs and returns null; the caller still builds its button or ring, only without a
// picture.
std::shared_ptr<korvel::Sprite> BuiltInSprite(const char* path) {
    auto sprite = korvel::Resources::Load<korvel::Sprite>(path);
    if (!sprite) {
        korvel::Log::Error("The stereo viewer's picture {}: {}", path, sprite.Error());
        return nullptr;
    }
    return *sprite;
}

// Both anchors get the same point, so the position is an offset from that point and the size does
// not depend on the parent's.
korvel::RectTransform* Place(korvel::GameObject& object, korvel::Vector2 anchor, korvel::Vector2 position,
                             korvel::Vector2 size) {
    auto* rect = object.AddComponent<korvel::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    rect->transform().SetLocalScale({1, 1, 1});
    return rect;
}

/// The first overlay canvas drawn at sorting order 10: the menu's.
korvel::Canvas* OverlayCanvas(korvel::Scene& scene) {
    for (korvel::Canvas* canvas : scene.FindObjectsOfType<korvel::Canvas>()) {
        if (canvas->RenderMode == korvel::CanvasRenderMode::ScreenSpaceOverlay &&
            canvas->SortingOrder == 10) {
            return canvas;
        }
    }
    return nullptr;
}

// Takes null, so that OnDestroy can pass handles whose object was never made or is already gone.
void DestroyObjectOf(korvel::Scene& scene, korvel::Component* component) {
    if (component) {
        scene.Destroy(&component->gameObject());
    }
}

} // namespace

// A second instance leaves before `initialised` is set, which tells its OnDestroy that it has
// nothing to undo.
void CardboardCamera::Init() {
    if (Instance() && Instance().Get() != this) {
        GetScene().Destroy(this);
        return;
    }
    Instance() = this;
    initialised = true;
    createButton();
    // The anchors are the centres of the two halves: the lower runs from 0 to 0.5, so its centre
    // is 0.25; the upper from 0.5 to 1, so 0.75.
    rightFuse = createFuse("RightFuse", {0.5f, 0.25f});
    leftFuse = createFuse("LeftFuse", {0.5f, 0.75f});
    Touch::TouchController::Pinched().Subscribe(this, [this](float) { copyFieldOfView(); });
    Done();
}

void CardboardCamera::createButton() {
    korvel::GameObject* object = GetScene().CreateObject(ButtonName);
    auto* menu = GetScene().FindObjectOfType<IMenuLayers>(true);
    // With no menu or no scanner the button is still made, but stays without a parent.
    if (korvel::Transform* scanner = menu ? menu->ScannerTransform() : nullptr) {
        object->transform().SetParent(scanner, false);
    }
    // Hung on the parent's top right corner, 60 units in and 50 down.
    Place(*object, {1, 1}, {-60, -50}, {100, 50});
    auto* image = object->AddComponent<korvel::UiImage>();
    image->Sprite = BuiltInSprite(Config::CardboardButtonResourcePath);
    image->PreserveAspect = true;
    image->Color = Config::UIAppHighlight;
    object->AddComponent<korvel::Shadow>()->EffectDistance = {2, -2};
    cardboardButton = object->AddComponent<korvel::Button>();
    cardboardButton->OnClick.Subscribe(this, [this] { Toggle(); });
    // Only to turn with the phone: its action is None, which no screen takes.
    object->AddComponent<UIButton>()->RotateWithScreen = true;
}

// Builds a ring that is full and hidden; setFuses shows it and gaze drains it. Without the menu's
// canvas it is left without a parent.
korvel::UiImage* CardboardCamera::createFuse(const char* name, korvel::Vector2 anchor) {
    korvel::GameObject* object = GetScene().CreateObject(name);
    if (korvel::Canvas* canvas = OverlayCanvas(GetScene())) {
        object->transform().SetParent(&canvas->transform(), false);
    }
    Place(*object, anchor, {0, 0}, {5, 5});
    auto* image = object->AddComponent<korvel::UiImage>();
    image->Sprite = BuiltInSprite(Config::RoundButtonBGResourcePath);
    image->PreserveAspect = true;
    image->Type = korvel::ImageType::Filled;
    image->FillMethod = korvel::FillMethod::Radial360;
    image->FillOrigin = 1;
    image->Color = korvel::Color(0, 1, 1, 1);
    image->RaycastTarget = false;
    image->SetEnabled(false);
    return image;
}

void CardboardCamera::Toggle() {
    if (ViewerOn()) {
        switchOff();
    } else {
        switchOn();
    }
}

// Without a main camera nothing changes: the second camera is not made, so ViewerOn stays false
// and the next click tries again.
void CardboardCamera::switchOn() {
    korvel::Camera* main = korvel::Camera::Main();
    if (!main) {
        return;
    }
    mainCamera = main;
    main->ViewportRect = UpperHalf;
    // As a child with no offset, turn or scaling of its own, the second camera follows every move
    // of the main one.
    korvel::GameObject* object = GetScene().CreateObject(RightCameraName, &main->transform());
    object->transform().SetLocalPosition({0, 0, 0});
    object->transform().SetLocalRotation(korvel::Identity());
    object->transform().SetLocalScale({1, 1, 1});
    object->SetTag("Untagged");
    auto* camera = object->AddComponent<korvel::Camera>();
    // These settings are copied once. Only the field of view is copied again later, so other
    // changes to the main camera do not reach the lower half until the viewer is switched off and
    // on.
    camera->FarClipPlane = main->FarClipPlane;
    camera->NearClipPlane = main->NearClipPlane;
    camera->ClearFlags = main->ClearFlags;
    camera->BackgroundColor = main->BackgroundColor;
    camera->CullingMask = main->CullingMask;
    camera->Depth = main->Depth;
    camera->FieldOfView = main->FieldOfView;
    camera->ViewportRect = LowerHalf;
    rightCamera = camera;
    // The AR camera sets its field of view for the new aspect once it has drawn with it.
    StartTask(copyFieldOfViewAfterTwoFrames());
    // Gazing does not touch the screen, so the phone could go to sleep during use.
    korvel::Screen::SetSleepTimeout(korvel::Screen::NeverSleep);
    raycast = true;
    fuseTimer = 0;
    setFuses(true);
}

void CardboardCamera::switchOff() {
    // The handle is cleared at once, so ViewerOn is false from here on, whenever the scene carries
    // out the destruction.
    if (rightCamera) {
        GetScene().Destroy(&rightCamera->gameObject());
        rightCamera.Reset();
    }
    // The camera it split, not the main one now: when the app ends there is none to ask for.
    if (korvel::Camera* main = mainCamera.Get()) {
        main->ViewportRect = WholeScreen;
    }
    // Sets the configured timeout, not the one that was in force before switchOn.
    korvel::Screen::SetSleepTimeout(Config::ScreenSleepTimeout);
    raycast = false;
    setFuses(false);
}

// The viewer may be switched off during the wait; copyFieldOfView looks at the handle again and
// then does nothing.
korvel::Task CardboardCamera::copyFieldOfViewAfterTwoFrames() {
    for (int frame = 0; frame < 2; ++frame) {
        auto drawn = korvel::EndOfFrame();
        co_await drawn;
    }
    copyFieldOfView();
}

// Keeps the two halves at the same zoom. It runs after each pinch, also while the viewer is off,
// hence the check of both cameras.
void CardboardCamera::copyFieldOfView() {
    korvel::Camera* main = korvel::Camera::Main();
    if (rightCamera && main) {
        rightCamera->FieldOfView = main->FieldOfView;
    }
}

void CardboardCamera::setFuses(bool enabled) {
    for (korvel::UiImage* fuse : {leftFuse.Get(), rightFuse.Get()}) {
        if (fuse) {
            fuse->SetEnabled(enabled);
        }
    }
}

void CardboardCamera::OnUpdate(float deltaTime) {
    if (raycast && rightCamera) {
        gaze(deltaTime);
    }
}

// Adds up the time the gaze rests on clickable content, taps once it passes fuseLength and redraws
// both rings from the timer.
void CardboardCamera::gaze(float deltaTime) {
    korvel::Camera* main = korvel::Camera::Main();
    if (!main) {
        return;
    }
    korvel::RaycastHit hit;
    // The ray leaves the middle of the main camera's own view, which is the upper half of the
    // screen. The mask leaves out the extended plane's layer, so that plane cannot hide content
    // behind it. `hit` is read only after the ray has struck something.
    const bool onClickable = korvel::Physics::Raycast(main->ViewportPointToRay({0.5f, 0.5f}), hit,
                                                      GazeDistance, ~(1 << Config::ExtendedPlaneLayer)) &&
                             hit.collider->gameObject().GetComponentInParent<OnClick>();
    float fuseScale = 1;
    if (onClickable) {
        fuseTimer += deltaTime;
        if (fuseTimer > fuseLength) {
            // The view gets the tap at the same viewport point as the ray. With no view above the
            // collider nothing is tapped, yet the timer is still set back.
            if (IView* view = hit.collider->gameObject().GetComponentInParent<IView>()) {
                view->RaycastHit({0.5f, 0.5f});
            }
            // Once clicked, the gaze must leave before it can click again.
            fuseTimer = -1000;
        }
        fuseScale = 2;
    } else {
        // Looking away for a single frame loses the time gathered so far.
        fuseTimer = 0;
    }
    // After a tap the timer is far below zero, so the ring goes back to normal size although the
    // gaze still rests on the content.
    if (fuseTimer <= 0) {
        fuseScale = 1;
    }
    for (korvel::UiImage* fuse : {leftFuse.Get(), rightFuse.Get()}) {
        if (fuse) {
            // After 0.5 of 2 seconds the ring is 1 - 0.25 = 0.75 full. At -1000 the sum gives 501,
            // which the clamp turns into a full ring.
            fuse->FillAmount = korvel::Mathf::Clamp01(1 - fuseTimer / fuseLength);
            fuse->transform().SetLocalScale({fuseScale, fuseScale, 1});
        }
    }
}

void CardboardCamera::OnDestroy() {
    if (!initialised) {
        return;
    }
    // Must come first: it gives the main camera the whole screen again and restores the sleep
    // timeout, which destroying the objects alone would not do.
    if (ViewerOn()) {
        switchOff();
    }
    DestroyObjectOf(GetScene(), rightCamera.Get());
    DestroyObjectOf(GetScene(), cardboardButton.Get());
    DestroyObjectOf(GetScene(), leftFuse.Get());
    DestroyObjectOf(GetScene(), rightFuse.Get());
    Touch::TouchController::Pinched().Unsubscribe(this);
}

} // namespace Korvel::Behaviours::Trigger
