#include "ContractsFixture.h"

#include "contracts/BehaviourUtility.h"

namespace Korvel::testing {
namespace {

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

    BehaviourUtility::InitTargetBehaviour(owner, "Rotate ab");
    BehaviourUtility::InitTargetBehaviour(owner, "abc");
    BehaviourUtility::InitTargetBehaviour(owner, "Label x y");
    EXPECT_EQ(ab->initCount, 1);
    EXPECT_EQ(abc->initCount, 1);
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
    auto* controller = scene.CreateObject("controller")->AddComponent<TestContentObjects>();
    auto* parentObject = scene.CreateObject("parent");
    parentObject->AddComponent<TestContentParent>()->TriggerId = "trigger-1";
    Sample* onTrigger = AddSample(*parentObject, "t");
    auto* content = scene.CreateObject("content-9");
    Sample* onContent = AddSample(*content, "c");
    controller->objects["content-9"] = content;
    auto* launcher = scene.CreateObject("launcher");

    BehaviourUtility::InitTargetBehaviour(launcher, "content-9;Label c");
    BehaviourUtility::InitTargetBehaviour(launcher, "trigger-1;Label t;ignored");
    EXPECT_EQ(onContent->initCount, 1);
    EXPECT_EQ(onTrigger->initCount, 1);

    log.clear();
    BehaviourUtility::InitTargetBehaviour(launcher, "content-9;");
    BehaviourUtility::InitTargetBehaviour(launcher, "content-9;Label t");
    BehaviourUtility::InitTargetBehaviour(launcher, "nobody;Label c");
    EXPECT_EQ(onContent->initCount, 1);
    EXPECT_EQ(onTrigger->initCount, 1);
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("No behaviour found"), std::string::npos) << line;
    }
}

TEST_F(ContractsTest, SiblingRestrictionsAreTheFirstOfTheirTypeOnEachChildOfTheContentParent) {
    auto* parent = scene.CreateObject("parent");
    parent->AddComponent<TestContentParent>();
    auto* first = scene.CreateObject("first", &parent->transform());
    Fixed* firstRule = first->AddComponent<Fixed>();
    first->AddComponent<Fixed>();
    auto* without = scene.CreateObject("without", &parent->transform());
    auto* third = scene.CreateObject("third", &parent->transform());
    Fixed* thirdRule = third->AddComponent<Fixed>();

    int index = 5;
    EXPECT_EQ(BehaviourUtility::GetCurrentRestrictionList<Fixed>(third, index),
              (std::vector<Fixed*>{firstRule, thirdRule}));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(BehaviourUtility::GetCurrentRestrictionList<Fixed>(without, index).size(), 2u);
    EXPECT_EQ(index, -1);
    auto* outside = scene.CreateObject("outside");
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
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(rule->IsFinished);
}

TEST_F(ContractsTest, DistanceBetweenCoordinatesIsTheHaversineDistanceInMetres) {
    EXPECT_NEAR(BehaviourUtility::DistanceBetweenCoordinates(0, 0, 0, 1), 111319.49f, 0.01f);
    EXPECT_EQ(BehaviourUtility::DistanceBetweenCoordinates(60.17, 24.94, 60.17, 24.94), 0.0f);
}

} // namespace
} // namespace Korvel::testing
