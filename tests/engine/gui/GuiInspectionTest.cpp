/*
 * Tests how controls are found on the screen by their shown text or object name, and how JSON
 * templates become UI objects. The first test asks Inspection for a point, taps it to show that it
 * works, then covers and hides the button until the search finds nothing. The second parses a
 * template, instantiates it under the canvas, runs a frame for the layout and reads the fields
 * back from the components.
 */
#include "GuiFixture.h"

#include "engine/gui/controls/Button.h"
#include "engine/gui/controls/Selectable.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/layout/LayoutGroup.h"
#include "engine/scene/Inspection.h"
#include "engine/scene/Template.h"

namespace korvel::testing {
namespace {

using GuiInspectionTest = GuiTest;

Button* LabelledButton(GuiTest& test, const char* name, const char* text, Vector2 at,
                       Transform* parent = nullptr) {
    UiImage* face = test.Panel(name, at, {80, 30}, {1, 1, 1, 1}, parent);
    // The label is a child as large as the face and centred on it, so the button's text has to be
    // found on an object below the one that holds the Button.
    auto* label = test.Box("Text", {40, 15}, {80, 30}, &face->transform())->AddComponent<Label>();
    label->SetText(text);
    return face->gameObject().AddComponent<Button>();
}

TEST_F(GuiInspectionTest, DriversFindControlsByTheirTextOrName) {
    Button* save = LabelledButton(*this, "Save Button", "Tallenna", {60, 150});
    LabelledButton(*this, "Cancel Button", "Peruuta", {140, 150});
    int saves = 0;
    save->OnClick.Subscribe(&save->gameObject(), [&] { ++saves; });
    Step();

    const auto byText = Inspection::FindControl("Tallenna");
    ASSERT_TRUE(byText.has_value());
    EXPECT_NEAR(byText->x, 60, 0.5f);
    EXPECT_NEAR(byText->y, 150, 0.5f);
    EXPECT_EQ(Inspection::FindControl("Cancel Button"), std::optional<Vector2>(Vector2(140, 150)));
    EXPECT_FALSE(Inspection::FindControl("Poista").has_value());
    Tap(*byText);
    EXPECT_EQ(saves, 1);

    // The label shows its text for dumps, and UI objects are placed by their rectangles.
    const Transform* text = save->transform().Find("Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Inspection::ShownText(text->gameObject()), std::optional<std::string>("Tallenna"));
    EXPECT_EQ(Inspection::ScreenPointOf(save->gameObject()), std::optional<Vector2>(Vector2(60, 150)));

    // Half covered by a popup, the free half is found; wholly covered, nothing is.
    GameObject* popupCanvas = scene.CreateObject("Popup canvas");
    popupCanvas->AddComponent<Canvas>()->SortingOrder = 1;
    popupCanvas->AddComponent<GraphicRaycaster>();
    UiImage* popup = Panel("Popup", {60, 150}, {40, 40}, {0, 0, 0, 1}, &popupCanvas->transform());
    // The button spans 20 to 100 across and the popup 40 to 80, over the button's full height.
    // That leaves a strip on each side, and the point may be in either.
    const auto partly = Inspection::FindControl("Tallenna");
    ASSERT_TRUE(partly.has_value());
    EXPECT_TRUE(partly->x < 40 || partly->x > 80) << partly->x;
    // Now 10 to 110 across and 100 to 200 up, the popup covers the whole button, which spans 135
    // to 165 in height.
    popup->rectTransform().SetSizeDelta({100, 100});
    EXPECT_FALSE(Inspection::FindControl("Tallenna").has_value());
    // The popup goes first, so that only the button's own inactive state can explain the empty
    // result.
    popupCanvas->SetActive(false);
    save->gameObject().SetActive(false);
    EXPECT_FALSE(Inspection::FindControl("Tallenna").has_value()) << "inactive";
}

TEST_F(GuiInspectionTest, TemplatesSetEveryKindOfField) {
    const char* json = R"({
        "name": "Page",
        "components": [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
                       {"type": "VerticalLayoutGroup", "Padding": {"Left": 8, "Top": 4}, "Spacing": 6,
                        "ChildAlignment": "UpperCenter", "ChildForceExpandHeight": false}],
        "children": [
            {"name": "Title", "components": [
                {"type": "RectTransform"},
                {"type": "Label", "Text": "Asetukset", "FontSize": 24, "Alignment": "MiddleCenter",
                 "Color": [0.2, 0.2, 0.2, 1]},
                {"type": "LayoutElement", "PreferredHeight": 40}]},
            {"name": "OK", "components": [
                {"type": "RectTransform", "SizeDelta": [120, 40]},
                {"type": "UiImage", "Type": "Sliced", "FillCenter": false},
                {"type": "Button", "Transition": "ColorTint", "TargetGraphic": "OK",
                 "Colors": {"PressedColor": [0.5, 0.5, 0.5, 1], "FadeDuration": 0}},
                {"type": "LayoutElement", "PreferredHeight": 40}]}]})";
    // The file name is passed along only to be named in errors. Both this result and that of
    // Instantiate are asserted before use, because they hold a value only on success.
    auto parsed = Template::Parse(json, "page.json");
    ASSERT_TRUE(parsed) << parsed.Error();
    auto made = scene.Instantiate(**parsed, &canvas->transform());
    ASSERT_TRUE(made) << made.Error();
    GameObject* page = *made;
    Step();
    const auto* group = page->GetComponent<VerticalLayoutGroup>();
    EXPECT_EQ(group->Padding.Left, 8);
    EXPECT_EQ(group->ChildAlignment, TextAnchor::UpperCenter);
    const auto* title = page->transform().Find("Title")->gameObject().GetComponent<Label>();
    EXPECT_EQ(title->GetText(), "Asetukset");
    EXPECT_EQ(title->Alignment, TextAnchor::MiddleCenter);
    GameObject& ok = page->transform().Find("OK")->gameObject();
    const auto* button = ok.GetComponent<Button>();
    // The template names the graphic by its object, "OK", which here is the button's own object;
    // the reference resolves to the UiImage on it.
    EXPECT_EQ(button->TargetGraphic.Get(), ok.GetComponent<UiImage>());
    EXPECT_EQ(button->Colors.PressedColor, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(ok.GetComponent<UiImage>()->Type, ImageType::Sliced);
    // Laid out: 4 down, then the title, 6 apart, then the button; the button keeps its width.
    EXPECT_NEAR(ok.GetComponent<RectTransform>()->AnchoredPosition().y, -(4 + 40 + 6 + 20), 0.01f);
    // The layout sets the width: the page's 200 less the left padding of 8, in place of the 120 in
    // the template.
    EXPECT_NEAR(ok.GetComponent<RectTransform>()->Size().x, 200 - 8, 0.01f);

    // A bad value names the file and the field's problem, and creates nothing.
    const std::size_t before = scene.ObjectCount();
    auto broken = Template::Parse(R"({"name": "Bad", "components": [{"type": "UiImage", "Type": "Round"}]})",
                                  "bad.json");
    // Parsing succeeds, since the text is sound JSON. The unknown enum name is noticed only when
    // the component's fields are set, so the error has to come from Instantiate.
    ASSERT_TRUE(broken);
    auto failed = scene.Instantiate(**broken);
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.Error().find("bad.json"), std::string::npos) << failed.Error();
    EXPECT_NE(failed.Error().find("Round"), std::string::npos) << failed.Error();
    // An equal count shows that no half-made object stays in the scene after the failure.
    EXPECT_EQ(scene.ObjectCount(), before);
}

} // namespace
} // namespace korvel::testing
