/*
 * Binds a scripted player to the seek bar and checks both directions between them. Playback time
 * flows from the player to the slider and the text on each step, while presses, drags and taps
 * flow back as calls that the player records. The bar holds a plain pointer to a player on the
 * test's stack, so the tests unbind it with SetPlayer(nullptr) before they end.
 */
#include "widgets/MediaSlider.h"
#include "contracts/IMediaPlayer.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/controls/Slider.h"
#include "engine/gui/core/CanvasScaler.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/gui/graphics/UiImage.h"
#include "widgets/WidgetFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Korvel::testing {
namespace {

/// A player whose time the test sets, recording what the seek bar asks of it.
class ScriptedPlayer final : public IMediaPlayer {
public:
    bool playing = true;
    // With a length of 100, a slider value of 0.2 stands for 20 seconds.
    float length = 100;
    float time = 0;
    std::vector<float> seeks;
    std::vector<float> drags;
    int pointerDowns = 0;
    int pointerUps = 0;
    int toggles = 0;

    // Play and Pause raise the event even when the state stays the same. The button test relies on
    // this when it pauses an already paused player to see who still listens.
    void Play() override {
        playing = true;
        PlayStateChanged.Raise(true);
    }
    void Pause() override {
        playing = false;
        PlayStateChanged.Raise(false);
    }
    // Flips through Play or Pause so that listeners are told, and returns the new state.
    bool TogglePlay() override {
        ++toggles;
        playing ? Pause() : Play();
        return playing;
    }
    bool IsPlaying() const override { return playing; }
    // Just records the request: `time` stays where the test put it, so after a seek the slider
    // goes back to `time` and not to the sought place.
    void SeekTo(float seconds) override { seeks.push_back(seconds); }
    float GetLength() const override { return length; }
    float GetCurrentTime() const override { return time; }
    float GetCurrentProgress() const override { return time / length; }
    void OnDrag(float seconds) override { drags.push_back(seconds); }
    void OnPointerDown() override { ++pointerDowns; }
    void OnPointerUp() override { ++pointerUps; }
};

class MediaSliderTest : public WidgetTest {
public:
    MediaSlider* bar = nullptr;

    // The 540 x 960 screen is half the reference in both directions, so the layout is scaled by
    // 0.5. A failed assertion here keeps the test body from running, which lets the helpers below
    // use the bar and its links without checks.
    void SetUp() override {
        // Laid out as in the menu, from the 1080-wide reference.
        auto* scaler = canvas->gameObject().AddComponent<korvel::CanvasScaler>();
        scaler->ScaleMode = korvel::CanvasScaleMode::ScaleWithScreenSize;
        scaler->ReferenceResolution = {1080, 1920};
        auto made = korvel::Resources::Instantiate("UIPrefabs/MediaSlider", &canvas->transform());
        ASSERT_TRUE(made) << made.Error();
        bar = (*made)->GetComponent<MediaSlider>();
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->timeText && bar->playButton && bar->playSprite && bar->pauseSprite);
        Step();
    }
    std::string Time() const { return bar->timeText->GetText(); }
    float SliderValue() const { return bar->gameObject().GetComponentInChildren<korvel::Slider>()->Value(); }
    // A borrowed pointer, meant for comparing identity with the bar's own sprites.
    const korvel::Sprite* ButtonSprite() const {
        return bar->playButton->GetComponent<korvel::UiImage>()->Sprite.get();
    }
};

TEST_F(MediaSliderTest, TheTimeTextFollowsThePlayerInMinutesAndSeconds) {
    ScriptedPlayer player;
    bar->SetPlayer(&player);
    player.time = 0.7f;
    Step();
    EXPECT_EQ(Time(), "0:00") << "the template's text stays until the seconds change";
    struct Case {
        float time;
        const char* text;
    };
    // Seconds are cut off, not rounded, so 59.9 stays at 0:59. Minutes run on past 60 without an
    // hour part: 3725 s is 62:05.
    for (const Case& c : {Case{59.9f, "0:59"}, Case{60, "1:00"}, Case{65, "1:05"},
                          Case{185, "3:05"}, // a jump of whole minutes
                          Case{605.2f, "10:05"}, Case{62 * 60 + 5, "62:05"}}) {
        player.time = c.time;
        // Longer than the last case, so the slider stays below its end: 3725 / 4000 is about 0.93.
        player.length = 4000;
        Step();
        EXPECT_EQ(Time(), c.text) << c.time;
        EXPECT_NEAR(SliderValue(), c.time / 4000, 1e-4f);
    }
    // A paused player leaves slider and text alone.
    player.playing = false;
    player.time = 10;
    Step();
    EXPECT_EQ(Time(), "62:05");
    bar->SetPlayer(nullptr);
}

TEST_F(MediaSliderTest, HoldingTheSliderStopsItFollowingAndReleasingSeeksThere) {
    ScriptedPlayer player;
    bar->SetPlayer(&player);
    player.time = 20;
    Step();
    EXPECT_NEAR(SliderValue(), 0.2f, 1e-4f);

    const auto centre = korvel::Inspection::FindControl("Slider");
    ASSERT_TRUE(centre);
    Press(*centre);
    EXPECT_EQ(player.pointerDowns, 1);
    const float held = SliderValue();
    EXPECT_NEAR(held, 0.5f, 0.05f) << "a press moves the value to the finger";
    player.time = 90;
    // If the held slider still followed the player, any of these frames would take it to 90 / 100
    // = 0.9.
    for (int frame = 0; frame < 3; ++frame) {
        Touches({{0, *centre, {0, 0}, 1.0f / 60, 1, korvel::TouchPhase::Stationary}});
    }
    EXPECT_EQ(SliderValue(), held) << "playback does not move a held slider";
    MoveTo(*centre + korvel::Vector2{60, 0}, {60, 0});
    ASSERT_FALSE(player.drags.empty());
    EXPECT_NEAR(player.drags.back(), SliderValue() * 100, 1e-3f) << "drags pass seconds";
    Lift(*centre + korvel::Vector2{60, 0});
    ASSERT_EQ(player.seeks.size(), 1u);
    EXPECT_NEAR(player.seeks[0], player.drags.back(), 1e-3f) << "to where it was let go";
    EXPECT_GT(player.seeks[0], 55);
    EXPECT_EQ(player.pointerUps, 1);
    // The recorded seek did not change the player's time of 90, so following again shows as 0.9.
    Step();
    EXPECT_NEAR(SliderValue(), 0.9f, 1e-4f) << "it follows the player again";

    // A tap without a drag seeks to the value the slider shows.
    Tap(*centre);
    ASSERT_EQ(player.seeks.size(), 2u);
    EXPECT_NEAR(player.seeks[1], 50, 5);
    bar->SetPlayer(nullptr);
}

TEST_F(MediaSliderTest, TheButtonTogglesTheBoundPlayerAndShowsItsState) {
    bar->SetVisibility(false);
    bar->SetVisibility(true);
    EXPECT_FALSE(bar->gameObject().ActiveSelf()) << "nothing to show without a player";

    ScriptedPlayer first;
    // Set directly and not through Pause, so no event is raised before the bar is bound.
    first.playing = false;
    bar->SetPlayer(&first);
    EXPECT_EQ(ButtonSprite(), bar->pauseSprite.get()) << "binding shows pause, even on a paused player";
    bar->SetVisibility(true);
    EXPECT_TRUE(bar->gameObject().ActiveSelf());
    Step();

    ASSERT_TRUE(TapControl("PlayButton"));
    EXPECT_EQ(first.toggles, 1);
    EXPECT_TRUE(first.playing);
    // The sprite shows what a tap would do: play while paused, pause while playing.
    first.Pause();
    EXPECT_EQ(ButtonSprite(), bar->playSprite.get());

    ScriptedPlayer second;
    bar->SetPlayer(&second);
    // Raises the event again on the player that was replaced. Were the bar still subscribed, the
    // button would change to the play sprite.
    first.Pause();
    EXPECT_EQ(ButtonSprite(), bar->pauseSprite.get()) << "the old player no longer reaches the button";
    // With no player bound the button can still be tapped, but neither toggle count may move.
    bar->SetPlayer(nullptr);
    ASSERT_TRUE(TapControl("PlayButton"));
    EXPECT_EQ(second.toggles, 0);
    EXPECT_EQ(first.toggles, 1);
    bar->SetVisibility(false);
    bar->SetVisibility(true);
    EXPECT_FALSE(bar->gameObject().ActiveSelf());
}

} // namespace
} // namespace Korvel::testing
