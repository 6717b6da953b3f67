/*
 * Draws the content shaders and checks the pixels, then checks the table that lists them and the
 * repair of materials whose shader can't be used. Show puts one shader on screen over a blue
 * background, steps a frame and returns the screenshot, and Clear must follow before the next
 * Show. The repair tests draw nothing: they put materials on renderers, run ShaderFixer over the
 * hierarchy and read the slots again. They rely on the resource root added by the fixture, since
 * the Standard variants are loaded as assets.
 */
#include "ViewsFixture.h"

#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/RawImage.h"
#include "engine/render/Primitives.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Shader.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/Resources.h"
#include "views/shaders/ShaderBank.h"
#include "views/shaders/ShaderFixer.h"

#include <functional>

namespace Korvel::testing {
namespace {

using korvel::Color;
using korvel::Color32;
using korvel::Material;
using korvel::Vector3;
using Utils::ShaderFixer;

// Four bytes per pixel, with rows counted from the top. Nothing checks the range, so x and
// yFromTop must lie inside the picture.
Color32 PixelAt(const korvel::Image& shot, int x, int yFromTop) {
    const std::uint8_t* p = shot.Row(yFromTop) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Leaves alpha out; fmt prints the channels as numbers, where a stream would print byte-sized ones
// as characters.
std::string Describe(Color32 c) {
    return fmt::format("({}, {}, {})", c.r, c.g, c.b);
}

/// A picture whose left half is `left` and right half `right`.
std::shared_ptr<korvel::Texture2D> Halves(Color32 left, Color32 right) {
    korvel::Image image;
    image.width = image.height = 16;
    image.pixels.resize(16 * 16 * 4);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Columns 0 to 7 are left and 8 to 15 right, so the edge falls exactly on the middle
            // of the drawn surface.
            const Color32 c = x < 8 ? left : right;
            const std::uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
            std::copy(bytes, bytes + 4, image.Row(y) + x * 4);
        }
    }
    return korvel::Texture2D::FromImage(image, false);
}

// The keying test sets no key colour, so this must stay close enough to the key that the shaders
// use by default.
constexpr Color32 KeyGreen{0, 230, 0, 255};
constexpr Color32 Red{255, 0, 0, 255};
constexpr Color32 White{255, 255, 255, 255};

/// The content shaders drawn on a blue background, seen by a camera at (0, 0, -5) with the light
/// behind it: 3-D shaders on a 4-unit quad (or a sphere of radius 1), UI ones full screen.
class ShaderTableTest : public ViewsTest {
public:
    ShaderTableTest() {
        auto* eye = engine.GetScene().CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0, 0, -5});
        auto* camera = eye->AddComponent<korvel::Camera>();
        camera->ClearFlags = korvel::CameraClearFlags::SolidColor;
        // Pure blue makes the background easy to tell apart: the red and yellow test colours have
        // no blue, and white has red as well.
        camera->BackgroundColor = Color{0, 0, 1, 1};
        engine.GetScene().CreateObject("Sun")->AddComponent<korvel::Light>();
        // Needed by StandardMaterialsTakeTheVariantOfTheirQueueModeAndFlags, which loads the
        // variant materials by path.
        korvel::Resources::AddRoot(KORVEL_SOURCE_ASSETS);
    }

    /// Removes what the last Show put up.
    void Clear() {
        if (shown) {
            // Removed at once and not at the end of a frame, so the old shape can't appear in the
            // next screenshot. Calling Clear with nothing shown does no harm.
            engine.GetScene().DestroyImmediate(shown);
            shown = nullptr;
        }
    }

    // Draws one material for one frame and returns the screenshot. It overwrites `shown` without
    // destroying the earlier object, so two calls with no Clear between them would leave both on
    // screen. The shape is ignored for UI shaders, which are drawn as a flat picture over the
    // whole screen.
    korvel::Image Show(const std::string& shaderName, std::shared_ptr<korvel::Texture2D> picture,
                       const std::function<void(Material&)>& tune = {},
                       korvel::PrimitiveType shape = korvel::PrimitiveType::Quad) {
        auto material = std::make_shared<Material>(shaderName);
        EXPECT_TRUE(material->GetShader()->IsSupported()) << shaderName;
        // An empty function tests as false, so callers with nothing to set can leave tune out. It
        // runs before the picture is assigned, so a main texture set there on a 3-D material would
        // be replaced.
        if (tune) {
            tune(*material);
        }
        // True only for names that begin with "UI": "UIUnlit" takes this branch, while "Unlit" and
        // "UnlitGreenScreen" don't.
        if (shaderName.rfind("UI", 0) == 0) {
            shown = engine.GetScene().CreateObject("Canvas");
            auto* canvas = shown->AddComponent<korvel::Canvas>();
            auto* image = engine.GetScene()
                              .CreateObject("Picture", &canvas->transform())
                              ->AddComponent<korvel::RawImage>();
            // Anchors at opposite corners with no extra size stretch the picture over the whole
            // canvas.
            image->rectTransform().SetAnchors({0, 0}, {1, 1});
            image->rectTransform().SetSizeDelta({0, 0});
            image->Texture = std::move(picture);
            image->Material = material;
        } else {
            korvel::GameObject* object = shown = korvel::Primitives::Create(shape);
            // The primitive sphere is one unit across, so 2 gives the radius of 1 on which the
            // pixel distances in the outline test depend.
            object->transform().SetLocalScale(Vector3(shape == korvel::PrimitiveType::Quad ? 4.0f : 2.0f));
            material->SetMainTexture(std::move(picture));
            object->GetComponent<korvel::MeshRenderer>()->SetSharedMaterial(material);
        }
        // The step renders the frame that Screenshot reads; without it the picture would not show
        // the new object.
        Step();
        korvel::Image shot = renderer->Screenshot();
        Keep(shot, "shader-" + shaderName);
        return shot;
    }

    // Not owned: the scene holds the object, and null means that there is nothing for Clear to
    // remove.
    korvel::GameObject* shown = nullptr;
};

TEST_F(ShaderTableTest, KeyedShadersLetTheBackgroundThroughTheGreenOnly) {
    for (const char* name : {"GreenScreen", "UnlitGreenScreen", "UIGreenScreen", "UIUnlitGreenScreen"}) {
        SCOPED_TRACE(name);
        const korvel::Image shot = Show(name, Halves(KeyGreen, Red));
        // 64 and 192 lie 64 pixels either side of the middle of the 256-pixel screen. The quad
        // reaches about 89 pixels out, so both points fall well inside its halves.
        const Color32 keyed = PixelAt(shot, 64, 128);
        const Color32 kept = PixelAt(shot, 192, 128);
        EXPECT_TRUE(keyed.b > 200 && keyed.g < 40) << Describe(keyed);
        EXPECT_TRUE(kept.r > 200 && kept.b < 40) << Describe(kept);
        Clear();
    }
}

TEST_F(ShaderTableTest, BlendingAndCutoutShadersShowTheBackgroundAsTheirNamesSay) {
    struct Case {
        const char* shader;
        Color32 left;
        bool leftShowsBackground; // fully for cutouts, partly for blending
    };
    const Color32 halfRed{255, 0, 0, 128};
    const Color32 clearRed{255, 0, 0, 0};
    // Cutouts get alpha 0 and must drop the left half entirely; blending shaders get about half
    // and must mix. "Unlit" and "Diffuse" also get alpha 0 but must stay solid, which shows that
    // they ignore it.
    for (const Case& c :
         {Case{"Transparent", halfRed, true}, Case{"UnlitTransparent", halfRed, true},
          Case{"UITransparent", halfRed, true}, Case{"AlphaCutout", clearRed, true},
          Case{"UnlitAlphaCutout", clearRed, true}, Case{"UIAlphaCutout", clearRed, true},
          Case{"Unlit", clearRed, false}, Case{"Diffuse", clearRed, false}, Case{"UIUnlit", Red, false}}) {
        SCOPED_TRACE(c.shader);
        const korvel::Image shot = Show(c.shader, Halves(c.left, Red));
        // Half red over blue leaves about as much blue as red, so blue exceeds half the red; solid
        // red has far too little blue for that.
        const Color32 left = PixelAt(shot, 64, 128);
        const Color32 right = PixelAt(shot, 192, 128);
        // Lit surfaces are washed out a little by the ambient light: compare the channels.
        EXPECT_EQ(left.b > left.r / 2, c.leftShowsBackground) << Describe(left);
        // A cutout shows pure background here, so its limit of -1 lets any red value pass. The
        // others must keep more than 100, which catches a blending shader that drops the surface
        // altogether.
        EXPECT_GT(left.r, std::string_view(c.shader).find("Cutout") != std::string_view::npos ? -1 : 100)
            << Describe(left);
        // The right half is opaque red in every case, so a shader that let everything through
        // would fail here.
        EXPECT_TRUE(right.r > 150 && right.r - right.b > 120) << Describe(right);
        Clear();
    }
}

TEST_F(ShaderTableTest, OutlineDrawsARingAroundTheShapeAndGlowLightsItsRim) {
    // The outline is yellow because it has no blue, unlike both the white surface and the
    // background, so a low blue value can only be the ring.
    auto outlined = [&](const std::string& name, float weight) {
        return Show(
            name, Halves(White, White),
            [&](Material& m) {
                m.SetFloat("Weight", weight);
                m.SetColor("OutlineColor", {1, 1, 0, 1});
            },
            korvel::PrimitiveType::Sphere);
    };
    // The sphere's silhouette lies about 45 pixels from the centre; the hull reaches about 58.
    const korvel::Image ring = outlined("Outline", 0.15f);
    // 52 pixels out is past the sphere's edge and still inside the hull; 70 is past both and must
    // be background, which has no red.
    const Color32 inRing = PixelAt(ring, 128 + 52, 128);
    EXPECT_TRUE(inRing.r > 200 && inRing.g > 200 && inRing.b < 40) << Describe(inRing);
    EXPECT_LT(PixelAt(ring, 128 + 70, 128).r, 40);
    EXPECT_GT(PixelAt(ring, 128, 128).b, 150); // the lit white surface
    Clear();
    EXPECT_GT(PixelAt(outlined("Outline", 0), 128 + 52, 128).b, 200); // no weight, no ring
    Clear();
    // The flat version has no silhouette to follow, so its ring is looked for just inside the
    // screen's left edge.
    const korvel::Image flatRing = outlined("UIOutline", 0.05f);
    EXPECT_TRUE(PixelAt(flatRing, 3, 128).b < 40 && PixelAt(flatRing, 3, 128).g > 200);
    EXPECT_GT(PixelAt(flatRing, 128, 128).b, 200);
    Clear();

    for (const char* name : {"Glow", "UIGlow"}) {
        SCOPED_TRACE(name);
        // UIGlow fills the screen, so its rim is sampled at column 2; the sphere's is sampled 42
        // pixels from the centre, just inside its edge at about 45.
        const bool flat = std::string_view(name) == "UIGlow";
        const korvel::Image glow = Show(
            name, Halves(White, White),
            [](Material& m) {
                // The surface is dimmed to grey because on full white the red channel would
                // already be at its maximum, and a red rim could not stand out.
                m.SetColor("ColorTint", {0.3f, 0.3f, 0.3f, 1});
                m.SetColor("RimColor", {1, 0, 0, 1});
                m.SetFloat("RimPower", 2);
            },
            korvel::PrimitiveType::Sphere);
        const Color32 centre = PixelAt(glow, 128, 128);
        const Color32 rim = PixelAt(glow, flat ? 2 : 128 + 42, 128);
        // Grey has equal red and green, so a small difference means that the rim colour hasn't
        // spread to the middle, where the surface faces the camera.
        EXPECT_LT(centre.r - centre.g, 30) << Describe(centre);
        EXPECT_GT(rim.r - rim.g, 80) << Describe(rim);
        Clear();
    }
}

TEST_F(ShaderTableTest, TheTableListsTheContentShadersWithTheirOwnProperties) {
    Utils::ShaderBank::Init();
    std::vector<std::string> names;
    for (const auto& entry : Utils::ShaderBank::Shaders()) {
        names.push_back(entry.ShaderName);
        // Every entry is a shader the app has, and every property one that shader reads.
        const auto shader = korvel::Shader::Find(entry.ShaderName);
        ASSERT_TRUE(shader) << entry.ShaderName;
        for (const auto& property : entry.Properties) {
            EXPECT_TRUE(shader->FindProperty(property.Name)) << entry.ShaderName << " " << property.Name;
        }
    }
    // Compares the order as well as the names, so moving an entry in the table fails here.
    EXPECT_EQ(names, (std::vector<std::string>{"Transparent", "Outline", "AlphaCutout", "UnlitAlphaCutout",
                                               "Unlit", "Diffuse", "UnlitTransparent", "Glow", "GreenScreen",
                                               "UnlitGreenScreen"}));
    EXPECT_TRUE(Utils::ShaderBank::Find("GreenScreen")->FindProperty("Smoothing"));
    EXPECT_FALSE(Utils::ShaderBank::Find("Unlit")->FindProperty("MainColor"));
    // Init must fill an emptied table again. It also leaves the bank complete for whatever runs
    // later in the same process.
    Utils::ShaderBank::SetShaders({});
    Utils::ShaderBank::Init();
    EXPECT_EQ(Utils::ShaderBank::Shaders().size(), 10u);
}

// ---- Repair of package materials ----

korvel::Renderer& RendererWith(korvel::GameObject& object, std::vector<std::shared_ptr<Material>> slots) {
    // The slots are stored as given, including null ones. The object owns the renderer, so the
    // reference lasts only as long as the object does.
    auto* renderer = object.AddComponent<korvel::MeshRenderer>();
    renderer->SharedMaterials = std::move(slots);
    return *renderer;
}

// The material keeps the name it asked for even when no such shader can be used, and that name is
// what the fallback is chosen by. The queue is set explicitly because it is the other half of that
// choice.
std::shared_ptr<Material> Unavailable(const std::string& shaderName, int queue) {
    auto material = std::make_shared<Material>(shaderName);
    material->SetRenderQueue(queue);
    return material;
}

TEST_F(ShaderTableTest, UnavailableShadersFallBackByQueueAndName) {
    struct Case {
        int queue;
        const char* shader;
        const char* expected;
    };
    // The cases pin the limits: 2400 and 2500 still count as cutout, 2399 is opaque and 2501
    // transparent. "Unlit" is found anywhere in the name and in any case, so "MyUNLIT" at 2500
    // gives "UnlitCutout".
    for (const Case& c :
         {Case{2450, "Legacy/Unlit Leaves", "UnlitCutout"}, Case{2400, "MyUnlit", "UnlitCutout"},
          Case{2500, "MyUNLIT", "UnlitCutout"}, Case{3000, "Legacy/Unlit Glass", "UnlitTransparent"},
          Case{2000, "Legacy/Bumped", "Diffuse"}, Case{2399, "unlit", "Unlit"},
          Case{2450, "Legacy/Leaves", "Cutout"}, Case{2501, "Legacy/Glass", "Transparent"}}) {
        SCOPED_TRACE(c.shader + std::string(" ") + std::to_string(c.queue));
        auto* object = engine.GetScene().CreateObject("part");
        auto loaded = Unavailable(c.shader, c.queue);
        loaded->SetColor("_Color", {0.5f, 0.25f, 1, 1});
        korvel::Renderer& renderer = RendererWith(*object, {loaded});
        ShaderFixer::ReplaceFailedShaders(*object);
        // Read after the repair, which puts a new material in the slot; a reference to the old
        // material would show the unrepaired one.
        const auto& repaired = renderer.SharedMaterials[0];
        EXPECT_EQ(repaired->GetShader()->Name(), c.expected);
        EXPECT_EQ(repaired->RenderQueue(), c.queue);
        // The fallback must carry the loaded colour over, or every repaired part would turn to the
        // shader's default.
        EXPECT_EQ(repaired->GetColor("_Color"), (Color{0.5f, 0.25f, 1, 1}));
        EXPECT_EQ(loaded->GetShader()->Name(), c.shader); // the loaded material stays as it was
    }
}

TEST_F(ShaderTableTest, AFailingRendererHasEverySlotRepairedAndSoundOnesAreLeftAlone) {
    auto* root = engine.GetScene().CreateObject("package");
    auto sound = std::make_shared<Material>("Diffuse");
    sound->SetRenderQueue(2100);
    // One bad slot out of three is enough for the whole renderer to be repaired: the good material
    // keeps its shader and queue, and the empty slot gets a Standard material at queue 2000.
    korvel::Renderer& mixed = RendererWith(*root, {sound, Unavailable("Legacy/Unlit", 2000), nullptr});
    auto* hidden = engine.GetScene().CreateObject("hidden", &root->transform());
    // Parts may be inactive when the repair runs, so it has to reach them too.
    hidden->SetActive(false);
    korvel::Renderer& inactive = RendererWith(*hidden, {Unavailable("Legacy/Unlit", 2000)});
    auto* untouched = engine.GetScene().CreateObject("fine", &root->transform());
    korvel::Renderer& fine = RendererWith(*untouched, {sound});
    auto* sparks = engine.GetScene().CreateObject("sparks", &root->transform());
    sparks->AddComponent<korvel::ParticleSystem>();
    // The renderer is never added by hand here: adding the particle system brings it along.
    auto* particles = sparks->GetComponent<korvel::ParticleSystemRenderer>();
    particles->SharedMaterials = {Unavailable("Legacy/Particles", 3000)};

    ShaderFixer::ReplaceFailedShaders(*root);
    ASSERT_EQ(mixed.SharedMaterials.size(), 3u);
    EXPECT_EQ(mixed.SharedMaterials[0]->GetShader()->Name(), "Diffuse");
    EXPECT_EQ(mixed.SharedMaterials[0]->RenderQueue(), 2100);
    EXPECT_EQ(mixed.SharedMaterials[1]->GetShader()->Name(), "Unlit");
    EXPECT_EQ(mixed.SharedMaterials[2]->GetShader()->Name(), "Standard");
    EXPECT_EQ(mixed.SharedMaterials[2]->RenderQueue(), 2000);
    EXPECT_EQ(inactive.SharedMaterials[0]->GetShader()->Name(), "Unlit");
    // Compares the pointers, not the contents: a renderer with no failing slot must keep the very
    // same material, even though the mixed renderer above uses it too.
    EXPECT_EQ(fine.SharedMaterials[0], sound);
    // Particle renderers are passed over, so the unusable shader name is still there after the
    // repair.
    EXPECT_EQ(particles->SharedMaterials[0]->GetShader()->Name(), "Legacy/Particles");
}

TEST_F(ShaderTableTest, StandardMaterialsTakeTheVariantOfTheirQueueModeAndFlags) {
    const auto metalMap = Halves(White, White);
    struct Case {
        int queue;
        int mode, spec, refl;
        bool mapped;
        const char* variant;
    };
    // The mode picks the first word: 0 Opaque, 1 Cutout, 2 Fade, 3 Transparent. The flags then add
    // "Spec" and "Ref". A metallic map gives "RefMapped" even with reflections off, so mode 2 with
    // spec 1, refl 0 and a map becomes "StandardFadeSpecRefMapped".
    for (const Case& c :
         {Case{3000, 2, 1, 0, false, "StandardFadeSpec"},
          Case{3000, 2, 1, 0, true, "StandardFadeSpecRefMapped"},
          Case{3000, 3, 1, 1, false, "StandardTransparentSpecRef"},
          Case{2450, 1, 0, 0, false, "StandardCutout"}, Case{2000, 0, 0, 1, false, "StandardOpaqueRef"}}) {
        SCOPED_TRACE(c.variant);
        auto loaded = Unavailable("Standard (Legacy)", c.queue);
        loaded->SetFloat("_Mode", static_cast<float>(c.mode));
        loaded->SetInt("_SpecularHighlights", c.spec);
        loaded->SetInt("_GlossyReflections", c.refl);
        loaded->SetColor("_Color", {0.2f, 0.4f, 0.6f, 0.5f});
        if (c.mapped) {
            loaded->SetTexture("_MetallicGlossMap", metalMap);
        }
        EXPECT_EQ(ShaderFixer::StandardVariantPath(*loaded),
                  std::string("Graphics/Material/StandardVariants/") + c.variant);
        // Loaded separately to serve as the reference for the keywords compared below.
        auto variant = korvel::Resources::Load<Material>(ShaderFixer::StandardVariantPath(*loaded));
        ASSERT_TRUE(variant) << variant.Error();

        auto* object = engine.GetScene().CreateObject("body");
        korvel::Renderer& renderer = RendererWith(*object, {loaded});
        ShaderFixer::ReplaceFailedShaders(*object);
        const auto& repaired = *renderer.SharedMaterials[0];
        EXPECT_EQ(repaired.GetShader()->Name(), "Standard");
        EXPECT_EQ(repaired.RenderQueue(), c.queue);
        // The keywords come from the variant asset, while the queue, colour and map come from the
        // loaded material.
        EXPECT_EQ(repaired.ShaderKeywords(), (*variant)->ShaderKeywords());
        // In the mapped case the loaded material has 0 but the repaired one has 1, because there
        // is only a reflecting variant for mapped materials.
        EXPECT_EQ(repaired.GetInt("_GlossyReflections"), c.mapped ? 1 : c.refl); // the variant's own
        EXPECT_EQ(repaired.GetColor("_Color"), (Color{0.2f, 0.4f, 0.6f, 0.5f}));
        EXPECT_EQ(repaired.GetTexture("_MetallicGlossMap") != nullptr, c.mapped);
    }
}

} // namespace
} // namespace Korvel::testing
