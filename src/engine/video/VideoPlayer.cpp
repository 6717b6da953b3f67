/*
 * Connects a scene component to a VideoPlayback, downloading remote videos first. Prepare opens a
 * local file or an existing copy at once, or starts a download whose completion opens it. Play may
 * come before any of this is done: wantsToPlay remembers the request, and the Prepared listener
 * carries it out. OnUpdate drives the playback, which raises the events passed on here.
 */
#include "engine/video/VideoPlayer.h"

#include "base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Properties.h"
#include "engine/video/VideoFiles.h"
#include "platform/Http.h"

namespace korvel {

void VideoPlayer::Describe(Properties<VideoPlayer>& properties) {
    properties.Field("Url", &VideoPlayer::Url);
    properties.Field("PlayOnAwake", &VideoPlayer::PlayOnAwake);
    properties.Field("IsLooping", &VideoPlayer::IsLooping);
    properties.Field("Volume", &VideoPlayer::Volume).Range(0, 2);
}

void VideoPlayer::SetDownloadFolder(std::filesystem::path folder) {
    VideoFiles::SetDownloadFolder(std::move(folder));
}

void VideoPlayer::OnCreate() {
    playback.Prepared.Subscribe(this, [this] {
        playback.SetVolume(Volume);
        if (wantsToPlay) {
            playback.Play();
        }
        PrepareCompleted.Raise();
    });
    playback.FirstFrameReady.Subscribe(this, [this] { FirstFrameReady.Raise(); });
    playback.EndReached.Subscribe(this, [this] { LoopPointReached.Raise(); });
    playback.Failed.Subscribe(this, [this](const std::string& why) { Fail(why); });
}

void VideoPlayer::OnEnable() {
    if (PlayOnAwake && !Url.empty()) {
        Play();
    }
}

void VideoPlayer::OnDisable() {
    // Keeps a video that becomes ready later from starting while disabled.
    wantsToPlay = false;
    playback.Pause();
}

void VideoPlayer::Fail(const std::string& why) {
    wantsToPlay = false;
    Log::Warning("VideoPlayer: {}", why);
    ErrorReceived.Raise(why);
}

void VideoPlayer::Prepare() {
    // Nothing to do while this address is open, opening or downloading. After a failure none of
    // these hold, so another call tries again.
    if (Url == openedUrl && (playback.IsPrepared() || playback.Pending() || download)) {
        return;
    }
    openedUrl = Url;
    playback.Close();
    download.reset();
    if (Url.empty()) {
        Fail("no video address");
        return;
    }
    const std::filesystem::path target = VideoFiles::FileFor(Url);
    std::error_code ignored;
    // The error_code overload makes a missing copy count as false instead of throwing.
    if (!VideoFiles::IsRemote(Url) || std::filesystem::is_regular_file(target, ignored)) {
        OpenLocal(target);
        return;
    }
    download = VideoFiles::Download(Url);
    // Url is public and may change during the transfer, so the handler compares its own copy with
    // openedUrl.
    const std::string url = Url;
    download->Completed.Subscribe(this, [this, url, target](const HttpResponse& response) {
        download.reset();
        if (url != openedUrl) {
            return;
        }
        if (!response.Succeeded()) {
            Fail(VideoFiles::DownloadError(url, response));
            return;
        }
        OpenLocal(target);
    });
}

void VideoPlayer::OpenLocal(const std::filesystem::path& file) {
    // Set first, because Open hands the loop flag to the new decoder.
    playback.SetLoop(IsLooping);
    playback.Open(file);
}

void VideoPlayer::Play() {
    wantsToPlay = true;
    if (Url != openedUrl || (!playback.IsPrepared() && !playback.Pending() && !download)) {
        Prepare();
    }
    // A file just opened is not prepared until a later Update, so then the Prepared listener
    // starts it.
    if (playback.IsPrepared()) {
        playback.Play();
    }
}

void VideoPlayer::Pause() {
    wantsToPlay = false;
    playback.Pause();
}

void VideoPlayer::Stop() {
    wantsToPlay = false;
    playback.Stop();
}

void VideoPlayer::OnUpdate(float) {
    // Loop and volume are plain fields without setters, so they are applied again on each update.
    playback.SetLoop(IsLooping);
    playback.SetVolume(Volume);
    playback.Update(Time::UnscaledDeltaTime());
}

} // namespace korvel
