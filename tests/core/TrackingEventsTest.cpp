/*
 * Drives target statuses by hand and checks what the trackable event handler makes of them: its
 * events, the shared count of tracked targets, the scale and place of the content, and the switch
 * that turns recognition on and off. MakeTarget() builds a target with its handler and lets a
 * frame pass; after that SetStatus() alone carries a change through to the handler, with no
 * further frame. The count, the tracking flag and the recognition switch are static, so they span
 * all handlers alive, and a test reads them through the class.
 */
#include "CoreFixture.h"

#include "contracts/OnBoardingControl.h"
#include "core/content/ContentParent.h"
#include "core/tracking/CustomTrackableEventHandler.h"
#include "engine/ar/Targets.h"
#include "engine/ar/cloud/CloudRecognition.h"

#include <gmock/gmock.h>

namespace Korvel::testing {
namespace {

using korvel::StatusChange;
using korvel::TrackingStatus;
using S = TrackingStatus;

/// Remembers what the recognition switch asked of the scanning rings.
class Rings : public korvel::Component, public IScanningAnimation {
public:
    // Each request is added, even one that repeats the last, so the list shows how often the
    // switch spoke to the rings.
    void SetVisible(bool visible) override { shown.push_back(visible); }
    std::vector<bool> shown;
};

class TrackingEventsTest : public CoreTest {
public:
    /// A target object as the dataset loader leaves it: its target component and a handler.
    template <class Target>
    CustomTrackableEventHandler* MakeTarget(const std::string& name, Target** target = nullptr) {
        // The target component goes on before the handler, which works with the target on its own
        // object. Handlers made here all write to the one events list.
        korvel::GameObject* object = scene.CreateObject(name);
        auto* component = object->AddComponent<Target>();
        component->DatasetName = "set";
        component->TargetName = name;
        if (target) {
            *target = component;
        }
        auto* handler = object->AddComponent<CustomTrackableEventHandler>();
        // Lets the new components start before the test subscribes and changes statuses.
        Step();
        handler->TrackingFound.Subscribe([this](CustomTrackableEventHandler*) { events.push_back("found"); });
        handler->TrackingLost.Subscribe([this](CustomTrackableEventHandler*) { events.push_back("lost"); });
        handler->TrackingExtended.Subscribe(
            [this](CustomTrackableEventHandler*) { events.push_back("extended"); });
        return handler;
    }
    std::vector<std::string> events;
};

TEST_F(TrackingEventsTest, StatusChangesRaiseTheirEventsAndKeepTheTrackedList) {
    korvel::ImageTarget* target = nullptr;
    MakeTarget<korvel::ImageTarget>("poster", &target);
    // The rows run in order on one target, so each result depends on the status before it. NoPose
    // after Detected raises nothing and leaves the count at 1, whereas NoPose after Tracked or
    // ExtendedTracked raises "lost" and takes it to 0.
    const struct {
        TrackingStatus next;
        std::vector<std::string> raised;
        int tracked;
        bool isTracking;
    } steps[] = {
        {S::Limited, {}, 0, false},
        {S::Detected, {"found"}, 1, true},
        {S::NoPose, {}, 1, true}, // detected to no pose is no loss
        {S::Detected, {"found"}, 1, true},
        {S::Tracked, {"found"}, 1, true}, // found again, listed once
        {S::ExtendedTracked, {"extended"}, 1, true},
        {S::Tracked, {"found"}, 1, true},
        {S::NoPose, {"lost"}, 0, false},
        {S::Tracked, {"found"}, 1, true},
        {S::ExtendedTracked, {"extended"}, 1, true},
        {S::NoPose, {"lost"}, 0, false},
    };
    for (const auto& step : steps) {
        // Cleared for each row, so the comparison holds only the events of that one change.
        events.clear();
        target->SetStatus(step.next);
        // Names the status in a failure message, as the rows share the same assertions.
        SCOPED_TRACE(DescribeEnum(step.next).Name(static_cast<int>(step.next)));
        EXPECT_EQ(events, step.raised);
        EXPECT_EQ(CustomTrackableEventHandler::GetCountOfTrackedTargets(), step.tracked);
        EXPECT_EQ(CustomTrackableEventHandler::IsTracking(), step.isTracking);
    }
}

TEST_F(TrackingEventsTest, FoundTargetsTakeThePrintsSizeAndMarkersTheirInstance) {
    korvel::ImageTarget* image = nullptr;
    CustomTrackableEventHandler* poster = MakeTarget<korvel::ImageTarget>("poster", &image);
    image->Size = {0.3f, 0.2f};
    korvel::CylinderTarget* cylinder = nullptr;
    CustomTrackableEventHandler* can = MakeTarget<korvel::CylinderTarget>("can", &cylinder);
    cylinder->SideLength = 0.12f;
    korvel::MarkerTarget* marker = nullptr;
    CustomTrackableEventHandler* coded = MakeTarget<korvel::MarkerTarget>("marker", &marker);
    // Each instance has an id first and a size second. They are set before the status changes,
    // because id and size are taken when the marker is found.
    marker->SetActiveInstances({{4, {0.08f, 0.08f}, {}}, {7, {0.05f, 0.05f}, {}}});

    EXPECT_EQ(poster->Type, CustomTrackableEventHandler::TargetType::Image);
    EXPECT_EQ(can->Type, CustomTrackableEventHandler::TargetType::Frustum);
    EXPECT_EQ(coded->Type, CustomTrackableEventHandler::TargetType::CodedMarker);
    // The three pointers have different types, so the list's type is spelled out to turn each into
    // a pointer to their common base.
    for (korvel::TrackableTarget* target :
         std::initializer_list<korvel::TrackableTarget*>{image, cylinder, marker}) {
        target->SetStatus(S::Tracked);
    }
    // The scale is the same on each axis: y takes 0.3, the first number of the image's Size, and
    // not 0.2.
    EXPECT_FLOAT_EQ(poster->transform().LocalScale().y, 0.3f);
    EXPECT_FLOAT_EQ(can->transform().LocalScale().x, 0.12f);
    EXPECT_EQ(coded->CurrentTargetID, "7") << "with several prints in sight the last decides";
    EXPECT_FLOAT_EQ(coded->transform().LocalScale().z, 0.05f);
    EXPECT_EQ(CustomTrackableEventHandler::GetCountOfTrackedTargets(), 3);

    // Losing one of two clears the one flag; a handler that dies while found no longer counts.
    cylinder->SetStatus(S::NoPose);
    // Two targets are still tracked here, yet the flag is false: it follows the latest change, and
    // the count is what tells how many remain.
    EXPECT_FALSE(CustomTrackableEventHandler::IsTracking());
    scene.DestroyImmediate(&coded->gameObject());
    // Three were found, the cylinder was lost and the marker's object destroyed, which leaves the
    // poster.
    EXPECT_EQ(CustomTrackableEventHandler::GetCountOfTrackedTargets(), 1);
}

TEST_F(TrackingEventsTest, ALostMarkersContentStaysInTheWorldUntilAPrintIsFoundAgain) {
    korvel::MarkerTarget* marker = nullptr;
    CustomTrackableEventHandler* coded = MakeTarget<korvel::MarkerTarget>("marker", &marker);
    marker->SetActiveInstances({{3, {0.08f, 0.08f}, {}}});
    // Finding the print scales the marker's object to 0.08, and that scale enters the content's
    // world position below.
    marker->SetStatus(S::Tracked);
    coded->transform().SetPosition({1, 0, 2});
    korvel::GameObject* content = scene.CreateObject("ContentParent", &coded->transform());
    content->AddComponent<ContentParent>();
    content->transform().SetLocalPosition({0, 0.5f, 0});

    marker->SetStatus(S::NoPose);
    EXPECT_EQ(content->transform().Parent(), nullptr);
    // The height is the local 0.5 times the marker's scale of 0.08, so 0.04. Position survives the
    // detaching, but the scale is set to 1 and not kept at 0.08.
    EXPECT_EQ(content->transform().Position(), korvel::Vector3(1, 0.04f, 2)) << "its last world pose";
    EXPECT_EQ(content->transform().LocalScale(), korvel::Vector3(1));

    coded->transform().SetPosition({-1, 0, 0});
    // A different print from the one that was lost: the content goes to whichever print is found
    // next.
    marker->SetActiveInstances({{5, {0.05f, 0.05f}, {}}});
    marker->SetStatus(S::Detected);
    EXPECT_EQ(coded->CurrentTargetID, "5");
    EXPECT_EQ(content->transform().Parent(), &coded->transform());
    // The content returns to the marker's origin; its earlier offset of 0.5 is not restored.
    EXPECT_EQ(content->transform().LocalPosition(), korvel::Vector3(0));
}

TEST_F(TrackingEventsTest, AHandlerHearsItsTargetFromTheMomentItIsAdded) {
    // As the session reports statuses before new components start, in the frame a dataset is
    // activated with its print in view.
    korvel::GameObject* object = scene.CreateObject("poster");
    // MakeTarget() is avoided here because it runs a frame. Without one, the handler has to be
    // listening from the moment it is added, or this first status would be missed and the count
    // stay at 0.
    auto* target = object->AddComponent<korvel::ImageTarget>();
    object->AddComponent<CustomTrackableEventHandler>();
    target->SetStatus(S::Detected);
    EXPECT_EQ(CustomTrackableEventHandler::GetCountOfTrackedTargets(), 1);
}

TEST_F(TrackingEventsTest, TheRecognitionSwitchFollowsTheSessionAndTheTrackedTarget) {
    auto* rings = scene.CreateObject("Rings")->AddComponent<Rings>();
    auto* cloud = scene.CreateObject("Cloud")->AddComponent<korvel::CloudRecognition>();
    korvel::ImageTracker& tracker = session->Images();

    // Before the session runs the switch does nothing at all: the tracker stays off and the rings
    // are not told either.
    CustomTrackableEventHandler::SetTargetFinding(true);
    EXPECT_FALSE(tracker.IsActive()) << "nothing before the session runs";
    EXPECT_TRUE(rings->shown.empty());

    StartSession();
    CustomTrackableEventHandler::SetTargetFinding(true);
    EXPECT_TRUE(tracker.IsActive());
    EXPECT_TRUE(tracker.Finder().IsRecognising());
    EXPECT_TRUE(cloud->Enabled());

    korvel::ImageTarget* target = nullptr;
    MakeTarget<korvel::ImageTarget>("poster", &target);
    target->SetStatus(S::Tracked);
    // Switching off while a target is tracked stops cloud recognition and hides the rings, but
    // leaves the tracker and its finder running; stopping them would lose the target.
    CustomTrackableEventHandler::SetTargetFinding(false);
    EXPECT_TRUE(tracker.IsActive()) << "a tracked target keeps the tracker running";
    EXPECT_TRUE(tracker.Finder().IsRecognising());
    EXPECT_FALSE(cloud->Enabled());
    EXPECT_THAT(rings->shown, ::testing::ElementsAre(true, false));

    target->SetStatus(S::NoPose);
    // With the target lost, the same call now stops the tracker and the finder as well. The rings
    // are told again although they were already hidden.
    CustomTrackableEventHandler::SetTargetFinding(false);
    EXPECT_FALSE(tracker.IsActive());
    EXPECT_FALSE(tracker.Finder().IsRecognising());
    CustomTrackableEventHandler::SetTargetFinding(true);
    EXPECT_TRUE(tracker.IsActive());
    EXPECT_TRUE(cloud->Enabled());
    // One entry for each of the four calls made since the session started.
    EXPECT_THAT(rings->shown, ::testing::ElementsAre(true, false, false, true));
}

} // namespace
} // namespace Korvel::testing
