#pragma once

#include "contracts/IMediaPlayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <memory>
#include <string>

namespace korvel {
class AspectRatioFitter;
class Button;
class GameObject;
class RawImage;
class Texture2D;
class Transform;
class VideoPlayer;
} // namespace korvel

namespace Korvel {

class MediaSlider;

/// A captured video over the whole menu on black, filling the screen with its aspect kept (the
/// edges cropped), with the playback controls of a phone's own player: a tap on the picture pauses
/// and plays, the seek bar shows the time and moves the position, and the close button, the back
/// key and the video's end close it. The seek bar drives it as it drives any other player.
class FullscreenMoviePlayer final : public korvel::Component, public IMediaPlayer {
public:
    static void Describe(korvel::Properties<FullscreenMoviePlayer>& properties);

    static constexpr const char* TemplatePath = "UIPrefabs/Gallery/MoviePlayer";

    korvel::Handle<korvel::RawImage> picture;
    korvel::Handle<korvel::Button> pauseArea;
    korvel::Handle<korvel::Button> closeButton;
    /// Shown while paused.
    korvel::Handle<korvel::GameObject> playIcon;
    korvel::Handle<MediaSlider> seekBar;

    /// Opens the player over `menu` on the video at `path`; the one open before closes.
    static FullscreenMoviePlayer* Play(korvel::Transform& menu, const std::string& path);
    /// Closes the open player; false when none is open.
    static bool CloseIfOpen();

    void Close();
    bool Paused() const;

    void Play() override;
    void Pause() override;
    bool TogglePlay() override;
    bool IsPlaying() const override;
    void SeekTo(float time) override;
    float GetLength() const override;
    float GetCurrentTime() const override;
    float GetCurrentProgress() const override;
    void OnDrag(float time) override;
    void OnPointerDown() override {}
    void OnPointerUp() override {}

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Open(const std::string& path);
    void ShowPlayState();

    korvel::Handle<korvel::VideoPlayer> player;
    std::shared_ptr<korvel::Texture2D> texture;
};

} // namespace Korvel
