/*
 * Draws small interfaces off screen and checks single pixels of the result, covering layout, image
 * types, masks, text, canvas order, effects and canvases in the world. Each test builds panels
 * under the fixture's canvas, calls Draw and probes points just inside and just outside the edges
 * it expects. Two ways of addressing pixels are used: PixelAt counts rows from the top of the
 * shot, ScreenPixel from the bottom as the layout does. A shot is a snapshot, so each change needs
 * a new Draw before it can be checked.
 */
#include "GuiFixture.h"

#include "engine/gui/core/CanvasGroup.h"
#include "engine/gui/graphics/Effects.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/Mask.h"
#include "engine/gui/graphics/RawImage.h"
#include "engine/gui/graphics/Sprite.h"

#include <cmath>

namespace korvel::testing {
namespace {

// Channels are either 0 or 255, values that conversion between linear and sRGB leaves alone, so
// opaque panels can be compared directly.
const Color32 Red{255, 0, 0, 255};
const Color32 Green{0, 255, 0, 255};
const Color32 Blue{0, 0, 255, 255};
const Color32 White{255, 255, 255, 255};
const Color32 Black{0, 0, 0, 255};

using GuiDrawingTest = GuiTest;

/// A texture of `size` pixels coloured by `paint(x, y)` (y from the bottom), sampled unfiltered.
std::shared_ptr<Texture2D> Painted(int size, const std::function<Color32(int, int)>& paint) {
    auto texture = std::make_shared<Texture2D>(size, size, TextureFormat::RGBA32, false);
    std::vector<Color32> pixels(static_cast<std::size_t>(size * size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            pixels[static_cast<std::size_t>(y * size + x)] = paint(x, y);
        }
    }
    texture->SetPixels32(pixels);
    texture->SetFilterMode(FilterMode::Point);
    texture->SetWrapMode(TextureWrapMode::Clamp);
    texture->Apply(false);
    return texture;
}

TEST_F(GuiDrawingTest, RectanglesAnchorToTheirParentsAndScreenshotsAreUpright) {
    // Tied to the top-left corner, 50 pixels square.
    UiImage* corner = Panel("Corner", {0, 0}, {50, 50}, {1, 0, 0, 1});
    // Both anchors on one point keep the size fixed. With the pivot on the panel's own top-left
    // corner, position {0, 0} puts that corner in the canvas's.
    corner->rectTransform().SetAnchors({0, 1}, {0, 1});
    corner->rectTransform().SetPivot({0, 1});
    // Stretched over the right half of the canvas, 10 in from its edges.
    UiImage* half = Panel("Half", {0, 0}, {0, 0}, {0, 0, 1, 1});
    // The anchors span 100..200 across and 0..200 up on the 200-pixel screen. The offsets are
    // measured from them, which leaves 110..190 by 10..190.
    half->rectTransform().SetAnchors({0.5f, 0}, {1, 1});
    half->rectTransform().SetOffsetMin({10, 10});
    half->rectTransform().SetOffsetMax({-10, -10});
    const Image shot = Draw();
    Keep(shot, "gui-anchors");
    // Rows count from the top here, so an upside-down shot would have its red in the wrong corner
    // and fail.
    EXPECT_TRUE(Near(PixelAt(shot, 5, 5), Red)) << Describe(PixelAt(shot, 5, 5));
    EXPECT_TRUE(Near(PixelAt(shot, 49, 49), Red));
    EXPECT_TRUE(Near(PixelAt(shot, 51, 51), Black));
    EXPECT_TRUE(Near(ScreenPixel(shot, 111, 11), Blue)) << Describe(ScreenPixel(shot, 111, 11));
    EXPECT_TRUE(Near(ScreenPixel(shot, 188, 188), Blue));
    EXPECT_TRUE(Near(ScreenPixel(shot, 108, 100), Black));
    EXPECT_TRUE(Near(ScreenPixel(shot, 100, 191), Black));

    // A wider screen stretches the stretched one, and the tied one stays 50 pixels.
    renderer->SetScreenSize({300, 200});
    const Image wide = Draw();
    // At 300 pixels wide the right half begins at 150, so the panel runs from 160 to 290.
    EXPECT_TRUE(Near(ScreenPixel(wide, 161, 100), Blue));
    EXPECT_TRUE(Near(ScreenPixel(wide, 288, 100), Blue));
    EXPECT_TRUE(Near(ScreenPixel(wide, 155, 100), Black));
    EXPECT_TRUE(Near(PixelAt(wide, 49, 49), Red));
}

TEST_F(GuiDrawingTest, SlicedImagesKeepTheirCornersUnscaled) {
    // 12 pixels: red 4-pixel corners, green edges, a blue middle.
    auto texture = Painted(12, [](int x, int y) {
        // Pixels 0..3 and 8..11 are border. (1, 1) lies in both borders and is red, (1, 6) in one
        // and is green, (6, 6) in neither and is blue.
        const bool edgeX = x < 4 || x >= 8;
        const bool edgeY = y < 4 || y >= 8;
        return edgeX && edgeY ? Red : (edgeX || edgeY ? Green : Blue);
    });
    UiImage* image = Panel("Sliced", {100, 100}, {120, 60}, {1, 1, 1, 1});
    // The border of 4 on each side matches the painted corners, so each colour falls into a slice
    // of its own.
    image->Sprite = Sprite::Create(texture, {0, 0, 12, 12}, {0.5f, 0.5f}, 100, {4, 4, 4, 4});
    image->Type = ImageType::Sliced;
    Image shot = Draw();
    Keep(shot, "gui-sliced");
    // The rectangle spans 40..160 across and 70..130 up.
    EXPECT_TRUE(Near(ScreenPixel(shot, 41, 71), Red)) << Describe(ScreenPixel(shot, 41, 71));
    EXPECT_TRUE(Near(ScreenPixel(shot, 158, 128), Red));
    // The corner keeps its 4 pixels and ends at 44, so 50 is already on the bottom edge. The
    // simple image below probes the same point and finds red.
    EXPECT_TRUE(Near(ScreenPixel(shot, 50, 71), Green)) << Describe(ScreenPixel(shot, 50, 71));
    EXPECT_TRUE(Near(ScreenPixel(shot, 41, 100), Green));
    EXPECT_TRUE(Near(ScreenPixel(shot, 100, 100), Blue));
    // A sliced image needs room for its two borders, 4 + 4, and not for the 12 pixels of the
    // picture.
    EXPECT_EQ(image->PreferredWidth(), 8);

    // Stretched whole, the corner covers a third of the width.
    image->Type = ImageType::Simple;
    // 12 pixels stretched over 120 make each ten wide, so the red corner now reaches from 40 to
    // 80.
    shot = Draw();
    EXPECT_TRUE(Near(ScreenPixel(shot, 50, 71), Red)) << Describe(ScreenPixel(shot, 50, 71));

    // Without its middle, the background shows through.
    image->Type = ImageType::Sliced;
    image->FillCenter = false;
    shot = Draw();
    EXPECT_TRUE(Near(ScreenPixel(shot, 100, 100), Black));
    // Leaving out the middle must not take the edges with it.
    EXPECT_TRUE(Near(ScreenPixel(shot, 41, 100), Green));

    // Tiled, the picture repeats every 12 pixels from the bottom-left.
    image->Type = ImageType::Tiled;
    shot = Draw();
    EXPECT_TRUE(Near(ScreenPixel(shot, 41, 71), Red));
    // Five tiles across and two up from the first probe, at (101, 95), the same red corner pixel
    // comes round again.
    EXPECT_TRUE(Near(ScreenPixel(shot, 41 + 12 * 5, 71 + 12 * 2), Red));
    // (106, 100) is 66 across and 30 up from the corner. Both leave 6 when divided by 12, the blue
    // middle. FillCenter is still false here, yet tiles show their middle.
    EXPECT_TRUE(Near(ScreenPixel(shot, 46 + 12 * 5, 76 + 12 * 2), Blue));
}

TEST_F(GuiDrawingTest, ImagesKeepingTheirAspectFitInside) {
    // Twice as wide as it is high, so in a square the width is what limits it.
    auto wide = std::make_shared<Texture2D>(40, 20, TextureFormat::RGBA32, false);
    wide->SetPixels32(std::vector<Color32>(40 * 20, White));
    wide->Apply(false);
    UiImage* image = Panel("Wide", {100, 100}, {80, 80}, {1, 1, 1, 1});
    image->Sprite = Sprite::Create(wide);
    image->PreserveAspect = true;
    Image shot = Draw();
    // 80 x 40 in the middle of the 80 x 80 rectangle.
    EXPECT_TRUE(Near(ScreenPixel(shot, 100, 118), White));
    // The picture covers 80..120 up. 125 and 75 lie above and below it, but still inside the
    // rectangle.
    EXPECT_TRUE(Near(ScreenPixel(shot, 100, 125), Black));
    EXPECT_TRUE(Near(ScreenPixel(shot, 100, 75), Black));
    EXPECT_TRUE(Near(ScreenPixel(shot, 62, 100), White));
    // Native size drops the 80 x 80 rectangle for the picture's own, one unit to a pixel.
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform().Size(), Vector2(40, 20));
}

TEST_F(GuiDrawingTest, FilledImagesShowTheirAmount) {
    struct Case {
        const char* name;
        FillMethod method;
        // What an origin means depends on the method: 0 is the left for horizontal, the bottom for
        // the 180 and 360 degree fills, and the bottom-left corner for the 90 degree one. 1 is the
        // top for vertical, and 2 the top for 360 degrees.
        int origin;
        bool clockwise;
        // The share of the image shown. A vertical quarter from the top is 20 of 80 units, offsets
        // 20 to 40, so a probe at 25 is filled and one at 15 is empty.
        float amount;
        // Probes keep clear of the fill's edges. Half of the 90 degree sweep ends on the diagonal
        // from the bottom-left corner, so {10, 30} above it is filled and {30, 10} below it is
        // empty.
        std::vector<Vector2> filled;
        std::vector<Vector2> empty;
    };
    // The image spans 60..140 both ways; offsets are from its centre.
    const std::vector<Case> cases = {
        {"horizontal half from the left",
         FillMethod::Horizontal,
         0,
         true,
         0.5f,
         {{-30, 0}, {-5, 30}},
         {{5, 0}, {30, -30}}},
        {"vertical quarter from the top",
         FillMethod::Vertical,
         1,
         true,
         0.25f,
         {{0, 30}, {-30, 25}},
         {{0, 15}, {0, -30}}},
        {"radial half clockwise from the bottom",
         FillMethod::Radial360,
         0,
         true,
         0.5f,
         {{-20, 0}, {-30, 30}, {-30, -30}},
         {{20, 0}, {30, 30}, {30, -30}}},
        {"radial quarter clockwise from the top",
         FillMethod::Radial360,
         2,
         true,
         0.25f,
         {{20, 20}},
         {{-20, 20}, {20, -20}, {-20, -20}}},
        {"radial quarter anticlockwise from the top",
         FillMethod::Radial360,
         2,
         false,
         0.25f,
         {{-20, 20}},
         {{20, 20}, {-20, -20}}},
        {"radial 90 about the bottom-left, half",
         FillMethod::Radial90,
         0,
         true,
         0.5f,
         {{10, 30}},
         {{30, 10}}},
        {"radial 180 about the bottom, half clockwise",
         FillMethod::Radial180,
         0,
         true,
         0.5f,
         {{-20, 10}},
         {{20, 10}}},
    };
    UiImage* image = Panel("Filled", {100, 100}, {80, 80}, {1, 1, 1, 1});
    image->Type = ImageType::Filled;
    for (const Case& c : cases) {
        // One image serves all cases, so each pass sets all four fill properties and nothing
        // carries over from the case before.
        image->FillMethod = c.method;
        image->FillOrigin = c.origin;
        image->FillClockwise = c.clockwise;
        image->FillAmount = c.amount;
        const Image shot = Draw();
        Keep(shot, std::string("gui-fill-") + c.name);
        for (Vector2 p : c.filled) {
            // The offsets are whole numbers, so the casts lose nothing.
            const Color32 pixel = ScreenPixel(shot, 100 + static_cast<int>(p.x), 100 + static_cast<int>(p.y));
            EXPECT_TRUE(Near(pixel, White))
                << c.name << " at " << p.x << ", " << p.y << ": " << Describe(pixel);
        }
        for (Vector2 p : c.empty) {
            const Color32 pixel = ScreenPixel(shot, 100 + static_cast<int>(p.x), 100 + static_cast<int>(p.y));
            EXPECT_TRUE(Near(pixel, Black))
                << c.name << " at " << p.x << ", " << p.y << ": " << Describe(pixel);
        }
    }
}

TEST_F(GuiDrawingTest, MasksClipWhatLiesBelowThem) {
    // A clipping rectangle: the big panel below shows only inside its 40 pixels.
    GameObject* clip = Box("Clip", {60, 100}, {40, 40});
    clip->AddComponent<RectMask2D>();
    Panel("Inside clip", {20, 20}, {120, 120}, {0, 1, 0, 1}, &clip->transform());
    // A stencil mask of a round picture, its own picture hidden.
    auto disc = Painted(32, [](int x, int y) {
        // 15.5 is the centre of pixels 0..31. The corner pixel is 15.5 away on both axes, 480.5
        // squared against 256, and so stays transparent.
        const float dx = static_cast<float>(x) - 15.5f;
        const float dy = static_cast<float>(y) - 15.5f;
        return dx * dx + dy * dy < 16.0f * 16.0f ? White : Color32{0, 0, 0, 0};
    });
    UiImage* round = Panel("Round", {150, 100}, {40, 40}, {1, 0, 0, 1});
    round->Sprite = Sprite::Create(disc);
    // The red picture now just shapes the stencil. If it were still drawn, red could show where
    // its child doesn't cover it.
    round->gameObject().AddComponent<Mask>()->ShowMaskGraphic = false;
    Panel("Inside mask", {20, 20}, {120, 120}, {0, 0, 1, 1}, &round->transform());
    const Image shot = Draw();
    Keep(shot, "gui-masks");
    EXPECT_TRUE(Near(ScreenPixel(shot, 60, 100), Green));
    EXPECT_TRUE(Near(ScreenPixel(shot, 60, 118), Green));
    EXPECT_TRUE(Near(ScreenPixel(shot, 60, 125), Black));
    EXPECT_TRUE(Near(ScreenPixel(shot, 35, 100), Black));
    EXPECT_TRUE(Near(ScreenPixel(shot, 150, 100), Blue));
    // 15 from the centre, inside the disc's radius of 20 on screen. The corner probed next is 18
    // off on both axes, about 25 away, inside the square but outside the disc.
    EXPECT_TRUE(Near(ScreenPixel(shot, 150, 115), Blue));
    // The square's corner lies outside the disc, and beyond the square nothing shows.
    EXPECT_TRUE(Near(ScreenPixel(shot, 132, 82), Black)) << Describe(ScreenPixel(shot, 132, 82));
    EXPECT_TRUE(Near(ScreenPixel(shot, 150, 125), Black));
    EXPECT_TRUE(Near(ScreenPixel(shot, 175, 100), Black));
}

TEST_F(GuiDrawingTest, LabelsWrapInsideTheirRectangle) {
    auto* label = Box("Label", {100, 100}, {120, 120})->AddComponent<Label>();
    label->SetText("The quick brown fox jumps over the lazy dog again");
    label->FontSize = 16;
    label->Color = {1, 1, 1, 1};
    const Image shot = Draw();
    Keep(shot, "gui-label");
    // The bounds start outside the shot, so the first inked pixel replaces them all.
    int left = 1000;
    int right = -1;
    int top = 1000;
    int bottom = -1;
    int inked = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            // White text on black: taking pixels above half brightness ignores the faint fringe of
            // the glyphs.
            if (PixelAt(shot, x, y).r > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                ++inked;
            }
        }
    }
    // Stops the test when little or nothing was drawn, since the bounds would then still hold
    // their starting values.
    ASSERT_GT(inked, 200);
    // The rectangle spans 40..160 across and, from the top of the shot, 40..160 down.
    EXPECT_GE(left, 38) << "anti-aliasing may reach a pixel out";
    EXPECT_LE(right, 161);
    EXPECT_GE(top, 40);
    // Text begins at the top of the rectangle. Centred lines would start lower.
    EXPECT_LT(top, 50);
    EXPECT_GT(bottom - top, 16 * 3) << "several lines";
    EXPECT_GT(label->Layout().lines.size(), 2u);
    // The preferred height is that of the text as wrapped at the present width, while the
    // preferred width below is that of the text without wrapping, wider than the 120 it has.
    EXPECT_NEAR(label->PreferredHeight(), label->Layout().size.y, 0.5f);
    EXPECT_GT(label->PreferredWidth(), 120);
}

TEST_F(GuiDrawingTest, LabelsTruncateFitAndColourRuns) {
    auto* label = Box("Label", {100, 100}, {180, 40})->AddComponent<Label>();
    label->FontSize = 16;
    label->SetText("One\nTwo\nThree\nFour");
    EXPECT_EQ(label->Layout().lines.size(), 1u) << "only one 22-unit line fits 40 units";
    // Four lines of 22 units need 88, more than the 40 there are. Letting them overflow keeps them
    // all in the layout.
    label->VerticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(label->Layout().lines.size(), 4u);

    label->SetText("Best fit");
    label->BestFit = true;
    label->MinSize = 4;
    label->MaxSize = 200;
    // Best fit chooses between MinSize and MaxSize and may go above FontSize, as it must here to
    // fill the box.
    EXPECT_GT(label->ResolvedFontSize(), 16);
    EXPECT_LE(label->Layout().size.x, 180.5f);
    EXPECT_LE(label->Layout().size.y, 40.5f);

    label->BestFit = false;
    label->SetText("plain <color=#ff0000>red</color> <b>bold</b>");
    // Tags style the text but don't count as characters shown.
    EXPECT_EQ(label->ShownText(), "plain red bold");
    label->Alignment = TextAnchor::MiddleCenter;
    const Image shot = Draw();
    int red = 0;
    int white = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const Color32 p = PixelAt(shot, x, y);
            // Red needs a low green channel and white a high one, so half-covered pixels at the
            // glyph edges mostly count as neither. White comes from the label's default colour,
            // which isn't set here.
            red += p.r > 200 && p.g < 60 ? 1 : 0;
            white += p.r > 200 && p.g > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 30);
    EXPECT_GT(white, 60);
}

TEST_F(GuiDrawingTest, SortingOrderAndCanvasGroupsDecideWhatShows) {
    // Made first but sorted later: the red canvas covers the green panel.
    GameObject* topObject = scene.CreateObject("Top canvas");
    Canvas* top = topObject->AddComponent<Canvas>();
    // Ranks this canvas above the fixture's own. Without it the result would hang on the order in
    // which the canvases were made.
    top->SortingOrder = 5;
    Panel("Covering", {50, 100}, {60, 60}, {1, 0, 0, 1}, &topObject->transform());
    Panel("Covered", {50, 100}, {60, 60}, {0, 1, 0, 1});
    // Half transparent through a canvas group: half white over black, blended in linear light.
    UiImage* faded = Panel("Faded", {150, 100}, {60, 60}, {1, 1, 1, 1});
    faded->gameObject().AddComponent<CanvasGroup>()->Alpha = 0.5f;
    Image shot = Draw();
    EXPECT_TRUE(Near(ScreenPixel(shot, 50, 100), Red));
    // Half of white in linear light is 0.5, which sRGB encodes as about 0.735, or 188 of 255.
    // Blending the encoded values instead would give 128.
    EXPECT_TRUE(Near(ScreenPixel(shot, 150, 100), {188, 188, 188, 255}, 3))
        << Describe(ScreenPixel(shot, 150, 100));

    // Below the fixture canvas now, so the two panels at the same place change over.
    top->SortingOrder = -1;
    shot = Draw();
    EXPECT_TRUE(Near(ScreenPixel(shot, 50, 100), Green));
    // A nested canvas that overrides sorting leaves its parent's order.
    GameObject* nestedObject = scene.CreateObject("Nested", &canvas->transform());
    Canvas* nested = nestedObject->AddComponent<Canvas>();
    // Stretched over its parent with no size of its own to add, so positions on the nested canvas
    // mean the same as on the outer one.
    RequireRect(*nestedObject).SetAnchors({0, 0}, {1, 1});
    RequireRect(*nestedObject).SetSizeDelta({0, 0});
    Panel("Raised", {150, 100}, {20, 20}, {0, 0, 1, 1}, &nestedObject->transform());
    // A later sibling of the nested canvas, so in plain hierarchy order it covers the blue panel.
    Panel("Over raised", {150, 100}, {20, 20}, {1, 1, 0, 1});
    shot = Draw();
    EXPECT_TRUE(Near(ScreenPixel(shot, 150, 100), {255, 255, 0, 255})) << "drawn in hierarchy order";
    // The order set next counts once this is on. The nested canvas then leaves the hierarchy order
    // and is drawn after its parent, yellow panel included.
    nested->OverrideSorting = true;
    nested->SortingOrder = 3;
    shot = Draw();
    EXPECT_TRUE(Near(ScreenPixel(shot, 150, 100), Blue)) << "drawn over its canvas";
    top->SetEnabled(false);
    // Orders rank canvases against each other: a negative one is still drawn, and with the red
    // canvas off nothing covers the green.
    canvas->SortingOrder = -5;
    shot = Draw();
    EXPECT_TRUE(Near(ScreenPixel(shot, 50, 100), Green));
}

TEST_F(GuiDrawingTest, ShadowsAndOutlinesDrawBehindTheirGraphic) {
    UiImage* panel = Panel("Panel", {80, 100}, {40, 40}, {1, 1, 1, 1});
    auto* shadow = panel->gameObject().AddComponent<Shadow>();
    shadow->EffectColor = {1, 0, 0, 1};
    // The shadow is the 60..100 by 80..120 panel moved 6 right and 6 down, to 66..106 by 74..114.
    // (102, 83) lies in that strip beside the panel, and (58, 118) on the side where no shadow
    // falls.
    shadow->EffectDistance = {6, -6};
    UiImage* outlined = Panel("Outlined", {150, 100}, {20, 20}, {1, 1, 1, 1});
    auto* outline = outlined->gameObject().AddComponent<Outline>();
    outline->EffectColor = {0, 0, 1, 1};
    // Widens 140..160 by 90..110 to 136..164 by 86..114. The four probes sit one pixel inside that
    // border, one on each side.
    outline->EffectDistance = {4, 4};
    const Image shot = Draw();
    EXPECT_TRUE(Near(ScreenPixel(shot, 80, 100), White));
    EXPECT_TRUE(Near(ScreenPixel(shot, 102, 83), Red)) << Describe(ScreenPixel(shot, 102, 83));
    EXPECT_TRUE(Near(ScreenPixel(shot, 58, 118), Black));
    EXPECT_TRUE(Near(ScreenPixel(shot, 150, 100), White));
    for (Vector2 around : {Vector2(137, 100), Vector2(163, 100), Vector2(150, 87), Vector2(150, 113)}) {
        EXPECT_TRUE(Near(ScreenPixel(shot, static_cast<int>(around.x), static_cast<int>(around.y)), Blue));
    }
}

TEST_F(GuiDrawingTest, WorldCanvasesStandInTheSceneBehindNearerObjects) {
    GameObject* poster = scene.CreateObject("Poster");
    auto* world = poster->AddComponent<Canvas>();
    world->RenderMode = CanvasRenderMode::WorldSpace;
    // 400 units scaled by 0.01 make the canvas 4 world units wide.
    RequireRect(*poster).SetSizeDelta({400, 400});
    poster->transform().SetLocalScale(Vector3(0.01f));
    auto* picture = scene.CreateObject("Picture", &poster->transform())->AddComponent<RawImage>();
    // Anchored to the corners with no extra size, so the picture fills the whole canvas.
    picture->rectTransform().SetAnchors({0, 0}, {1, 1});
    picture->rectTransform().SetSizeDelta({0, 0});
    picture->Color = {1, 0, 0, 1};
    // An opaque quad in front of its left half.
    Quad({0, 1, 0, 1}, {-1.5f, 0, -1}, 2);
    // At 10 units away 200 pixels show about 11.5 units, so the poster covers roughly 65..135 both
    // ways. 125 is clear of the quad, 75 lies behind it, and 170 is above the poster.
    const Image shot = Draw();
    Keep(shot, "gui-world");
    // 4 units at 10 units away fill about 35% of a 60-degree view.
    EXPECT_TRUE(Near(ScreenPixel(shot, 125, 100), Red)) << Describe(ScreenPixel(shot, 125, 100));
    EXPECT_TRUE(Near(ScreenPixel(shot, 75, 100), Green)) << Describe(ScreenPixel(shot, 75, 100));
    EXPECT_TRUE(Near(ScreenPixel(shot, 100, 170), Black));

    // Seen by a camera that leaves its layer out, it is not drawn.
    poster->SetLayerRecursively(7);
    picture->gameObject().SetLayer(7);
    // Clears bit 7 and leaves the others set, so the camera still sees everything outside layer 7.
    camera->CullingMask = ~(1 << 7);
    EXPECT_TRUE(Near(ScreenPixel(Draw(), 125, 100), Black));
}

} // namespace
} // namespace korvel::testing
