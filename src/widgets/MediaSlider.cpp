/*
 * Keeps a slider, a time label and a play button in step with one media player, in both
 * directions. While the player runs, OnUpdate copies its progress and time to the controls.
 * Pointer events from the SliderHandler go the other way, as times in the player's own unit, and
 * sliderWasTouched blocks the first direction until the release has been handled. The button's
 * sprite follows the player's PlayStateChanged event rather than the tap itself.
 */
#include "widgets/MediaSlider.h"

#include "contracts/IMediaPlayer.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/controls/Slider.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Properties.h"
#include "widgets/SliderHandler.h"

#include <cmath>
#include <fmt/format.h>

namespace Korvel {

using namespace korvel;

void MediaSlider::Describe(Properties<MediaSlider>& properties) {
    properties.Field("playButton", &MediaSlider::playButton);
    properties.Field("playSprite", &MediaSlider::playSprite);
    properties.Field("pauseSprite", &MediaSlider::pauseSprite);
    properties.Field("timeText", &MediaSlider::timeText);
}

void MediaSlider::OnCreate() {
    slider = gameObject().GetComponentInChildren<Slider>(true);
    if (playButton) {
        playButton->OnClick.Subscribe(this, [this] { playButtonClicked(); });
    }
    sliderHandler = gameObject().GetComponentInChildren<SliderHandler>(true);
    if (sliderHandler) {
        sliderHandler->Drag = [this] { onDrag(); };
        sliderHandler->PointerDown = [this] { onPointerDown(); };
        sliderHandler->PointerUp = [this] { onPointerUp(); };
    }
}

void MediaSlider::OnUpdate(float) {
    if (sliderWasTouched || !mediaPlayer || !mediaPlayer->IsPlaying()) {
        return;
    }
    if (slider) {
        // Set without notifying, so that playback does not look like a change made by the user.
        slider->SetValueWithoutNotify(mediaPlayer->GetCurrentProgress());
    }
    updateTimeText(mediaPlayer->GetCurrentTime());
}

void MediaSlider::updateTimeText(float time) {
    // 125.4 s gives 2 minutes and 125 - 120 = 5 seconds, shown as "2:05".
    const int minutes = static_cast<int>(std::floor(time / 60));
    const int seconds = static_cast<int>(time) - minutes * 60;
    // Minutes count too: a jump of whole minutes changes the text although the seconds stay.
    if (seconds == previousSeconds && minutes == previousMinutes) {
        return;
    }
    previousSeconds = seconds;
    previousMinutes = minutes;
    if (timeText) {
        timeText->SetText(seconds < 10 ? fmt::format("{0}:0{1}", minutes, seconds)
                                       : fmt::format("{0}:{1}", minutes, seconds));
    }
}

// Leaves the sprite alone: it changes when the player reports its new state.
void MediaSlider::playButtonClicked() {
    if (mediaPlayer) {
        mediaPlayer->TogglePlay();
    }
}

void MediaSlider::onPlayStateChanged(bool playing) {
    setPlayButtonSprite(playing);
}

void MediaSlider::setPlayButtonSprite(bool isPlaying) {
    if (!playButton) {
        return;
    }
    if (auto* image = playButton->GetComponent<UiImage>()) {
        image->Sprite = isPlaying ? pauseSprite : playSprite;
    }
}

// The old player is unsubscribed first, so it can no longer change the sprite. The subscription
// uses `this` as its key, which unbind needs to find it again.
void MediaSlider::SetPlayer(IMediaPlayer* player) {
    unbind();
    if (!player) {
        return;
    }
    mediaPlayer = player;
    mediaPlayer->PlayStateChanged.Subscribe(this, [this](bool playing) { onPlayStateChanged(playing); });
    setPlayButtonSprite(true);
}

void MediaSlider::unbind() {
    if (mediaPlayer) {
        mediaPlayer->PlayStateChanged.Unsubscribe(this);
    }
    mediaPlayer = nullptr;
}

void MediaSlider::SetVisibility(bool visible) {
    if (!visible) {
        gameObject().SetActive(false);
    } else if (mediaPlayer) {
        // A request to show without a bound player is ignored and leaves the object as it was.
        gameObject().SetActive(true);
    }
}

void MediaSlider::onPointerDown() {
    sliderWasTouched = true;
    if (mediaPlayer) {
        mediaPlayer->OnPointerDown();
    }
}

void MediaSlider::onDrag() {
    sliderWasTouched = true;
    if (mediaPlayer && slider) {
        // The slider holds a share of the length: 0.25 on a 60 s clip is passed on as 15.
        mediaPlayer->OnDrag(slider->Value() * mediaPlayer->GetLength());
    }
}

void MediaSlider::onPointerUp() {
    // Seeks before the player hears of the release, so the player already has the new position
    // when OnPointerUp runs.
    checkSliderValue();
    if (mediaPlayer) {
        mediaPlayer->OnPointerUp();
    }
}

void MediaSlider::checkSliderValue() {
    if (mediaPlayer && slider) {
        mediaPlayer->SeekTo(slider->Value() * mediaPlayer->GetLength());
    }
    // Cleared even without a player or slider; otherwise OnUpdate would stay blocked for the next
    // player.
    sliderWasTouched = false;
}

// The handler's callbacks and the player's subscription capture `this`, so they are cut before
// this object goes.
void MediaSlider::OnDestroy() {
    unbind();
    if (sliderHandler) {
        sliderHandler->Drag = nullptr;
        sliderHandler->PointerDown = nullptr;
        sliderHandler->PointerUp = nullptr;
    }
}

} // namespace Korvel
