/*
 * Plays one video file at a time in an overlay made from a template. The static Play closes the
 * open player, creates a new one and records it in a static handle, through which CloseIfOpen
 * finds it again. Open sets up the video player, whose frames go into a texture shown by the
 * picture, and hands this object to the seek bar as its media player. The close button, the end of
 * the video and a playback error all meet in Close, which destroys the whole object.
 */
#include "ui/gallery/FullscreenMoviePlayer.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/graphics/RawImage.h"
#include "engine/gui/layout/Fitters.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/video/VideoPlayer.h"
#include "ui/helpers/Templates.h"
#include "widgets/MediaSlider.h"

#include <algorithm>

namespace Korvel {
namespace {

// Holds the one open player for the static methods. It is a handle and not a pointer, so it tests
// false once the player is gone and Close need not clear it.
struct OpenPlayer {
    korvel::Handle<FullscreenMoviePlayer> player;
};

} // namespace

void FullscreenMoviePlayer::Describe(korvel::Properties<FullscreenMoviePlayer>& properties) {
    properties.Field("picture", &FullscreenMoviePlayer::picture);
    properties.Field("pauseArea", &FullscreenMoviePlayer::pauseArea);
    properties.Field("closeButton", &FullscreenMoviePlayer::closeButton);
    properties.Field("playIcon", &FullscreenMoviePlayer::playIcon);
    properties.Field("seekBar", &FullscreenMoviePlayer::seekBar);
}

FullscreenMoviePlayer* FullscreenMoviePlayer::Play(korvel::Transform& menu, const std::string& path) {
    // Comes before the new player is made, so two videos never stay open together, even when the
    // template then fails to load.
    CloseIfOpen();
    auto* movie = InstantiateWith<FullscreenMoviePlayer>(TemplatePath, &menu, "The movie player");
    if (!movie) {
        return nullptr;
    }
    movie->Open(path);
    korvel::Static<OpenPlayer>().player = movie;
    return movie;
}

bool FullscreenMoviePlayer::CloseIfOpen() {
    auto& open = korvel::Static<OpenPlayer>().player;
    if (!open) {
        return false;
    }
    open->Close();
    return true;
}

void FullscreenMoviePlayer::Open(const std::string& path) {
    korvel::GameObject* holder = GetScene().CreateObject("Video", &transform());
    korvel::VideoPlayer* video = holder->AddComponent<korvel::VideoPlayer>();
    player = video;
    video->Url = path;
    // The sink and both subscriptions are in place before playback starts, so no early frame, end
    // or error is missed.
    video->SetFrameSink([this](const korvel::VideoFrame& frame) {
        // The texture is kept from frame to frame and replaced only when the frame size changes,
        // which is also when the picture and its aspect need an update. A 1920 x 1080 frame gives
        // 1.78; the height is raised to at least 1 to avoid a division by zero.
        if (!texture || texture->Width() != frame.width || texture->Height() != frame.height) {
            texture = std::make_shared<korvel::Texture2D>(frame.width, frame.height,
                                                          korvel::TextureFormat::RGBA32, false);
            if (picture) {
                picture->Texture = texture;
                if (auto* fitter = picture->GetComponent<korvel::AspectRatioFitter>()) {
                    fitter->AspectRatio =
                        static_cast<float>(frame.width) / static_cast<float>(std::max(1, frame.height));
                }
            }
        }
        texture->UploadFrame(frame.rgba, frame.width, frame.height, static_cast<std::size_t>(frame.stride));
    });
    video->LoopPointReached.Subscribe(this, [this] { Close(); });
    video->ErrorReceived.Subscribe(this, [this, path](const std::string& error) {
        korvel::Log::Error("The video {} does not play: {}", path, error);
        Close();
    });
    video->Play();
    if (seekBar) {
        seekBar->SetPlayer(this);
        seekBar->SetVisibility(true);
    }
}

void FullscreenMoviePlayer::OnStart() {
    if (pauseArea) {
        pauseArea->OnClick.Subscribe(this, [this] { TogglePlay(); });
    }
    if (closeButton) {
        closeButton->OnClick.Subscribe(this, [this] { Close(); });
    }
    if (playIcon) {
        // Open has already asked for playback, so the paused mark starts hidden.
        playIcon->SetActive(false);
    }
}

// Not the plain opposite of IsPlaying: without a video player both are false, and a video that has
// not begun to play counts as paused.
bool FullscreenMoviePlayer::Paused() const {
    return player && !player->IsPlaying();
}

void FullscreenMoviePlayer::Play() {
    if (player && !player->IsPlaying()) {
        player->Play();
        ShowPlayState();
    }
}

void FullscreenMoviePlayer::Pause() {
    if (player && player->IsPlaying()) {
        player->Pause();
        ShowPlayState();
    }
}

bool FullscreenMoviePlayer::TogglePlay() {
    if (IsPlaying()) {
        Pause();
    } else {
        Play();
    }
    return IsPlaying();
}

bool FullscreenMoviePlayer::IsPlaying() const {
    return player && player->IsPlaying();
}

void FullscreenMoviePlayer::SeekTo(float time) {
    // A seek before the video is prepared is dropped, not remembered. With a length of 12 seconds,
    // 15 becomes 12 and -1 becomes 0.
    if (player && player->IsPrepared()) {
        player->SetTime(std::clamp(static_cast<double>(time), 0.0, player->Length()));
    }
}

float FullscreenMoviePlayer::GetLength() const {
    return player ? static_cast<float>(player->Length()) : 0;
}

float FullscreenMoviePlayer::GetCurrentTime() const {
    return player ? static_cast<float>(player->Time()) : 0;
}

float FullscreenMoviePlayer::GetCurrentProgress() const {
    const float length = GetLength();
    // Three seconds of twelve give 0.25. A length of 0, as without a video player, gives 0 instead
    // of a division by zero.
    return length > 0 ? std::clamp(GetCurrentTime() / length, 0.0f, 1.0f) : 0;
}

void FullscreenMoviePlayer::OnDrag(float) {
    // The position is taken when the finger lifts: seeking the decoder every frame would stall it.
}

void FullscreenMoviePlayer::ShowPlayState() {
    // Reads the state back from the video player, so the icon and the event's listeners are told
    // the same thing.
    const bool playing = IsPlaying();
    if (playIcon) {
        playIcon->SetActive(!playing);
    }
    PlayStateChanged.Raise(playing);
}

void FullscreenMoviePlayer::OnDestroy() {
    if (seekBar) {
        // The seek bar was given a pointer to this object in Open and must let go of it before the
        // object is gone.
        seekBar->SetPlayer(nullptr);
    }
}

void FullscreenMoviePlayer::Close() {
    if (player) {
        player->Stop();
    }
    GetScene().Destroy(&gameObject());
}

} // namespace Korvel
