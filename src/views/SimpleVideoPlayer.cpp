/*
 * Plays one URL through one AndroidVideoPlayerPlugin at a time and reacts to its four events. Init
 * creates the back end; its first frame sets IsReadyToPlay, and until then play, pause, seek and
 * the playback queries do nothing or return false, zero or null. An error clears that flag and
 * sends control through lowerQuality back to Init with a lower version, until none is left. Loops
 * are driven from two sides: OnUpdate jumps back at loopEnd, and onEndReached does so when the
 * video runs out.
 */
#include "views/SimpleVideoPlayer.h"

#include "base/Log.h"
#include "client/Config.h"
#include "contracts/IView.h"
#include "contracts/NotificationPopups.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/Scene.h"
#include "services/diagnostics/CrashReporter.h"
#include "services/localization/Localization.h"

#include <fmt/format.h>

namespace Korvel {

using namespace korvel;

void SimpleVideoPlayer::Init(const std::string& url) {
    // Holds the version now being tried, since lowerQuality calls this method again and finds the
    // next step down from this text.
    videoURL = url;
    androidPlayer = std::make_unique<AndroidVideoPlayerPlugin>(url);
    androidPlayer->ErrorOccured.Subscribe(this, [this](const std::string& message) { onError(message); });
    androidPlayer->FirstFrameReady.Subscribe(this, [this] { onReady(); });
    androidPlayer->TextureChanged.Subscribe(this, [this] { onNewTextureCreated(); });
    androidPlayer->EndReached.Subscribe(this, [this] { onEndReached(); });
}

void SimpleVideoPlayer::Play() {
    if (!IsReadyToPlay || !androidPlayer) {
        return;
    }
    androidPlayer->Play();
    SetVolume(volume);
    PlayStateChanged.Raise(true);
}

void SimpleVideoPlayer::Pause() {
    if (!IsReadyToPlay || !androidPlayer) {
        return;
    }
    androidPlayer->Pause();
    PlayStateChanged.Raise(false);
}

bool SimpleVideoPlayer::TogglePlay() {
    const bool was = IsPlaying();
    if (was) {
        Pause();
    } else {
        Play();
    }
    setViewPlayState(!was);
    return !was;
}

bool SimpleVideoPlayer::IsPlaying() const {
    return IsReadyToPlay && androidPlayer && androidPlayer->IsPlaying();
}

void SimpleVideoPlayer::SeekTo(float seconds, bool forcePlay) {
    if (!IsReadyToPlay || !androidPlayer) {
        return;
    }
    if (forcePlay && !IsPlaying()) {
        Play();
    }
    androidPlayer->SeekTo(seconds);
}

void SimpleVideoPlayer::SetVolume(float newVolume) {
    volume = newVolume;
    if (androidPlayer) {
        androidPlayer->SetVolume(newVolume);
    }
}

float SimpleVideoPlayer::GetLength() const {
    return IsReadyToPlay && androidPlayer ? androidPlayer->GetVideoLength() : 0;
}

float SimpleVideoPlayer::GetCurrentTime() const {
    return IsReadyToPlay && androidPlayer ? androidPlayer->GetSeekPosition() : 0;
}

float SimpleVideoPlayer::GetCurrentProgress() const {
    if (!IsPlaying()) {
        return 0;
    }
    // A stream that reports no length yet has no progress, rather than a NaN or an infinity.
    const float length = GetLength();
    return length > 0 ? GetCurrentTime() / length : 0;
}

std::shared_ptr<Texture2D> SimpleVideoPlayer::GetVideoTextureReference() const {
    return IsReadyToPlay && androidPlayer ? androidPlayer->GetTextureReference() : nullptr;
}

std::pair<float, float> SimpleVideoPlayer::GetVideoResolution() const {
    const auto shown = GetVideoTextureReference();
    return shown ? std::pair<float, float>(static_cast<float>(shown->Width()),
                                           static_cast<float>(shown->Height()))
                 : std::pair<float, float>(0, 0);
}

// The adjustment of loopEnd happens in onReady only. A 0 passed after that stays 0, which turns
// off the jump in OnUpdate and leaves looping to onEndReached.
void SimpleVideoPlayer::SetLoopParameters(bool isLoop, float start, float end) {
    loop = isLoop;
    loopStart = start;
    loopEnd = end;
}

void SimpleVideoPlayer::OnUpdate(float) {
    // With a loop from 2 to 8 s, a frame at 8.03 s jumps back to 2 s. Before the first frame the
    // time reads 0, so there is no jump.
    if (loop && loopEnd > 0 && GetCurrentTime() > loopEnd) {
        SeekTo(loopStart, true);
    }
    if (androidPlayer) {
        androidPlayer->UpdateVideoTexture();
    }
}

void SimpleVideoPlayer::onReady() {
    // Set first, because GetLength returns 0 while this is false.
    IsReadyToPlay = true;
    const float length = GetLength();
    if (loopEnd == 0 || length <= loopEnd) {
        // Ending 0.1 s early lets OnUpdate jump before the back end stops at the end. For a 12.5 s
        // video, a loopEnd of 0 or 20 becomes 12.4, while 8 stays. A length of 0 gives -0.1, which
        // OnUpdate takes as no window.
        loopEnd = length - 0.1f;
    }
    VideoPlayerReady.Raise();
}

void SimpleVideoPlayer::onEndReached() {
    if (loop) {
        SeekTo(loopStart, true);
        return;
    }
    // The back end has stopped by itself.
    setViewPlayState(false);
    PlayStateChanged.Raise(false);
}

void SimpleVideoPlayer::onNewTextureCreated() {
    if (auto* renderer = GetComponent<Renderer>(); renderer && renderer->SharedMaterial() && androidPlayer) {
        renderer->SharedMaterial()->SetMainTexture(androidPlayer->GetTextureReference());
    }
    VideoTextureChanged.Raise();
}

void SimpleVideoPlayer::onError(const std::string& message) {
    IsReadyToPlay = false;
    // No event is raised on this path: the new back end leads to VideoPlayerReady with its own
    // first frame, or comes back to this method.
    if (lowerQuality()) {
        return;
    }
    const std::string text = Utils::Localization::GetString("Error.ContentError");
    if (auto* popups = GetScene().FindObjectOfType<INotificationPopups>()) {
        popups->CreateNotificationPopup(text, 4);
    }
    CrashReporter::AddContentURL(videoURL);
    Log::Error(fmt::format("VideoPlayer {}", message));
    VideoPlayerReady.Raise();
}

bool SimpleVideoPlayer::lowerQuality() {
    const auto& versions = Config::VideoQualityVersions;
    int matched = -1;
    for (std::size_t i = 0; i < versions.size(); ++i) {
        if (videoURL.find(versions[i]) != std::string::npos) {
            matched = static_cast<int>(i);
            break;
        }
    }
    // Runs before the check, so the failed back end is gone even when no lower version follows.
    // Index 0 is the lowest version and -1 means the URL names none; both end the search.
    releaseBackEnd();
    if (matched < 1) {
        return false;
    }
    const std::string from = versions[matched];
    const std::string to = versions[matched - 1];
    // Replaces each occurrence of the suffix: "clip__1920.mp4" becomes "clip__1280.mp4", and after
    // another error "clip__640.mp4".
    std::string lower;
    for (std::size_t at = 0;;) {
        const std::size_t found = videoURL.find(from, at);
        lower += videoURL.substr(at, found == std::string::npos ? std::string::npos : found - at);
        if (found == std::string::npos) {
            break;
        }
        lower += to;
        at = found + from.size();
    }
    Init(lower);
    return true;
}

void SimpleVideoPlayer::releaseBackEnd() {
    if (!androidPlayer) {
        return;
    }
    androidPlayer->Unload();
    androidPlayer->ErrorOccured.Unsubscribe(this);
    androidPlayer->FirstFrameReady.Unsubscribe(this);
    androidPlayer->TextureChanged.Unsubscribe(this);
    androidPlayer->EndReached.Unsubscribe(this);
    androidPlayer.reset();
}

void SimpleVideoPlayer::setViewPlayState(bool state) {
    if (auto* view = GetComponent<IView>()) {
        view->PlayState = state;
    }
}

void SimpleVideoPlayer::OnDestroy() {
    releaseBackEnd();
}

} // namespace Korvel
