#include "views/AndroidVideoPlayerPlugin.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "engine/render/resources/Texture.h"
#include "platform/phone/Activity.h"

#include <fmt/format.h>

#include <array>
#include <vector>

namespace Korvel {

using namespace korvel;

namespace {

/// The numbers of every bridge made during the run.
struct PlayerIds {
    std::vector<int> ids;
};

const JavaValue Nothing{std::monostate{}};

} // namespace

AndroidVideoPlayerPlugin::AndroidVideoPlayerPlugin(const std::string& url) {
    volume = 1;
    callbacks =
        Java::MakeProxy(CallbackInterface, [this, bridge = std::weak_ptr<bool>(alive)](
                                               std::string_view method, std::span<const JavaValue> args) {
            // The Java side may still call a bridge that is gone.
            return bridge.expired() ? Result<JavaValue>(Nothing) : Receive(method, args);
        });
    auto& ids = Static<PlayerIds>().ids;
    playerId = static_cast<int>(ids.size());
    ids.push_back(playerId);
    auto activity = Activity::Current();
    if (!activity) {
        Log::Warning("Video player {}: {}", playerId, activity.Error());
    }
    auto made = Java::New(JavaClassName, activity ? JavaValue(*activity) : Nothing, url,
                          static_cast<std::int32_t>(playerId), callbacks);
    if (!made) {
        // Reported at the first update, once the player listens.
        setUpFailure = fmt::format("{}: {}", url, made.Error());
        return;
    }
    playerObject = *made;
    Load();
}

AndroidVideoPlayerPlugin::~AndroidVideoPlayerPlugin() = default;

// The engine draws on the main thread, so the lifecycle commands are plain calls of the Java
// object rather than events for a render thread.
void AndroidVideoPlayerPlugin::Load() {
    Command("Load");
}

void AndroidVideoPlayerPlugin::UpdateVideoTexture() {
    if (setUpFailure) {
        const std::string why = *std::exchange(setUpFailure, std::nullopt);
        ErrorOccured.Raise(why);
        return;
    }
    Command("Update");
}

void AndroidVideoPlayerPlugin::Unload() {
    setUpFailure.reset();
    Command("Unload");
}

void AndroidVideoPlayerPlugin::Play() {
    Command("Play");
}

void AndroidVideoPlayerPlugin::Pause() {
    Command("Pause");
}

void AndroidVideoPlayerPlugin::SeekTo(float seconds) {
    const std::array<JavaValue, 1> args{seconds};
    Command("SeekTo", args);
}

void AndroidVideoPlayerPlugin::SetVolume(float newVolume) {
    volume = newVolume;
    const std::array<JavaValue, 1> args{volume};
    Command("SetVolume", args);
}

void AndroidVideoPlayerPlugin::SetLoop(bool loop) {
    const std::array<JavaValue, 1> args{loop};
    Command("SetLoop", args);
}

bool AndroidVideoPlayerPlugin::IsPlaying() {
    return Query<bool>("IsPlaying", false);
}

float AndroidVideoPlayerPlugin::GetSeekPosition() {
    return Query<float>("GetSeekPosition", 0);
}

float AndroidVideoPlayerPlugin::GetVideoLength() {
    return Query<float>("GetVideoLength", 0);
}

int AndroidVideoPlayerPlugin::GetVideoWidth() {
    return Query<std::int32_t>("GetVideoWidth", 0);
}

int AndroidVideoPlayerPlugin::GetVideoHeight() {
    return Query<std::int32_t>("GetVideoHeight", 0);
}

template <class T>
T AndroidVideoPlayerPlugin::Query(std::string_view method, T otherwise) {
    const auto answer = Command(method);
    if (!answer) {
        return otherwise;
    }
    if (const T* value = std::get_if<T>(&*answer)) {
        return *value;
    }
    Log::Warning("Video player {}: {} gave {}", playerId, method, DescribeJavaValue(*answer));
    return otherwise;
}

std::optional<JavaValue> AndroidVideoPlayerPlugin::Command(std::string_view method,
                                                           std::span<const JavaValue> args) {
    if (!playerObject) {
        return std::nullopt;
    }
    // The call may reach a listener that lets this bridge go.
    const JavaRef object = playerObject;
    const int number = playerId;
    auto answer = Java::CallWith(object, method, args);
    if (!answer) {
        Log::Warning("Video player {}: {}", number, answer.Error());
        return std::nullopt;
    }
    return *answer;
}

Result<JavaValue> AndroidVideoPlayerPlugin::Receive(std::string_view method,
                                                    std::span<const JavaValue> args) {
    const std::weak_ptr<bool> bridge = alive;
    if (method == "Log") {
        auto message = Java::Argument<std::string>(args, 0, method);
        if (debug && message) {
            Log::Info("Video Player: {}", *message);
        }
    } else if (method == "OnError") {
        auto message = Java::Argument<std::string>(args, 0, method);
        ErrorOccured.Raise(message ? *message : message.Error());
    } else if (method == "OnPrepared") {
        // Muted until the first frame: a Java side that starts at once makes no sound of its own.
        SetVolume(0);
    } else if (method == "OnFirstFrameReady") {
        FirstFrameReady.Raise();
        // A volume set by the listeners survives; else the video stays muted until Play.
        if (!bridge.expired()) {
            SetVolume(volume);
        }
    } else if (method == "OnEndReached") {
        EndReached.Raise();
    } else if (method == "OnTextureIdChanged") {
        auto id = Java::Argument<std::int32_t>(args, 0, method);
        auto width = Java::Argument<std::int32_t>(args, 1, method);
        auto height = Java::Argument<std::int32_t>(args, 2, method);
        if (!id || !width || !height) {
            return Failure{!id ? id.Error() : !width ? width.Error() : height.Error()};
        }
        OnTextureIdChanged(*id, *width, *height);
    } else {
        return Failure{fmt::format("{} has no method {}", CallbackInterface, method)};
    }
    return Nothing;
}

void AndroidVideoPlayerPlugin::OnTextureIdChanged(int newTextureId, int width, int height) {
    const auto native = static_cast<unsigned>(newTextureId);
    if (!externalTexture) {
        externalTexture = Texture2D::CreateExternal(width, height, native, false);
    } else {
        // The same engine texture, so that renderers showing it keep showing it.
        externalTexture->UpdateExternal(native, width, height);
    }
    TextureChanged.Raise();
}

} // namespace Korvel
