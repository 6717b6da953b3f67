/*
 * Exercises ContentParent alone, with a bare engine and scene and no controller or backend.
 * Triggers are built in memory and passed to AddTriggerBehaviours, which turns their records into
 * components and settles the tracking type. The remaining tests cover how tracking events are
 * passed on, how the scale eases to its target and when a change of selection is announced.
 */
#include "core/content/ContentParent.h"
#include "base/Log.h"
#include "client/models/ContentTypes.h"
#include "contracts/AbstractKorvelBehaviour.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

#include <gtest/gtest.h>

namespace Korvel {
namespace {

using namespace KorvelLibrary::Models;

/// Stands for the anchoring trigger behaviours, which only need to be there (one class per name,
/// as the registry names each class once).
template <int Kind>
class Anchoring final : public AbstractKorvelBehaviour {
public:
    void OnTrackingFound() override { ++found; }
    int found = 0;
};
using Gyro = Anchoring<0>;
using Screen = Anchoring<1>;
using Playground = Anchoring<2>;

class ContentParentTest : public ::testing::Test {
public:
    ContentParentTest() {
        // The echo setting is shared by the whole process, so the destructor turns it back on for
        // the tests that follow.
        korvel::Log::SetEcho(false);
        // Behaviour classes are looked up by this prefix plus the record's name. A class
        // registered without it would not be found and its record would add no component.
        const std::string prefix = ContentParent::TriggerBehaviourPrefix;
        engine.Types().Register<Gyro>(prefix + "GyroTracked");
        engine.Types().Register<Screen>(prefix + "AnchorToScreen");
        engine.Types().Register<Playground>(prefix + "OpenInPlayground");
        parent = engine.GetScene().CreateObject("ContentParent")->AddComponent<ContentParent>();
    }
    ~ContentParentTest() override { korvel::Log::SetEcho(true); }

    // Builds a behaviour record as a campaign would carry it, with the flag as the text "true" or
    // "false". With "false" the behaviour is launched later and does not count at the start.
    static Ref<Behavior> Record(const char* name, bool initInStart = true) {
        auto record = std::make_shared<Behavior>();
        record->Name = name;
        auto argument = std::make_shared<BehaviorArgument>();
        argument->Name = "InitInStart";
        argument->Value = initInStart ? "true" : "false";
        record->Arguments->push_back(argument);
        return record;
    }

    korvel::Engine engine;
    ContentParent* parent = nullptr;
};

TEST_F(ContentParentTest, TriggerBehavioursSettleTheTrackingType) {
    struct Case {
        const char* name;
        std::vector<Ref<Behavior>> records;
        bool withPanorama;
        ContentTrackingType expected;
    };
    // Each row is a rule: a gyro record counts only if it starts at once, panorama content acts
    // like a gyro record, the screen anchor beats the gyro, and a playground falls back to Target
    // when the AR service is missing.
    const Case cases[] = {
        {"none", {}, false, ContentTrackingType::Target},
        {"gyro", {Record("GyroTracked")}, false, ContentTrackingType::Gyro},
        {"gyro launched later", {Record("GyroTracked", false)}, false, ContentTrackingType::Target},
        {"panorama", {}, true, ContentTrackingType::Gyro},
        {"screen wins over gyro",
         {Record("GyroTracked"), Record("AnchorToScreen")},
         false,
         ContentTrackingType::Fullscreen},
        {"playground without the AR service",
         {Record("OpenInPlayground")},
         false,
         ContentTrackingType::Target},
    };
    for (const Case& c : cases) {
        // No frame runs between the cases, so the components must go immediately. Left in place,
        // the screen anchor of one case could decide the type of the next.
        for (auto* behaviour : parent->gameObject().GetComponents<AbstractKorvelBehaviour>()) {
            engine.GetScene().DestroyImmediate(behaviour);
        }
        // A trigger that settles nothing may leave the type as it was, so each case starts from
        // Target again.
        parent->TrackingType = ContentTrackingType::Target;
        auto trigger = std::make_shared<TriggerTypes::CloudImage>();
        *trigger->Behaviors = c.records;
        // The records were copied into the trigger's own list, so a record added for the panorama
        // does not end up in the table of cases.
        if (c.withPanorama) {
            trigger->Contents->push_back(std::make_shared<ContentTypes::PanoramaImage>());
        }
        parent->AddTriggerBehaviours(trigger);
        EXPECT_EQ(parent->TrackingType, c.expected) << c.name;
    }
}

TEST_F(ContentParentTest, ATriggerWithoutBehaviourListKeepsItsTypeAndGetsNothing) {
    // Set to something other than the default Target, so that both a reset and a switch to Gyro
    // would be noticed.
    parent->TrackingType = ContentTrackingType::Playground;
    auto trigger = std::make_shared<TriggerTypes::Addressable>();
    // A missing list is not the same as an empty one: with an empty list, panorama content turns
    // the type to Gyro, while here it must change nothing.
    trigger->Behaviors.reset();
    trigger->Contents->push_back(std::make_shared<ContentTypes::PanoramaVideo>());
    parent->AddTriggerBehaviours(trigger);
    EXPECT_EQ(parent->TrackingType, ContentTrackingType::Playground);
    EXPECT_TRUE(parent->gameObject().GetComponents<AbstractKorvelBehaviour>().empty());
}

TEST_F(ContentParentTest, TrackingReachesOnlyTheTriggerBehaviours) {
    auto trigger = std::make_shared<TriggerTypes::CloudImage>();
    trigger->Behaviors->push_back(Record("AnchorToScreen"));
    parent->AddTriggerBehaviours(trigger);
    korvel::GameObject* content = engine.GetScene().CreateObject("content", &parent->transform());
    // The same class as on the parent, placed on a child, so the two counts differ only by where
    // the component sits.
    auto* onContent = content->AddComponent<Screen>();
    parent->OnTrackingFound();
    EXPECT_EQ(parent->gameObject().GetComponent<Screen>()->found, 1);
    EXPECT_EQ(onContent->found, 0);

    // Also removes the behaviours of child objects, and at once, since no frame runs before the
    // check. The onContent pointer is no longer valid after this.
    parent->ResetBehaviours();
    EXPECT_TRUE(parent->gameObject().GetComponentsInChildren<AbstractKorvelBehaviour>(true).empty());
}

TEST_F(ContentParentTest, TheScaleGrowsSmoothlyToItsTarget) {
    parent->transform().SetLocalScale({0, 0, 0});
    parent->TargetScale = {2, 2, 2};
    engine.Frame(1.0f / 60);
    const float first = parent->transform().LocalScale().x;
    // One frame at 1/60 s covers 15 percent of the way from 0 to 2, which is 0.3.
    EXPECT_NEAR(first, 0.3f, 1e-5f);
    for (int i = 0; i < 200; ++i) {
        engine.Frame(1.0f / 60);
    }
    // An exact comparison: the scale has to land on its target and not just come close, as pure
    // easing would.
    EXPECT_EQ(parent->transform().LocalScale(), korvel::Vector3(2, 2, 2));
}

TEST_F(ContentParentTest, SelectionIsAnnouncedOnlyWhenItChanges) {
    std::vector<ContentParent*> announced;
    ContentParent::SelectedChanged().Subscribe(parent, [&](ContentParent* p) { announced.push_back(p); });
    parent->SetSelected(true);
    parent->SetSelected(true);
    EXPECT_EQ(ContentParent::GetSelectedContentParent(), parent);
    parent->SetSelected(false);
    // Three calls give two entries: the repeated selection is silent, and deselecting is announced
    // with null in place of a parent.
    EXPECT_EQ(announced, (std::vector<ContentParent*>{parent, nullptr}));
    EXPECT_EQ(ContentParent::GetSelectedContentParent(), nullptr);
    EXPECT_EQ(parent->gameObject().Layer(), 29);
}

} // namespace
} // namespace Korvel
