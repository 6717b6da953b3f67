#include "RenderFixture.h"

namespace korvel::testing {
namespace {

class LightingTest : public RenderTest {
public:
    LightingTest() : RenderTest({96, 96}) {
        camera->transform().SetPosition({0, 6, -6});
        camera->transform().LookAt({0, 0, 0});
    }

    Light* Sun(Vector3 euler, LightShadows shadows = LightShadows::Hard) {
        GameObject* object = scene.CreateObject("Sun");
        object->transform().SetEulerAngles(euler);
        Light* light = object->AddComponent<Light>();
        light->Shadows = shadows;
        return light;
    }
};

TEST_F(LightingTest, ShadowsFallOnTheShadowCatcher) {
    Sun({90, 0, 0}); // straight down
    GameObject* floor = Primitives::Create(PrimitiveType::Plane);
    floor->GetComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("ShadowCatcher"));
    GameObject* cube = Primitives::Create(PrimitiveType::Cube);
    cube->transform().SetPosition({0, 1.5f, 0});
    camera->BackgroundColor = {1, 1, 1, 1};

    const Image shot = Draw();
    Keep(shot, "shadow-catcher");
    EXPECT_TRUE(renderer->LastFrame().shadowMapDrawn);
    // The floor away from the cube shows the background untouched; below the cube it is dark.
    const Vector3 open = camera->WorldToScreenPoint({2.5f, 0, 2.5f});
    const Vector3 shaded = camera->WorldToScreenPoint({0.3f, 0, -0.45f});
    const Color32 openPixel = PixelAt(shot, static_cast<int>(open.x), 95 - static_cast<int>(open.y));
    const Color32 shadedPixel = PixelAt(shot, static_cast<int>(shaded.x), 95 - static_cast<int>(shaded.y));
    EXPECT_TRUE(Near(openPixel, {255, 255, 255, 255})) << Describe(openPixel);
    EXPECT_LT(shadedPixel.r, 40) << Describe(shadedPixel);

    // Without shadows in the settings, the catcher stays invisible.
    RenderSettings::Current().Shadows = false;
    const Image plain = Draw();
    const Color32 unshaded = PixelAt(plain, static_cast<int>(shaded.x), 95 - static_cast<int>(shaded.y));
    EXPECT_TRUE(Near(unshaded, {255, 255, 255, 255})) << Describe(unshaded);
}

TEST_F(LightingTest, AKeptShadowMapFollowsWhatChanges) {
    Light* sun = Sun({90, 0, 0});
    GameObject* floor = Primitives::Create(PrimitiveType::Plane);
    floor->GetComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("ShadowCatcher"));
    GameObject* cube = Primitives::Create(PrimitiveType::Cube);
    // Two more casters hold the map's bounds, so that only what is drawn in it changes.
    for (float x : {-2.5f, 2.5f}) {
        Primitives::Create(PrimitiveType::Cube)->transform().SetPosition({x, 1.5f, 2.5f});
    }
    camera->BackgroundColor = {1, 1, 1, 1};
    auto shadeAt = [&](const Image& shot, Vector3 world) {
        const Vector3 at = camera->WorldToScreenPoint(world);
        return static_cast<int>(PixelAt(shot, static_cast<int>(at.x), 95 - static_cast<int>(at.y)).r);
    };
    const Vector3 left{-1.5f, 0, 0}, right{1.5f, 0, 0};

    cube->transform().SetPosition({-1.5f, 1.5f, 0});
    Draw();
    EXPECT_FALSE(renderer->LastFrame().shadowMapReused);
    Image shot = Draw();
    EXPECT_TRUE(renderer->LastFrame().shadowMapReused) << "nothing changed";
    EXPECT_LT(shadeAt(shot, left), 40);
    EXPECT_GT(shadeAt(shot, right), 230);

    // A caster moved: its shadow goes with it.
    cube->transform().SetPosition({1.5f, 1.5f, 0});
    shot = Draw();
    EXPECT_FALSE(renderer->LastFrame().shadowMapReused);
    EXPECT_GT(shadeAt(shot, left), 230);
    EXPECT_LT(shadeAt(shot, right), 40);

    // A caster's mesh changed in place, and the light turned.
    std::shared_ptr<Mesh> mesh = cube->GetComponent<MeshFilter>()->GetMesh();
    std::vector<Vector3> smaller = mesh->Vertices();
    for (Vector3& vertex : smaller) {
        vertex *= 0.5f;
    }
    mesh->SetVertices(std::move(smaller));
    Draw();
    EXPECT_FALSE(renderer->LastFrame().shadowMapReused);
    sun->transform().SetEulerAngles({60, 90, 0});
    shot = Draw();
    EXPECT_FALSE(renderer->LastFrame().shadowMapReused);
    EXPECT_GT(shadeAt(shot, right), 230) << "the shadow now falls beside the caster";
}

TEST_F(LightingTest, PicturesLyingOnTheShadowCatcherDrawWhole) {
    // The catcher writes depth so that nothing shows through the floor; a picture placed on the
    // floor lies in its very plane and must win there, not fight it in stripes.
    Sun({90, 0, 0});
    GameObject* floor = Primitives::Create(PrimitiveType::Plane);
    floor->GetComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("ShadowCatcher"));
    GameObject* picture = Quad({1, 0, 0, 1}, {0.37f, 0, -0.21f}, 2.3f, "Transparent");
    picture->transform().SetEulerAngles({90, 17, 0});
    camera->BackgroundColor = {1, 1, 1, 1};

    const Image shot = Draw();
    Keep(shot, "picture-on-catcher");
    int samples = 0;
    int lost = 0;
    for (float x = -0.8f; x <= 0.8f; x += 0.1f) {
        for (float z = -0.8f; z <= 0.8f; z += 0.1f) {
            const Vector3 at =
                camera->WorldToScreenPoint(picture->transform().TransformPoint({x * 0.5f, z * 0.5f, 0}));
            const Color32 pixel = PixelAt(shot, static_cast<int>(at.x), 95 - static_cast<int>(at.y));
            ++samples;
            lost += pixel.r > pixel.g + 60 ? 0 : 1;
        }
    }
    EXPECT_EQ(lost, 0) << "of " << samples << " points on the picture";
}

TEST_F(LightingTest, StandardSurfacesFaceTheLight) {
    Light* sun = Sun({50, -30, 0}, LightShadows::None);
    GameObject* sphere = Primitives::Create(PrimitiveType::Sphere);
    sphere->transform().SetLocalScale(Vector3(6));
    Keep(Draw(), "lit-sphere");
    // The lit side is brighter than the side away from the light, which shows only ambient light.
    const Vector3 towardLight = -(sun->transform().Forward());
    const Vector3 litPoint =
        camera->WorldToScreenPoint(glm::normalize(towardLight - camera->transform().Forward() * 0.5f) * 2.9f);
    const Image shot = Draw();
    const Color32 lit = PixelAt(shot, static_cast<int>(litPoint.x), 95 - static_cast<int>(litPoint.y));
    const Color32 rim = PixelAt(shot, 48, 86);
    EXPECT_GT(lit.r, 120) << Describe(lit);
    EXPECT_GT(lit.r, rim.r + 60) << Describe(lit) << " vs " << Describe(rim);
    // The intensity scales the light.
    sun->Intensity = 0;
    const Color32 dark = PixelAt(Draw(), static_cast<int>(litPoint.x), 95 - static_cast<int>(litPoint.y));
    EXPECT_LT(dark.r, 80) << Describe(dark);
}

} // namespace
} // namespace korvel::testing
