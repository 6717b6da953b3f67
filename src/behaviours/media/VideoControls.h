#pragma once

#include "contracts/AbstractKorvelBehaviour.h"
#include "engine/scene/Handle.h"
#include "views/VideoPlayButton.h"

namespace Korvel {

class SimpleVideoPlayer;

namespace Behaviours {

/// A video's controls: a tap-to-play button lying on it, its volume (1 + `AudioGain`, so -1
/// mutes) and, with `RewindOnHide`, a rewind to the start whenever the video is hidden.
class VideoControls final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<VideoControls>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("PlayButton", &VideoControls::PlayButton);
        properties.Argument("AudioGain", &VideoControls::AudioGain).Range(-1, 0);
        properties.Argument("RewindOnHide", &VideoControls::RewindOnHide);
    }

    void Init() override;

    PlayButtonAction PlayButton = PlayButtonAction::None;
    float AudioGain = 0;
    bool RewindOnHide = false;

protected:
    void OnDisable() override;

private:
    korvel::Handle<SimpleVideoPlayer> videoPlayer;
};

} // namespace Behaviours
} // namespace Korvel
