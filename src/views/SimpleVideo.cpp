/*
 * Turns a content record into a video playing on a flat quad. SetProperties must run before
 * LoadContent, which copies the loop values to a SimpleVideoPlayer on the same object and starts
 * it. When that player reports ready, or has given up, onVideoReady builds the hidden quad and
 * ends the load, and OnUpdate shows the quad once a texture has arrived. Afterwards the enable,
 * disable and app pause handlers stop and restart the player, with PlayState deciding on a
 * restart.
 */
#include "views/SimpleVideo.h"

#include "client/Config.h"
#include "client/models/ContentTypes.h"
#include "core/content/ContentParent.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Shader.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "views/MeshTools.h"
#include "views/SimpleVideoPlayer.h"
#include "widgets/LoaderAnimation.h"

namespace Korvel {

using namespace korvel;
namespace Models = KorvelLibrary::Models;

// The indexes into Config::VideoQualityVersions run from the lowest version to the highest, an
// order the player's lowerQuality also relies on. Both the name and the number of a version are
// accepted, so "balanced" and "1" give index 1, while an empty text falls through to index 0.
const char* SimpleVideo::SuffixFor(const std::string& resolution) {
    if (resolution == "quality" || resolution == "2") {
        return Config::VideoQualityVersions[2];
    }
    if (resolution == "balanced" || resolution == "1") {
        return Config::VideoQualityVersions[1];
    }
    return Config::VideoQualityVersions[0];
}

void SimpleVideo::SetProperties() {
    const auto* content = dynamic_cast<const Models::ContentTypes::SimpleVideo*>(Content.get());
    if (!content) {
        return;
    }
    // The suffix is appended directly: the address "clip" with Resolution "1" becomes
    // "clip__1280.mp4".
    VideoUrl = content->VideoUrl.value_or("") + SuffixFor(content->Resolution.value_or(""));
    ThumbnailURL = content->ThumbnailUrl.value_or("");
    loop = content->Loop;
    loopStart = content->LoopStartTime;
    loopEnd = content->LoopEndTime;
}

/// Moves the content parent's loader on by 1 % every 0.05 s up to about 0.9, while the video
/// prepares; runs on the loader's object and ends with it, or once the video is ready.
Task SimpleVideo::simulateProgress(Handle<LoaderAnimation> loader, Handle<SimpleVideo> view) {
    while (true) {
        auto pause = WaitSeconds(0.05);
        co_await pause;
        // Either object may have gone during the pause, so both handles are tested after it.
        // Setting fakeProgress to 1 in onVideoReady also ends the task here.
        if (!loader || !view || view->fakeProgress >= 0.9f) {
            co_return;
        }
        view->fakeProgress += 0.01f;
        loader->UpdateProgress(view->fakeProgress);
        if (!loader->gameObject().ActiveInHierarchy()) {
            co_return;
        }
    }
}

void SimpleVideo::LoadContent() {
    auto* player = gameObject().AddComponent<SimpleVideoPlayer>();
    videoPlayer = player;
    player->loop = loop;
    player->loopStart = loopStart;
    player->loopEnd = loopEnd;
    // Subscribed, and the loop values set, before Init creates the back end, because the player's
    // onReady reads loopEnd and then raises this event.
    player->VideoPlayerReady.Subscribe(this, [this] { onVideoReady(); });
    player->Init(VideoUrl);
    const ContentParent* parent = gameObject().GetComponentInParent<ContentParent>();
    if (parent && parent->Loader && parent->Loader->gameObject().ActiveInHierarchy()) {
        parent->Loader->StartTask(simulateProgress(parent->Loader, Handle<SimpleVideo>(this)));
    }
}

void SimpleVideo::onVideoReady() {
    if (videoPlayer) {
        // A later playback error can raise the event again, after a lower version starts or the
        // last one fails; still subscribed, the view would build a second display and report its
        // load twice.
        videoPlayer->VideoPlayerReady.Unsubscribe(this);
    }
    buildDisplay();
    if (finishProgressOnLoad) {
        fakeProgress = 1;
    }
    ContentLoaded(true);
}

void SimpleVideo::buildDisplay() {
    auto* renderer = showMesh("Unlit", MeshTools::CreateQuadXZ(1, 1));
    renderer->SetEnabled(false);
    rend = renderer;
    applyPlacement();
}

void SimpleVideo::OnUpdate(float deltaTime) {
    AbstractView::OnUpdate(deltaTime);
    // The quad shows with its first frame, unless the controller keeps the view hidden then.
    if (rend && rend->SharedMaterial() && rend->SharedMaterial()->MainTexture()) {
        if (VisibilityState) {
            rend->SetEnabled(true);
        }
        // Dropping the handle makes this a one-time step, so a quad hidden later is not switched
        // on again by the next frame.
        rend.Reset();
    }
}

void SimpleVideo::Pause() {
    if (videoPlayer) {
        videoPlayer->Pause();
    }
}

void SimpleVideo::Resume() {
    if (videoPlayer) {
        videoPlayer->Play();
    }
}

void SimpleVideo::OnCreate() {
    AbstractView::OnCreate();
    Engine::Current().ApplicationPaused.Subscribe(this, [this](bool paused) { onApplicationPaused(paused); });
}

void SimpleVideo::onApplicationPaused(bool paused) {
    if (paused) {
        if (videoPlayer && videoPlayer->IsPlaying()) {
            Pause();
        }
    } else if (gameObject().ActiveInHierarchy()) {
        // Neither the target nor the menu is asked: the controller's next play-state pass is.
        StartTask(resumeAfterTwoFrames());
    }
}

Task SimpleVideo::resumeAfterTwoFrames() {
    auto first = EndOfFrame();
    co_await first;
    auto second = EndOfFrame();
    co_await second;
    if (videoPlayer && PlayState) {
        Resume();
    }
}

void SimpleVideo::OnEnable() {
    AbstractView::OnEnable();
    if (videoPlayer && PlayState) {
        videoPlayer->Play();
    }
}

void SimpleVideo::OnDisable() {
    if (videoPlayer) {
        videoPlayer->Pause();
    }
}

void SimpleVideo::ResetShader() {
    for (auto* renderer : gameObject().GetComponentsInChildren<Renderer>(true)) {
        if (renderer->GetMaterial()) {
            renderer->GetMaterial()->SetShader(Shader::FindOrMissing("Unlit"));
        }
    }
}

void SimpleVideo::SetEditMode(bool isOn) {
    const bool wasOn = editMode;
    AbstractView::SetEditMode(isOn);
    if (isOn && !wasOn) {
        StartTask(editRefresh());
    }
}

Task SimpleVideo::editRefresh() {
    while (editMode) {
        auto pause = WaitSeconds(0.1);
        co_await pause;
        // editMode is tested only before the pause, so one last refresh can still run after edit
        // mode is switched off.
        SetProperties();
        if (resortInEditMode) {
            UpdateRenderQueuePositions();
        }
    }
}

void SimpleVideo::OnDestroy() {
    if (videoPlayer) {
        GetScene().Destroy(videoPlayer.Get());
    }
}

} // namespace Korvel
