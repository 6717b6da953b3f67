#include "engine/video/VideoPlayer.h"

#include "platform/Hash.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Properties.h"
#include "platform/Http.h"

#include <fmt/format.h>

namespace korvel {
namespace {

struct DownloadFolder {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvel-videos";
};

/// A stable file name for an address.
std::string NameFor(std::string_view url) {
    return Hash::Sha256Hex(url);
}

bool IsRemote(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

} // namespace

void VideoPlayer::Describe(Properties<VideoPlayer>& properties) {
    properties.Field("Url", &VideoPlayer::Url);
    properties.Field("PlayOnAwake", &VideoPlayer::PlayOnAwake);
    properties.Field("IsLooping", &VideoPlayer::IsLooping);
    properties.Field("Volume", &VideoPlayer::Volume).Range(0, 2);
}

void VideoPlayer::SetDownloadFolder(std::filesystem::path folder) {
    Static<DownloadFolder>().folder = std::move(folder);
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
    wantsToPlay = false;
    playback.Pause();
}

void VideoPlayer::Fail(const std::string& why) {
    wantsToPlay = false;
    Log::Warning("VideoPlayer: {}", why);
    ErrorReceived.Raise(why);
}

void VideoPlayer::Prepare() {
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
    if (!IsRemote(Url)) {
        const std::string path = Url.starts_with("file://") ? Url.substr(7) : Url;
        OpenLocal(path);
        return;
    }
    // A video from an address plays from a downloaded copy.
    const std::filesystem::path folder = Static<DownloadFolder>().folder;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string extension =
        std::filesystem::path(Url.substr(0, Url.find_first_of("?#"))).extension().string();
    if (extension.size() > 6) {
        extension.clear();
    }
    const std::filesystem::path target = folder / (NameFor(Url) + extension);
    if (std::filesystem::is_regular_file(target, ignored)) {
        OpenLocal(target);
        return;
    }
    HttpRequest request;
    request.url = Url;
    request.downloadTo = target;
    download = Http::Send(std::move(request));
    const std::string url = Url;
    download->Completed.Subscribe(this, [this, url, target](const HttpResponse& response) {
        download.reset();
        if (url != openedUrl) {
            return;
        }
        if (!response.Succeeded()) {
            Fail(fmt::format("{}: {}", url,
                             response.IsNetworkError() ? response.error
                                                       : fmt::format("HTTP {}", response.status)));
            return;
        }
        OpenLocal(target);
    });
}

void VideoPlayer::OpenLocal(const std::filesystem::path& file) {
    playback.SetLoop(IsLooping);
    playback.Open(file);
}

void VideoPlayer::Play() {
    wantsToPlay = true;
    if (Url != openedUrl || (!playback.IsPrepared() && !playback.Pending() && !download)) {
        Prepare();
    }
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
    playback.SetLoop(IsLooping);
    playback.SetVolume(Volume);
    playback.Update(Time::UnscaledDeltaTime());
}

} // namespace korvel
