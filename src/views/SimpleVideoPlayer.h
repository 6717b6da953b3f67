#pragma once

#include "base/Event.h"
#include "contracts/IMediaPlayer.h"
#include "engine/scene/Component.h"

#include "views/AndroidVideoPlayerPlugin.h"

#include <memory>
#include <string>
#include <utility>

namespace korvel {
class Texture2D;
} // namespace korvel

namespace Korvel {

/// The one video player of the content views: plays a URL into a texture on its object's renderer,
/// keeps a loop window and a volume, and when the video fails walks down the quality versions of
/// the URL (Config::VideoQualityVersions, "__1920.mp4" to "__1280.mp4" to "__640.mp4") before it
/// gives up with one content-error notice. The back end is the phone's own video player, through a
/// bridge of its own for each version tried.
class SimpleVideoPlayer final : public korvel::Component, public IMediaPlayer {
public:
    /// The first frame of the current back end is shown, or the last version has failed (so that
    /// a waiting view can end its load).
    korvel::Event<> VideoPlayerReady;
    /// The video texture became the renderer's main texture (again).
    korvel::Event<> VideoTextureChanged;

    /// From the first frame of the current back end until an error.
    bool IsReadyToPlay = false;
    bool loop = false;
    /// Seconds; loopEnd 0 means the end of the video.
    float loopStart = 0;
    float loopEnd = 0;

    void Init(const std::string& url);
    /// Only when ready; applies the stored volume again.
    void Play() override;
    void Pause() override;
    /// Flips playback and the view's PlayState, even before the first frame; returns the new state.
    bool TogglePlay() override;
    bool IsPlaying() const override;
    /// Only when ready; starts playback first when it does not play.
    void SeekTo(float seconds) override { SeekTo(seconds, true); }
    void SeekTo(float seconds, bool forcePlay);
    void SetVolume(float newVolume);
    /// 0..1 and above for gain; applied again at each Play.
    float Volume() const { return volume; }
    /// Seconds; 0 until ready.
    float GetLength() const override;
    float GetCurrentTime() const override;
    /// 0..1 while playing, 0 otherwise (also for a video without length).
    float GetCurrentProgress() const override;
    void OnDrag(float) override {}
    void OnPointerDown() override {}
    void OnPointerUp() override {}
    /// Null until ready.
    std::shared_ptr<korvel::Texture2D> GetVideoTextureReference() const;
    /// Pixels; (0, 0) without a texture.
    std::pair<float, float> GetVideoResolution() const;
    void SetLoopParameters(bool isLoop, float start, float end);

    const std::string& VideoURL() const { return videoURL; }

protected:
    void OnUpdate(float deltaTime) override;
    void OnDestroy() override;

private:
    void onReady();
    void onEndReached();
    void onNewTextureCreated();
    void onError(const std::string& message);
    /// Starts the next lower version when there is one.
    bool lowerQuality();
    void releaseBackEnd();
    void setViewPlayState(bool state);

    std::string videoURL;
    float volume = 1;
    /// Null before Init and after the last version failed.
    std::unique_ptr<AndroidVideoPlayerPlugin> androidPlayer;
};

} // namespace Korvel
