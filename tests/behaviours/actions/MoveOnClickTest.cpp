/*
 * Checks that a tap on the invisible floor sends the content walking, and that other taps do not.
 * Init creates the move area; the helper then raises the tap event with a hit on that area's
 * collider, and stepping frames carries the content along. Distances, the facing direction and the
 * animators' bool parameters show whether a walk is under way. The area exists only as long as the
 * behaviour does.
 */
#include "behaviours/BehavioursFixture.h"

#include "behaviours/actions/MoveOnClick.h"
#include "client/Config.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"

#include <glm/geometric.hpp>

namespace Korvel::testing {
namespace {

using Behaviours::MoveOnClick;
using Touch::TouchController;

/// An animator on a new child of the content whose controller has these bool parameters.
korvel::Animator* AnimatorWith(korvel::Scene& scene, korvel::GameObject& content,
                               std::vector<std::string> names) {
    auto controller = std::make_shared<korvel::AnimatorController>();
    for (const std::string& name : names) {
        // The hash has to be made from the same string as the name beside it, or the entry would
        // describe two different parameters.
        controller->parameters.push_back(
            {name, korvel::AnimatorParameterType::Bool, 0, korvel::Animator::StringToHash(name)});
    }
    // The animator sits on a child, as in a loaded model, so the behaviour has to look below the
    // content to find it.
    auto* animator = scene.CreateObject("model", &content.transform())->AddComponent<korvel::Animator>();
    animator->Controller = controller;
    return animator;
}

class MoveOnClickTest : public BehavioursTest {
public:
    /// A tap that hit the move area at `point`.
    void TapFloor(korvel::Vector3 point) {
        // The area is looked up at each tap, so Init must have run before. A failed ASSERT leaves
        // only this helper, not the test that called it.
        korvel::GameObject* area = scene.Find(MoveOnClick::MoveAreaName);
        ASSERT_NE(area, nullptr);
        korvel::RaycastHit hit;
        hit.point = point;
        hit.collider = area->GetComponent<korvel::Collider>();
        // Raised directly on the event, so no ray is cast: the screen point is a filler and the
        // hit carries all that matters.
        TouchController::Tapped().Raise({0, 0}, hit);
    }
};

TEST_F(MoveOnClickTest, ATapOnTheFloorWalksTheContentThereAndSetsItsAnimatorsWhileItWalks) {
    // The parameter's name is spelled in lower case on one animator and with a capital on the
    // other; both spellings have to be driven.
    korvel::Animator* lower = AnimatorWith(scene, *content, {"move"});
    korvel::Animator* upper = AnimatorWith(scene, *content, {"Move"});
    auto* move = Add<MoveOnClick>();
    move->Speed = 2;
    move->Init();
    korvel::GameObject* area = scene.Find(MoveOnClick::MoveAreaName);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Layer(), Config::ContentParentLayer);

    const korvel::Vector3 start = content->transform().Position();
    const korvel::Vector3 destination = start + korvel::Vector3(0, 0, 2);
    TapFloor(destination);
    EXPECT_TRUE(lower->GetBool("move"));
    EXPECT_TRUE(upper->GetBool("Move"));
    Step(30); // half-way at 2 units a second
    EXPECT_NEAR(glm::distance(content->transform().Position(), start), 1.0f, 0.05f);
    // Forty frames allow 1.33 units at this speed for the one that is left, so the walk has ended
    // and the flags are cleared.
    Step(40);
    EXPECT_LT(glm::distance(content->transform().Position(), destination), 0.1f);
    EXPECT_FALSE(lower->GetBool("move"));
    EXPECT_FALSE(upper->GetBool("Move"));

    // A tap right beside it starts no walk.
    const korvel::Vector3 here = content->transform().Position();
    // At 0.05 units the destination counts as reached already, so neither the flag nor the
    // position may change.
    TapFloor(here + korvel::Vector3(0.05f, 0, 0));
    EXPECT_FALSE(lower->GetBool("move"));
    Step(10);
    EXPECT_LT(glm::distance(content->transform().Position(), here), 1e-4f);

    // The floor goes with the behaviour.
    scene.Destroy(move);
    Step(2);
    EXPECT_EQ(scene.Find(MoveOnClick::MoveAreaName), nullptr);
}

TEST_F(MoveOnClickTest, AWalkTurnsTowardsItsDestinationAndTapsOffTheFloorAreIgnored) {
    auto* move = Add<MoveOnClick>();
    move->Init();
    EXPECT_EQ(move->Speed, 1); // not above 0: 1
    korvel::GameObject* other = AddContent("other");
    other->AddComponent<korvel::BoxCollider>();
    korvel::RaycastHit offFloor;
    // The same point as the floor tap further down, so what makes this tap ignored is the collider
    // it hit and not the place.
    offFloor.point = {3, 0, 5};
    offFloor.collider = other->GetComponent<korvel::Collider>();
    other->SetLayer(0);
    TouchController::Tapped().Raise({0, 0}, offFloor);
    Step(10);
    EXPECT_LT(glm::distance(content->transform().Position(), korvel::Vector3(0, 0, 5)), 1e-4f);

    TapFloor({3, 0, 5}); // to the right: it turns to face +x on the way
    // Three units at 1 unit a second take three seconds; four are given.
    Step(240);
    EXPECT_LT(glm::distance(content->transform().Position(), korvel::Vector3(3, 0, 5)), 0.1f);
    // A dot product above 0.95 means within about 18 degrees of +x.
    EXPECT_GT(glm::dot(content->transform().Forward(), korvel::Vector3(1, 0, 0)), 0.95f);
}

} // namespace
} // namespace Korvel::testing
