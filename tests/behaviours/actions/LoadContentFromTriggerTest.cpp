#include "behaviours/BehavioursFixture.h"

#include "behaviours/actions/LoadContentFromTrigger.h"
#include "core/content/ContentController.h"
#include "widgets/LoaderAnimation.h"

namespace Korvel::testing {
namespace {

using Behaviours::LoadContentFromTrigger;

TEST_F(BehavioursTest, LoadingAnotherTriggerWaitsForALauncherAndDoesNothingWhileALoadIsUnderWay) {
    auto* load = Add<LoadContentFromTrigger>();
    EXPECT_FALSE(load->InitInStart);
    load->TriggerId = "next";
    int done = 0;
    load->BehaviourDone.Subscribe([&done] { ++done; });

    // Without a content controller there is nothing to load with: only done.
    load->Init();
    EXPECT_EQ(done, 1);

    // The controller found, but the parent still shows its loader: not even done.
    scene.CreateObject("Main Entry Point")->AddComponent<ContentController>();
    parent->Loader =
        scene.CreateObject("loader", &parentObject->transform())->AddComponent<LoaderAnimation>();
    load->Init();
    EXPECT_EQ(done, 1);
}

} // namespace
} // namespace Korvel::testing
