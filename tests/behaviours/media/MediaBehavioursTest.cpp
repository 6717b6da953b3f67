/*
 * Checks the behaviours that act on media: visibility and play state of named content, video
 * controls, the switch to full screen and the playing of animations. Each behaviour is configured
 * through its fields and then started by Init, often more than once on the same component, since
 * the fields are read again at each start. Delayed effects are reached by stepping frames. The
 * animator is the exception, as the test has to advance it itself alongside the frames.
 */
#include "behaviours/BehavioursFixture.h"

#include "behaviours/media/FullscreenContent.h"
#include "behaviours/media/PlayAnimation.h"
#include "behaviours/media/SetVisibility.h"
#include "behaviours/media/VideoControls.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/Collider.h"
#include "engine/render/components/MeshRenderer.h"
#include "views/MeshTools.h"
#include "views/SimpleVideoPlayer.h"
#include "views/VideoPlayButton.h"
#include "views/audio/AudioPlayer.h"

#include <gtest/gtest.h>

namespace Korvel::testing {
namespace {

using MediaBehavioursTest = BehavioursTest;

TEST_F(MediaBehavioursTest, VisibilityAndPlayStateReachTheNamedContentOnly) {
    korvel::GameObject* other = AddContent("other");
    auto* otherView = other->GetComponent<ContentView>();
    auto* hide = Add<Behaviours::SetVisibility>();
    hide->Visibility = VisibilityChange::Toggle;
    // The first name matches nothing on purpose: a miss must be skipped and must not end the walk
    // through the list.
    hide->Targets = R"(["nothing-by-this-name", "other"])";
    hide->Init();
    EXPECT_FALSE(otherView->VisibilityState) << "the second name is handled though the first matched nothing";
    EXPECT_FALSE(otherView->PlayState) << "hidden media pause";
    EXPECT_TRUE(view->VisibilityState) << "not named, not touched";
    // The same toggle once more brings the content back, and its play state with it.
    hide->Init();
    EXPECT_TRUE(otherView->VisibilityState);
    EXPECT_TRUE(otherView->PlayState);

    // An empty list, empty text, invalid JSON and an object in place of an array all select
    // nothing. Toggle makes this visible, as any accidental match would flip the state to false.
    for (const char* targets : {"[]", "", "not json", R"({"other": 1})"}) {
        hide->Targets = targets;
        hide->Init();
        EXPECT_TRUE(otherView->VisibilityState) << targets;
    }

    // Play state can change while visibility stays, whereas hiding changes both.
    auto* pause = Add<Behaviours::SetPlayState>();
    pause->PlayState = PlayStateChange::Pause;
    pause->Targets = R"(["other"])";
    pause->Init();
    EXPECT_FALSE(otherView->PlayState);
    EXPECT_TRUE(otherView->VisibilityState) << "paused, still shown";
    pause->PlayState = PlayStateChange::Toggle;
    pause->Init();
    EXPECT_TRUE(otherView->PlayState);
}

TEST_F(MediaBehavioursTest, VideoControlsPutAPlayButtonOnTheVideoAndSetItsVolume) {
    content->AddComponent<korvel::MeshFilter>()->SetMesh(MeshTools::CreateQuadXZ(1, 1));
    // Stretches the unit quad to 1.6 by 0.9 in its own XZ plane, so the video has a wide picture
    // and not a square one.
    content->transform().SetLocalScale({1.6f, 1, 0.9f});
    auto* player = Add<SimpleVideoPlayer>();
    auto* controls = Add<Behaviours::VideoControls>();
    controls->PlayButton = PlayButtonAction::Always;
    // The gain is added to full volume: 1 - 0.5 gives the 0.5 checked below.
    controls->AudioGain = -0.5f;
    controls->Init();
    EXPECT_FLOAT_EQ(player->Volume(), 0.5f);
    korvel::Transform* button = content->transform().Find("PlayButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->gameObject().GetComponent<VideoPlayButton>()->ButtonAction, PlayButtonAction::Always);
    EXPECT_NE(button->gameObject().GetComponent<korvel::Collider>(), nullptr) << "taps reach it";

    // Without a button asked for, none is made.
    korvel::GameObject* plain = AddContent("plain");
    plain->AddComponent<SimpleVideoPlayer>();
    // PlayButton is left at its default, which asks for no button.
    auto* none = plain->AddComponent<Behaviours::VideoControls>();
    none->Init();
    EXPECT_EQ(plain->transform().Find("PlayButton"), nullptr);
}

TEST_F(MediaBehavioursTest, FullScreenIsInstantOnlyAtOnceAndAtTheStartAndCountsDownOtherwise) {
    struct Case {
        bool initInStart;
        float swap;
        bool instant;
    };
    // Only a start with the content and a swap time of exactly 0 is instant. -1 and 3 both fail
    // the second condition, and the third case fails the first. Init is not called, so the answer
    // comes from the two fields alone.
    for (const Case& c :
         {Case{true, 0, true}, Case{true, -1, false}, Case{false, 0, false}, Case{true, 3, false}}) {
        auto* fullscreen = Add<Behaviours::FullscreenContent>();
        fullscreen->InitInStart = c.initInStart;
        fullscreen->SwapTimestamp = c.swap;
        EXPECT_EQ(fullscreen->IsInstant(), c.instant) << c.initInStart << " " << c.swap;
        scene.DestroyImmediate(fullscreen);
    }

    // Content of no full-screen kind only begins the switch, when its time has come.
    auto* late = Add<Behaviours::FullscreenContent>();
    late->SwapTimestamp = 0.5f;
    late->Init();
    EXPECT_FALSE(late->InFullscreen());
    // 20 frames are 0.33 s, short of the 0.5 s set above. The next 20 bring it to 0.67 s, past the
    // mark.
    Step(20);
    EXPECT_FALSE(late->InFullscreen()) << "a third of a second";
    Step(20);
    EXPECT_TRUE(late->InFullscreen());
    EXPECT_EQ(late->View(), nullptr) << "no picture, video or sound: no view";
}

TEST_F(MediaBehavioursTest, WithoutAScannerScreenTheSoundStaysInTheSceneAndAViewFoundThereStays) {
    // Placed in the scene before Init, so that there is an existing view to come across. The
    // handle reports whether it was destroyed.
    korvel::GameObject* overlay = scene.CreateObject("FullscreenVideoView");
    overlay->AddComponent<FullscreenUIView>();
    korvel::Handle<korvel::GameObject> kept(overlay);
    Add<AudioPlayer>();
    auto* fullscreen = Add<Behaviours::FullscreenContent>();
    fullscreen->Init();
    Step(2);
    EXPECT_TRUE(fullscreen->InFullscreen()) << "the switch began";
    EXPECT_EQ(fullscreen->View(), nullptr) << "but nothing is shown without a menu";
    EXPECT_TRUE(kept) << "the view it found is not its own to destroy";
}

/// An animator below the content with one layer of the states "Idle" (clip "idle", 1 s, the first)
/// and "Wave" (clip "wave", 2 s).
korvel::Animator* TwoStateAnimator(korvel::Scene& scene, korvel::GameObject& content) {
    auto controller = std::make_shared<korvel::AnimatorController>();
    korvel::AnimatorLayer layer;
    layer.name = "Base";
    for (const auto& [state, clipName, seconds] :
         {std::tuple{"Idle", "idle", 1.0f}, std::tuple{"Wave", "wave", 2.0f}}) {
        auto clip = std::make_shared<korvel::AnimationClip>();
        clip->name = clipName;
        clip->length = seconds;
        clip->loop = true;
        korvel::AnimatorState entry;
        entry.name = state;
        // States can be looked up by short name or by full path. The path is the layer's name, a
        // dot and the state's name, so the "Base." prefix has to agree with the layer name set
        // above.
        entry.nameHash = korvel::Animator::StringToHash(state);
        entry.fullPathHash = korvel::Animator::StringToHash(std::string("Base.") + state);
        entry.motion.clip = clip;
        layer.states.push_back(entry);
    }
    // The controller takes the layer only once it holds both states. "Idle" is pushed first, and
    // the animator begins in it.
    controller->layers.push_back(layer);
    auto* animator = scene.CreateObject("model", &content.transform())->AddComponent<korvel::Animator>();
    animator->Controller = controller;
    return animator;
}

TEST_F(MediaBehavioursTest, PlayAnimationStartsTheNamedStateOrARandomOtherClipForItsLength) {
    korvel::Animator* animator = TwoStateAnimator(scene, *content);
    // The fixture's engine runs no animation system: the animator is advanced by hand.
    const auto advance = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            animator->Update(1.0f / 60.0f);
        }
    };
    // The first update puts the animator into its starting state, which the checks below take as
    // their baseline.
    advance(1);
    ASSERT_TRUE(animator->CurrentStateInfo(0).IsName("Idle"));
    auto* named = Add<Behaviours::PlayAnimation>();
    EXPECT_FALSE(named->InitInStart) << "started by a launcher";
    named->StateName = "Wave";
    // Started by a scan launcher's start check, while the loaded content is still hidden.
    content->SetActive(false);
    // Init must take effect although the object is inactive at this moment. The state is checked
    // only after the content is shown and one frame has run.
    named->Init();
    content->SetActive(true);
    advance(1);
    EXPECT_TRUE(animator->CurrentStateInfo(0).IsName("Wave"));
    named->StateName = "Nowhere";
    named->Init();
    advance(1);
    EXPECT_TRUE(animator->CurrentStateInfo(0).IsName("Wave")) << "a state no layer has plays nothing";

    // Back on "Idle": a random clip other than the one playing, for its length, then the
    // animator's own controller again.
    animator->Play("Idle", 0, 0);
    advance(1);
    // Kept before the random clip starts, because the behaviour swaps the controller for the
    // length of the clip and the test compares against this one.
    const auto original = animator->Controller;
    auto* random = Add<Behaviours::PlayAnimation>();
    // With "Idle" playing, "wave" is the only other clip, so the random choice has a single
    // possible result.
    random->RandomClip = true;
    random->Init();
    advance(1);
    ASSERT_NE(animator->Controller, original);
    const auto clips = animator->CurrentClipInfo(0);
    // Guards the call to front() below, which is undefined on an empty list.
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips.front().clip->name, "wave");
    // "wave" lasts 2 s, which is 120 frames, and the five extra leave room for the frame on which
    // the controller is put back. The clip loops, so it is the behaviour that ends it after one
    // length.
    advance(60 * 2 + 5);
    EXPECT_EQ(animator->Controller, original) << "the remembered controller is back after the clip";
}

} // namespace
} // namespace Korvel::testing
