#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "views/AbstractView.h"

#include <memory>
#include <string>

namespace korvel {
class AudioClip;
}

namespace Korvel {

class AudioPlayer;
class LoaderAnimation;
class SimpleAudioLoader;

/// Audio content: no picture, a sound that plays while the content is shown and its play state is
/// on, optionally looping a window of it. A clip that cannot be loaded shows one content-error
/// notice and still ends the load.
class Audio final : public AbstractView {
public:
    std::string AudioUrl;

    void SetProperties() override;
    void LoadContent() override;
    void Pause() override;
    void Resume() override;

    AudioPlayer* Player() const { return audioPlayer.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void gotAudio(const std::shared_ptr<korvel::AudioClip>& clip);
    void onEndReached();
    static korvel::Task reportProgress(korvel::Handle<SimpleAudioLoader> loader,
                                       korvel::Handle<LoaderAnimation> animation);

    bool loop = false;
    float loopStart = 0;
    /// 0 means the clip's end.
    float loopEnd = 0;
    korvel::Handle<SimpleAudioLoader> audioLoader;
    korvel::Handle<AudioPlayer> audioPlayer;
};

} // namespace Korvel
