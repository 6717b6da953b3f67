#pragma once

#include "base/Event.h"
#include "platform/phone/JavaBridge.h"

#include <memory>
#include <optional>
#include <string>

namespace korvel {
class Texture2D;
} // namespace korvel

namespace Korvel {

/// Connects one video player to the phone's own video player ("fi.korvel.VideoPlayer") for one
/// URL: it forwards the player's commands to the Java object, turns the Java side's callbacks
/// into events, and wraps the Java side's GL texture as an engine texture. It is also the
/// callback object the Java side holds. A new bridge is made for every quality version tried.
/// Main thread; a listener may destroy the bridge that raises it.
class AndroidVideoPlayerPlugin {
public:
    static constexpr const char* JavaClassName = "fi.korvel.VideoPlayer";
    static constexpr const char* CallbackInterface = "fi.korvel.VideoPlayerCallback";

    /// Makes the Java object and starts loading `url`.
    explicit AndroidVideoPlayerPlugin(const std::string& url);
    ~AndroidVideoPlayerPlugin();
    AndroidVideoPlayerPlugin(const AndroidVideoPlayerPlugin&) = delete;
    AndroidVideoPlayerPlugin& operator=(const AndroidVideoPlayerPlugin&) = delete;

    korvel::Event<> FirstFrameReady;
    korvel::Event<> EndReached;
    /// After the engine texture was made or pointed at another GL texture.
    korvel::Event<> TextureChanged;
    korvel::Event<const std::string&> ErrorOccured;

    void Load();
    /// Once a frame while the player's object is active: the texture shows the current picture.
    void UpdateVideoTexture();
    /// The player lets the bridge go after this.
    void Unload();
    void Play();
    void Pause();
    void SeekTo(float seconds);
    /// Stores `newVolume` and passes it on.
    void SetVolume(float newVolume);
    bool IsPlaying();
    /// Seconds from the start.
    float GetSeekPosition();
    /// Seconds.
    float GetVideoLength();
    void SetLoop(bool loop);
    int GetVideoWidth();
    int GetVideoHeight();
    /// Null until the Java side reported its texture. Not the bridge's: it stays while drawn.
    std::shared_ptr<korvel::Texture2D> GetTextureReference() const { return externalTexture; }

    /// 0, 1, 2 … in order of creation during the run; never reused.
    int PlayerId() const { return playerId; }
    /// The volume last given to the Java side.
    float Volume() const { return volume; }

private:
    korvel::Result<korvel::JavaValue> Receive(std::string_view method,
                                              std::span<const korvel::JavaValue> args);
    void OnTextureIdChanged(int newTextureId, int width, int height);
    /// Calls `method` of the Java object; a failure is logged and gives nothing.
    std::optional<korvel::JavaValue> Command(std::string_view method,
                                             std::span<const korvel::JavaValue> args = {});
    template <class T>
    T Query(std::string_view method, T otherwise);

    /// Expires with the bridge, for the callbacks and for code after a raise.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    korvel::JavaRef callbacks;
    korvel::JavaRef playerObject;
    /// Why the Java object could not be made, until it was reported.
    std::optional<std::string> setUpFailure;
    std::shared_ptr<korvel::Texture2D> externalTexture;
    int playerId = 0;
    float volume = 1;
    /// Lets the Java side's Log callback write; nothing sets it.
    bool debug = false;
};

} // namespace Korvel
