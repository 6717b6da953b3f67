/*
 * Tests decoding sounds into clips and playing clips through a source, without a real audio
 * device. Tones made by SoundFiles.h are encoded, decoded again and measured, and damaged or
 * mislabelled bytes must give an error. The playback tests share a fixture with a one-second tone
 * and move time on with Step, where 60 frames make a second. The last test then switches the mixer
 * to a device and pulls the samples by hand.
 */
#include "SoundFiles.h"
#include "engine/scene/SceneFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"

#include <gmock/gmock.h>

#include <random>

namespace korvel::testing {
namespace {

using ::testing::HasSubstr;

TEST(AudioClipTest, DecodesWavMp3AndVorbis) {
    struct Case {
        SoundSpec spec;
        AudioEncoding hint;
    };
    // Rate and channels differ from row to row, while length, pitch and amplitude stay at
    // SoundSpec's defaults. The last row gives no hint, so the format has to be recognised from
    // the bytes.
    const Case cases[] = {
        {{"wav", 22050, 1}, AudioEncoding::Wav},
        {{"mp3", 44100, 2}, AudioEncoding::Mpeg},
        {{"ogg", 48000, 2}, AudioEncoding::OggVorbis},
        {{"ogg", 44100, 1}, AudioEncoding::Any},
    };
    for (const Case& c : cases) {
        const std::string bytes = EncodeTone(c.spec);
        auto clip = AudioClip::Decode(bytes, std::string("Sounds/tone.") + c.spec.container, c.hint);
        ASSERT_TRUE(clip) << clip.Error();
        // The clip's name is the path without folder and extension: "Sounds/tone.wav" gives
        // "tone".
        EXPECT_EQ((*clip)->name, "tone");
        EXPECT_EQ((*clip)->Frequency(), c.spec.rate) << c.spec.container;
        EXPECT_EQ((*clip)->Channels(), c.spec.channels) << c.spec.container;
        // Lossy coders add a few milliseconds of padding.
        EXPECT_NEAR((*clip)->Length(), c.spec.seconds, 0.06f) << c.spec.container;
        const auto data = (*clip)->Data();
        // Length alone would not show samples played at the wrong rate or channels mixed up, so
        // the pitch is measured from the decoded data too.
        EXPECT_NEAR(MeasureFrequency(data->data, data->channels, data->frequency), c.spec.frequency, 5)
            << c.spec.container;
        float peak = 0;
        for (float v : data->data) {
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_NEAR(peak, c.spec.amplitude, 0.08f) << c.spec.container;
    }
}

TEST(AudioClipTest, BadInputFailsWithAReason) {
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(4000, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random());
    }
    const std::string wav = EncodeTone({"wav"});
    std::string brokenHeader = wav;
    brokenHeader.replace(20, 4, "\xff\xff\xff\xff"); // format tag and channel count
    struct Case {
        const char* label;
        std::string bytes;
        AudioEncoding hint;
    };
    // The last four rows hold valid sounds under a wrong hint. They must fail, so a hint is
    // binding and does not fall back to detection.
    const Case cases[] = {
        {"empty", "", AudioEncoding::Any},
        {"noise", noise, AudioEncoding::Any},
        {"text", "<html>Not found</html>", AudioEncoding::Any},
        {"header only", wav.substr(0, 44), AudioEncoding::Wav},
        {"broken header", brokenHeader, AudioEncoding::Wav},
        {"WAV read as MP3", wav, AudioEncoding::Mpeg},
        {"MP3 read as Vorbis", EncodeTone({"mp3"}), AudioEncoding::OggVorbis},
        {"Vorbis read as WAV", EncodeTone({"ogg"}), AudioEncoding::Wav},
        {"Vorbis read as MP3", EncodeTone({"ogg"}), AudioEncoding::Mpeg},
    };
    for (const Case& c : cases) {
        auto clip = AudioClip::Decode(c.bytes, "https://example.com/sound", c.hint);
        ASSERT_FALSE(clip) << c.label;
        EXPECT_THAT(clip.Error(), HasSubstr("https://example.com/sound")) << c.label;
    }
    // A cut-off file keeps what it had.
    const std::string mp3 = EncodeTone({"mp3", 44100, 1, 1.0f});
    auto half = AudioClip::Decode(mp3.substr(0, mp3.size() / 2), "half.mp3");
    ASSERT_TRUE(half) << half.Error();
    EXPECT_NEAR((*half)->Length(), 0.5f, 0.1f);
}

class AudioSourceTest : public SceneTest {
protected:
    void SetUp() override {
        RegisterAudioTypes(engine.Types());
        engine.AddSystem<AudioSystem>();
        // 48000 frames of one channel at 48 kHz make exactly one second, so times in the tests are
        // also fractions of the clip.
        tone = AudioClip::Create("tone", 48000, 1, 48000);
        const auto samples = ToneSamples({"wav", 48000, 1, 1.0f, 1500, 0.5f});
        ASSERT_TRUE(tone->SetData(samples, 0));
        source = scene.CreateObject("speaker")->AddComponent<AudioSource>();
        // Playback must begin when a test calls Play, or the expected times would be off.
        source->PlayOnAwake = false;
        source->Clip = tone;
    }
    std::shared_ptr<AudioClip> tone;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaybackTimeAdvancesWithFrames) {
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    Step(30);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5f, 0.002f);

    source->Pause();
    Step(30);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5f, 0.002f);
    source->Play(); // resumes where it paused
    // 15 frames add 0.25 s to the 0.5 s kept by Pause.
    Step(15);
    EXPECT_NEAR(source->Time(), 0.75f, 0.002f);

    // Played out: it rests at its end until moved or played again.
    Step(30);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 1.0f);
    source->SetTime(0.25f);
    source->Play();
    // Six frames are 0.1 s, counted from the 0.25 s set above.
    Step(6);
    EXPECT_NEAR(source->Time(), 0.35f, 0.002f);

    source->Stop();
    EXPECT_FLOAT_EQ(source->Time(), 0);
    source->SetTime(0.5f); // where the next Play starts
    source->Pitch = 2;
    source->Loop = true;
    source->Play();
    // 24 frames are 0.4 s, doubled by the pitch to 0.8 s. From 0.5 that reaches 1.3, which wraps
    // to 0.3 in the one-second clip.
    Step(24);
    EXPECT_NEAR(source->Time(), 0.3f, 0.003f) << "twice as fast, wrapped";
    EXPECT_TRUE(source->IsPlaying());

    // Disabling stops it; a one-shot counts as playing.
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->SetEnabled(true);
    source->PlayOneShot(tone, 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    // One frame more than the clip's 60, so the one-shot has surely ended.
    Step(61);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SpectrumPeaksAtTheTonesBin) {
    source->Play();
    // Five frames are 4000 samples at 48 kHz, more than the 2048 behind a spectrum of 1024 bins.
    Step(5);
    std::vector<float> spectrum(512);
    Audio::GetSpectrumData(spectrum, 0, FFTWindow::Rectangular);
    const auto peak = std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin();
    // 512 bins over 0..24 kHz: 46.875 Hz a bin, so 1500 Hz falls on bin 32.
    EXPECT_EQ(peak, 32);
    // A sine shares its amplitude between positive and negative frequencies, so 0.5 shows as 0.25.
    // The tone sits exactly on a bin, so the rectangular window leaks next to nothing into bin
    // 100.
    EXPECT_NEAR(spectrum[32], 0.25f, 0.01f);
    EXPECT_LT(spectrum[100], 0.001f);

    std::vector<float> windowed(1024);
    Audio::GetSpectrumData(windowed, 0, FFTWindow::BlackmanHarris);
    // Twice the bins halve their width to 23.4375 Hz, which moves 1500 Hz to bin 64.
    EXPECT_EQ(std::max_element(windowed.begin(), windowed.end()) - windowed.begin(), 64);

    // With a device attached, frames no longer advance playback: the device pulls.
    AudioMixer& mixer = AudioMixer::Current();
    mixer.SetDeviceAttached(true);
    const float before = source->Time();
    Step(10);
    EXPECT_FLOAT_EQ(source->Time(), before);
    // 4800 stereo frames, a tenth of a second at 48 kHz. Mix is given the frame count, while the
    // buffer needs twice as many floats.
    std::vector<float> pulled(4800 * 2);
    mixer.Mix(pulled.data(), 4800);
    EXPECT_NEAR(source->Time(), before + 0.1f, 1e-4f);
    EXPECT_NEAR(*std::max_element(pulled.begin(), pulled.end()), 0.5f, 0.01f);
}

} // namespace
} // namespace korvel::testing
