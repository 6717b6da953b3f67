/*
 * Tests three behaviours that act on the content's look or place: one lends its material to a mesh
 * elsewhere, one turns it to the camera and one throws a copy of it. Two of them can be started
 * while the content is inactive and then act once it is shown. The projectile tests find the copy
 * by searching the scene for its rigid body, the only one there, and follow it from launch to
 * removal.
 */
#include "behaviours/BehavioursFixture.h"

#include "base/Maths.h"
#include "behaviours/actions/AttachToSurface.h"
#include "behaviours/actions/CameraFacing.h"
#include "behaviours/actions/RigidbodyProjectile.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Texture.h"
#include "platform/Image.h"
#include "views/SimpleImage.h"
#include "views/ViewTypes.h"

#include <glm/geometric.hpp>

namespace Korvel::testing {
namespace {

using Behaviours::AttachToSurface;
using Behaviours::CameraFacing;
using Behaviours::RigidbodyProjectile;

TEST_F(BehavioursTest, AttachToSurfaceGivesTheNamedMeshTheContentsMaterialAndHidesTheContent) {
    korvel::GameObject* model = AddContent("model");
    // The target belongs to another content item, so the name has to be looked up beyond the
    // behaviour's own object.
    korvel::GameObject* screen = scene.CreateObject("Screen", &model->transform());
    screen->AddComponent<korvel::MeshFilter>()->SetMesh(
        korvel::Primitives::GetMesh(korvel::PrimitiveType::Quad));
    auto* surface = screen->AddComponent<korvel::MeshRenderer>();
    surface->SetSharedMaterial(std::make_shared<korvel::Material>("Standard"));
    auto* own = content->AddComponent<korvel::MeshRenderer>();
    auto video = std::make_shared<korvel::Material>("Standard");
    own->SetSharedMaterial(video);

    auto* attach = Add<AttachToSurface>();
    attach->MeshName = "Screen";
    int done = 0;
    attach->BehaviourDone.Subscribe([&done] { ++done; });
    content->SetActive(false);
    attach->Init(); // inactive: waits for the content to show
    Step();
    // A frame has passed and nothing has happened: the start is held back, not lost, and is
    // carried out after the activation below.
    EXPECT_EQ(done, 0);
    content->SetActive(true);
    Step();
    // Compares pointers: the surface shares the very material and not a copy, so a later change to
    // the material's picture shows there too.
    EXPECT_EQ(surface->SharedMaterial(), video);
    EXPECT_EQ(content->transform().LocalScale(), korvel::Vector3(0));
    EXPECT_EQ(done, 1);

    // A name that matches nothing leaves the content as it is.
    content->transform().SetLocalScale({1, 1, 1});
    attach->MeshName = "Nowhere";
    attach->Init();
    Step();
    EXPECT_EQ(content->transform().LocalScale(), korvel::Vector3(1));
    // Still 1: a start that finds no mesh does not report done.
    EXPECT_EQ(done, 1);
}

TEST_F(BehavioursTest, CameraFacingClosesATenthOfTheTurnEachFrame) {
    camera->transform().SetPosition({5, 0, 5}); // to the content's right
    auto* facing = Add<CameraFacing>();
    facing->Init();
    const float before = korvel::Angle(content->transform().Forward(), {1, 0, 0});
    // The content faces +z and the camera lies towards +x, so the turn is 90 degrees and one frame
    // should leave about 81.
    Step();
    const float after = korvel::Angle(content->transform().Forward(), {1, 0, 0});
    EXPECT_NEAR(after, before * 0.9f, 1.0f);
    // A tenth of the rest each frame leaves less than a thousandth of a degree after 120 frames.
    Step(120);
    EXPECT_GT(glm::dot(content->transform().Forward(), korvel::Vector3(1, 0, 0)), 0.999f);

    facing->LockUpAxis = true;
    camera->transform().SetPosition({0, 3, 0}); // below the content's level and in front
    Step(120);
    // Unlike the free turn above, which points the forward axis at the camera, the locked one
    // points it away. The camera is 3 units off the content's level, so without the lock the
    // content would tilt.
    EXPECT_GT(glm::dot(-content->transform().Forward(), korvel::Vector3(0, 0, -1)), 0.999f)
        << "only about the vertical, its back towards the camera";
}

TEST_F(BehavioursTest, AProjectileCopyFliesStraightWithoutGravityAndGoesAfterItsLifetime) {
    korvel::GameObject* ball = scene.CreateObject("ball", &content->transform());
    ball->AddComponent<korvel::SphereCollider>();
    ball->transform().SetLocalPosition({0, 1, 0});
    auto* projectile = Add<RigidbodyProjectile>();
    projectile->ForwardImpulse = 2; // 2 m/s for a body of 1 kg
    projectile->LifeTime = 1;
    // The ball, then the whole content; launched at once, and started with the content, which
    // is still hidden then: either way the copy flies, and not off the part it overlaps.
    for (const char* part : {"ball", ""}) {
        for (bool startedHidden : {false, true}) {
            projectile->Projectile = part;
            content->SetActive(!startedHidden);
            // With the content inactive the launch is held until the SetActive below; otherwise
            // the copy exists already and that call changes nothing.
            projectile->Init();
            content->SetActive(true);
            const auto bodies = scene.FindObjectsOfType<korvel::Rigidbody>();
            // Exactly one body also shows that the original was given none and that the copy of
            // the round before is gone.
            ASSERT_EQ(bodies.size(), 1u) << part << startedHidden;
            korvel::GameObject* copy = &bodies[0]->gameObject();
            EXPECT_EQ(copy->Name(), "content");
            EXPECT_EQ(copy->transform().Parent(), nullptr);
            // The copy does not carry the behaviour, so it cannot throw copies of its own.
            EXPECT_EQ(copy->GetComponent<RigidbodyProjectile>(), nullptr);
            // The copy is destroyed during the steps below, so its end is read through a handle
            // and not through `copy`.
            korvel::Handle<korvel::GameObject> flying(copy);
            const korvel::Vector3 start = copy->transform().Position();
            Step(30);
            const korvel::Vector3 moved = flying->transform().Position() - start;
            // Half a second at 2 m/s is one unit along z.
            EXPECT_NEAR(moved.z, 1.0f, 0.1f) << part << startedHidden;
            // Free fall would move it by more than a unit in this time, so a change below 0.01
            // shows that gravity is off.
            EXPECT_NEAR(moved.y, 0.0f, 0.01f) << part << startedHidden;
            EXPECT_EQ(ball->transform().LocalPosition(), korvel::Vector3(0, 1, 0)); // the part stays
            // Seventy frames in all, about 1.17 seconds, which is past the LifeTime of 1.
            Step(40);
            EXPECT_FALSE(flying);
        }
    }
}

TEST_F(BehavioursTest, AThrownPictureKeepsItsPictureAndSoDoesTheOriginal) {
    // The fixture registers only the physics and behaviour types; this test also needs mesh
    // renderers and a real image view.
    korvel::RegisterRenderTypes(engine.Types());
    RegisterViewTypes(engine.Types());
    korvel::Image pixels;
    pixels.width = pixels.height = 4;
    // Four by four pixels with four bytes each.
    pixels.pixels.assign(4 * 4 * 4, 200);
    auto look = std::make_shared<korvel::Material>("Transparent");
    look->SetMainTexture(korvel::Texture2D::FromImage(pixels, false));
    content->AddComponent<korvel::MeshFilter>()->SetMesh(
        korvel::Primitives::GetMesh(korvel::PrimitiveType::Quad));
    content->AddComponent<korvel::MeshRenderer>()->SetSharedMaterial(look);
    content->AddComponent<SimpleImage>();
    auto* projectile = Add<RigidbodyProjectile>();
    projectile->ForwardImpulse = 1;
    projectile->LifeTime = 5;
    projectile->Init();

    // No frame is stepped first: the copy is there as soon as Init returns.
    const auto bodies = scene.FindObjectsOfType<korvel::Rigidbody>();
    ASSERT_EQ(bodies.size(), 1u);
    const auto* thrown = bodies[0]->GetComponent<korvel::MeshRenderer>();
    ASSERT_NE(thrown, nullptr);
    // Without the view the copy has nothing that could load the picture again, so it must get it
    // from the material it was copied with.
    EXPECT_EQ(bodies[0]->GetComponent<SimpleImage>(), nullptr) << "the copy loads nothing";
    ASSERT_NE(thrown->SharedMaterial(), nullptr);
    EXPECT_NE(thrown->SharedMaterial()->MainTexture(), nullptr) << "the copy shows the picture";
    // `look` is the material the original was given, so this shows that making the copy did not
    // take the texture out of it.
    EXPECT_NE(look->MainTexture(), nullptr) << "and the original still does";
}

} // namespace
} // namespace Korvel::testing
