#include "behaviours/BehavioursFixture.h"

#include "behaviours/media/FullscreenContent.h"
#include "behaviours/media/SetVisibility.h"
#include "behaviours/media/VideoControls.h"
#include "engine/physics/Collider.h"
#include "engine/render/components/MeshRenderer.h"
#include "views/MeshTools.h"
#include "views/SimpleVideoPlayer.h"
#include "views/VideoPlayButton.h"

#include <gtest/gtest.h>

namespace Korvel::testing {
namespace {

using MediaBehavioursTest = BehavioursTest;

TEST_F(MediaBehavioursTest, VisibilityAndPlayStateReachTheNamedContentOnly) {
    korvel::GameObject* other = AddContent("other");
    auto* otherView = other->GetComponent<ContentView>();
    auto* hide = Add<Behaviours::SetVisibility>();
    hide->Visibility = VisibilityChange::Toggle;
    hide->Targets = R"(["nothing-by-this-name", "other"])";
    hide->Init();
    EXPECT_FALSE(otherView->VisibilityState) << "the second name is handled though the first matched nothing";
    EXPECT_FALSE(otherView->PlayState) << "hidden media pause";
    EXPECT_TRUE(view->VisibilityState) << "not named, not touched";
    hide->Init();
    EXPECT_TRUE(otherView->VisibilityState);
    EXPECT_TRUE(otherView->PlayState);

    for (const char* targets : {"[]", "", "not json", R"({"other": 1})"}) {
        hide->Targets = targets;
        hide->Init();
        EXPECT_TRUE(otherView->VisibilityState) << targets;
    }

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
    content->transform().SetLocalScale({1.6f, 1, 0.9f});
    auto* player = Add<SimpleVideoPlayer>();
    auto* controls = Add<Behaviours::VideoControls>();
    controls->PlayButton = PlayButtonAction::Always;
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
    Step(20);
    EXPECT_FALSE(late->InFullscreen()) << "a third of a second";
    Step(20);
    EXPECT_TRUE(late->InFullscreen());
    EXPECT_EQ(late->View(), nullptr) << "no picture, video or sound: no view";
}

} // namespace
} // namespace Korvel::testing
