/*
 * Checks which contacts start a collision launcher's target, and how often. One test lets physics
 * drop a ball on the content's box. The others raise hand-made contacts on the catcher's shared
 * signal, so the matching of names and colliders is tested apart from the simulation. The launcher
 * accepts a contact when its near side belongs to the launcher's own content and its far side fits
 * a name in a JSON list.
 */
#include "behaviours/BehavioursFixture.h"

#include "behaviours/launchers/CollisionCatcher.h"
#include "behaviours/launchers/OnCollision.h"
#include "engine/physics/Rigidbody.h"

namespace Korvel::testing {
namespace {

using Behaviours::OnCollision;
using Utils::CollisionCatcher;

/// A content box, and a ball "Ball" (with a child "Stripe" and a sibling "Spare") below "Team"
/// below "League", hanging 1 unit above the box.
class OnCollisionTest : public BehavioursTest {
public:
    OnCollisionTest() {
        box = scene.CreateObject("box", &content->transform());
        box->AddComponent<korvel::BoxCollider>();
        league = scene.CreateObject("League");
        team = scene.CreateObject("Team", &league->transform());
        ball = scene.CreateObject("Ball", &team->transform());
        scene.CreateObject("Stripe", &ball->transform());
        scene.CreateObject("Spare", &team->transform());
        ball->transform().SetPosition({0, 1.2f, 5});
        ball->AddComponent<korvel::SphereCollider>()->Radius = 0.25f;
        ball->AddComponent<korvel::Rigidbody>();
    }

    // The fields are set before Init, which arms the launcher and puts a CollisionCatcher on the
    // content's box to relay its contacts.
    OnCollision* Launcher(const std::string& names, bool repeating = false) {
        auto* launcher = Add<OnCollision>();
        launcher->CheckAgainst = names;
        launcher->Target = "hit";
        launcher->Repeating = repeating;
        launcher->Init();
        return launcher;
    }

    /// A contact that began between the box and `other`, as the box's catcher sees it.
    void Touch(korvel::GameObject& other) {
        korvel::Collision collision;
        collision.collider = other.GetComponent<korvel::Collider>();
        korvel::ContactPoint point;
        // The near side tells the launcher whose contact it is. The signal is shared by all
        // catchers, so without this the contact could not be told from one of other content.
        point.thisCollider = box->GetComponent<korvel::Collider>();
        point.otherCollider = collision.collider;
        collision.contacts.push_back(point);
        CollisionCatcher::Collided().Raise(collision);
    }

    korvel::GameObject* box = nullptr;
    korvel::GameObject* league = nullptr;
    korvel::GameObject* team = nullptr;
    korvel::GameObject* ball = nullptr;
};

TEST_F(OnCollisionTest, AFallingBallFiresOnceAndTheContentStopsRelayingContacts) {
    Launcher(R"(["Ball"])");
    ASSERT_NE(box->GetComponent<CollisionCatcher>(), nullptr);
    Step(60);
    EXPECT_EQ(counter->started, 1);
    // After the single firing nobody listens any more, so the catcher is taken off the box. The
    // second drop lands on the same box and goes unreported.
    EXPECT_EQ(box->GetComponent<CollisionCatcher>(), nullptr);
    ball->transform().SetPosition({0, 1.2f, 5});
    Step(60);
    EXPECT_EQ(counter->started, 1);
}

TEST_F(OnCollisionTest, AContactMatchesTheTouchedObjectItsDescendantsItsParentAndActiveAncestors) {
    struct Case {
        const char* names;
        bool fires;
    };
    // One matching name in the list is enough, as "League" shows next to "Nobody". A sibling or
    // the content's own box does not match. The list must be a JSON array of strings: a bare
    // string, empty text or a number among the names makes it match nothing.
    const Case cases[] = {
        {R"(["Ball"])", true},     {R"(["Stripe"])", true},
        {R"(["Team"])", true},     {R"(["Nobody", "League"])", true},
        {R"(["Spare"])", false},   {R"(["box"])", false},
        {R"("Ball")", false},      {"", false},
        {R"([1, "Ball"])", false},
    };
    for (const Case& c : cases) {
        counter->started = 0;
        // Repeating, so that the launcher is still there to be destroyed by hand after it has
        // fired.
        OnCollision* launcher = Launcher(c.names, true);
        Touch(*ball);
        EXPECT_EQ(counter->started, c.fires ? 1 : 0) << c.names;
        scene.DestroyImmediate(launcher);
    }

    // An inactive grand-parent is no candidate; the direct parent counts whatever its state.
    korvel::GameObject* club = scene.CreateObject("Club");
    // The chain above the ball is now Team, League, Club. Club is switched off itself, so its name
    // no longer matches, though an active ancestor's would.
    league->transform().SetParent(&club->transform());
    club->SetActive(false);
    counter->started = 0;
    OnCollision* launcher = Launcher(R"(["Club"])", true);
    Touch(*ball);
    EXPECT_EQ(counter->started, 0);
    scene.DestroyImmediate(launcher);
}

TEST_F(OnCollisionTest, ContactsOfOtherContentAreIgnored) {
    korvel::GameObject* other = AddContent("other");
    other->AddComponent<korvel::BoxCollider>();
    Launcher(R"(["Ball"])", true);
    korvel::Collision collision;
    collision.collider = ball->GetComponent<korvel::Collider>();
    korvel::ContactPoint point;
    // The ball would match by name, but the near side is the box of another content item, so the
    // count stays 0. The two touches of the own box that follow both count.
    point.thisCollider = other->GetComponent<korvel::Collider>();
    collision.contacts.push_back(point);
    CollisionCatcher::Collided().Raise(collision);
    EXPECT_EQ(counter->started, 0);
    Touch(*ball);
    Touch(*ball);
    EXPECT_EQ(counter->started, 2);
}

} // namespace
} // namespace Korvel::testing
