/*
 * Sets up a video's controls once in Init: an optional play button as a child object, then the
 * volume. Without a video player on the same object nothing is made, and OnDisable has nothing to
 * rewind.
 */
#include "behaviours/media/VideoControls.h"

#include "contracts/BehaviourUtility.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "views/SimpleVideoPlayer.h"

namespace Korvel::Behaviours {

using namespace korvel;

void VideoControls::Init() {
    videoPlayer = GetComponent<SimpleVideoPlayer>();
    if (!videoPlayer) {
        return;
    }
    if (PlayButton == PlayButtonAction::WhenPaused || PlayButton == PlayButtonAction::Always) {
        GameObject* button = GetScene().CreateObject("PlayButton");
        button->AddComponent<VideoPlayButton>()->ButtonAction = PlayButton;
        // The video's own mesh, so that the collider fits the video; the button draws only its icon.
        if (const auto* videoMesh = GetComponent<MeshFilter>()) {
            button->AddComponent<MeshFilter>()->SetMesh(videoMesh->SharedMesh);
        }
        BehaviourUtility::EnsureCollider(button, false);
        // Parent first: the local scale of 1 is relative to the video, so the button takes on its
        // size, and the world position and rotation then lay it on the video.
        button->transform().SetParent(&transform());
        button->transform().SetLocalScale({1, 1, 1});
        button->transform().SetPositionAndRotation(transform().Position(), transform().Rotation());
        const auto* renderer = GetComponent<Renderer>();
        const auto material = renderer ? renderer->SharedMaterial() : nullptr;
        if (material && material->GetShader() &&
            material->GetShader()->Name().find("AlphaCutout") != std::string::npos) {
            // Has to follow SetPositionAndRotation, which would overwrite this offset. The scale
            // goes from 1 to 0.75 on each axis.
            button->transform().SetLocalPosition({0, 0, 0.25f});
            button->transform().SetLocalScale(button->transform().LocalScale() * 0.75f);
        }
    }
    videoPlayer->SetVolume(1 + AudioGain);
}

void VideoControls::OnDisable() {
    if (RewindOnHide && videoPlayer) {
        videoPlayer->SeekTo(0, false);
    }
}

} // namespace Korvel::Behaviours
