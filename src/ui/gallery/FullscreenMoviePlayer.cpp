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

namespace Korvel {
namespace {

struct OpenPlayer {
    korvel::Handle<FullscreenMoviePlayer> player;
};

} // namespace

void FullscreenMoviePlayer::Describe(korvel::Properties<FullscreenMoviePlayer>& properties) {
    properties.Field("picture", &FullscreenMoviePlayer::picture);
    properties.Field("pauseArea", &FullscreenMoviePlayer::pauseArea);
    properties.Field("closeButton", &FullscreenMoviePlayer::closeButton);
    properties.Field("playIcon", &FullscreenMoviePlayer::playIcon);
}

FullscreenMoviePlayer* FullscreenMoviePlayer::Play(korvel::Transform& menu, const std::string& path) {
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
    video->SetFrameSink([this](const korvel::VideoFrame& frame) {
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
}

void FullscreenMoviePlayer::OnStart() {
    if (pauseArea) {
        pauseArea->OnClick.Subscribe(this, [this] { TogglePause(); });
    }
    if (closeButton) {
        closeButton->OnClick.Subscribe(this, [this] { Close(); });
    }
    if (playIcon) {
        playIcon->SetActive(false);
    }
}

bool FullscreenMoviePlayer::Paused() const {
    return player && !player->IsPlaying();
}

void FullscreenMoviePlayer::TogglePause() {
    if (!player) {
        return;
    }
    if (player->IsPlaying()) {
        player->Pause();
    } else {
        player->Play();
    }
    if (playIcon) {
        playIcon->SetActive(!player->IsPlaying());
    }
}

void FullscreenMoviePlayer::Close() {
    if (player) {
        player->Stop();
    }
    GetScene().Destroy(&gameObject());
}

} // namespace Korvel
