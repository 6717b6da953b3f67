/*
 * Follows campaign loads from LoadTrigger through the sample backend's answer, the restriction
 * checks and the views to the finished ContentParent. Each stage is released by hand:
 * StepUntilAnswered runs frames until the backend has given that many answers in total,
 * AnswerRestrictions opens the gate and FinishViews completes the views, so a test can stop in
 * between and look. Other cases cover failed and late answers, sub triggers, pausing and removal.
 * Several also check RecognitionAllowed, which a menu load turns off and which must come back once
 * nothing is shown.
 */
#include "ContentFixture.h"

#include "client/models/ContentTypes.h"

namespace Korvel::testing {
namespace {

using namespace KorvelLibrary::Models;

class ContentLoading : public ContentTest {};

TEST_F(ContentLoading, AMenuLoadFetchesItsCampaignGatesItsContentAndLoadsOneViewAtATime) {
    controller->LoadTrigger("tour", "Addressable", true, true);
    ASSERT_TRUE(StepUntilAnswered(1));
    EXPECT_EQ(backend.Received()[0].path, "/api/v3/triggers/addressable/tour/");

    // One object per content item, all held until every restriction has answered.
    ASSERT_NE(Shown("first"), nullptr);
    ASSERT_NE(Shown("hidden"), nullptr);
    ASSERT_NE(Shown("third"), nullptr);
    // Frames pass without an answer to the restrictions, so an empty list shows that the views
    // wait for the gate and not merely for the next frame.
    Step(3);
    EXPECT_TRUE(Views().loading.empty());
    ContentParent* parent = controller->CurrentContentParent();
    ASSERT_NE(parent, nullptr);
    // The loader exists only while a load is under way; it is gone again once the last view has
    // finished.
    ASSERT_TRUE(parent->Loader);
    EXPECT_EQ(parent->Loader->TotalToLoad(), 3);
    AnswerRestrictions();
    EXPECT_EQ(Shown("hidden"), nullptr) << "restricted content goes before it loads";
    // Removing the restricted item also lowers the total, from 3 to 2. Otherwise the load would
    // wait for a view that never starts.
    EXPECT_EQ(parent->Loader->TotalToLoad(), 2);

    // One view at a time, in content order.
    EXPECT_EQ(Views().loading, std::vector<std::string>{"first"});
    int loaded = 0;
    // Subscribed before the views finish, because the event is raised during FinishViews and would
    // be missed afterwards.
    controller->CampaignLoaded.Subscribe(controller, [&](ContentParent*) { ++loaded; });
    FinishViews();
    // The list keeps the views already started, so "third" is added behind "first". That it was
    // missing before FinishViews is what shows one view loading at a time.
    EXPECT_EQ(Views().loading, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(parent->Loader);

    // The behaviours that start at once started once each; a launched one waits.
    std::vector<int> starts;
    for (Counter* counter : parent->gameObject().GetComponentsInChildren<Counter>(true)) {
        starts.push_back(counter->started);
    }
    EXPECT_EQ(starts, (std::vector<int>{1, 1, 0}));
    // Starting the behaviours a second time must leave those already started alone, so the first
    // counter stays at 1.
    controller->InitBehaviours();
    EXPECT_EQ(parent->gameObject().GetComponentsInChildren<Counter>(true)[0]->started, 1);

    // Opened from the menu without a playground: in front of the camera, shown without a target.
    EXPECT_EQ(parent->TrackingType, ContentTrackingType::Fullscreen);
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].text, Utils::Localization::GetString("Hint.ARServiceMissingAndroid"));
    EXPECT_EQ(popups->shown[0].seconds, 10);
    EXPECT_TRUE(Shown("first")->ActiveInHierarchy());
    // The factor of 2 comes with this trigger; a trigger without one gets 1 instead.
    EXPECT_EQ(parent->TargetScale, korvel::Vector3(2, 2, 2));
    EXPECT_EQ(menu->saved, std::vector<std::string>{"c-tour"});
    EXPECT_FALSE(controller->RecognitionAllowed()) << "on-screen content keeps recognition off";
    // ClearScene takes effect by the end of a frame, so a Step has to come before the parents are
    // counted.
    controller->ClearScene();
    Step();
    EXPECT_EQ(ContentParents(), 0u);
    EXPECT_TRUE(controller->RecognitionAllowed());
}

TEST_F(ContentLoading, ABackendAddressNeverNamesALocalFile) {
    controller->LoadTrigger("tour", "Addressable", true, true);
    ASSERT_TRUE(StepUntilAnswered(1));
    // The restrictions are still unanswered here and no view has begun to load, so the addresses
    // must already have been checked when the content was created.
    const auto* first =
        dynamic_cast<const ContentTypes::SimpleImage*>(Shown("first")->GetComponent<IView>()->Content.get());
    const auto* third =
        dynamic_cast<const ContentTypes::SimpleImage*>(Shown("third")->GetComponent<IView>()->Content.get());
    ASSERT_TRUE(first && third);
    EXPECT_EQ(first->ImageUrl, "https://example.com/a.png");
    EXPECT_EQ(first->ThumbnailUrl, "");
    // A refused address becomes an empty string and the content item itself is kept, so one bad
    // address does not end the load.
    EXPECT_EQ(third->ImageUrl, "");
    EXPECT_TRUE(Logged("'file:///etc/passwd' is not a web address"));
}

TEST_F(ContentLoading, AFailedMenuLoadLeavesNoContentParentAndRecognitionComesBack) {
    struct Case {
        const char* name;
        std::function<void(korvel::sample::SampleBackend&)> fault;
        const char* trigger;
    };
    const Case cases[] = {
        {"server error",
         [](auto& b) {
             b.AddFault({korvel::sample::FaultKind::Fail, 500, "/api/v3/triggers/"});
         },
         "tour"},
        {"an error page",
         [](auto& b) {
             // The status says success but the body is no campaign, so a load that judged by the
             // status alone would go on with nothing usable.
             b.AddFault({korvel::sample::FaultKind::Garbage, 200, "/api/v3/triggers/"});
         },
         "tour"},
        {"not found", [](auto&) {}, "nowhere"},
    };
    for (const Case& c : cases) {
        // The backend and the popups outlive each round. Without this reset an earlier fault,
        // answer or popup could satisfy the next case's checks.
        backend.ClearFaults();
        backend.ClearReceived();
        popups->shown.clear();
        c.fault(backend);
        controller->LoadTrigger(c.trigger, "Addressable", true, true);
        // Checked before any frame runs: recognition is held from the call itself, not from the
        // answer.
        EXPECT_FALSE(controller->RecognitionAllowed()) << c.name << ": a menu load holds recognition";
        ASSERT_TRUE(StepUntilAnswered(1)) << c.name;
        EXPECT_EQ(ContentParents(), 0u) << c.name;
        EXPECT_TRUE(controller->RecognitionAllowed()) << c.name;
        EXPECT_TRUE(PoppedError()) << c.name;
    }
    // One removal over all three cases: the server error and the unreadable page do not show that
    // the campaign is gone, so they must leave the saved entry alone.
    EXPECT_EQ(menu->removedFromSaved, 1) << "a campaign that no longer exists leaves the saved list";
}

TEST_F(ContentLoading, ATriggerTypeNamesItsClassExactly) {
    // Differs from the valid name only in its first letter. The load ends before a request is
    // sent, so the backend receives nothing.
    controller->LoadTrigger("tour", "addressable", true, true);
    Step(2);
    EXPECT_TRUE(Logged("Invalid trigger type"));
    EXPECT_EQ(ContentParents(), 0u);
    EXPECT_TRUE(backend.Received().empty());
    for (const char* name : {"CloudImage", "CloudMark", "Addressable", "CloudFrustum", "WebARImage"}) {
        const auto trigger = ContentController::CreateTrigger(name);
        ASSERT_NE(trigger, nullptr) << name;
        // The bare class name is the accepted form; the same name with its namespace in front must
        // not match.
        EXPECT_EQ(ContentController::CreateTrigger("KorvelLibrary.Models.TriggerTypes." + std::string(name)),
                  nullptr);
    }
}

TEST_F(ContentLoading, ATriggerWithoutAScaleFactorShowsItsContentAtItsOwnSize) {
    // The trigger that other tests add as a sub trigger is opened here as the main one, so it sets
    // the parent's scale.
    controller->LoadTrigger("extra", "Addressable", true, true);
    ASSERT_TRUE(StepUntilAnswered(1));
    ContentParent* parent = controller->CurrentContentParent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->TargetScale, korvel::Vector3(1, 1, 1)) << "scale 0 would hide it";
}

TEST_F(ContentLoading, ASubTriggerAddsItsContentToTheCurrentParentOnce) {
    controller->LoadTrigger("tour", "Addressable", true, true);
    ASSERT_TRUE(StepUntilAnswered(1));
    AnswerRestrictions();
    FinishViews();
    ContentParent* parent = controller->CurrentContentParent();

    // With both flags false the load adds to the current parent instead of replacing it.
    controller->LoadTrigger("extra", "Addressable", false, false);
    // Answers are counted from the start of the test, so the main trigger's is the first and this
    // one the second.
    ASSERT_TRUE(StepUntilAnswered(2));
    FinishViews();
    ASSERT_NE(Shown("extra-text"), nullptr);
    EXPECT_EQ(Shown("extra-text")->transform().Parent(), &parent->transform());
    EXPECT_NE(Shown("first"), nullptr) << "the main trigger's content stays";
    ASSERT_EQ(parent->SubTriggers.size(), 1u);
    EXPECT_EQ(parent->LastLoadedTrigger, parent->SubTriggers[0]);

    // Asking again with nothing changed creates nothing new.
    korvel::GameObject* before = Shown("extra-text");
    // Passes the stored trigger object, not a name. The backend is asked again, and comparing its
    // answer with what is shown is what avoids a rebuild.
    controller->LoadTrigger(parent->SubTriggers[0]);
    ASSERT_TRUE(StepUntilAnswered(3));
    EXPECT_EQ(Shown("extra-text"), before);
    // The three are "first", "third" and "extra-text"; "hidden" was dropped by its restriction.
    EXPECT_EQ(controller->InstantiatedObjects().size(), 3u);
}

TEST_F(ContentLoading, ASubTriggerArrivingMidLoadEndsThatLoadButKeepsTheParent) {
    controller->LoadTrigger("tour", "Addressable", true, true);
    ASSERT_TRUE(StepUntilAnswered(1));
    ContentParent* parent = controller->CurrentContentParent();
    // The restrictions have not been answered, so the main trigger's objects are all still waiting
    // when the second load begins.
    controller->LoadTrigger("extra", "Addressable", false, false);
    ASSERT_TRUE(StepUntilAnswered(2));
    EXPECT_EQ(Shown("first"), nullptr) << "the unfinished load ended";
    ASSERT_NE(Shown("extra-text"), nullptr);
    // Losing its last content normally marks a parent for destruction. Here the new content needs
    // it, so ending the old load must not do so.
    EXPECT_FALSE(parent->ToBeDestroyed);
    FinishViews();
    Step();
    EXPECT_TRUE(Shown("extra-text")->ActiveInHierarchy());
}

TEST_F(ContentLoading, APanoramaOpensAroundTheUser) {
    controller->LoadTrigger("panorama", "Addressable", true, true);
    ASSERT_TRUE(StepUntilAnswered(1));
    ContentParent* parent = controller->CurrentContentParent();
    ASSERT_NE(parent, nullptr);
    // The gyro record makes the content surround the user. AddTriggerBehaviours supplies it for
    // panorama content even when the campaign lists no behaviours.
    const auto& behaviours = *parent->Trigger->Behaviors;
    ASSERT_EQ(behaviours.size(), 1u);
    EXPECT_EQ(behaviours[0]->Name, "GyroTracked");
    // The gyro behaviour itself comes with the gyro camera; its record is there for it.
    EXPECT_TRUE(Logged("Failed to get type for Korvel.Behaviours.Trigger.GyroTracked"));
}

TEST_F(ContentLoading, ATriggerWithoutContentCompletesAtOnce) {
    int loaded = 0;
    // Subscribed before the load, since there is no view to wait for and the event comes with the
    // answer.
    controller->CampaignLoaded.Subscribe(controller, [&](ContentParent*) { ++loaded; });
    controller->LoadTrigger("empty", "Addressable", true, true);
    ASSERT_TRUE(StepUntilAnswered(1));
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(controller->InstantiatedObjects().empty());
}

} // namespace
} // namespace Korvel::testing

namespace Korvel::testing {
namespace {

TEST_F(ContentLoading, AnotherScreenOnTopPausesContentAndTheScannerResumesIt) {
    controller->LoadTrigger("tour", "Addressable", true, true);
    ASSERT_TRUE(StepUntilAnswered(1));
    AnswerRestrictions();
    FinishViews();
    // The cast reaches the test view's own paused flag, which the IView interface need not offer.
    auto* view = dynamic_cast<TestView*>(Shown("first")->GetComponent<IView>());
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->paused);

    menu->ChangeView(ViewType::Settings);
    controller->UpdateInstantiatedObjectsPlayState(nullptr);
    EXPECT_TRUE(view->paused);
    menu->ChangeView(ViewType::Scanning);
    controller->UpdateInstantiatedObjectsPlayState(nullptr);
    EXPECT_FALSE(view->paused);
    // Content plays only when the scanner is on top and the view itself wants to play. The scanner
    // is still on top here, so the pause comes from PlayState alone.
    view->PlayState = false;
    controller->UpdateInstantiatedObjectsPlayState(nullptr);
    EXPECT_TRUE(view->paused) << "a view that should not play stays paused";
}

TEST_F(ContentLoading, RemovingTheLastContentRemovesItsParent) {
    controller->LoadTrigger("tour", "Addressable", true, true);
    ASSERT_TRUE(StepUntilAnswered(1));
    AnswerRestrictions();
    FinishViews();
    ContentParent* parent = controller->CurrentContentParent();
    // Two objects remain after the restrictions, "first" and "third", so removing one must not
    // touch the parent.
    controller->RemoveObjectFromScene(Shown("first"), false);
    EXPECT_FALSE(parent->ToBeDestroyed);
    // The null entry is logged and skipped, and does not stop the rest of the list from being
    // removed.
    controller->RemoveObjectsFromScene({Shown("third"), nullptr}, false);
    EXPECT_TRUE(parent->ToBeDestroyed);
    EXPECT_TRUE(Logged("Tried to remove null object from scene"));
    Step();
    EXPECT_EQ(ContentParents(), 0u);
    EXPECT_TRUE(controller->RecognitionAllowed());
}

} // namespace
} // namespace Korvel::testing

namespace Korvel::testing {
namespace {

TEST_F(ContentLoading, AParentStillWaitingForItsCampaignLosesItsLoaderAndGoesWithTheScene) {
    // The stalled request keeps the load between asking and answering, a state that would
    // otherwise pass too quickly to inspect.
    backend.AddFault({korvel::sample::FaultKind::Stall, 0, "/api/v3/triggers/"});
    controller->LoadTrigger("tour", "Addressable", true, true);
    ASSERT_TRUE(backend.WaitForStalled(1, 5));
    ContentParent* parent = controller->CurrentContentParent();
    ASSERT_TRUE(parent && parent->Loader);
    // While an answer is outstanding this takes away the loader but leaves the parent in place, so
    // recognition stays off as well.
    controller->RemoveContentParent(parent);
    Step();
    EXPECT_FALSE(parent->Loader);
    EXPECT_EQ(ContentParents(), 1u) << "its campaign may still come";
    EXPECT_FALSE(controller->RecognitionAllowed());

    // Unlike the call above, clearing the scene does destroy a waiting parent. The pointer must
    // not be used after the next Step.
    controller->ClearScene();
    Step();
    EXPECT_EQ(ContentParents(), 0u);
    EXPECT_TRUE(controller->RecognitionAllowed());
    // The answer now arrives for a parent that no longer exists. It must end in an error popup and
    // not create a new parent.
    backend.ReleaseStalled();
    ASSERT_TRUE(StepUntilAnswered(1));
    EXPECT_TRUE(PoppedError()) << "an answer with nowhere to go is told";
    EXPECT_EQ(ContentParents(), 0u);
}

} // namespace
} // namespace Korvel::testing
