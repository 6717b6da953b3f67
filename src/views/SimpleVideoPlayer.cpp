#include "views/SimpleVideoPlayer.h"

#include "base/Log.h"
#include "client/Config.h"
#include "contracts/IView.h"
#include "contracts/NotificationPopups.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/video/VideoPlayer.h"
#include "services/diagnostics/CrashReporter.h"
#include "services/localization/Localization.h"

#include <fmt/format.h>

namespace Korvel {

using namespace korvel;

void SimpleVideoPlayer::Init(const std::string& url) {
    videoURL = url;
    GameObject* holder = GetScene().CreateObject("VideoBackEnd", &transform());
    auto* player = holder->AddComponent<VideoPlayer>();
    backEnd = player;
    player->Url = url;
    player->Volume = volume;
    player->ErrorReceived.Subscribe(this, [this](const std::string& message) { onError(message); });
    player->FirstFrameReady.Subscribe(this, [this] { onReady(); });
    player->LoopPointReached.Subscribe(this, [this] { onEndReached(); });
    player->SetFrameSink([this](const VideoFrame& frame) {
        if (!texture) {
            texture = std::make_shared<Texture2D>(frame.width, frame.height, TextureFormat::RGBA32, false);
            texture->SetName(videoURL);
            textureChanged = true;
        } else if (texture->Width() != frame.width || texture->Height() != frame.height) {
            textureChanged = true;
        }
        texture->UploadFrame(frame.rgba, frame.width, frame.height, static_cast<std::size_t>(frame.stride));
    });
    player->Prepare();
}

void SimpleVideoPlayer::Play() {
    if (!IsReadyToPlay || !backEnd) {
        return;
    }
    backEnd->Play();
    SetVolume(volume);
    PlayStateChanged.Raise(true);
}

void SimpleVideoPlayer::Pause() {
    if (!IsReadyToPlay || !backEnd) {
        return;
    }
    backEnd->Pause();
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
    return IsReadyToPlay && backEnd && backEnd->IsPlaying();
}

void SimpleVideoPlayer::SeekTo(float seconds, bool forcePlay) {
    if (!IsReadyToPlay || !backEnd) {
        return;
    }
    if (forcePlay && !IsPlaying()) {
        Play();
    }
    backEnd->SetTime(seconds);
}

void SimpleVideoPlayer::SetVolume(float newVolume) {
    volume = newVolume;
    if (backEnd) {
        backEnd->Volume = newVolume;
    }
}

float SimpleVideoPlayer::GetLength() const {
    return IsReadyToPlay && backEnd ? static_cast<float>(backEnd->Length()) : 0;
}

float SimpleVideoPlayer::GetCurrentTime() const {
    return IsReadyToPlay && backEnd ? static_cast<float>(backEnd->Time()) : 0;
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
    return IsReadyToPlay ? texture : nullptr;
}

std::pair<float, float> SimpleVideoPlayer::GetVideoResolution() const {
    const auto shown = GetVideoTextureReference();
    return shown ? std::pair<float, float>(static_cast<float>(shown->Width()),
                                           static_cast<float>(shown->Height()))
                 : std::pair<float, float>(0, 0);
}

void SimpleVideoPlayer::SetLoopParameters(bool isLoop, float start, float end) {
    loop = isLoop;
    loopStart = start;
    loopEnd = end;
}

void SimpleVideoPlayer::OnUpdate(float) {
    if (loop && loopEnd > 0 && GetCurrentTime() > loopEnd) {
        SeekTo(loopStart, true);
    }
    if (textureChanged && IsReadyToPlay) {
        onNewTextureCreated();
    }
}

void SimpleVideoPlayer::onReady() {
    IsReadyToPlay = true;
    const float length = GetLength();
    if (loopEnd == 0 || length <= loopEnd) {
        loopEnd = length - 0.1f;
    }
    // The first frame has gone to the texture already; the renderer gets it after the ready event.
    VideoPlayerReady.Raise();
    if (textureChanged && IsReadyToPlay) {
        onNewTextureCreated();
    }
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
    textureChanged = false;
    if (auto* renderer = GetComponent<Renderer>(); renderer && renderer->SharedMaterial()) {
        renderer->SharedMaterial()->SetMainTexture(texture);
    }
    VideoTextureChanged.Raise();
}

void SimpleVideoPlayer::onError(const std::string& message) {
    IsReadyToPlay = false;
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
    releaseBackEnd();
    if (matched < 1) {
        return false;
    }
    const std::string from = versions[matched];
    const std::string to = versions[matched - 1];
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
    // The next version draws into a texture of its own.
    texture.reset();
    textureChanged = false;
    Init(lower);
    return true;
}

void SimpleVideoPlayer::releaseBackEnd() {
    if (!backEnd) {
        return;
    }
    VideoPlayer* player = backEnd.Get();
    player->ErrorReceived.Unsubscribe(this);
    player->FirstFrameReady.Unsubscribe(this);
    player->LoopPointReached.Unsubscribe(this);
    player->SetFrameSink(nullptr);
    player->Stop();
    GetScene().Destroy(&player->gameObject());
    backEnd.Reset();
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
