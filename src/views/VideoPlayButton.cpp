/*
 * Turns taps on a video's hit area into play and pause, and keeps a play icon in step with the
 * player. OnStart builds and sizes the button, then looks for the player among its parents;
 * without one the object destroys itself. A tap calls the player and records the returned state on
 * the view, but the icon is switched by the player's PlayStateChanged event, so it also follows
 * changes made elsewhere. OnDestroy undoes both subscriptions.
 */
#include "views/VideoPlayButton.h"

#include "base/Log.h"
#include "client/Config.h"
#include "contracts/IView.h"
#include "core/touch/TouchController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "views/MeshTools.h"
#include "views/SimpleVideoPlayer.h"

namespace Korvel {

using namespace korvel;

void VideoPlayButton::OnStart() {
    makeIcon();
    makeSquare();
    Touch::TouchController::Tapped().Subscribe(this,
                                               [this](Vector2, const RaycastHit& hit) { onTapped(hit); });
    videoPlayer = gameObject().GetComponentInParent<SimpleVideoPlayer>();
    if (!videoPlayer) {
        GetScene().Destroy(&gameObject());
        return;
    }
    videoPlayer->PlayStateChanged.Subscribe(this, [this](bool state) { onPlayStateChanged(state); });
    const auto* view = videoPlayer->GetComponent<IView>();
    // No event has arrived yet, so the first state comes from the view. Without a view the icon
    // stays hidden until the player reports a change.
    rend->SetEnabled(view && !view->PlayState);
}

void VideoPlayButton::makeIcon() {
    GameObject* icon = GetScene().CreateObject("Icon");
    auto material = std::make_shared<Material>("UnlitTransparent");
    // Drawn after the video it lies on.
    material->SetRenderQueue(material->RenderQueue() + 1);
    if (auto texture = Resources::Load<Texture2D>(Config::PlayIconResourcePath)) {
        material->SetMainTexture(*texture);
    } else {
        Log::Error(texture.Error());
    }
    icon->AddComponent<MeshFilter>()->SetMesh(MeshTools::CreateQuadXZ(1, 1));
    auto* renderer = icon->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material);
    renderer->SetEnabled(false);
    rend = renderer;
    icon->transform().SetParent(&transform());
    icon->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    // Only the rotation lasts from this call, since the local position set next replaces the
    // position.
    icon->transform().SetPositionAndRotation(transform().Position(), transform().Rotation());
    // Just above the video's plane.
    icon->transform().SetLocalPosition({0, 0.05f, 0});
}

void VideoPlayButton::makeSquare() {
    // Kept because the next step overwrites the whole local scale; it is multiplied back in at the
    // end.
    const float s = transform().LocalScale().x;
    const Vector3 world = transform().LossyScale();
    if (world.x != world.z) {
        transform().SetLocalScale(world.x > world.z ? Vector3{world.z / world.x, 1, 1}
                                                    : Vector3{1, 1, world.x / world.z});
    }
    transform().SetLocalScale(transform().LocalScale() * s);
}

void VideoPlayButton::onPlayStateChanged(bool playState) {
    if (!rend || !videoPlayer) {
        return;
    }
    // While the video itself is hidden the icon keeps its state.
    const auto* video = videoPlayer->GetComponent<Renderer>();
    if (video && video->Enabled()) {
        rend->SetEnabled(!playState);
    }
}

void VideoPlayButton::onTapped(const RaycastHit& hit) {
    if (!hit.collider || !videoPlayer) {
        return;
    }
    const GameObject* tapped = &hit.collider->gameObject();
    const Transform* parent = transform().Parent();
    // A hit counts on this object or on its direct parent; one on any other object is ignored.
    if (tapped != &gameObject() && !(parent && tapped == &parent->gameObject())) {
        return;
    }
    // With WhenPaused a tap on a playing video does nothing, so it can start but not pause.
    if (ButtonAction == PlayButtonAction::Always ||
        (ButtonAction == PlayButtonAction::WhenPaused && !videoPlayer->IsPlaying())) {
        const bool state = videoPlayer->TogglePlay();
        if (auto* view = videoPlayer->GetComponent<IView>()) {
            view->PlayState = state;
        }
    }
}

void VideoPlayButton::OnDestroy() {
    if (videoPlayer) {
        videoPlayer->PlayStateChanged.Unsubscribe(this);
    }
    // The tap event is shared and the callback holds a plain `this`, so it must be dropped before
    // the component goes.
    Touch::TouchController::Tapped().Unsubscribe(this);
}

} // namespace Korvel
