/*
 * Checks the helpers that behaviours use to start one another, find sibling restrictions, get
 * colliders and measure distances. Each test builds a small object tree in the fixture's scene,
 * calls BehaviourUtility and inspects the components or the recorded log. Targets are texts: an
 * optional container id before a semicolon, then a label and the behaviour's Id. Null objects and
 * unknown targets are tolerated, so the tests look at init counts and log lines to see that
 * nothing was started.
 */
#include "ContractsFixture.h"

#include "contracts/BehaviourUtility.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/physics/Collider.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Mesh.h"

namespace Korvel::testing {
namespace {

// The Id is what target texts are matched against; initCount starts at 0 and shows how often the
// sample was started.
Sample* AddSample(korvel::GameObject& object, const std::string& id) {
    auto* sample = object.AddComponent<Sample>();
    sample->Id = id;
    return sample;
}

TEST_F(ContractsTest, ALocalTargetStartsTheFirstBehaviourWhoseIdIsExactlyTheTextAfterTheFirstBlank) {
    auto* owner = scene.CreateObject("content");
    Sample* ab = AddSample(*owner, "ab");
    Sample* abc = AddSample(*owner, "abc");
    Sample* secondAb = AddSample(*owner, "ab");
    Sample* spaced = AddSample(*owner, "x y");
    Sample* child = AddSample(*scene.CreateObject("child", &owner->transform()), "kid");

    // "Rotate ab" looks for Id "ab" and "Label x y" for "x y", since the split is at the first
    // blank. "abc" has no blank and is taken whole. The word before the blank does not select a
    // type: both words reach a Sample.
    BehaviourUtility::InitTargetBehaviour(owner, "Rotate ab");
    BehaviourUtility::InitTargetBehaviour(owner, "abc");
    BehaviourUtility::InitTargetBehaviour(owner, "Label x y");
    EXPECT_EQ(ab->initCount, 1);
    EXPECT_EQ(abc->initCount, 1);
    // Two samples share the Id "ab", and the search stops at the first.
    EXPECT_EQ(secondAb->initCount, 0);
    EXPECT_EQ(spaced->initCount, 1);

    log.clear();
    BehaviourUtility::InitTargetBehaviour(owner, "Label kid"); // children are not searched
    BehaviourUtility::InitTargetBehaviour(owner, "");
    BehaviourUtility::InitTargetBehaviour(nullptr, "Label ab");
    EXPECT_EQ(child->initCount, 0);
    EXPECT_EQ(ab->initCount, 1);
    EXPECT_TRUE(Logged("No behaviour found for target: Label kid"));
}

TEST_F(ContractsTest, AContainerTargetReachesAnotherContentObjectOrATriggersContentParent) {
    // The controller is not handed to the utility, which has to find it in the scene.
    auto* controller = scene.CreateObject("controller")->AddComponent<TestContentObjects>();
    auto* parentObject = scene.CreateObject("parent");
    parentObject->AddComponent<TestContentParent>()->TriggerId = "trigger-1";
    Sample* onTrigger = AddSample(*parentObject, "t");
    auto* content = scene.CreateObject("content-9");
    Sample* onContent = AddSample(*content, "c");
    controller->objects["content-9"] = content;
    auto* launcher = scene.CreateObject("launcher");

    BehaviourUtility::InitTargetBehaviour(launcher, "content-9;Label c");
    // The container id is tried as a content object or as a trigger's loaded id; further parts
    // after the second semicolon do not matter.
    BehaviourUtility::InitTargetBehaviour(launcher, "trigger-1;Label t;ignored");
    EXPECT_EQ(onContent->initCount, 1);
    EXPECT_EQ(onTrigger->initCount, 1);

    log.clear();
    BehaviourUtility::InitTargetBehaviour(launcher, "content-9;");
    // The sample "t" sits on the trigger's parent. A container that lacks the Id does not fall
    // back to other objects.
    BehaviourUtility::InitTargetBehaviour(launcher, "content-9;Label t");
    BehaviourUtility::InitTargetBehaviour(launcher, "nobody;Label c");
    EXPECT_EQ(onContent->initCount, 1);
    EXPECT_EQ(onTrigger->initCount, 1);
    // Failed container targets must not log the message that a failed local target does.
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("No behaviour found"), std::string::npos) << line;
    }
}

TEST_F(ContractsTest, SiblingRestrictionsAreTheFirstOfTheirTypeOnEachChildOfTheContentParent) {
    auto* parent = scene.CreateObject("parent");
    parent->AddComponent<TestContentParent>();
    auto* first = scene.CreateObject("first", &parent->transform());
    Fixed* firstRule = first->AddComponent<Fixed>();
    // A second rule on the same child stays out of the list, which takes one per child.
    first->AddComponent<Fixed>();
    auto* without = scene.CreateObject("without", &parent->transform());
    auto* third = scene.CreateObject("third", &parent->transform());
    Fixed* thirdRule = third->AddComponent<Fixed>();

    // Starts from a value no result here produces, so the call must overwrite it.
    int index = 5;
    EXPECT_EQ(BehaviourUtility::GetCurrentRestrictionList<Fixed>(third, index),
              (std::vector<Fixed*>{firstRule, thirdRule}));
    // The index counts within the returned list, not among the children: the third child has
    // position 1 because the second has no rule.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(BehaviourUtility::GetCurrentRestrictionList<Fixed>(without, index).size(), 2u);
    // An object without a rule still gets its siblings' rules, with -1 for its own position.
    EXPECT_EQ(index, -1);
    auto* outside = scene.CreateObject("outside");
    // This object has a rule, but no content parent above it, so the list stays empty.
    outside->AddComponent<Fixed>();
    EXPECT_TRUE(BehaviourUtility::GetCurrentRestrictionList<Fixed>(outside, index).empty());
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(BehaviourUtility::GetCurrentRestrictionList<Fixed>(nullptr, index).empty());
}

TEST_F(ContractsTest, ARestrictionAnswersOnlyWhenSomeoneListens) {
    auto* rule = scene.CreateObject("content")->AddComponent<Fixed>();
    rule->Hide = true;
    rule->Init(); // nobody listens: no answer, nothing breaks
    std::vector<bool> answers;
    rule->GotIsRestricted.Subscribe([&](AbstractRestriction* from, bool restricted) {
        EXPECT_EQ(from, rule);
        answers.push_back(restricted);
    });
    rule->Init();
    // The Init before the subscription is not replayed, so there is exactly one answer.
    EXPECT_EQ(answers, std::vector<bool>{true});
    // Answering does not finish a restriction.
    EXPECT_FALSE(rule->IsFinished);
}

TEST_F(ContractsTest, EnsureColliderFitsBoxesToWhatTheContentShowsOnlyWhenItHasNone) {
    auto* content = scene.CreateObject("content");
    auto* picture = scene.CreateObject("picture", &content->transform());
    auto mesh = std::make_shared<korvel::Mesh>();
    // The vertices span x from -1 to 3, y at 0 and z from -0.5 to 0.5, which makes the expected
    // centre (1, 0, 0) and the size (4, 0, 1).
    mesh->SetVertices({{-1, 0, -0.5f}, {3, 0, -0.5f}, {-1, 0, 0.5f}});
    mesh->SetTriangles({0, 2, 1});
    picture->AddComponent<korvel::MeshFilter>()->SetMesh(mesh);
    auto* label = scene.CreateObject("label", &content->transform());
    korvel::RequireRect(*label).SetSizeDelta({400, 200});
    label->SetActive(false);

    BehaviourUtility::EnsureCollider(nullptr, false);
    BehaviourUtility::EnsureCollider(content, false);
    const auto* box = picture->GetComponent<korvel::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Center, korvel::Vector3(1, 0, 0));
    EXPECT_EQ(box->Size, korvel::Vector3(4, 0, 1));
    // A rectangle's box covers it in its own plane, inactive or not.
    const auto* rectBox = label->GetComponent<korvel::BoxCollider>();
    ASSERT_NE(rectBox, nullptr);
    EXPECT_EQ(rectBox->Size, korvel::Vector3(400, 200, 0));
    EXPECT_EQ(rectBox->Center, korvel::Vector3(0, 0, 0));

    // Colliders on children now count as the content's own, so a second call adds nothing.
    BehaviourUtility::EnsureCollider(content, false);
    EXPECT_EQ(content->GetComponentsInChildren<korvel::BoxCollider>(true).size(), 2u);
    // Asked about the object alone, it has none yet.
    BehaviourUtility::EnsureCollider(content, true);
    // With the flag set, the children's boxes no longer count as present. Fitting runs again and
    // two more boxes join the first two.
    EXPECT_EQ(content->GetComponentsInChildren<korvel::BoxCollider>(true).size(), 4u);

    auto* empty = scene.CreateObject("empty");
    empty->transform().SetPosition({1, 2, 3});
    // With nothing to measure, the bounds fall back to a unit cube at the object's position.
    const korvel::Bounds unit = BehaviourUtility::GetLocalBounds(*empty);
    EXPECT_EQ(unit.center, korvel::Vector3(1, 2, 3));
    EXPECT_EQ(unit.Size(), korvel::Vector3(1, 1, 1));
    EXPECT_EQ(BehaviourUtility::GetRectTransformBounds(&korvel::RequireRect(*label)).Size(),
              korvel::Vector3(0));
}

TEST_F(ContractsTest, DistanceBetweenCoordinatesIsTheHaversineDistanceInMetres) {
    // One degree along the equator: 6378137 * pi / 180 = 111319.49 metres, so the result rests on
    // an Earth radius of 6378137 metres.
    EXPECT_NEAR(BehaviourUtility::DistanceBetweenCoordinates(0, 0, 0, 1), 111319.49f, 0.01f);
    // Identical points must give exactly zero, hence no tolerance.
    EXPECT_EQ(BehaviourUtility::DistanceBetweenCoordinates(60.17, 24.94, 60.17, 24.94), 0.0f);
}

} // namespace
} // namespace Korvel::testing
