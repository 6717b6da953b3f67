/*
 * Checks how a farm character moves between its states: which child object is shown, and what
 * becomes of sounds, task videos and an idle animation as simulated frames pass. The fixture
 * builds one character whose parts hang under a single root, so switching the root off and on
 * plays the scene being hidden and shown again. Tests choose a state with SetState, let time pass
 * with Step, then read back the visible parts and the playback times. Frames last 1/60 s, so
 * Step(30) is half a second, and the expected times rest on that. The idle blend is tested on a
 * separate figure.
 */
#include "games/farm/FarmTypes.h"
#include "games/farm/tasks/PlunLandCharacterAnimations.h"
#include "games/farm/tasks/PlunLandTaskComponent.h"

#include "base/Log.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneFixture.h"
#include "engine/video/FlatVideo.h"
#include "engine/video/VideoPlayback.h"
#include "engine/video/VideoPlayer.h"
#include "platform/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <set>

namespace Korvel::Farm {
namespace {

/// A silent clip of `seconds`.
std::shared_ptr<korvel::AudioClip> Clip(float seconds) {
    // The length is given in samples at 44100 a second, one channel: 0.25 s becomes 11025 samples.
    return korvel::AudioClip::Create("clip", static_cast<int>(seconds * 44100), 1, 44100);
}

class CharacterTest : public korvel::testing::SceneTest {
public:
    CharacterTest() {
        korvel::Log::SetEcho(false);
        engine.AddSystem<korvel::AudioSystem>();
        engine.AddSystem<korvel::AnimationSystem>();
        RegisterFarmTypes(engine.Types());
        root = scene.CreateObject("Character");
        character = root->AddComponent<PlunLandCharacterAnimations>();
        reaction = root->AddComponent<korvel::AudioSource>();
        // Kept from starting by itself, so that it sounds only when a test or the character starts
        // it.
        reaction->PlayOnAwake = false;
        reaction->Clip = Clip(2);
        character->ReactionAudioSource = reaction;
        character->Intro = Part("Intro");
        character->NoTaskAvailable = Part("NoTask");
        character->IsTaskDone = {Part("Asking1"), Part("Asking2")};
        character->TaskNotDone = {Part("Sighing")};
        // Listed out of their order: the task's index decides.
        for (int index : {1, 0}) {
            // TaskComponents[0] ends up with index 1 and TaskComponents[1] with index 0, so a
            // lookup by list position would show the wrong object. Later tests that use these
            // subscripts depend on the swap.
            auto* task = Part("Task" + std::to_string(index))->AddComponent<PlunLandTaskComponent>();
            task->Task.Index = index;
            character->TaskComponents.emplace_back(task);
        }
    }
    ~CharacterTest() override { korvel::Log::SetEcho(true); }

    korvel::GameObject* Part(const std::string& name) {
        parts.push_back(scene.CreateObject(name, &root->transform()));
        return parts.back();
    }
    /// The names of the parts now shown.
    std::vector<std::string> Shown() const {
        // Names come out in the order in which the parts were made, not the order in which they
        // were shown.
        std::vector<std::string> shown;
        for (const korvel::GameObject* part : parts) {
            if (part->ActiveSelf()) {
                shown.push_back(part->Name());
            }
        }
        return shown;
    }

    korvel::GameObject* root = nullptr;
    PlunLandCharacterAnimations* character = nullptr;
    korvel::AudioSource* reaction = nullptr;
    std::vector<korvel::GameObject*> parts;
};

TEST_F(CharacterTest, EachStateShowsOneObjectAndSomeRestartTheReactionSound) {
    using State = CharacterAnimationState;
    struct Case {
        State state;
        int taskIndex;
        // Holds several names where the character may pick among variants, and none where nothing
        // may be shown.
        std::set<std::string> oneOf;
        // Whether entering the state must set the reaction sound back to its start.
        bool reacts;
    };
    const Case cases[] = {
        {State::Intro, 0, {"Intro"}, true},
        {State::IsTaskDone, 0, {"Asking1", "Asking2"}, true},
        {State::TaskNotDone, 0, {"Sighing"}, false},
        {State::NoTaskAvailable, 0, {"NoTask"}, false},
        {State::Task, 0, {"Task0"}, false},
        {State::Task, 1, {"Task1"}, false},
        {State::Hide, 0, {}, false},
    };
    // The cases share one character, so each also proves that the object of the state before it
    // was hidden: an Intro left over when IsTaskDone begins would make two shown names.
    for (const Case& c : cases) {
        SCOPED_TRACE(DescribeEnum(c.state).Name(static_cast<int>(c.state)) + " " +
                     std::to_string(c.taskIndex));
        // Half a second in, the sound is well past 0.1 s, so a time below 0.1 after SetState can
        // only mean that it was restarted.
        reaction->Play();
        Step(30);
        character->SetState(c.state, c.taskIndex);
        const auto shown = Shown();
        // Ends the test on a wrong count, because shown[0] is read next.
        ASSERT_EQ(shown.size(), c.oneOf.empty() ? 0u : 1u);
        if (!c.oneOf.empty()) {
            EXPECT_TRUE(c.oneOf.contains(shown[0]));
            EXPECT_EQ(character->CurrentObject()->Name(), shown[0]);
        } else {
            EXPECT_EQ(character->CurrentObject(), nullptr);
        }
        EXPECT_EQ(reaction->Time() < 0.1f, c.reacts) << "the reaction sound starts from its beginning";
        // Holds for the states that do not react as well: a change of state must not cut the sound
        // off.
        EXPECT_TRUE(reaction->IsPlaying());
    }
}

TEST_F(CharacterTest, SoundsKeepInStepWithTheTimeShownThroughReplaysAndReactivation) {
    korvel::GameObject* intro = character->Intro.Get();
    auto* voice = intro->AddComponent<korvel::AudioSource>();
    voice->PlayOnAwake = false;
    voice->Clip = Clip(3);
    auto* jingle = intro->AddComponent<korvel::AudioSource>();
    jingle->PlayOnAwake = false;
    jingle->Clip = Clip(0.25f);
    character->SetState(CharacterAnimationState::Intro);
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_TRUE(jingle->IsPlaying());
    // After this half second the 3 s voice stands at 0.5, while the 0.25 s jingle has run out.
    Step(30);

    character->ReplayCurrent();
    EXPECT_NEAR(voice->Time(), 0.5f, 0.02f) << "the object restarts, its sound goes on";
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_FALSE(jingle->IsPlaying()) << "a sound shorter than the time shown stays silent";

    // The scene's objects are hidden and shown again: the sound picks up at the time shown.
    Step(30);
    root->SetActive(false);
    // These five hidden frames must not count. With them the voice would stand near 1.1 s and miss
    // the 0.04 tolerance; the single frame after the reactivation adds only 0.017 s and fits.
    Step(5);
    root->SetActive(true);
    Step();
    EXPECT_NEAR(voice->Time(), 1.0f, 0.04f);
    EXPECT_TRUE(voice->IsPlaying());
}

TEST_F(CharacterTest, ATaskVideoPlaysFromItsAddressAndResumesTwoSecondsBackAfterAReactivation) {
    korvel::TemporaryFolder folder;
    const std::filesystem::path video = folder.path / "task.mp4";
    ASSERT_TRUE(korvel::testing::WriteFlatVideo(video, 32, 32, 40, 10));
    // Task 0 streams its video; task 1 carries a player but no address.
    korvel::GameObject* streamed = &character->TaskComponents[1]->gameObject();
    auto* player = streamed->AddComponent<korvel::VideoPlayer>();
    streamed->AddComponent<PlunLandTaskExtra>()->VideoURL = "file://" + video.string();
    auto* silent = character->TaskComponents[0]->gameObject().AddComponent<korvel::VideoPlayer>();
    // Counts the frames since the streamed video's state was set, including those spent preparing
    // it. The expected resume time is worked out from this number.
    int shownFrames = 0;
    const auto stepWhileBuffering = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // Waits for the player's buffer before each step, so that simulated time does not run
            // ahead of the decoding.
            player->Playback().WaitUntilBuffered(0.5);
            Step();
            ++shownFrames;
        }
    };

    character->SetState(CharacterAnimationState::Task, 1);
    EXPECT_TRUE(silent->Url.empty());
    EXPECT_FALSE(silent->IsPlaying()) << "without an address the player is left alone";
    character->SetState(CharacterAnimationState::Task, 0);
    EXPECT_EQ(player->Url, "file://" + video.string());
    // The limit of 600 frames keeps a video that never becomes ready from hanging the test; the
    // assertion after the loop then reports it.
    for (int i = 0; i < 600 && !player->IsPrepared(); ++i) {
        stepWhileBuffering(1);
    }
    ASSERT_TRUE(player->IsPrepared());
    EXPECT_TRUE(player->IsPlaying()) << "prepared, it plays";
    // At least 150 frames, or 2.5 s, have now been counted, so going back 2 s still lands after
    // the start.
    stepWhileBuffering(150);

    // The two steps around this switch bypass the counter. Together they are 0.033 s, which the
    // 0.05 tolerance below absorbs.
    root->SetActive(false);
    Step();
    root->SetActive(true);
    Step();
    EXPECT_NEAR(player->Time(), shownFrames / 60.0 - 2, 0.05) << "2 s before the point it had reached";
    EXPECT_TRUE(player->IsPlaying());

    // Once it has ended, a reactivation leaves it ended.
    for (int i = 0; i < 600 && player->IsPlaying(); ++i) {
        stepWhileBuffering(1);
    }
    // Tells a video that has ended from a loop that merely used up its 600 frames.
    ASSERT_FALSE(player->IsPlaying());
    root->SetActive(false);
    Step();
    root->SetActive(true);
    Step();
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(CharacterTest, AnEarlierTaskVideoNoLongerDrivesTheCharacter) {
    std::vector<korvel::VideoPlayer*> players;
    for (const auto& task : character->TaskComponents) {
        players.push_back(task->gameObject().AddComponent<korvel::VideoPlayer>());
        // The address names no real video, so the notice raised by hand below is the only one that
        // a player is ready.
        task->gameObject().AddComponent<PlunLandTaskExtra>()->VideoURL = "file:///nowhere/task.mp4";
    }
    // Task 1 is left before its video is ready, which is the situation in which a late notice
    // could start the wrong player.
    character->SetState(CharacterAnimationState::Task, 1);
    character->SetState(CharacterAnimationState::Task, 0);
    // Task 1's player (first in the list) reports late that it is prepared.
    players[0]->PrepareCompleted.Raise();
    EXPECT_FALSE(players[1]->IsPlaying()) << "task 0's video waits for its own notice";
}

TEST_F(CharacterTest, AnIdleBlendPicksAVariantAtEveryLoopEnd) {
    auto clip = std::make_shared<korvel::AnimationClip>();
    clip->name = "idle";
    clip->loop = true;
    korvel::AnimationChannel channel;
    channel.target = korvel::ChannelTarget::Position;
    channel.times = {0, 0.5f};
    // Both position keys are zero, so the figure stays put and only the clip's length of 0.5 s
    // matters.
    channel.values = {0, 0, 0, 0, 0, 0};
    clip->channels.push_back(channel);
    clip->FitLength();
    // The resolver hands back the same clip whatever motion name it is asked for.
    auto controller = korvel::AnimatorController::FromJson(
        R"({"parameters": [{"name": "Blend", "type": "Float"}],
            "layers": [{"name": "Base", "defaultState": "idle", "states": [{"name": "idle", "motion": "idle"}]}]})",
        "idle.controller",
        [&](std::string_view) { return korvel::Result<std::shared_ptr<korvel::AnimationClip>>(clip); });
    ASSERT_TRUE(controller) << controller.Error();
    korvel::GameObject* figure = scene.CreateObject("Figure");
    auto* animator = figure->AddComponent<korvel::Animator>();
    animator->Controller = *controller;
    figure->AddComponent<PlunLandAnimationBlend>()->IdleCount = 3;

    std::set<float> blends;
    float longest = 0;
    // Ten seconds hold about twenty ends of the 0.5 s clip, enough picks to expect all three
    // variants.
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        blends.insert(animator->GetFloat("Blend"));
        longest = std::max(longest, animator->CurrentStateInfo(0).normalizedTime);
    }
    // One frame is 1/30 of the clip, so a step can carry the time to about 1.033 before the
    // restart shows.
    EXPECT_LT(longest, 1.04f) << "the idle clip restarts at its end";
    EXPECT_EQ(blends, (std::set<float>{0, 1, 2}));
}

} // namespace
} // namespace Korvel::Farm
