#include "behaviours/BehavioursFixture.h"

#include "behaviours/actions/Colourable.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Shader.h"
#include "engine/render/resources/Texture.h"

namespace Korvel::testing {
namespace {

using Behaviours::Colourable;

korvel::MeshRenderer* Part(korvel::GameObject& under, const char* name, const char* materialName) {
    korvel::GameObject* part = korvel::Primitives::Create(korvel::PrimitiveType::Cube, &under.transform());
    part->SetName(name);
    auto material = std::make_shared<korvel::Material>("Standard");
    material->SetName(materialName);
    auto* renderer = part->GetComponent<korvel::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return renderer;
}

std::string ShaderOf(korvel::Renderer& renderer) {
    return renderer.SharedMaterial()->GetShader()->Name();
}

/// The behaviours' engine with a headless renderer, which knows the shaders and the screen.
class ColourableTest : public BehavioursTest {
public:
    ColourableTest() {
        korvel::RegisterRenderTypes(engine.Types());
        auto headless = korvel::RenderSystem::AddHeadless(engine, {64, 64});
        if (!headless) {
            ADD_FAILURE() << headless.Error();
            std::abort();
        }
    }
};

/// Content off a print takes the screen: the model's parts get the colouring shader and the
/// screen's picture, revealed by a wipe of about a second, except a part whose material is kept
/// and the particles, which get the shader but not the picture. Disabled, it shows all.
TEST_F(ColourableTest, ContentOffAPrintTakesTheScreenWithAWipeAndKeepsWhatItShould) {
    parent->TrackingType = ContentTrackingType::Playground;
    korvel::MeshRenderer* coloured = Part(*content, "coloured", "Body");
    korvel::MeshRenderer* kept = Part(*content, "kept", "Eyes forceKeep");
    korvel::GameObject* sparks = scene.CreateObject("sparks", &content->transform());
    sparks->AddComponent<korvel::ParticleSystem>();
    auto* particles = sparks->GetComponent<korvel::ParticleSystemRenderer>();
    ASSERT_NE(particles, nullptr);
    particles->SetSharedMaterial(std::make_shared<korvel::Material>("Particles/Alpha Blended"));
    auto* colourable = Add<Colourable>();

    colourable->Init();
    EXPECT_EQ(ShaderOf(*coloured), Colourable::ShaderName);
    EXPECT_EQ(ShaderOf(*particles), Colourable::ShaderName);
    EXPECT_EQ(ShaderOf(*kept), "Standard");
    EXPECT_EQ(coloured->SharedMaterial()->GetFloat("_Cutoff"), 1);
    Step(3);
    ASSERT_EQ(colourable->ColouredRenderers(), std::vector<korvel::Renderer*>{coloured});
    const auto picture =
        std::dynamic_pointer_cast<korvel::Texture2D>(coloured->SharedMaterial()->MainTexture());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 64);
    EXPECT_EQ(kept->SharedMaterial()->MainTexture(), nullptr);

    Step(30);
    const float halfWay = coloured->SharedMaterial()->GetFloat("_Cutoff");
    EXPECT_GT(halfWay, 0.3f);
    EXPECT_LT(halfWay, 0.7f);
    Step(60);
    const float done = coloured->SharedMaterial()->GetFloat("_Cutoff");
    EXPECT_LT(done, 0);
    Step(30);
    EXPECT_EQ(coloured->SharedMaterial()->GetFloat("_Cutoff"), done) << "the wipe stops";

    colourable->Init();
    Step(3);
    content->SetActive(false);
    EXPECT_EQ(coloured->SharedMaterial()->GetFloat("_Cutoff"), 0);
    EXPECT_TRUE(colourable->ColouredRenderers().empty());
}

/// Without a content parent the shader is applied and nothing is captured.
TEST_F(ColourableTest, ContentWithoutAParentIsOnlyPrepared) {
    korvel::GameObject* loose = scene.CreateObject("loose");
    korvel::MeshRenderer* part = Part(*loose, "part", "Body");
    auto* colourable = loose->AddComponent<Colourable>();
    colourable->Init();
    Step(40);
    EXPECT_EQ(ShaderOf(*part), Colourable::ShaderName);
    EXPECT_TRUE(colourable->ColouredRenderers().empty());
    EXPECT_EQ(scene.Find("RegionCapture"), nullptr);
}

} // namespace
} // namespace Korvel::testing
