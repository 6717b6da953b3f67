#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "views/AbstractView.h"

#include <string>

namespace korvel {
class Renderer;
}

namespace Korvel {

class LoaderAnimation;
class SimpleVideoPlayer;

/// Which version of a flat video to ask for; names as the content's Resolution text.
enum class VideoResolution { performance = 0, balanced = 1, quality = 2 };

/// A video on a flat quad lying on the target (the object's XZ plane), in the content's placement.
/// It plays while its object is active and its play state is on, pauses with its object (a lost
/// target) and when the content controller asks (a menu screen over the camera view). The quad
/// shows with the first video frame, never empty; a video that fails in every version still ends
/// the load, with no quad shown. The panorama and external videos are built on it.
class SimpleVideo : public AbstractView {
public:
    /// The record's address with the version's suffix.
    std::string VideoUrl;

    /// The suffix of the version that a Resolution text asks for ("__640.mp4" for anything unknown).
    static const char* SuffixFor(const std::string& resolution);

    void SetProperties() override;
    void LoadContent() override;
    void Pause() override;
    void Resume() override;
    /// The shader records reach the video's own quad only.
    void UpdateShader() override { applyShaderRecords(true); }
    void ResetTransform() override {}
    void ResetShader() override;
    void SetEditMode(bool isOn) override;

    SimpleVideoPlayer* Player() const { return videoPlayer.Get(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate(float deltaTime) override;
    void OnDestroy() override;

    /// Builds what shows the video once the player is ready: by default the quad, hidden until its
    /// first texture arrives.
    virtual void buildDisplay();

    /// Whether the loader's simulated progress ends with the load (else it climbs on to about 0.9).
    bool finishProgressOnLoad = true;
    /// Whether the edit refresh re-sorts the render queues.
    bool resortInEditMode = true;

private:
    void onVideoReady();
    /// The app going to the background pauses a playing video; coming back plays it again, two
    /// frame ends later, when its play state is on.
    void onApplicationPaused(bool paused);
    korvel::Task resumeAfterTwoFrames();
    korvel::Task editRefresh();
    static korvel::Task simulateProgress(korvel::Handle<LoaderAnimation> loader,
                                         korvel::Handle<SimpleVideo> view);

protected:
    korvel::Handle<SimpleVideoPlayer> videoPlayer;
    /// The quad's renderer while it waits for its first video texture.
    korvel::Handle<korvel::Renderer> rend;
    bool loop = false;
    float loopStart = 0;
    float loopEnd = 0;
    float fakeProgress = 0;
};

} // namespace Korvel
