#pragma once

#include "platform/phone/JavaBridge.h"

namespace korvel {

/// The phone's own video player: an object per video, made with (activity, url, player number,
/// callback object). It plays a local file or an http(s) address on the engine's decoder into a GL
/// texture of its own, and reports to the callback object, in this order: "OnPrepared",
/// "OnTextureIdChanged" (texture name, width, height), "OnFirstFrameReady", "OnTextureIdChanged"
/// again for the same texture, then a new "OnTextureIdChanged" whenever the picture changes size,
/// and "OnEndReached" at each end. A video that cannot be fetched or decoded reports "OnError" and
/// nothing else. Positions and lengths are float seconds. "Update" (once a frame, main thread)
/// advances the playback and shows its current picture; callbacks are delivered from it, and from
/// the frame start for a finished download.
class AndroidVideoPlayer final : public JavaClass {
public:
    static constexpr const char* ClassName = "fi.korvel.VideoPlayer";
    static constexpr const char* CallbackInterface = "fi.korvel.VideoPlayerCallback";

    /// Registers the class with the Java bridge.
    static void Register();

    Result<JavaRef> New(std::span<const JavaValue> args) override;
};

} // namespace korvel
