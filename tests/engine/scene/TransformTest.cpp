/*
 * Pins down the conventions of the rotation functions and the behaviour of the transform tree. The
 * maths tests need no engine; the others build small trees in a scene and check poses, sibling
 * order and activity after each change of parent. Results are compared within a tolerance, as they
 * pass through floating-point rotations.
 */
#include "SceneFixture.h"

namespace korvel::testing {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Maths, RotationsFollowTheEngineAxes) {
    // Left-handed, +Y up, +Z forward: a quarter turn about +Y takes forward to the right.
    ExpectNear(Euler(0, 90, 0) * Vector3(0, 0, 1), {1, 0, 0});
    ExpectNear(Euler(90, 0, 0) * Vector3(0, 0, 1), {0, -1, 0});
    ExpectNear(Euler(0, 0, 90) * Vector3(1, 0, 0), {0, 1, 0});
    // Z first, then X, then Y.
    const Quaternion combined = Euler(30, 40, 50);
    // The rightmost factor acts on a vector first, so the product is written in the reverse of the
    // order in which the turns happen.
    const Quaternion sequence = Euler(0, 40, 0) * Euler(30, 0, 0) * Euler(0, 0, 50);
    EXPECT_LT(Angle(combined, sequence), 1e-3f);
    ExpectNear(LookRotation({1, 0, 0}) * Vector3(0, 0, 1), {1, 0, 0});
}

TEST(Maths, EulerAnglesReadBackInRange) {
    const Vector3 cases[] = {{0, 0, 0},    {10, 20, 30},   {-10, 0, 0}, {0, 370, 0},
                             {89, 45, 10}, {270, 180, 90}, {0, -90, 0}};
    for (Vector3 angles : cases) {
        const Vector3 read = EulerAngles(Euler(angles));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(read[axis], 0.0f);
            EXPECT_LT(read[axis], 360.0f);
        }
        // Compares rotations and not the numbers, since one rotation has many angle triples: 370
        // may read back as 10 and -90 as 270. At an X of 270 the Y and Z turns even share an axis.
        EXPECT_LT(Angle(Euler(read), Euler(angles)), 0.05f) << angles.x << " " << angles.y << " " << angles.z;
    }
}

class TransformTest : public SceneTest {};

TEST_F(TransformTest, ReparentingKeepsTheWorldPose) {
    GameObject* parent = scene.CreateObject("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = scene.CreateObject("child");
    child->transform().SetPosition({10, 0, 5});
    child->transform().SetParent(&parent->transform());
    ExpectNear(child->transform().Position(), {10, 0, 5});
    ExpectNear(child->transform().LossyScale(), {1, 1, 1});
    // The child is 5 along world +Z from its parent. The parent's quarter turn points its own +X
    // along world -Z, which gives -5, and its scale of 2 halves that to -2.5.
    ExpectNear(child->transform().LocalPosition(), {-2.5f, 0, 0});
    // Moving the parent carries the child.
    parent->transform().Translate({0, 1, 0}, Space::World);
    ExpectNear(child->transform().Position(), {10, 1, 5});
    ExpectNear(child->transform().InverseTransformPoint({10, 1, 5}), {0, 0, 0});
    // Without keeping the world pose, the local pose stays.
    child->transform().SetParent(nullptr, false);
    // With no parent, the local position (-2.5, 0, 0) is now read as the world position.
    ExpectNear(child->transform().Position(), {-2.5f, 0, 0});
}

TEST_F(TransformTest, RefusesCyclesAndOrdersSiblings) {
    GameObject* a = scene.CreateObject("a");
    GameObject* b = scene.CreateObject("b", &a->transform());
    GameObject* c = scene.CreateObject("c", &a->transform());
    // Would make a the child of its own child; the call is refused and a stays a root.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().Parent(), nullptr);
    c->transform().SetAsFirstSibling();
    EXPECT_EQ(a->transform().GetChild(0), &c->transform());
    EXPECT_EQ(b->transform().SiblingIndex(), 1);
    // Deactivating a parent deactivates the tree, and moving out of it reactivates.
    a->SetActive(false);
    EXPECT_FALSE(c->ActiveInHierarchy());
    c->transform().SetParent(nullptr);
    // Only a was switched off, so c is active again as soon as it leaves that tree.
    EXPECT_TRUE(c->ActiveInHierarchy());
}

} // namespace
} // namespace korvel::testing
