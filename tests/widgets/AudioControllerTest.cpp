/*
 * Checks that each sound gets a scene object of its own, which disappears shortly after the clip
 * ends. The fixture registers the audio types and adds the audio system; the test then plays
 * clips, steps the scene, counts the objects by name and measures the output.
 */
#include "widgets/AudioController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "widgets/WidgetFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Korvel::testing {
namespace {

class AudioControllerTest : public WidgetTest {
public:
    AudioControllerTest() {
        korvel::RegisterAudioTypes(engine.Types());
        engine.AddSystem<korvel::AudioSystem>();
    }
    int Sounding() const {
        int count = 0;
        for (auto* source : scene.FindObjectsOfType<korvel::AudioSource>()) {
            count += source->gameObject().Name() == "AudioSourceObject" ? 1 : 0;
        }
        return count;
    }
    // The peak of 512 output samples, taken by magnitude so that negative swings count.
    static float Loudness() {
        std::vector<float> out(512);
        korvel::Audio::GetOutputData(out, 0);
        float peak = 0;
        for (float sample : out) {
            peak = std::max(peak, std::abs(sample));
        }
        return peak;
    }
};

TEST_F(AudioControllerTest, EachSoundPlaysOnAnObjectOfItsOwnThatGoesWhenItEnds) {
    AudioController::PlayAudioClip(AudioController::AudioType::Camera, 1);
    AudioController::PlayAudioClip(AudioController::AudioType::Camera, 1);
    EXPECT_EQ(Sounding(), 2) << "two photos, two overlapping sounds";
    const auto* source = scene.FindObjectOfType<korvel::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->Clip);
    EXPECT_EQ(source->Clip, scene.FindObjectsOfType<korvel::AudioSource>().back()->Clip) << "loaded once";
    const float length = source->Clip->Length();
    Step(2);
    EXPECT_GT(Loudness(), 0.05f);
    // With the two steps before, this stops 0.07 to 0.08 s past the end at 60 steps a second,
    // inside the 0.1 s margin; six more steps pass it.
    Step(static_cast<int>((length + 0.05f) * 60));
    EXPECT_EQ(Sounding(), 2) << "kept until 0.1 s after the end";
    Step(6);
    EXPECT_EQ(Sounding(), 0);

    AudioController::PlayAudioClip(AudioController::AudioType::TargetFound, 1);
    AudioController::PlayAudioClip(static_cast<AudioController::AudioType>(7), 1);
    EXPECT_EQ(Sounding(), 1) << "a value of no type plays nothing";
}

} // namespace
} // namespace Korvel::testing
