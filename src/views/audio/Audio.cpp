/*
 * Fetches a sound and plays it while the view is enabled and its play state is on. SetProperties
 * must run before LoadContent, which reads the address it stores. The loader lives on its own
 * object until its one answer arrives; gotAudio then hands the clip to the player, destroys the
 * loader and reports the content as loaded. Before that, Pause and Resume have no effect, because
 * the player has no source.
 */
#include "views/audio/Audio.h"

#include "client/models/ContentTypes.h"
#include "core/content/ContentParent.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "views/audio/AudioPlayer.h"
#include "views/audio/SimpleAudioLoader.h"
#include "widgets/LoaderAnimation.h"

namespace Korvel {

using namespace korvel;
namespace Models = KorvelLibrary::Models;

void Audio::SetProperties() {
    ThumbnailURL = "";
    const auto* content = dynamic_cast<const Models::ContentTypes::Audio*>(Content.get());
    if (!content) {
        return;
    }
    AudioUrl = content->AudioUrl.value_or("");
    loop = content->Loop;
    loopStart = content->LoopStartTime;
    loopEnd = content->LoopEndTime;
}

void Audio::LoadContent() {
    auto* player = gameObject().AddComponent<AudioPlayer>();
    audioPlayer = player;
    player->EndReached.Subscribe(this, [this] { onEndReached(); });

    // At the root, so that the content's activity does not stop the download.
    GameObject* holder = GetScene().CreateObject("AudioLoader");
    auto* loader = holder->AddComponent<SimpleAudioLoader>();
    audioLoader = loader;
    // Subscribed before the request starts, so the answer cannot be missed.
    loader->AudioClipLoaded.Subscribe(this, [this](std::shared_ptr<AudioClip> clip) { gotAudio(clip); });
    loader->LoadAudioClipFromURL(AudioUrl);

    const ContentParent* parent = gameObject().GetComponentInParent<ContentParent>();
    if (parent && parent->Loader) {
        loader->StartTask(reportProgress(audioLoader, parent->Loader));
    }
}

/// Passes the first download's progress to the content parent's loader every 0.05 s.
Task Audio::reportProgress(Handle<SimpleAudioLoader> loader, Handle<LoaderAnimation> animation) {
    while (true) {
        auto pause = WaitSeconds(0.05);
        co_await pause;
        // Checked after the wait because either object may have been destroyed meanwhile. The task
        // holds handles and no view, so it can outlast the view.
        if (!loader || !animation || loader->DownloadProgress >= 1) {
            co_return;
        }
        animation->UpdateProgress(loader->DownloadProgress);
    }
}

void Audio::gotAudio(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) {
        ShowContentError();
    } else if (audioPlayer) {
        // A loop end of 0 becomes the clip's length: for a 12 s clip the window ends at 12.
        if (loopEnd == 0) {
            loopEnd = clip->Length();
        }
        audioPlayer->SetLoopParameters(loop, loopStart, loopEnd);
        audioPlayer->Init(clip);
    }
    if (audioLoader) {
        audioLoader->AudioClipLoaded.Unsubscribe(this);
        GetScene().Destroy(&audioLoader->gameObject());
        // An empty handle tells OnDestroy that nothing is left to release.
        audioLoader.Reset();
    }
    ContentLoaded(true);
}

void Audio::onEndReached() {
    // Silent until someone plays it again.
    PlayState = false;
}

void Audio::Pause() {
    if (audioPlayer) {
        audioPlayer->Pause();
    }
}

void Audio::Resume() {
    if (audioPlayer) {
        audioPlayer->Play();
    }
}

void Audio::OnEnable() {
    AbstractView::OnEnable();
    if (PlayState) {
        Resume();
    }
}

void Audio::OnDisable() {
    // PlayState is left as it is, so that OnEnable can tell whether to resume.
    Pause();
}

void Audio::OnDestroy() {
    // Still set only if the view goes before the answer has come.
    if (audioLoader) {
        audioLoader->AudioClipLoaded.Unsubscribe(this);
        GetScene().Destroy(&audioLoader->gameObject());
    }
    if (audioPlayer) {
        audioPlayer->EndReached.Unsubscribe(this);
    }
}

} // namespace Korvel
