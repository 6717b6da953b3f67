#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>

namespace korvel {
class Button;
class Label;
class Slider;
class Sprite;
template <class T>
class Properties;
} // namespace korvel

namespace Korvel {

class IMediaPlayer;
class SliderHandler;

/// The menu's seek bar: a play/pause button, a slider for the position (0..1 of the length) and
/// the current time as minutes and seconds. Bound to at most one player, which it never owns: the
/// player's owner detaches it (SetPlayer(nullptr)) before the player goes. While the user holds
/// the slider, playback does not move it; releasing it seeks to where it stands.
class MediaSlider final : public korvel::Component {
public:
    static void Describe(korvel::Properties<MediaSlider>& properties);

    // Wired in the template.
    korvel::Handle<korvel::Button> playButton;
    /// Shown on the button while the player does not play.
    std::shared_ptr<korvel::Sprite> playSprite;
    /// Shown on the button while the player plays.
    std::shared_ptr<korvel::Sprite> pauseSprite;
    korvel::Handle<korvel::Label> timeText;

    /// Binds `player` (none unbinds) and shows the pause sprite.
    void SetPlayer(IMediaPlayer* player);
    /// Hides the seek bar's object; shows it only while a player is bound.
    void SetVisibility(bool visible);

    IMediaPlayer* Player() const { return mediaPlayer; }

protected:
    void OnCreate() override;
    void OnUpdate(float deltaTime) override;
    void OnDestroy() override;

private:
    void playButtonClicked();
    void onPlayStateChanged(bool playing);
    void onDrag();
    void onPointerDown();
    void onPointerUp();
    void checkSliderValue();
    void updateTimeText(float time);
    void setPlayButtonSprite(bool isPlaying);
    void unbind();

    IMediaPlayer* mediaPlayer = nullptr;
    korvel::Handle<korvel::Slider> slider;
    korvel::Handle<SliderHandler> sliderHandler;
    bool sliderWasTouched = false;
    int previousSeconds = 0;
    int previousMinutes = 0;
};

} // namespace Korvel
