/*
 * Builds a whole settings page from the GUI's parts, runs it for some frames, draws it and checks
 * both the geometry and the pixels. Build loads the icon font and the rounded sprite first,
 * because the helpers that make icons, rows and controls use them, and then places header, list
 * and button. On the way Text and Row record what they make in labels and rows, and the test walks
 * these lists afterwards. Sizes in the helpers are canvas units of the 1080 x 1920 reference; the
 * checks on corners and pixels are in screen pixels, half as many.
 */
#include "GuiFixture.h"

#include "engine/gui/controls/Button.h"
#include "engine/gui/controls/Slider.h"
#include "engine/gui/controls/Toggle.h"
#include "engine/gui/core/CanvasScaler.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/gui/layout/LayoutElement.h"
#include "engine/gui/layout/LayoutGroup.h"
#include "engine/render/text/Font.h"
#include "engine/scene/Inspection.h"

#include <cmath>

namespace korvel::testing {
namespace {

// A settings page as the app has them, at the phone's 540 x 960 with the app's 1080 x 1920
// reference: a header, rows of an icon (from the icon font), a title and a Finnish subtitle and a
// control, and a button. KORVEL_SHOTS=folder keeps "gui-settings.png" to look at.
class GuiPageTest : public GuiTest {
public:
    GuiPageTest() : GuiTest({540, 960}) {}

    // In bytes this is about (64, 82, 181). The test recognises icon ink by blue above 150 and red
    // below 120, so another colour has to stay within these bounds or the test must change with
    // it.
    const Color Indigo{0.25f, 0.32f, 0.71f, 1};
    // Filled in by Build; Icon and the controls copy these pointers when they are called, so they
    // must be set before.
    std::shared_ptr<Font> icons;
    std::shared_ptr<Sprite> rounded;
    // The texts to be checked for wrapping and width. Icons are kept out of it.
    std::vector<Label*> labels;
    // In the order of creation, which is from top to bottom on the page.
    std::vector<RectTransform*> rows;
    // The switch that starts switched off, kept so the test can look at its check mark.
    Toggle* hints = nullptr;

    /// A white rounded rectangle, 16 pixels of corner radius, for slicing.
    static std::shared_ptr<Sprite> RoundedSprite() {
        const int size = 48;
        const float radius = 16;
        auto texture = std::make_shared<Texture2D>(size, size, TextureFormat::RGBA32, false);
        std::vector<Color32> pixels(static_cast<std::size_t>(size * size));
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // The pixel's centre is clamped to the inner square from 16 to 32, and its
                // distance from that point less the radius tells how far outside the shape it is.
                // Along the straight sides only one coordinate differs, in the corners both do,
                // which makes them round.
                const float cx = std::clamp(x + 0.5f, radius, size - radius);
                const float cy = std::clamp(y + 0.5f, radius, size - radius);
                const float outside = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius;
                // Turns the distance into an edge one pixel wide. Pixel (0, 0) is about 5.9
                // outside and gets 0; pixel (4, 4) is about 0.26 outside and gets 0.24 * 255,
                // about 60; pixel (24, 0) is half a pixel inside and gets 255.
                const auto alpha = static_cast<std::uint8_t>(255 * std::clamp(0.5f - outside, 0.0f, 1.0f));
                pixels[static_cast<std::size_t>(y * size + x)] = {255, 255, 255, alpha};
            }
        }
        texture->SetPixels32(pixels);
        texture->SetWrapMode(TextureWrapMode::Clamp);
        texture->Apply(false);
        // The borders equal the corner radius, so slicing stretches only the middle 16 of the 48
        // pixels and the corners keep their shape.
        return Sprite::Create(texture, {0, 0, 48, 48}, {0.5f, 0.5f}, 100, {16, 16, 16, 16});
    }

    // Makes a label and records it in labels, which puts it under the test's checks for a single
    // line and a fitting width. The place and size are left to the caller or to the parent's
    // layout group.
    Label* Text(const char* name, Transform* parent, const std::string& text, int size, Color color,
                TextAnchor alignment = TextAnchor::MiddleLeft) {
        GameObject* object = scene.CreateObject(name, parent);
        auto* label = object->AddComponent<Label>();
        label->SetText(text);
        label->FontSize = size;
        label->Color = color;
        label->Alignment = alignment;
        labels.push_back(label);
        return label;
    }

    // The icon font draws a whole icon for its name, so the name is set as ordinary text. Text has
    // just appended this label to labels, and pop_back takes that same entry out again; nothing
    // may be added between the two.
    Label* Icon(Transform* parent, const char* name, int size, Color color) {
        Label* icon = Text("Icon", parent, name, size, color, TextAnchor::MiddleCenter);
        icon->Font = icons;
        labels.pop_back();
        return icon;
    }

    // Fills the parent apart from the given margins. The first offset moves the lower left corner
    // and the second the upper right, so margins on the right and at the top are negative: {0, 24}
    // and {0, -24} leave 16 of a height of 64.
    void Stretch(GameObject* object, Vector2 offsetMin = {0, 0}, Vector2 offsetMax = {0, 0}) {
        RectTransform& rect = RequireRect(*object);
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsetMin(offsetMin);
        rect.SetOffsetMax(offsetMax);
    }

    // Makes a row with an icon and a column of two texts, and returns it so that the caller can
    // append a control as the last child. The horizontal group places the children in that order.
    GameObject* Row(Transform* list, const char* icon, const char* title, const char* subtitle) {
        UiImage* row = Panel("Row", {0, 0}, {0, 0}, {1, 1, 1, 1}, list);
        row->Sprite = rounded;
        row->Type = ImageType::Sliced;
        row->gameObject().AddComponent<LayoutElement>()->SetPreferredHeight(150);
        auto* across = row->gameObject().AddComponent<HorizontalLayoutGroup>();
        across->Padding = {32, 32, 0, 0};
        across->Spacing = 24;
        across->ChildAlignment = TextAnchor::MiddleLeft;
        across->ChildForceExpandWidth = false;
        across->ChildForceExpandHeight = false;
        Label* glyph = Icon(&row->transform(), icon, 64, Indigo);
        glyph->gameObject().AddComponent<LayoutElement>()->SetPreferredWidth(72);
        glyph->gameObject().GetComponent<LayoutElement>()->SetPreferredHeight(72);
        GameObject* texts = scene.CreateObject("Texts", &row->transform());
        auto* down = texts->AddComponent<VerticalLayoutGroup>();
        down->ChildForceExpandHeight = false;
        down->ChildAlignment = TextAnchor::MiddleLeft;
        // The texts are the only flexible part, so they take the spare width and push a control to
        // the right end. In a row of 1000 units with a control of 64, that leaves 1000 - 64
        // padding - 72 icon - 48 gaps - 64 = 752.
        texts->AddComponent<LayoutElement>()->SetFlexibleWidth(1);
        Text("Title", texts->GetComponent<RectTransform>() ? &texts->transform() : nullptr, title, 38,
             {0.13f, 0.13f, 0.13f, 1});
        Text("Subtitle", &texts->transform(), subtitle, 30, {0.45f, 0.45f, 0.45f, 1});
        rows.push_back(&row->rectTransform());
        return &row->gameObject();
    }

    // Puts a box with a check mark into the row. The toggle sits on the box and shows its state
    // through the check mark, which is why the graphic is assigned before the state is set.
    Toggle* Switch(GameObject* row, bool on) {
        UiImage* box = Panel("Toggle", {0, 0}, {64, 64}, Indigo, &row->transform());
        box->Sprite = rounded;
        box->Type = ImageType::Sliced;
        box->PixelsPerUnitMultiplier = 2;
        box->gameObject().AddComponent<LayoutElement>()->SetPreferredWidth(64);
        box->gameObject().GetComponent<LayoutElement>()->SetPreferredHeight(64);
        Label* check = Icon(&box->transform(), "check", 52, {1, 1, 1, 1});
        Stretch(&check->gameObject());
        auto* toggle = box->gameObject().AddComponent<Toggle>();
        toggle->Graphic = check;
        toggle->SetIsOn(on);
        return toggle;
    }

    // Builds the slider from a groove, a fill and a handle. The fill and the handle each get an
    // area of their own as parent, since the slider places them relative to it.
    Slider* Bar(GameObject* row, float value) {
        GameObject* track = Box("Slider", {0, 0}, {200, 64}, &row->transform());
        track->AddComponent<LayoutElement>()->SetPreferredWidth(200);
        track->GetComponent<LayoutElement>()->SetPreferredHeight(64);
        UiImage* groove = Panel("Background", {0, 0}, {0, 0}, {0.85f, 0.86f, 0.92f, 1}, &track->transform());
        groove->Sprite = rounded;
        groove->Type = ImageType::Sliced;
        groove->PixelsPerUnitMultiplier = 3;
        Stretch(&groove->gameObject(), {0, 24}, {0, -24});
        GameObject* fillArea = Box("Fill Area", {0, 0}, {0, 0}, &track->transform());
        Stretch(fillArea, {0, 24}, {0, -24});
        UiImage* fill = Panel("Fill", {0, 0}, {0, 0}, Indigo, &fillArea->transform());
        fill->Sprite = rounded;
        fill->Type = ImageType::Sliced;
        fill->PixelsPerUnitMultiplier = 3;
        GameObject* handleArea = Box("Handle Area", {0, 0}, {0, 0}, &track->transform());
        // The handle's area is 16 units shorter at both ends than the groove, so the handle does
        // not travel the groove's full length.
        Stretch(handleArea, {16, 0}, {-16, 0});
        UiImage* handle = Panel("Handle", {0, 0}, {40, 40}, Indigo, &handleArea->transform());
        handle->Sprite = rounded;
        handle->Type = ImageType::Sliced;
        handle->PixelsPerUnitMultiplier = 0.8f;
        // The height is a difference from the anchors' span: stretched over the area's 64 units,
        // the handle is 64 - 24 = 40 high, the same as its width.
        handle->rectTransform().SetSizeDelta({40, -24});
        auto* slider = track->AddComponent<Slider>();
        slider->FillRect = &fill->rectTransform();
        // With no size of its own, the fill is exactly as large as the span of its anchors.
        fill->rectTransform().SetSizeDelta({0, 0});
        slider->HandleRect = &handle->rectTransform();
        slider->TargetGraphic = handle;
        slider->SetValue(value);
        return slider;
    }

    // Builds the page, and stops early if the icon font cannot be found or loaded. The assertions
    // return from this method only, so the caller has to ask whether one failed.
    void Build() {
        auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
        scaler->ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
        scaler->ReferenceResolution = {1080, 1920};
        // Width and height both give 0.5 here, 540 / 1080 and 960 / 1920, so the canvas measures
        // 1080 x 1920 units.
        scaler->MatchWidthOrHeight = 0.5f;
        const auto file = Font::FindSystemFont("MaterialIcons-Regular");
        ASSERT_TRUE(file) << "fonts-material-design-icons-iconfont";
        auto loaded = Font::FromFile(*file);
        ASSERT_TRUE(loaded) << loaded.Error();
        icons = *loaded;
        rounded = RoundedSprite();

        UiImage* background = Panel("Background", {0, 0}, {0, 0}, {0.95f, 0.95f, 0.96f, 1});
        Stretch(&background->gameObject());
        UiImage* header = Panel("Header", {0, 0}, {0, 0}, Indigo);
        // Anchored along the top edge with the pivot on it: as wide as the canvas, 180 high,
        // hanging downwards.
        header->rectTransform().SetAnchors({0, 1}, {1, 1});
        header->rectTransform().SetPivot({0.5f, 1});
        header->rectTransform().SetSizeDelta({0, 180});
        header->rectTransform().SetAnchoredPosition({0, 0});
        Label* back = Icon(&header->transform(), "arrow_back", 72, {1, 1, 1, 1});
        back->rectTransform().SetAnchors({0, 0}, {0, 1});
        back->rectTransform().SetSizeDelta({160, 0});
        // Half the width of 160, so with a centred pivot the arrow's strip starts at the header's
        // left edge and ends where the title's margin begins.
        back->rectTransform().SetAnchoredPosition({80, 0});
        Label* title = Text("Title", &header->transform(), "Asetukset · Settings", 56, {1, 1, 1, 1});
        Stretch(&title->gameObject(), {160, 0}, {-40, 0});

        GameObject* list = Box("List", {0, 0}, {0, 0});
        // The upper margin is the header's height. The lower one clears the button, which reaches
        // 70 + 130 = 200 units up.
        Stretch(list, {0, 240}, {0, -180});
        auto* column = list->AddComponent<VerticalLayoutGroup>();
        column->Padding = {40, 40, 40, 40};
        column->Spacing = 28;
        // The list is 1920 - 240 - 180 = 1500 high, while five rows, four gaps and the padding
        // need 750 + 112 + 80 = 942. Without forced expansion the rest stays empty below the rows,
        // which keep their 150.
        column->ChildForceExpandHeight = false;
        Switch(Row(&list->transform(), "notifications", "Notifications", "Ilmoitukset ovat päällä"), true);
        GameObject* language = Row(&list->transform(), "language", "Language", "Kieli: suomi");
        Text("Value", &language->transform(), "Suomi", 36, Indigo, TextAnchor::MiddleRight)
            ->gameObject()
            .AddComponent<LayoutElement>()
            ->SetPreferredWidth(140);
        Bar(Row(&list->transform(), "sd_storage", "Cache size", "Välimuistin koko: 500 Mt"), 0.4f);
        hints = Switch(Row(&list->transform(), "lightbulb", "Hints", "Vihjeet käytössä"), false);
        Row(&list->transform(), "info", "About Korvel", "Tietoja sovelluksesta, versio 1.0");

        UiImage* save = Panel("Save", {0, 0}, {0, 0}, Indigo);
        save->Sprite = rounded;
        save->Type = ImageType::Sliced;
        save->rectTransform().SetAnchors({0, 0}, {1, 0});
        save->rectTransform().SetPivot({0.5f, 0});
        // Anchored across the bottom edge, this gives a width of 1080 - 160 = 920 and leaves 80
        // units free on either side.
        save->rectTransform().SetSizeDelta({-160, 130});
        save->rectTransform().SetAnchoredPosition({0, 70});
        save->gameObject().AddComponent<Button>();
        Label* caption = Text("Text", &save->transform(), "Tallenna muutokset", 44, {1, 1, 1, 1},
                              TextAnchor::MiddleCenter);
        Stretch(&caption->gameObject());
    }
};

// Checks the finished page in its geometry, its texts and its pixels, and then looks the button up
// by its caption.
TEST_F(GuiPageTest, ASettingsPageLaysOutEvenlyWithNothingClipped) {
    Build();
    if (HasFatalFailure()) {
        return;
    }
    // A few frames: the switched-off check mark fades out.
    Step(10);
    const Image shot = Draw();
    Keep(shot, "gui-settings");
    // Compared exactly, so the fade must be over within the frames run above, not just nearly so.
    EXPECT_EQ(hints->Graphic->Tint().a, 0);

    // Rows the same height, the same distance apart.
    ASSERT_EQ(rows.size(), 5u);
    std::vector<float> tops;
    for (RectTransform* row : rows) {
        Vector3 corners[4];
        row->GetWorldCorners(corners);
        // Corner 1 is the upper left and corner 0 the lower left, with y upwards, so the tops
        // decrease from row to row.
        tops.push_back(corners[1].y);
        EXPECT_NEAR(corners[1].y - corners[0].y, 75, 0.01f) << "150 units at half scale";
    }
    // Compares the later gaps with the first one, hence the start at 2. The expected step is (150
    // + 28) / 2 = 89 pixels.
    for (std::size_t i = 2; i < tops.size(); ++i) {
        EXPECT_NEAR(tops[i - 1] - tops[i], tops[0] - tops[1], 0.01f);
    }
    // Every text on one line, inside its rectangle.
    for (Label* label : labels) {
        EXPECT_EQ(label->Layout().lines.size(), 1u) << label->GetText();
        // The half unit allows for rounding in the measured text width.
        EXPECT_LE(label->Layout().size.x, label->rectTransform().Size().x + 0.5f) << label->GetText();
    }
    // The icons drew: indigo ink where each row's icon sits.
    for (RectTransform* row : rows) {
        Vector3 corners[4];
        row->GetWorldCorners(corners);
        int ink = 0;
        // The window covers the icon's column: the row's padding of 32 units is 16 pixels and the
        // icon's 72 units are 36, so x runs from 16 to 52. Ten pixels are left out above and
        // below.
        for (int y = static_cast<int>(corners[0].y) + 10; y < static_cast<int>(corners[1].y) - 10; ++y) {
            for (int x = static_cast<int>(corners[0].x) + 16; x < static_cast<int>(corners[0].x) + 52; ++x) {
                const Color32 p = ScreenPixel(shot, x, y);
                // Low red is what tells the ink apart: the white row and the grey of the subtitles
                // have red as high as their blue, or nearly so.
                ink += p.b > 150 && p.r < 120 ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 150);
    }
    // The button is found by its Finnish caption, and reacts.
    const auto button = Inspection::FindControl("Tallenna muutokset");
    ASSERT_TRUE(button.has_value());
    // The button is centred on the canvas, so its x is half the screen's 540 pixels.
    EXPECT_NEAR(button->x, 270, 1);
}

} // namespace
} // namespace korvel::testing
