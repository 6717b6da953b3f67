#pragma once

#include "engine/scene/Enum.h"

namespace Korvel {

/// The app's built-in sound effects, played once each by name from the built-in resources
/// ("Audio/" + the type's name) and kept after their first load.
class AudioController {
public:
    KORVEL_MEMBER_ENUM(AudioType, TargetFound = 0, UIButtonClick = 1, Camera = 2)

    /// Plays the sound once at `volume` (0..1) on an object of its own, removed 0.1 s after the
    /// sound ends, so that sounds may overlap. A missing sound is logged and skipped.
    static void PlayAudioClip(AudioType audioType, float volume);

    static constexpr const char* audioClipsPath = "Audio/";
};

} // namespace Korvel
