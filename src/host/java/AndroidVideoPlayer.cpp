/*
 * Turns Java-style method calls into the playback of one video per object. New checks the
 * constructor arguments and makes the object; Load then opens a local file at once, or starts a
 * download whose completion opens it. Decoded frames go into a texture the object owns, and
 * playback events go back to the app as named calls on its callback object. All of these calls
 * pass through Report, which falls silent after Unload.
 */
#include "host/java/AndroidVideoPlayer.h"

#include "base/Lifeline.h"
#include "base/Log.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/video/VideoFiles.h"
#include "engine/video/VideoPlayback.h"
#include "platform/Http.h"

#include <fmt/format.h>

#include <memory>

namespace korvel {
namespace {

// The answer of the methods that return nothing to Java.
const JavaValue None{std::monostate{}};

/// One video of the phone's player. Its GL texture is its own: the app only wraps its name.
class PlayerObject final : public JavaObject,
                           public Mortal,
                           public std::enable_shared_from_this<PlayerObject> {
public:
    PlayerObject(std::string url, JavaRef callback)
        : JavaObject(AndroidVideoPlayer::ClassName), url(std::move(url)), callback(std::move(callback)) {
        // The handlers are attached before a file can be opened, so the first file's events
        // already reach the callback.
        playback.Prepared.Subscribe(this, [this] { Report("OnPrepared"); });
        playback.SetFrameSink([this](const VideoFrame& frame) { Show(frame); });
        playback.FirstFrameReady.Subscribe(this, [this] {
            // The app builds its display at the first frame and takes the texture from the next
            // texture report.
            Report("OnFirstFrameReady");
            // Show reports the texture only when its size changes. A video that stays at 1280x720
            // would give an app that builds its display in OnFirstFrameReady no later report, so
            // one is sent here.
            ReportTexture();
        });
        playback.EndReached.Subscribe(this, [this] { Report("OnEndReached"); });
        // this->url is the member; plain url would name the constructor's parameter, which has
        // been moved from.
        playback.Failed.Subscribe(
            this, [this](const std::string& why) { Fail(fmt::format("{}: {}", this->url, why)); });
    }

    Result<JavaValue> Call(std::string_view method, std::span<const JavaValue> args) override {
        // A callback may let this player go while it runs.
        const auto self = shared_from_this();
        if (method == "Load") {
            Load();
        } else if (method == "Update") {
            playback.Update(Time::UnscaledDeltaTime());
        } else if (method == "Unload") {
            // The flag is set first, so a report raised while the transfer is dropped or the
            // playback closes is already held back.
            unloaded = true;
            download.reset();
            playback.Close();
        } else if (method == "Play") {
            // Remembered as well as passed on: during a download there is no file to play yet, and
            // Open repeats the request.
            playWanted = true;
            playback.Play();
        } else if (method == "Pause") {
            // A pause during the download also cancels the start that Open would make.
            playWanted = false;
            playback.Pause();
        } else if (method == "IsPlaying") {
            return JavaValue(playback.IsPlaying());
        } else if (method == "GetSeekPosition") {
            return JavaValue(static_cast<float>(playback.Time()));
        } else if (method == "GetVideoLength") {
            return JavaValue(static_cast<float>(playback.Length()));
        } else if (method == "GetVideoWidth") {
            return JavaValue(static_cast<std::int32_t>(playback.Width()));
        } else if (method == "GetVideoHeight") {
            return JavaValue(static_cast<std::int32_t>(playback.Height()));
        } else if (method == "SeekTo" || method == "SetVolume") {
            // Both methods take a single float, so they share the argument check.
            auto value = Java::Argument<float>(args, 0, method);
            if (!value) {
                return Failure{value.Error()};
            }
            method == "SeekTo" ? playback.Seek(*value) : playback.SetVolume(*value);
        } else if (method == "SetLoop") {
            auto loop = Java::Argument<bool>(args, 0, method);
            if (!loop) {
                return Failure{loop.Error()};
            }
            playback.SetLoop(*loop);
        } else {
            return JavaObject::Call(method, args);
        }
        return None;
    }

private:
    void Load() {
        const std::filesystem::path file = VideoFiles::FileFor(url);
        std::error_code ignored;
        // Local files and videos fetched earlier open without a transfer. An error while looking
        // counts as "not there", so a remote video is then downloaded.
        if (!VideoFiles::IsRemote(url) || std::filesystem::is_regular_file(file, ignored)) {
            Open(file);
            return;
        }
        download = VideoFiles::Download(url);
        download->Completed.Subscribe(this, [this, file](const HttpResponse& response) {
            // Fail calls into the app, which may drop its last reference to this player.
            const auto self = shared_from_this();
            download.reset();
            if (unloaded) {
                return;
            }
            if (!response.Succeeded()) {
                Fail(VideoFiles::DownloadError(url, response));
                return;
            }
            Open(file);
        });
    }

    void Open(const std::filesystem::path& file) {
        playback.Open(file);
        // Makes up for a Play that came before the file; after a Pause or a failure the video
        // stays stopped.
        if (playWanted) {
            playback.Play();
        }
    }

    void Show(const VideoFrame& frame) {
        // Compared before the upload, which gives the texture the frame's size. The first frame
        // counts as resized; later, 640x360 followed by 1280x720 does, while an equal size does
        // not.
        const bool resized = !picture || picture->Width() != frame.width || picture->Height() != frame.height;
        if (!picture) {
            picture = std::make_shared<Texture2D>(0, 0, TextureFormat::RGBA32, false);
            picture->SetName(url);
        }
        picture->UploadFrame(frame.rgba, frame.width, frame.height, static_cast<std::size_t>(frame.stride));
        // A new size is a new GL texture.
        if (resized) {
            ReportTexture();
        }
    }

    // Sends nothing until a first frame has made the texture, as there is no GL name to give
    // before that.
    void ReportTexture() {
        if (!picture) {
            return;
        }
        Report("OnTextureIdChanged", static_cast<std::int32_t>(picture->NativeHandle()), picture->Width(),
               picture->Height());
    }

    void Fail(const std::string& why) {
        // Forgets the wish to play, so a later Open does not start by itself.
        playWanted = false;
        Report("OnError", why);
    }

    // A callback that fails is only logged; the playback carries on.
    template <class... A>
    void Report(std::string_view method, A&&... args) {
        if (unloaded) {
            return;
        }
        if (auto answered = Java::Call(callback, method, std::forward<A>(args)...); !answered) {
            Log::Warning("Video player {}: {}", method, answered.Error());
        }
    }

    std::string url;
    JavaRef callback;
    VideoPlayback playback;
    // Held while a transfer runs; completion and Unload let it go.
    std::shared_ptr<HttpTransfer> download;
    // Null until the first frame, then reused for the later ones.
    std::shared_ptr<Texture2D> picture;
    /// Play was asked for before the file was there.
    bool playWanted = false;
    // Set by Unload and not cleared again: it silences Report and keeps a finished download from
    // being opened.
    bool unloaded = false;
};

} // namespace

void AndroidVideoPlayer::Register() {
    Java::RegisterClass(ClassName, std::make_shared<AndroidVideoPlayer>());
}

Result<JavaRef> AndroidVideoPlayer::New(std::span<const JavaValue> args) {
    // (activity, url, player number, callback); the desktop needs no activity to play.
    auto url = Java::Argument<std::string>(args, 1, ClassName);
    auto number = Java::Argument<std::int32_t>(args, 2, ClassName);
    auto callback = Java::Argument<JavaRef>(args, 3, ClassName);
    // With several bad arguments the first in the order url, number, callback is named.
    if (!url || !number || !callback) {
        return Failure{!url ? url.Error() : !number ? number.Error() : callback.Error()};
    }
    // Null is tested before the class name is read through the reference.
    if (!*callback || (*callback)->ClassName() != CallbackInterface) {
        return Failure{fmt::format("{}: the callback is not a {}", ClassName, CallbackInterface)};
    }
    return JavaRef(std::make_shared<PlayerObject>(*url, *callback));
}

} // namespace korvel
