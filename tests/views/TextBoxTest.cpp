/*
 * Binds text contents to real views and checks the label they produce: its wording, colour, size
 * and place in the view's space. The text comes from the content itself or, where it names an
 * address, from the fixture's loopback host, with the content's own text as the fallback. Labels
 * are looked up after the load, while the view's object may still be hidden.
 */
#include "ViewsFixture.h"

#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/Label.h"
#include "views/TextBox.h"

namespace Korvel::testing {
namespace {

// Leaves out the colour and the address, which the tests set where they need them. The scale of 1
// keeps the size in the world equal to the size in the view's space.
std::shared_ptr<Models::ContentTypes::TextBox> Text(const std::string& text) {
    auto content = std::make_shared<Models::ContentTypes::TextBox>();
    content->Id = "text-1";
    content->Text = text;
    content->Width = 400;
    content->Height = 200;
    content->FontSize = 40;
    content->FontFace = "Comic Sans";
    content->LineSpacing = 3;
    content->Transform->Scale->X = 1;
    content->Transform->Scale->Y = 1;
    content->Transform->Scale->Z = 1;
    return content;
}

// The argument makes the search include inactive objects, as a loaded view is hidden until the
// controller shows it. The result is dereferenced unchecked, so call this after a successful load.
korvel::Label& LabelOf(IView& view) {
    return *view.ViewObject().GetComponentInChildren<korvel::Label>(true);
}

TEST_F(ViewsTest, ATextBoxLiesFlatOnTheTargetFourHundredCanvasUnitsToAUnitAndWhiteWithoutAColour) {
    auto content = Text("Hello");
    content->Transform->Position->X = 2;
    IView& view = Bind(content);
    ASSERT_TRUE(Load(view));
    korvel::Label& label = LabelOf(view);
    EXPECT_EQ(label.GetText(), "Hello");
    EXPECT_EQ(label.Color, korvel::Color::White());
    EXPECT_EQ(label.FontSize, 40);

    // The rectangle's corners (bottom left, top left, top right, bottom right) in the view's space:
    // 1 x 0.5 in its XZ plane, the text's top towards +Z.
    korvel::Vector3 corners[4];
    label.rectTransform().GetWorldCorners(corners);
    const auto& space = view.ViewObject().transform();
    // Going back into the view's space takes out the position of 2 set above, so the box is
    // centred on zero. Its width is 400 / 400 = 1 and its height 200 / 400 = 0.5, hence corners at
    // 0.5 and 0.25 either side.
    const korvel::Vector3 bottomLeft = space.InverseTransformPoint(corners[0]);
    const korvel::Vector3 topRight = space.InverseTransformPoint(corners[2]);
    EXPECT_NEAR(bottomLeft.x, -0.5f, 1e-4);
    EXPECT_NEAR(bottomLeft.z, -0.25f, 1e-4);
    EXPECT_NEAR(topRight.x, 0.5f, 1e-4);
    EXPECT_NEAR(topRight.z, 0.25f, 1e-4);
    EXPECT_NEAR(topRight.y, 0, 1e-5);
    EXPECT_FLOAT_EQ(space.LocalPosition().x, 2);

    // A coloured one, redrawn as edit mode does: nothing is made twice and the view stays put.
    auto coloured = Text("Red");
    coloured->FontColor = std::make_shared<Models::Color>(Models::Color{1, 0, 0, 1});
    IView& second = Bind(coloured);
    ASSERT_TRUE(Load(second));
    EXPECT_EQ(LabelOf(second).Color, (korvel::Color{1, 0, 0, 1}));
    second.ViewObject().SetActive(true); // as the controller shows it once loaded
    // Moves the view away from where its content puts it. If a redraw placed it again from the
    // content, the 5 would be lost.
    second.ViewObject().transform().SetLocalPosition({5, 0, 0});
    // The view shares this content object, so the edit needs no further call: switching edit mode
    // on and stepping is what brings the new text to the label.
    coloured->Text = "Edited";
    second.SetEditMode(true);
    Step(8);
    second.SetEditMode(false);
    EXPECT_EQ(LabelOf(second).GetText(), "Edited");
    // A redraw that built its objects afresh would leave a second canvas here.
    EXPECT_EQ(second.ViewObject().GetComponentsInChildren<korvel::Canvas>(true).size(), 1u);
    EXPECT_FLOAT_EQ(second.ViewObject().transform().LocalPosition().x, 5);
}

TEST_F(ViewsTest, ATextBoxShowsItsAddressesTextAndFallsBackToItsOwnWhenTheAddressFails) {
    auto fetched = Text("own text");
    fetched->TextUrl = Serve("/texts/greeting.txt", "Fetched text");
    IView& view = Bind(fetched);
    ASSERT_TRUE(Load(view));
    EXPECT_EQ(LabelOf(view).GetText(), "Fetched text");

    // The two addresses fail in different ways: the first is asked for and answered with 404, the
    // second is a local file and causes no request.
    for (const std::string& url : {host.Url("/texts/missing.txt"), std::string("file:///etc/hostname")}) {
        SCOPED_TRACE(url);
        auto failing = Text("own text");
        failing->TextUrl = url;
        IView& fallback = Bind(failing);
        ASSERT_TRUE(Load(fallback));
        EXPECT_EQ(LabelOf(fallback).GetText(), "own text");
    }
    // One request for the greeting and one for the missing text make two. The file address adds
    // none.
    EXPECT_EQ(requests, 2);
}

} // namespace
} // namespace Korvel::testing
