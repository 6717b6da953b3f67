#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/video/VideoPlayback.h"

#include <filesystem>
#include <memory>
#include <string>

namespace korvel {

class HttpTransfer;
template <class T>
class Properties;

/// A video on a scene object. `Url` is a local path (or file:// address) or an http(s) address,
/// which is downloaded into the download folder before it plays. The picture goes to the frame
/// sink (the renderer's video texture); the sound to the mixer.
class VideoPlayer final : public Component {
public:
    static void Describe(Properties<VideoPlayer>& properties);

    std::string Url;
    bool PlayOnAwake = false;
    bool IsLooping = false;
    float Volume = 1;

    /// Opens Url (again when it changed); PrepareCompleted follows.
    void Prepare();
    /// Prepares first when needed, then plays.
    void Play();
    void Pause();
    void Stop();
    bool IsPrepared() const { return playback.IsPrepared(); }
    bool IsPlaying() const { return playback.IsPlaying() || (wantsToPlay && !playback.IsPrepared()); }
    double Time() const { return playback.Time(); }
    void SetTime(double seconds) { playback.Seek(seconds); }
    double Length() const { return playback.Length(); }
    int Width() const { return playback.Width(); }
    int Height() const { return playback.Height(); }
    void SetFrameSink(VideoFrameSink sink) { playback.SetFrameSink(std::move(sink)); }
    VideoPlayback& Playback() { return playback; }

    Event<> PrepareCompleted;
    Event<> FirstFrameReady;
    /// The end, or each pass of it while looping.
    Event<> LoopPointReached;
    Event<const std::string&> ErrorReceived;

    /// Where http(s) videos are kept; per engine, the system's temporary folder by default.
    static void SetDownloadFolder(std::filesystem::path folder);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate(float deltaTime) override;

private:
    void OpenLocal(const std::filesystem::path& file);
    void Fail(const std::string& why);

    VideoPlayback playback;
    std::string openedUrl;
    std::shared_ptr<HttpTransfer> download;
    bool wantsToPlay = false;
};

} // namespace korvel
