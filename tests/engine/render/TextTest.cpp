#include "RenderFixture.h"

#include "engine/render/SpriteBatch.h"
#include "engine/render/components/TextMesh.h"
#include "engine/render/text/Font.h"
#include "engine/render/text/TextLayout.h"

namespace korvel::testing {
namespace {

class TextTest : public RenderTest {
public:
    TextTest() : RenderTest({160, 90}) {}

    /// Pixels brighter than `level` in the rectangle (x0, y0)-(x1, y1) of the screenshot.
    static int Bright(const Image& image, int x0, int y0, int x1, int y1, int level = 128) {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                count += PixelAt(image, x, y).r > level ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(TextTest, LayoutShapesWrapsAndAligns) {
    auto font = Font::Default();
    ASSERT_TRUE(font);
    TextSettings settings;
    settings.size = 20;
    const TextLayoutResult one = LayoutText(*font, "Hello world", settings);
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_EQ(one.glyphs.size(), 10u); // the space has no picture
    EXPECT_GT(one.size.x, 80);
    EXPECT_LT(one.size.x, 140);

    settings.box = {0, 0, one.size.x * 0.7f, 100};
    settings.wrap = true;
    const TextLayoutResult wrapped = LayoutText(*font, "Hello world", settings);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_EQ(wrapped.lines[1].start, 6u); // "world" moved down whole
    EXPECT_LT(wrapped.lines[1].baseline, wrapped.lines[0].baseline);
    // The first line hangs from the box's top.
    EXPECT_NEAR(wrapped.lines[0].baseline, 100 - font->Ascender() * 20, 1e-3f);

    settings.wrap = false;
    settings.anchor = TextAnchor::LowerRight;
    const TextLayoutResult right = LayoutText(*font, "Hi\nthere", settings);
    ASSERT_EQ(right.lines.size(), 2u);
    // Both lines end at the box's right edge; the block sits on its bottom.
    for (int line = 0; line < 2; ++line) {
        float rightEdge = 0;
        for (const PlacedGlyph& glyph : right.glyphs) {
            if (glyph.line == line) {
                rightEdge = std::max(rightEdge, glyph.quad.x + glyph.quad.width);
            }
        }
        EXPECT_NEAR(rightEdge, settings.box.width, 4) << "line " << line;
    }
    EXPECT_NEAR(right.lines[1].baseline, -font->Descender() * 20, 1e-3f);
}

TEST_F(TextTest, TextMeshDrawsSharpTextInTheScene) {
    GameObject* label = scene.CreateObject("Label");
    auto* text = label->AddComponent<TextMesh>();
    text->Text = "KORVEL";
    text->Anchor = TextAnchor::MiddleCenter;
    text->CharacterSize = 2;
    text->TextColor = {1, 1, 1, 1};
    const Image shot = Draw();
    Keep(shot, "text-mesh");
    const int lit = Bright(shot, 0, 0, 160, 90);
    EXPECT_GT(lit, 300);
    EXPECT_LT(lit, 160 * 90 / 2);
    // Letters have crisp edges: mostly full or empty pixels, few in between.
    int between = 0;
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 160; ++x) {
            const int r = PixelAt(shot, x, y).r;
            between += (r > 40 && r < 215) ? 1 : 0;
        }
    }
    EXPECT_LT(between, lit);
    // Centred on its object: as much text left of the middle as right of it.
    const int left = Bright(shot, 0, 0, 80, 90);
    const int rightSide = Bright(shot, 80, 0, 160, 90);
    EXPECT_NEAR(left, rightSide, lit / 5);
    EXPECT_TRUE(text->BuiltMesh());
    EXPECT_GT(text->WorldBounds().extents.x, 0.5f);
}

TEST_F(TextTest, OverlayBatchesTextQuadsAndMasks) {
    auto font = Font::Default();
    renderer->DrawOverlay.Subscribe([&](SpriteBatch& batch) {
        // A panel, masked to its left half, with a grey quad and text over it.
        batch.BeginMask();
        batch.AddRect({0, 0, 80, 90}, {255, 255, 255, 255});
        batch.EndMask();
        batch.AddRect({10, 10, 140, 70}, {128, 128, 128, 255});
        TextSettings settings;
        settings.size = 28;
        settings.box = {10, 10, 140, 70};
        settings.anchor = TextAnchor::MiddleCenter;
        const TextLayoutResult layout = LayoutText(*font, "Tap", settings);
        std::vector<UiVertex> vertices;
        std::vector<std::uint32_t> indices;
        AppendGlyphQuads(layout, {255, 255, 0, 255}, 0, vertices, indices);
        batch.Add(vertices.data(), vertices.size(), indices.data(), indices.size(), font->Atlas().get(),
                  SpriteBatch::TextMaterial().get());
        batch.PopMask();
        batch.AddRect({150, 80, 10, 10}, {0, 0, 255, 255});
    });
    const Image shot = Draw();
    Keep(shot, "overlay-batch");
    EXPECT_TRUE(Near(PixelAt(shot, 20, 20), {128, 128, 128, 255})) << Describe(PixelAt(shot, 20, 20));
    // The mask hides the right half of the panel.
    EXPECT_TRUE(Near(PixelAt(shot, 120, 20), {0, 0, 0, 255})) << Describe(PixelAt(shot, 120, 20));
    // After the mask is popped, drawing reaches everywhere again.
    EXPECT_TRUE(Near(PixelAt(shot, 155, 5), {0, 0, 255, 255})) << Describe(PixelAt(shot, 155, 5));
    int yellow = 0;
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 80; ++x) {
            const Color32 p = PixelAt(shot, x, y);
            yellow += (p.r > 200 && p.g > 200 && p.b < 60) ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 40);
    // Panel, text and the last quad: one draw call each, besides the mask's own.
    EXPECT_LE(renderer->LastFrame().drawCalls, 6);
}

} // namespace
} // namespace korvel::testing
