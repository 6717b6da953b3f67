/*
 * Encodes a short clip with known colours and a known tone, then plays it back and checks
 * pictures, sound, clock and events. Some tests drive a VideoPlayback directly through Frames,
 * others a VideoPlayer component through engine steps. Decoding and downloading go on beside the
 * test, so the loops wait briefly for them before each frame and have an upper limit, which turns
 * a hang into a failed check.
 */
#include "engine/audio/SoundFiles.h"
#include "engine/scene/SceneFixture.h"
#include "platform/LoopbackServer.h"
#include "platform/TemporaryFolder.h"

#include "engine/audio/AudioSource.h"
#include "engine/video/VideoEncoder.h"
#include "engine/video/VideoPlayback.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoTypes.h"
#include "platform/Files.h"
#include "platform/Http.h"

#include <gmock/gmock.h>

#include <random>

namespace korvel::testing {
namespace {

using ::testing::HasSubstr;

// At 30 pictures a second, the two seconds make 60 pictures, of which 0 to 29 are red and 30 to 59
// blue.
constexpr int Width = 160, Height = 120, Rate = 30;
constexpr double Seconds = 2;

/// A red first second, a blue second one, and a tone throughout.
Status MakeVideo(const std::filesystem::path& file, bool sound = true) {
    VideoEncoderSettings settings;
    settings.width = Width;
    settings.height = Height;
    settings.frameRate = Rate;
    settings.soundRate = sound ? 48000 : 0;
    settings.waitWhenBusy = true;
    auto encoder = VideoEncoder::Create(file, settings);
    if (!encoder) {
        return Failure{encoder.Error()};
    }
    std::vector<std::uint8_t> picture(Width * Height * 4);
    const std::vector<float> tone = ToneSamples({"wav", 48000, 2, static_cast<float>(Seconds), 440, 0.3f});
    for (int i = 0; i < Seconds * Rate; ++i) {
        const bool red = i < Rate;
        for (std::size_t p = 0; p < picture.size(); p += 4) {
            picture[p] = red ? 230 : 20;
            picture[p + 1] = 20;
            picture[p + 2] = red ? 20 : 230;
            picture[p + 3] = 255;
        }
        EXPECT_TRUE(
            (*encoder)->AddFrame(picture.data(), Width, Height, Width * 4, static_cast<double>(i) / Rate));
        if (sound) {
            // One picture's share of the sound is 48000 / 30 = 1600 samples for each of two
            // channels, 3200 together. The 60 shares take 192000 samples, and tone must hold at
            // least that many for subspan to stay in range.
            const std::size_t chunk = 48000 / Rate * 2;
            (*encoder)->AddSound(std::span<const float>(tone).subspan(i * chunk, chunk));
        }
    }
    return (*encoder)->Finish();
}

struct Shown {
    double time;
    int red, blue;
};

class VideoTest : public SceneTest {
protected:
    void SetUp() override {
        engine.AddSystem<AudioSystem>();
        RegisterVideoTypes(engine.Types());
        video = folder / "clip.mp4";

        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a clip
        // that was not made.
        ASSERT_TRUE(MakeVideo(video)) << "encoding failed";
        playback.SetFrameSink([this](const VideoFrame& frame) {
            // Steps down by whole rows of stride bytes, then across by four bytes a pixel. At 160
            // x 120 that is row 60, byte 320. Bytes 0 and 2 of the pixel are its red and blue.
            const std::uint8_t* centre = frame.rgba + (frame.height / 2) * frame.stride + frame.width / 2 * 4;
            shown.push_back({frame.time, centre[0], centre[2]});
        });
        playback.EndReached.Subscribe([this] { ++ends; });
    }

    /// Frames of 1/60 s, each after the decoder has caught up (so that the test does not race it).
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            playback.WaitUntilBuffered(2);
            engine.Frame(1.0f / 60);
            // This playback belongs to no component, so it is moved on by hand, by the same time
            // as the engine.
            playback.Update(1.0 / 60);
        }
    }

    void Prepare() {
        playback.Open(video);
        // Ends early on failure too, so that the assertion below can report the reason.
        for (int i = 0; i < 300 && !playback.IsPrepared() && !playback.HasFailed(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(playback.IsPrepared()) << playback.Error();
    }

    TemporaryFolder folder;
    std::filesystem::path video;
    VideoPlayback playback;
    std::vector<Shown> shown;
    int ends = 0;
};

TEST_F(VideoTest, EncodedVideoDecodesFrameByFrameInStepWithItsSound) {
    Prepare();
    EXPECT_NEAR(playback.Length(), Seconds, 0.05);
    EXPECT_EQ(playback.Width(), Width);
    EXPECT_EQ(playback.Height(), Height);
    EXPECT_TRUE(playback.HasSound());
    ASSERT_EQ(shown.size(), 1u) << "the first picture shows before playing";
    playback.Play();
    Frames(60);
    // With 1024 bins of 23.4 Hz each, 440 Hz falls at 440 / 23.4 = 18.8, so the peak is expected
    // in bin 19 or a neighbour.
    std::vector<float> spectrum(1024);
    Audio::GetSpectrumData(spectrum, 0, FFTWindow::Hanning);
    // The sound plays through the mixer: 440 Hz at 23.4 Hz a bin.
    EXPECT_NEAR(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin(), 19, 1);
    // Together with the first 60 this makes 125 frames, or 2.08 s, just past the end of the clip.
    Frames(65);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(playback.IsPlaying());
    EXPECT_NEAR(playback.Time(), Seconds, 0.05);
    // There are two engine frames to each picture, yet every picture arrives once. The count
    // includes the one shown while preparing.
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(Seconds * Rate));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_NEAR(shown[i].time, static_cast<double>(i) / Rate, 1e-3) << i;
        const bool red = i < Rate;
        // Encoding is lossy, so the colours come back only roughly as they went in.
        EXPECT_NEAR(shown[i].red, red ? 230 : 20, 12) << i;
        EXPECT_NEAR(shown[i].blue, red ? 20 : 230, 12) << i;
    }

    // Playing again after the end starts over.
    playback.Play();
    Frames(3);
    EXPECT_LT(playback.Time(), 0.2);
    EXPECT_TRUE(playback.IsPlaying());
}

TEST_F(VideoTest, SeekingLandsNearTheTargetAndLoopingWraps) {
    Prepare();
    struct Case {
        double target;
        bool red;
    };
    // The targets go both backwards and forwards. 1.0 is exactly where the first blue picture
    // begins, and 0 is the very start.
    for (const Case& c : {Case{1.5, false}, Case{0.5, true}, Case{1.0, false}, Case{0, true}}) {
        shown.clear();
        playback.Seek(c.target);
        EXPECT_TRUE(playback.Pending());
        Frames(2);
        ASSERT_EQ(shown.size(), 1u) << "a paused seek shows one picture: " << c.target;
        // The picture may be up to one picture length, 1/30 s, away from the target, while the
        // clock checked below has to match the target itself.
        EXPECT_NEAR(shown[0].time, c.target, 1.0 / Rate + 1e-3) << c.target;
        EXPECT_EQ(shown[0].red > 128, c.red) << c.target;
        EXPECT_NEAR(playback.Time(), c.target, 1e-6);
    }

    playback.SetLoop(true);
    playback.Seek(1.5);
    playback.Play();
    Frames(90); // 1.5 s: past the end and round again
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(playback.IsPlaying());
    // 1.5 s of playing from 1.5 s reaches 3.0 s; less one round of 2 s, that leaves 1.0 s.
    EXPECT_NEAR(playback.Time(), 1.0, 0.05);
    EXPECT_LT(shown.back().time, Seconds);
    EXPECT_FALSE(shown.back().red > 128) << "second time round, in the blue half";
}

TEST_F(VideoTest, VideoPlayerPlaysALocalFileWithoutSoundByTheFrameClock) {
    const std::filesystem::path silent = folder / "silent.mp4";
    ASSERT_TRUE(MakeVideo(silent, false));
    GameObject* screen = scene.CreateObject("screen");
    auto* player = screen->AddComponent<VideoPlayer>();
    int prepared = 0, reached = 0;
    player->PrepareCompleted.Subscribe([&] { ++prepared; });
    player->LoopPointReached.Subscribe([&] { ++reached; });
    int pictures = 0;
    player->SetFrameSink([&](const VideoFrame&) { ++pictures; });
    player->Url = "file://" + silent.string();
    // Nobody has called Prepare: Play does the preparing itself and starts once that is done.
    player->Play();
    EXPECT_TRUE(player->IsPlaying()) << "counts as playing while it prepares";
    for (int i = 0; i < 400 && reached == 0; ++i) {
        player->Playback().WaitUntilBuffered(2);
        Step();
    }
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(reached, 1);
    // All 60 pictures arrive although there is no sound to keep time by.
    EXPECT_EQ(pictures, 60);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(VideoTest, VideoPlayerDownloadsAnAddressBeforePlaying) {
    auto bytes = Files::ReadText(video);
    ASSERT_TRUE(bytes);
    LoopbackServer server;
    // The handler refers to bytes, which is declared before the server and so is destroyed after
    // it.
    server.Routes().Get("/videos/clip__640.mp4", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(*bytes, "video/mp4");
    });
    server.Routes().set_keep_alive_max_count(1); // no idle connection to wait for at the end
    server.Start();
    VideoPlayer::SetDownloadFolder(folder / "downloads");
    auto* player = scene.CreateObject("screen")->AddComponent<VideoPlayer>();
    std::vector<std::string> errors;
    int prepared = 0;
    player->ErrorReceived.Subscribe([&](const std::string& why) { errors.push_back(why); });
    player->PrepareCompleted.Subscribe([&] { ++prepared; });
    player->Url = server.Url("/videos/missing__640.mp4");
    player->Prepare();
    // WaitAll gives the transfer a moment to move on; the error is then looked for after each
    // engine step.
    for (int i = 0; i < 300 && errors.empty(); ++i) {
        Http::WaitAll(0.01);
        Step();
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("HTTP 404"));

    player->Url = server.Url("/videos/clip__640.mp4");
    // The same player is used again after its failure, so a new address has to be enough to
    // recover.
    player->Prepare();
    // The 404 stays in the list, so a size other than 1 means that the second download has failed
    // as well.
    for (int i = 0; i < 300 && prepared == 0 && errors.size() == 1; ++i) {
        Http::WaitAll(0.01);
        player->Playback().WaitUntilBuffered(0.05);
        Step();
    }
    EXPECT_EQ(prepared, 1);
    EXPECT_NEAR(player->Length(), Seconds, 0.05);
    EXPECT_EQ(player->Width(), Width);
}

TEST_F(VideoTest, BadFilesFailCleanlyWithAReason) {
    // A fixed seed gives the same noise in every run.
    std::mt19937 random(3);
    std::string noise(20000, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random());
    }
    auto whole = Files::ReadText(video);
    ASSERT_TRUE(whole);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The playlist case names another file on the disk. It has to be refused as a format, and the
    // file it names must not be opened in its place.
    const Case cases[] = {
        {"noise.mp4", noise, "not a supported media file"},
        {"empty.mp4", "", "not a supported media file"},
        {"cut.mp4", whole->substr(0, 600), ""},
        {"sound.mp4", EncodeTone({"wav"}), "not a supported media file"},
        {"list.m3u8", "#EXTM3U\n#EXTINF:1,\nfile:///etc/passwd\n", "not a supported media file"},
        {"missing.mp4", "", "No such file"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = folder / c.name;
        // Left unwritten on purpose, so that opening it meets a file that does not exist.
        if (std::string_view(c.name) != "missing.mp4") {
            ASSERT_TRUE(Files::Replace(file, c.bytes));
        }
        VideoPlayback bad;
        std::string reported;
        bad.Failed.Subscribe([&](const std::string& why) { reported = why; });
        bad.Open(file);
        for (int i = 0; i < 500 && !bad.HasFailed() && !bad.IsPrepared(); ++i) {
            bad.WaitUntilBuffered(0.01);
            bad.Update(1.0 / 60);
        }
        ASSERT_TRUE(bad.HasFailed()) << c.name;
        // The reason must name the file, so that a message is of use without knowing which call
        // caused it.
        EXPECT_THAT(reported, HasSubstr(c.name));
        EXPECT_THAT(reported, HasSubstr(c.reason));
        // Playing after a failure must have no effect, even once another update has run.
        bad.Play();
        bad.Update(1.0 / 60);
        EXPECT_FALSE(bad.IsPlaying());
    }
}

} // namespace
} // namespace korvel::testing
