/*
 * Checks how materials get their shader, values, textures and queue, and what the renderer makes
 * of them. The tests run on the shared render fixture, so an engine, a headless renderer and a 64
 * by 64 camera view exist before each body starts. Most expectations read a material's state back
 * directly; the fade case goes through a drawn frame and judges one pixel. The last test writes
 * its own files to disk and loads them through the resource roots.
 */
#include "RenderFixture.h"

#include "engine/render/resources/Shader.h"
#include "engine/scene/Resources.h"
#include "platform/Files.h"

#include <filesystem>

namespace korvel::testing {
namespace {

using MaterialTest = RenderTest;

// Lookup by name yields nothing for an unknown shader, yet a material built with that name still
// gets a shader object. It keeps the requested name and reports itself unsupported, so GetShader()
// can be dereferenced either way.
TEST_F(MaterialTest, ShadersAreFoundByNameAndMissingOnesReportUnsupported) {
    for (const char* name : {"Standard",         "Unlit",       "Diffuse",       "Transparent",
                             "Cutout",           "UnlitCutout", "AlphaCutout",   "UnlitAlphaCutout",
                             "UnlitTransparent", "Outline",     "Glow",          "GreenScreen",
                             "UnlitGreenScreen", "Video",       "ShadowCatcher", "Particles/Alpha Blended",
                             "UI/Default",       "UI/Text",     "Text",          "Sprites/Default"}) {
        auto shader = Shader::Find(name);
        ASSERT_TRUE(shader) << name;
        EXPECT_TRUE(shader->Warm()) << name; // compiles on this device
    }
    EXPECT_FALSE(Shader::Find("Custom/FromAPackage"));
    Material stranger("Custom/FromAPackage");
    EXPECT_EQ(stranger.GetShader()->Name(), "Custom/FromAPackage");
    EXPECT_FALSE(stranger.GetShader()->IsSupported());

    // The property names content sets.
    const auto green = Shader::Find("GreenScreen");
    for (const char* property : {"MainColor", "_MainTex", "ReplaceColor", "Sensitivity", "Smoothing"}) {
        EXPECT_TRUE(green->FindProperty(property)) << property;
    }
    // Nothing sets the value on this fresh material, so 0.25 is the shader's own default.
    EXPECT_NEAR(Material("GreenScreen").GetFloat("Sensitivity"), 0.25f, 1e-6f);
    EXPECT_TRUE(Material("Glow").HasProperty("RimPower"));
    EXPECT_FALSE(Material("Unlit").HasProperty("RimPower"));
}

TEST_F(MaterialTest, QueuesInstancesAndAlphaModes) {
    auto shared = std::make_shared<Material>("Standard");
    EXPECT_EQ(shared->RenderQueue(), 2000);
    shared->SetRenderQueue(2450);
    // SetShader overwrites the 2450 set just before, so a custom queue has to be set after the
    // shader.
    shared->SetShader(Shader::Find("UnlitTransparent"));
    EXPECT_EQ(shared->RenderQueue(), 3000); // a new shader brings its own queue

    // Each renderer's material is its own copy, made once; the shared one stays untouched.
    GameObject* a = Quad({1, 1, 1, 1}, {0, 0, 0});
    GameObject* b = Quad({1, 1, 1, 1}, {1, 0, 0});
    a->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
    b->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
    // GetMaterial swaps the copy into this renderer, which is why SharedMaterial returns the copy
    // afterwards. Only a is switched; b still holds the shared material.
    auto own = a->GetComponent<MeshRenderer>()->GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own, a->GetComponent<MeshRenderer>()->GetMaterial());
    EXPECT_EQ(a->GetComponent<MeshRenderer>()->SharedMaterial(), own);
    own->SetColor("_Color", {1, 0, 0, 1});
    EXPECT_EQ(shared->GetColor("_Color"), Color::White());
    EXPECT_EQ(b->GetComponent<MeshRenderer>()->SharedMaterial(), shared);

    // Standard's fade mode blends: half red over the green background.
    camera->BackgroundColor = {0, 1, 0, 1};
    auto fade = std::make_shared<Material>("Standard");
    fade->SetFloat("_Mode", 2);
    fade->SetRenderQueue(3000);
    // The colour is black at half alpha, so whatever green remains comes from the background.
    // Halving the stored byte would give about 128 and fail; halving in linear light gives about
    // 188, inside the 150 to 215 range.
    fade->SetColor("_Color", {0, 0, 0, 0.5f});
    fade->SetFloat("_Glossiness", 0);
    GameObject* glass = Quad({1, 1, 1, 1}, {0, 0, -5}, 4);
    glass->GetComponent<MeshRenderer>()->SetSharedMaterial(fade);
    // Both earlier quads stand behind the glass, so they are hidden to leave only the green
    // background there.
    a->SetActive(false);
    b->SetActive(false);
    const Color32 pixel = PixelAt(Draw(), 32, 32);
    EXPECT_GT(pixel.g, 150) << Describe(pixel);
    EXPECT_LT(pixel.g, 215) << Describe(pixel);
}

TEST_F(MaterialTest, MaterialFilesNameTheirShaderValuesAndTextures) {
    // The process id in the folder name keeps test runs going on at the same time out of each
    // other's files.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("korvel-materials-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Textures");
    Image dot;
    dot.width = dot.height = 1;
    // One pixel takes four bytes, red, green, blue and alpha, so this is opaque blue.
    dot.pixels = {0, 0, 255, 255};
    ASSERT_TRUE(Files::Replace(root / "Textures" / "dot.png", *ImageCodec::EncodePng(dot)));
    ASSERT_TRUE(Files::Replace(root / "Blue.mat", R"({"shader": "Unlit", "renderQueue": 2100,
        "colors": {"_Color": [0.5, 0.5, 0.5]}, "floats": {"_Cutoff": 0.25},
        "textures": {"_MainTex": {"path": "Textures/dot", "scale": [2, 3]}}, "keywords": ["SHINY"]})"));
    ASSERT_TRUE(Files::Replace(root / "Broken.mat",
                               R"({"shader": "Unlit", "textures": {"_MainTex": "Textures/none"}})"));
    Resources::AddRoot(root);
    // Both the material and the texture inside it are named without an extension, relative to the
    // added root.
    auto material = Resources::Load<Material>("Blue");
    ASSERT_TRUE(material) << material.Error();
    EXPECT_EQ((*material)->GetShader()->Name(), "Unlit");
    EXPECT_EQ((*material)->RenderQueue(), 2100);
    EXPECT_FLOAT_EQ((*material)->GetFloat("_Cutoff"), 0.25f);
    EXPECT_EQ((*material)->GetTextureScale("_MainTex"), Vector2(2, 3));
    EXPECT_TRUE((*material)->IsKeywordEnabled("SHINY"));
    ASSERT_TRUE((*material)->MainTexture());
    EXPECT_EQ((*material)->MainTexture()->Width(), 1);
    // A texture that can't be found fails the whole load, and the error has to carry its path so
    // that the culprit can be traced.
    auto broken = Resources::Load<Material>("Broken");
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.Error().find("Textures/none"), std::string::npos) << broken.Error();
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace korvel::testing
