/*
 * Plays generated tones through the audio view, its player and the mixer, and checks both the
 * reported position and the sound that comes out. Loaded serves a WAV, binds a content to it and
 * loads the view; the tests then show or hide the view's object, which starts and pauses playback,
 * and advance time with Step. The engine moves only during Step, at 60 frames a second, so
 * positions in seconds follow from frame counts. The last test feeds a tone to the visualiser
 * directly, without a view.
 */
#include "ViewsFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/gui/core/RectTransform.h"
#include "views/audio/Audio.h"
#include "views/audio/AudioPlayer.h"
#include "views/audio/AudioVisualiser.h"

#include <cmath>
#include <cstring>

namespace Korvel::testing {
namespace {

/// `seconds` of a tone at half scale, as 16-bit mono WAV at 48 kHz.
std::string ToneWav(float seconds, double frequency = 440) {
    const int rate = 48000;
    // Two seconds give 96000 frames, hence 192000 bytes of samples and a size field of 192036
    // below.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::string wav;
    // Writes the lowest byte first, as WAV needs, on any machine: 48000 is 0xBB80 and goes out as
    // 80 BB 00 00.
    auto put = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            wav.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
        }
    };
    wav += "RIFF";
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and 8 of
    // the data header make 36, plus two bytes for each frame.
    put(36 + frames * 2, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(rate, 4);
    // Bytes per second, then bytes per frame and bits per sample. They must agree with the mono
    // 16-bit layout, so a change to stereo would touch all of them and the sizes too.
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto sample =
            static_cast<std::int16_t>(16000 * std::sin(2 * 3.14159265 * frequency * i / rate));
        // The unsigned cast keeps the bit pattern of negative samples: -16000 becomes 49536 and is
        // written as 80 C1.
        put(static_cast<std::uint16_t>(sample), 2);
    }
    return wav;
}

class AudioTest : public ViewsTest {
protected:
    // The base fixture is built first, so its engine already exists when the audio system is
    // added.
    AudioTest() { engine.AddSystem<korvel::AudioSystem>(); }

    // Uses EXPECT because ASSERT can't be used in a function that returns a value. The cast to a
    // reference throws if Bind makes some other kind of view. Calling it again serves a new tone
    // under the same path.
    Audio& Loaded(float seconds, bool loop, float loopStart = 0, float loopEnd = 0) {
        auto content = std::make_shared<Models::ContentTypes::Audio>();
        content->Id = "audio-1";
        content->AudioUrl = Serve("/media/tone.wav", ToneWav(seconds));
        content->Loop = loop;
        content->LoopStartTime = loopStart;
        content->LoopEndTime = loopEnd;
        auto& view = dynamic_cast<Audio&>(Bind(content));
        EXPECT_TRUE(Load(view));
        return view;
    }
    /// The loudest sample of the mixer's latest output.
    static float Loudness() {
        std::vector<float> out(1024);
        korvel::Audio::GetOutputData(out, 0);
        float peak = 0;
        for (float sample : out) {
            peak = std::max(peak, std::abs(sample));
        }
        return peak;
    }
};

TEST_F(AudioTest, TheSoundPlaysWhileShownAndStopsRewoundAtItsEnd) {
    Audio& view = Loaded(2, false);
    AudioPlayer& player = *view.Player();
    EXPECT_EQ(requests, 1) << "the one answer is read as MP3, then as WAV";
    EXPECT_TRUE(popups->shown.empty());
    EXPECT_NEAR(player.GetLength(), 2, 0.01f);
    EXPECT_FALSE(view.ViewObject().ActiveSelf()) << "hidden until the controller shows it";
    // The subscriber holds its own share of the list, so a state change late in teardown still has
    // somewhere to write.
    auto states = std::make_shared<std::vector<bool>>();
    player.PlayStateChanged.Subscribe([states](bool state) { states->push_back(state); });

    view.ViewObject().SetActive(true);
    // 30 frames are half a second, which is the position expected below.
    Step(30);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(player.GetCurrentTime(), 0.5f, 0.05f);
    EXPECT_GT(Loudness(), 0.2f) << "the tone reaches the mix";
    view.ViewObject().SetActive(false); // target lost
    EXPECT_FALSE(player.IsPlaying());
    Step(30);
    EXPECT_LT(Loudness(), 0.01f);
    view.ViewObject().SetActive(true);
    EXPECT_NEAR(player.GetCurrentTime(), 0.5f, 0.05f) << "it resumes where it paused";

    // From 0.5 s, 90 more frames are 1.5 s and reach the end of the two-second clip.
    Step(90);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.GetCurrentTime(), 0);
    EXPECT_FALSE(view.PlayState) << "the end switches the play state off";
    // In order: shown, hidden, shown again, ended. The end has to be announced like a pause.
    EXPECT_EQ(*states, (std::vector<bool>{true, false, true, false}));
    view.ViewObject().SetActive(false);
    view.ViewObject().SetActive(true);
    EXPECT_FALSE(player.IsPlaying()) << "shown again, it stays silent";

    // A seek past the end plays from 0.1 s before it; the next frame finds the end.
    player.SeekTo(100);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(player.GetCurrentTime(), 1.9f, 0.01f);
    Step();
    EXPECT_FALSE(player.IsPlaying());
    // Progress is back at zero, so running out after a seek rewinds just as a normal end does.
    EXPECT_NEAR(player.GetCurrentProgress(), 0, 1e-6f);
}

TEST_F(AudioTest, TheLoopWindowRepeatsAndAZeroEndMeansTheClipsEnd) {
    struct Case {
        float loopStart;
        float loopEnd;
        float lowest;
        float highest;
    };
    // The first window is 0.5 to 1.0 s; the second has an end of 0 and must run to 2.0 s instead
    // of closing at once.
    for (const Case& c : {Case{0.5f, 1.0f, 0.5f, 1.05f}, Case{1.0f, 0, 1.0f, 2.0f}}) {
        Audio& view = Loaded(2, true, c.loopStart, c.loopEnd);
        AudioPlayer& player = *view.Player();
        view.ViewObject().SetActive(true);
        // About 1.17 s, enough for the position to have passed either loop start, so the lowest
        // value below comes from the repeats and not from the way in.
        Step(70); // past the first pass
        float lowest = 10;
        float highest = 0;
        int silentFrames = 0;
        // Three seconds of frames: about six rounds of the half-second window or three of the
        // one-second window.
        for (int frame = 0; frame < 180; ++frame) {
            Step();
            lowest = std::min(lowest, player.GetCurrentTime());
            highest = std::max(highest, player.GetCurrentTime());
            // A clip that plays out stops for the frame before the loop starts it again.
            silentFrames = player.IsPlaying() ? 0 : silentFrames + 1;
            // The counter returns to zero whenever the player runs, so this limits silent frames
            // in a row, not in total.
            ASSERT_LE(silentFrames, 1) << c.loopEnd << " at frame " << frame;
        }
        EXPECT_GE(lowest, c.lowest - 0.001f) << c.loopEnd;
        // One frame is about 0.017 s, so the position may overshoot the window by a single frame
        // before it is sent back.
        EXPECT_LE(highest, c.highest + 0.02f) << c.loopEnd;
        EXPECT_LT(lowest, c.lowest + 0.05f) << "it came back to the start, " << c.loopEnd;
        EXPECT_TRUE(view.PlayState);
        // The finished view must go before the next case binds its own, or two loops would sound
        // together; the step lets the removal take effect.
        engine.GetScene().Destroy(&view.ViewObject());
        Step();
    }
}

TEST_F(AudioTest, AnAddressWithoutAClipTriesEachEncodingThenLoadsWithOneNotice) {
    auto content = std::make_shared<Models::ContentTypes::Audio>();
    content->Id = "audio-1";
    content->AudioUrl = host.Url("/media/missing.mp3");
    auto& view = dynamic_cast<Audio&>(Bind(content));
    ASSERT_TRUE(Load(view));
    // An answer that arrives is reused for the next encoding, but a missing one is asked for
    // again, so three attempts cost three requests and still raise one notice.
    EXPECT_EQ(requests, 3);
    EXPECT_EQ(popups->shown.size(), 1u);
    view.ViewObject().SetActive(true);
    AudioPlayer& player = *view.Player();
    // With no clip, Play and SeekTo must do nothing: the player stays stopped and its length is 0.
    player.Play();
    player.SeekTo(1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.GetLength(), 0);
    EXPECT_EQ(engine.GetScene().Find("AudioLoader"), nullptr) << "the loader's object has gone";

    // A corrupt file is the same failure, and the next audio still loads.
    Serve("/media/corrupt.wav", std::string("RIFF\x10\0\0\0WAVEjunk", 16));
    content->AudioUrl = host.Url("/media/corrupt.wav");
    auto& corrupt = dynamic_cast<Audio&>(Bind(content));
    ASSERT_TRUE(Load(corrupt));
    // The list of notices runs on from the first failure, so two means one more for the corrupt
    // file.
    EXPECT_EQ(popups->shown.size(), 2u);
    Audio& next = Loaded(1, false);
    EXPECT_NEAR(next.Player()->GetLength(), 1, 0.01f);
}

TEST_F(AudioTest, TheVisualisersBarsJumpWithALowToneAndSinkInSilence) {
    korvel::GameObject* screen = engine.GetScene().CreateObject("FullscreenView");
    screen->AddComponent<korvel::RectTransform>();
    auto* visualiser = engine.GetScene().CreateObject("content")->AddComponent<AudioVisualiser>();
    visualiser->Init(screen->transform());
    ASSERT_EQ(visualiser->Bars().size(), 8u);
    korvel::RectTransform& low = *visualiser->Bars()[0];
    // 175 is 3.5 times 50, which fits eight bars set 50 apart and centred on zero.
    EXPECT_NEAR(visualiser->Bars()[7]->AnchoredPosition().x, 175, 1e-4f);
    EXPECT_EQ(visualiser->VisualiserParent->transform().Parent(), &screen->transform());

    Step();
    // The bar falls from 10 to 9 and then to 8.1, so the loss is a share of the current height and
    // not a fixed amount.
    EXPECT_NEAR(low.SizeDelta().y, 9, 0.01f) << "silence: a tenth lower each frame";
    Step();
    EXPECT_NEAR(low.SizeDelta().y, 8.1f, 0.01f);

    // A loud tone in the lowest band lifts its bar at once.
    auto clip = korvel::AudioClip::Decode(ToneWav(1, 47), "low.wav");
    ASSERT_TRUE(clip) << clip.Error();
    auto* source = engine.GetScene().CreateObject("speaker")->AddComponent<korvel::AudioSource>();
    source->Clip = *clip;
    source->Play();
    Step(3);
    const float raised = low.SizeDelta().y;
    EXPECT_GT(raised, 60);
    // A bar is placed by its middle, so its position must be half its height or it would grow
    // below the baseline.
    EXPECT_NEAR(low.AnchoredPosition().y, raised / 2, 1e-3f) << "standing on the baseline";
    EXPECT_LT(visualiser->Bars()[6]->SizeDelta().y, raised / 4) << "the high bands stay low";
    source->Stop();
    // Three frames pass in all. At a tenth each the bar could sink to about 0.73 of its height,
    // which leaves room above the half checked below.
    Step(2);
    Step();
    EXPECT_LT(low.SizeDelta().y, raised);
    EXPECT_GT(low.SizeDelta().y, raised * 0.5f) << "it sinks, not drops";

    // The bars hang under the screen and not under this object, so the visualiser has to remove
    // them itself when destroyed.
    engine.GetScene().Destroy(&visualiser->gameObject());
    Step(2);
    EXPECT_TRUE(screen->transform().Children().empty()) << "the bars go with it";
}

} // namespace
} // namespace Korvel::testing
