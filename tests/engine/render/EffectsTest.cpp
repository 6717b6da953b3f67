/*
 * Runs particles, lines, trails, skinned meshes and lens flares through whole rendered frames,
 * then checks component state and pixels of the returned image. Each Draw also moves the effects
 * on in time, so ageing and fading are tested by drawing repeatedly, and state such as particle
 * counts or the skinned mesh is read only after a Draw or an explicit Simulate or Emit. The tests
 * share a pixel counter that relies on the background staying dark.
 */
#include "RenderFixture.h"

#include "engine/render/components/LensFlare.h"
#include "engine/render/components/LineRenderer.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/SkinnedMeshRenderer.h"

namespace korvel::testing {
namespace {

using EffectsTest = RenderTest;

// Judges a pixel by its brightest channel, so pure red counts as much as white. The comparison is
// strict: a channel at exactly 40 is still dark.
int CountLit(const Image& image, int level = 40) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Color32 p = PixelAt(image, x, y);
            count += std::max({p.r, p.g, p.b}) > level ? 1 : 0;
        }
    }
    return count;
}

TEST_F(EffectsTest, ParticlesEmitBurstAndFollowTheirModules) {
    GameObject* object = scene.CreateObject("Sparks");
    auto* particles = object->AddComponent<ParticleSystem>();
    // The renderer was never added here, so adding the particle system has to bring it along.
    ASSERT_TRUE(object->GetComponent<ParticleSystemRenderer>());
    particles->RateOverTime = 30;
    particles->StartLifetime = 1;
    particles->StartSpeed = 2;
    particles->StartSize = 0.5f;
    particles->Bursts = {{0, 20}};
    particles->ColorOverLifetime = true;
    Draw(); // starts playing: the burst
    EXPECT_GE(particles->ParticleCount(), 20);
    // The upper bound leaves room for one or two particles from the steady rate on top of the
    // burst of 20.
    EXPECT_LT(particles->ParticleCount(), 23);
    for (int i = 0; i < 30; ++i) {
        Draw();
    }
    // After the burst's particles die, the rate keeps about 30 alive.
    for (int i = 0; i < 40; ++i) {
        Draw();
    }
    // Steady state is rate times lifetime: 30 per second times 1 second is 30, and the tolerance
    // accepts 24 to 36.
    EXPECT_NEAR(particles->ParticleCount(), 30, 6);
    EXPECT_GT(CountLit(Draw()), 20);

    // Switching emission off lets the living ones die out.
    particles->EmissionEnabled = false;
    for (int i = 0; i < 70; ++i) {
        Draw();
    }
    EXPECT_EQ(particles->ParticleCount(), 0);
    EXPECT_EQ(CountLit(Draw()), 0);
    // An explicit Emit works although EmissionEnabled is still false; the flag stops only the rate
    // and bursts.
    particles->Emit(5);
    EXPECT_EQ(particles->ParticleCount(), 5);

    // Gravity pulls world-space particles down.
    particles->Clear();
    particles->GravityModifier = 1;
    particles->SimulationSpace = ParticleSpace::World;
    // With no start speed, gravity alone moves the particle.
    particles->StartSpeed = 0;
    particles->Emit(1);
    particles->Simulate(0.5f);
    // The half second is one step that updates speed before position: 9.81 * 0.5 = 4.905, times
    // 0.5 gives 2.45 down. The closed form, half of that, would fail the tolerance.
    EXPECT_NEAR(particles->Particles()[0].position.y, -9.81f * 0.25f, 0.1f);
}

TEST_F(EffectsTest, LinesAndTrailsDrawStrips) {
    GameObject* object = scene.CreateObject("Line");
    auto* line = object->AddComponent<LineRenderer>();
    line->SetPositions({{-3, 0, 0}, {3, 0, 0}});
    line->SetWidth(0.5f, 0.5f);
    line->StartColor = {1, 0, 0, 1};
    line->EndColor = {1, 0, 0, 1};
    Image shot = Draw();
    EXPECT_TRUE(Near(PixelAt(shot, 32, 32), {255, 0, 0, 255})) << Describe(PixelAt(shot, 32, 32));
    EXPECT_TRUE(Near(PixelAt(shot, 32, 20), {0, 0, 0, 255}));
    // Two points at the same place hide the line.
    line->SetPositions({{0, 0, 0}, {0, 0, 0}});
    EXPECT_EQ(CountLit(Draw()), 0);
    object->GetComponent<LineRenderer>()->SetEnabled(false);

    GameObject* mover = scene.CreateObject("Mover");
    auto* trail = mover->AddComponent<TrailRenderer>();
    trail->Time = 0.5f;
    trail->StartWidth = trail->EndWidth = 0.4f;
    // An opaque tail keeps the oldest part of the trail bright enough to be counted.
    trail->EndColor = {1, 1, 1, 1};
    for (int i = 0; i <= 20; ++i) {
        mover->transform().SetPosition({-3 + 0.3f * i, 0, 0});
        shot = Draw();
    }
    EXPECT_GT(CountLit(shot), 30);
    EXPECT_LT(trail->PositionCount(), 40);
    // Standing still, the points age out.
    for (int i = 0; i < 40; ++i) {
        Draw();
    }
    // One point may remain, at the mover's current place; Clear must remove that one too.
    EXPECT_LE(trail->PositionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
}

TEST_F(EffectsTest, SkinnedMeshesFollowTheirBones) {
    // A 1 x 2 strip whose upper vertices follow a second bone.
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-0.5f, 0, 0}, {-0.5f, 2, 0}, {0.5f, 2, 0}, {0.5f, 0, 0}});
    mesh->SetNormals(std::vector<Vector3>(4, Vector3(0, 0, -1)));
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    BoneWeight lower, upper;
    lower.bones = {0, 0, 0, 0};
    upper.bones = {1, 0, 0, 0};
    // One entry per vertex, in vertex order: 0 and 3 are the bottom corners, 1 and 2 the top ones.
    // Only bone indices were set, so the default weights must put full influence on the first
    // bone.
    mesh->SetBoneWeights({lower, upper, upper, lower});
    // Bind poses take mesh space to each bone's space: the upper bone sits at y = 2.
    mesh->SetBindPoses({Matrix4(1), glm::inverse(TRS({0, 2, 0}, Identity(), Vector3(1)))});

    GameObject* root = scene.CreateObject("Root");
    GameObject* tip = scene.CreateObject("Tip", &root->transform());
    tip->transform().SetLocalPosition({0, 2, 0});
    auto* skin = root->AddComponent<SkinnedMeshRenderer>();
    skin->SharedMesh = mesh;
    // The order must match the bone indices in the weights and the order of the bind poses: 0 is
    // root, 1 is tip.
    skin->Bones = {root, tip};
    auto material = std::make_shared<Material>("Unlit");
    skin->SetSharedMaterial(material);
    Draw();
    // Skinning happens during Draw, so the result exists only now; the assert guards the
    // dereferences below.
    ASSERT_TRUE(skin->SkinnedMesh());
    EXPECT_NEAR(skin->SkinnedMesh()->Vertices()[1].y, 2, 1e-5f);
    // Moving the tip bone drags the upper vertices with it; the lower ones stay.
    tip->transform().SetLocalPosition({3, 2, 0});
    Draw();
    // The bind pose takes vertex 1 from (-0.5, 2) to (-0.5, 0) in the tip's space, and the moved
    // tip puts it at (2.5, 2).
    EXPECT_NEAR(skin->SkinnedMesh()->Vertices()[1].x, 2.5f, 1e-5f);
    EXPECT_NEAR(skin->SkinnedMesh()->Vertices()[0].x, -0.5f, 1e-5f);
    // The top right corner is now at x = 3.5, so bounds left at the bind pose would end at 0.5 and
    // fail.
    EXPECT_GT(skin->WorldBounds().Max().x, 3.4f);
}

TEST_F(EffectsTest, LensFlaresGlowWhereTheirSourceIsSeen) {
    GameObject* sun = scene.CreateObject("Sun");
    sun->transform().SetPosition({0, 0, 20});
    auto* flare = sun->AddComponent<LensFlare>();
    // Fast enough for a fade to finish within the two draws used below.
    flare->FadeSpeed = 100;
    Draw();
    const Image shot = Draw();
    EXPECT_GT(flare->Visibility(), 0.99f);
    EXPECT_GT(PixelAt(shot, 32, 32).r, 150) << Describe(PixelAt(shot, 32, 32));
    // Disabled (as the photo capture does), it draws nothing.
    flare->SetEnabled(false);
    EXPECT_EQ(CountLit(Draw()), 0);
    // Behind the camera it fades out.
    flare->SetEnabled(true);
    sun->transform().SetPosition({0, 0, -20});
    Draw();
    Draw();
    EXPECT_EQ(flare->Visibility(), 0);
}

} // namespace
} // namespace korvel::testing
