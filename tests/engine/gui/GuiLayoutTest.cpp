/*
 * Checks GUI layout by building small trees of boxes on the fixture's canvas and comparing the
 * resulting rectangles with sums worked out by hand. Groups and fitters do their work while frames
 * run, so a changed setting is followed by Step before the result is read; plain RectTransform
 * arithmetic is read back at once, and so is a rebuild that is forced directly. FromTopLeft turns
 * a child's corners into the coordinates the expectations use, ExpectRect compares them with a
 * small tolerance, and Element gives a child its sizes along one axis.
 */
#include "GuiFixture.h"

#include "engine/gui/core/CanvasScaler.h"
#include "engine/gui/core/CanvasUpdate.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/layout/Fitters.h"
#include "engine/gui/layout/LayoutElement.h"
#include "engine/gui/layout/LayoutGroup.h"
#include "engine/gui/layout/LayoutRebuilder.h"

namespace korvel::testing {
namespace {

using GuiLayoutTest = GuiTest;

/// The child's rectangle in its parent's space, measured from the parent's top-left corner
/// (y downwards), as layout groups place it.
Rect FromTopLeft(const RectTransform& child) {
    // The child needs a parent with a RectTransform, since the result is expressed in that
    // parent's space.
    const RectTransform* parent = child.ParentRect();
    Vector3 corners[4];
    child.GetWorldCorners(corners);
    // Corner 0 is the lower left and corner 2 the upper right. Going through the parent's inverse
    // transform takes the canvas scale out again, so the results are in layout units and not in
    // screen pixels.
    const Vector3 low = parent->transform().InverseTransformPoint(corners[0]);
    const Vector3 high = parent->transform().InverseTransformPoint(corners[2]);
    const Rect area = parent->GetRect();
    // The parent's own rectangle is measured from its pivot with y upwards. For a parent 200 high
    // with a centred pivot, area.y is -100 and the top edge is at 100, so a child whose upper edge
    // is at 90 gets y = 100 - 90 = 10.
    return {low.x - area.x, area.y + area.height - high.y, high.x - low.x, high.y - low.y};
}

// Checks the four numbers separately without stopping, so a failure shows which of them are off,
// with the label saying which rectangle it was.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

// Adds a LayoutElement and sets its three sizes along one axis: 0 means width, any other value
// height. The other axis is left untouched. Callers pass -1 for a size they do not want to state.
LayoutElement* Element(GameObject* object, float minimum, float preferred, float flexible, int axis) {
    auto* element = object->AddComponent<LayoutElement>();
    if (axis == 0) {
        element->SetMinWidth(minimum);
        element->SetPreferredWidth(preferred);
        element->SetFlexibleWidth(flexible);
    } else {
        element->SetMinHeight(minimum);
        element->SetPreferredHeight(preferred);
        element->SetFlexibleHeight(flexible);
    }
    return element;
}

TEST_F(GuiLayoutTest, RectanglesFollowAnchorsPivotsAndMoves) {
    GameObject* parent = Box("Parent", {100, 100}, {100, 80});
    GameObject* child = Box("Child", {0, 0}, {20, 10}, &parent->transform());
    RectTransform& rect = *child->GetComponent<RectTransform>();
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    rect.SetAnchoredPosition({-5, -5});
    // The parent is 100 x 80 with its origin in the middle, so its upper right corner is at (50,
    // 40); five units in from there gives (45, 35).
    EXPECT_EQ(child->transform().LocalPosition(), Vector3(45, 35, 0));
    // The rectangle is relative to the pivot. With the pivot in the upper right corner it lies
    // wholly to the left of and below the origin.
    EXPECT_EQ(rect.GetRect(), (Rect{-20, -10, 20, 10}));

    // Stretching: the size is the anchors' span plus the size delta.
    rect.SetAnchors({0, 0}, {1, 0.5f});
    rect.SetSizeDelta({-10, 0});
    // The anchors span the parent's full width of 100 and half its height of 80, so the size is
    // 100 - 10 by 40 + 0.
    EXPECT_EQ(rect.Size(), Vector2(90, 40));
    // The lower left offset is the anchored position less the size delta times the pivot: -5 -
    // (-10 * 1) = 5 across and -5 - 0 = -5 up.
    EXPECT_EQ(rect.OffsetMin(), Vector2(5, -5));
    rect.SetInsetAndSizeFromParentEdge(RectEdge::Left, 10, 30);
    EXPECT_EQ(FromTopLeft(rect).x, 10);
    EXPECT_EQ(FromTopLeft(rect).width, 30);

    // Moving the transform moves the anchored position; the parent growing moves the child with it.
    const Vector2 before = rect.AnchoredPosition();
    child->transform().SetLocalPosition(child->transform().LocalPosition() + Vector3(3, 4, 0));
    EXPECT_EQ(rect.AnchoredPosition(), before + Vector2(3, 4));
    parent->GetComponent<RectTransform>()->SetSizeDelta({200, 80});
    // The inset of 10 plus the move of 3. The parent doubled its width, yet the distance from its
    // left edge stays, because the inset was set from that edge.
    EXPECT_EQ(FromTopLeft(rect).x, 13);
    // Re-parenting keeps the place on the screen.
    Step();
    const Vector3 world = child->transform().Position();
    child->transform().SetParent(&canvas->transform());
    Step();
    EXPECT_EQ(child->transform().Position(), world);
}

// Goes through the scale modes by calculation alone, then puts a scaler on the real canvas to see
// that the factor reaches its size and transform.
TEST_F(GuiLayoutTest, ScalersSizeScreenCanvases) {
    struct Case {
        CanvasScaleMode mode;
        ScreenMatchMode match;
        float matchWidthOrHeight;
        Vector2 screen;
        float expected;
    };
    const Case cases[] = {
        {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, {1080, 1920}, 2},
        {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, {1080, 960}, 1},
        // Twice as wide, half as high: the logarithmic half match keeps 1.
        {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, {1080, 480}, 1},
        {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, {1080, 480}, 0.5f},
        {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, {1080, 480}, 2},
        {CanvasScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0, {1080, 480}, 1.5f},
    };
    // This scaler belongs to no object; ScaleFor is asked directly with the screen size of each
    // case. Against the 540 x 960 reference a 1080 x 480 screen has the ratios 2 and 0.5: Expand
    // takes the smaller, Shrink the larger, and the half match gives 2 to the power of (1 - 1) /
    // 2, which is 1. The constant mode returns ScaleFactor whatever the screen.
    CanvasScaler scaler;
    scaler.ReferenceResolution = {540, 960};
    scaler.ScaleFactor = 1.5f;
    for (const Case& c : cases) {
        scaler.ScaleMode = c.mode;
        scaler.MatchMode = c.match;
        scaler.MatchWidthOrHeight = c.matchWidthOrHeight;
        EXPECT_NEAR(scaler.ScaleFor(c.screen, 0), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }

    // On the canvas: 200 pixels wide against a reference of 400 makes the canvas 400 units wide.
    auto* onCanvas = canvas->gameObject().AddComponent<CanvasScaler>();
    onCanvas->ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    onCanvas->ReferenceResolution = {400, 400};
    Step();
    EXPECT_EQ(RequireRect(canvas->gameObject()).Size(), Vector2(400, 400));
    EXPECT_FLOAT_EQ(canvas->transform().LossyScale().x, 0.5f);
}

TEST_F(GuiLayoutTest, VerticalGroupsStackChildrenWithPaddingAndSpacing) {
    GameObject* column = Box("Column", {100, 100}, {100, 200});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the rows start at x = 5 and y = 10 and are 100 - 5 -
    // 5 = 90 wide.
    group->Padding = {5, 5, 10, 10};
    group->Spacing = 4;
    group->ChildForceExpandHeight = false;
    std::vector<RectTransform*> rows;
    for (float height : {20.0f, 30.0f, 0.0f}) {
        GameObject* row = Box("Row", {0, 0}, {7, 7}, &column->transform());
        // The third row gets no LayoutElement. It ends up with no height at all, which shows that
        // the group replaces the 7 units the box was made with.
        if (height > 0) {
            Element(row, -1, height, -1, 1);
        }
        rows.push_back(row->GetComponent<RectTransform>());
    }
    // Neither the inactive child nor the one that ignores layout may take up room or spacing;
    // otherwise the preferred height below would exceed 78.
    GameObject* hidden = Box("Hidden", {0, 0}, {7, 7}, &column->transform());
    hidden->SetActive(false);
    Element(Box("Ignored", {0, 0}, {7, 7}, &column->transform()), -1, 50, -1, 1)->SetIgnoreLayout(true);
    Step();
    ExpectRect(FromTopLeft(*rows[0]), {5, 10, 90, 20}, "first");
    // Below the padding of 10, the first row's 20 and one gap of 4; the third row follows at 34 +
    // 30 + 4 = 68.
    ExpectRect(FromTopLeft(*rows[1]), {5, 34, 90, 30}, "second");
    ExpectRect(FromTopLeft(*rows[2]), {5, 68, 90, 0}, "third");
    EXPECT_FLOAT_EQ(group->PreferredHeight(), 10 + 20 + 4 + 30 + 4 + 0 + 10);

    // Bottom alignment moves the block down; force expand shares the free space.
    group->ChildAlignment = TextAnchor::LowerCenter;
    Step();
    // The block now ends at the bottom padding, 200 - 10 = 190, and the last row has no height, so
    // its top is there too.
    EXPECT_NEAR(FromTopLeft(*rows[2]).y, 190, 0.01f);
    group->ChildForceExpandHeight = true;
    Step();
    // Inside the padding 180 units remain; two gaps take 8 and the preferred heights 50. The other
    // 122 are split evenly over three rows, about 40.67 each.
    const float share = (180 - 8 - 50) / 3.0f;
    ExpectRect(FromTopLeft(*rows[0]), {5, 10, 90, 20 + share}, "expanded");
}

// Takes one row through three situations: more room than the preferred widths need, less room than
// that, and children that keep their own sizes.
TEST_F(GuiLayoutTest, HorizontalGroupsShareSpaceByMinimumPreferredAndFlexibleSizes) {
    GameObject* row = Box("Row", {100, 100}, {300, 50});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->ChildForceExpandWidth = false;
    std::vector<RectTransform*> cells;
    const float flexible[] = {1, 2, 0};
    const float preferred[] = {50, 50, 40};
    for (int i = 0; i < 3; ++i) {
        GameObject* cell = Box("Cell", {0, 0}, {1, 1}, &row->transform());
        Element(cell, 10, preferred[i], flexible[i], 0);
        cells.push_back(cell->GetComponent<RectTransform>());
    }
    Step();
    // The preferred widths add up to 140 of 300. The 160 left over are shared by flexible weight,
    // 1 : 2 : 0, so the third cell stays at 40 and starts at 300 - 40 = 260.
    EXPECT_NEAR(cells[0]->Size().x, 50 + 160 / 3.0f, 0.01f);
    EXPECT_NEAR(cells[1]->Size().x, 50 + 320 / 3.0f, 0.01f);
    EXPECT_NEAR(cells[2]->Size().x, 40, 0.01f);
    EXPECT_NEAR(FromTopLeft(*cells[2]).x, 260, 0.01f);
    EXPECT_NEAR(cells[0]->Size().y, 50, 0.01f) << "heights fill the row";

    // Too little room: between the minimum and the preferred sizes, alike.
    row->GetComponent<RectTransform>()->SetSizeDelta({60, 50});
    Step();
    // The minimums add up to 30 and the preferred widths to 140, so 60 units lie 30 / 110 of the
    // way between, about 0.27. The cells become about 20.9, 20.9 and 18.2 wide, which fills the
    // 60.
    const float t = (60 - 30) / (140.0f - 30);
    EXPECT_NEAR(cells[0]->Size().x, 10 + 40 * t, 0.01f);
    EXPECT_NEAR(cells[2]->Size().x, 10 + 30 * t, 0.01f);

    // Children it does not size keep their own sizes, centred in their cells.
    group->ChildControlWidth = false;
    group->ChildControlHeight = false;
    group->ChildAlignment = TextAnchor::MiddleCenter;
    row->GetComponent<RectTransform>()->SetSizeDelta({300, 50});
    // The earlier passes have overwritten the cells' sizes, so they are set afresh before the
    // group is to respect them.
    for (RectTransform* cell : cells) {
        cell->SetSizeDelta({20, 10});
    }
    Step();
    // Three cells of 20 make a block of 60, and half of the remaining 240 lies before it.
    // Vertically (50 - 10) / 2 = 20.
    EXPECT_NEAR(FromTopLeft(*cells[0]).x, 120, 0.01f);
    EXPECT_NEAR(FromTopLeft(*cells[1]).x, 140, 0.01f);
    EXPECT_NEAR(FromTopLeft(*cells[0]).y, 20, 0.01f);
}

TEST_F(GuiLayoutTest, GridsFillCellsFromTheirStartCorner) {
    GameObject* grid = Box("Grid", {100, 100}, {100, 100});
    auto* group = grid->AddComponent<GridLayoutGroup>();
    group->CellSize = {30, 20};
    group->Spacing = {5, 5};
    group->Constraint = GridConstraint::FixedColumnCount;
    group->ConstraintCount = 2;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(Box("Cell", {0, 0}, {1, 1}, &grid->transform())->GetComponent<RectTransform>());
    }
    Step();
    // A cell and its gap take 35 across and 25 down. With two columns the second cell is beside
    // the first, and the fifth opens the third row at 2 * 25 = 50.
    ExpectRect(FromTopLeft(*cells[1]), {35, 0, 30, 20}, "second");
    ExpectRect(FromTopLeft(*cells[4]), {0, 50, 30, 20}, "fifth");
    EXPECT_FLOAT_EQ(group->PreferredHeight(), 3 * 20 + 2 * 5);

    group->StartCorner = GridCorner::LowerRight;
    group->StartAxis = GridAxis::Vertical;
    group->ChildAlignment = TextAnchor::LowerRight;
    group->Constraint = GridConstraint::Flexible;
    Step();
    // Four rows fit 100 units; columns fill upwards from the right.
    ExpectRect(FromTopLeft(*cells[0]), {70, 80, 30, 20}, "first from the lower right");
    // Four rows take 4 * 20 + 3 * 5 = 95 units, so with the block aligned to the bottom the fourth
    // cell, the highest, is 5 units from the top. The fifth starts a new column 35 units further
    // left.
    ExpectRect(FromTopLeft(*cells[3]), {70, 5, 30, 20}, "fourth");
    ExpectRect(FromTopLeft(*cells[4]), {35, 80, 30, 20}, "fifth");
}

TEST_F(GuiLayoutTest, FittersSizeToContentAndAspect) {
    // A column sized to its rows.
    GameObject* column = Box("Column", {100, 100}, {80, 10});
    column->AddComponent<VerticalLayoutGroup>()->Spacing = 2;
    column->AddComponent<ContentSizeFitter>()->VerticalFit = FitMode::PreferredSize;
    for (float height : {15.0f, 25.0f}) {
        Element(Box("Row", {0, 0}, {1, 1}, &column->transform()), -1, height, -1, 1);
    }
    // A label sized to its text: the width unwrapped, or wrapped to a set width.
    auto* label = Box("Label", {100, 100}, {10, 10})->AddComponent<Label>();
    label->SetText("Sized to fit");
    auto* fitter = label->gameObject().AddComponent<ContentSizeFitter>();
    fitter->HorizontalFit = FitMode::PreferredSize;
    fitter->VerticalFit = FitMode::PreferredSize;
    Step();
    // The rows and the gap between them: 15 + 2 + 25 = 42, in place of the 10 the column was made
    // with.
    EXPECT_FLOAT_EQ(RequireRect(*column).Size().y, 42);
    const Vector2 oneLine = label->rectTransform().Size();
    EXPECT_NEAR(oneLine.x, label->Layout().size.x, 0.01f);
    // Guards the comparison above against a text that was never measured, for which two tiny sizes
    // would agree as well.
    EXPECT_GT(oneLine.x, 40);
    // The horizontal fit must be off before the width is halved, or the next layout would set the
    // width back to that of the unwrapped text.
    fitter->HorizontalFit = FitMode::Unconstrained;
    label->rectTransform().SetSizeDelta({oneLine.x / 2, 10});
    Step();
    EXPECT_GE(label->Layout().lines.size(), 2u);
    EXPECT_NEAR(label->rectTransform().Size().y, label->Layout().size.y, 0.01f) << "the wrapped height";

    // Aspect ratio fitters against a 200 x 100 parent.
    struct Case {
        AspectMode mode;
        Vector2 expected;
    };
    const Case cases[] = {{AspectMode::FitInParent, {100, 100}},
                          {AspectMode::EnvelopeParent, {200, 200}},
                          {AspectMode::WidthControlsHeight, {60, 30}},
                          {AspectMode::HeightControlsWidth, {80, 40}}};
    GameObject* frame = Box("Frame", {100, 100}, {200, 100});
    GameObject* picture = Box("Picture", {0, 0}, {60, 40}, &frame->transform());
    auto* aspect = picture->AddComponent<AspectRatioFitter>();
    for (const Case& c : cases) {
        // One picture serves all the cases, so its anchors and size are reset each time.
        // WidthControlsHeight, for example, has to start from a width of 60, not from the 200 that
        // EnvelopeParent left behind, to arrive at 60 / 2 = 30.
        picture->GetComponent<RectTransform>()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        picture->GetComponent<RectTransform>()->SetSizeDelta({60, 40});
        aspect->AspectMode = c.mode;
        aspect->AspectRatio =
            c.mode == AspectMode::WidthControlsHeight || c.mode == AspectMode::HeightControlsWidth ? 2 : 1;
        Step();
        EXPECT_EQ(picture->GetComponent<RectTransform>()->Size(), c.expected) << static_cast<int>(c.mode);
    }
}

TEST_F(GuiLayoutTest, LayoutRunsOnlyWhenItsInputsChange) {
    GameObject* column = Box("Column", {100, 100}, {100, 200});
    column->AddComponent<VerticalLayoutGroup>()->ChildForceExpandHeight = false;
    GameObject* first = Box("First", {0, 0}, {1, 1}, &column->transform());
    LayoutElement* firstSize = Element(first, -1, 20, -1, 1);
    GameObject* second = Box("Second", {0, 0}, {1, 1}, &column->transform());
    Element(second, -1, 20, -1, 1);
    Step();
    // A reference, so the later checks read the live counter. Building the column has already cost
    // passes, which is why the checks compare with the settled count and not with fixed numbers.
    auto& stats = CanvasUpdate::Stats();
    const int settled = stats.layoutPasses;
    Step(3);
    EXPECT_EQ(stats.layoutPasses, settled) << "nothing changed";
    EXPECT_NEAR(FromTopLeft(*second->GetComponent<RectTransform>()).y, 20, 0.01f);

    firstSize->SetPreferredHeight(50);
    // Two frames but one pass: the first frame takes up the new height and the second finds
    // nothing to do.
    Step(2);
    EXPECT_EQ(stats.layoutPasses, settled + 1);
    EXPECT_NEAR(FromTopLeft(*second->GetComponent<RectTransform>()).y, 50, 0.01f);

    first->SetActive(false);
    Step();
    EXPECT_EQ(stats.layoutPasses, settled + 2);
    EXPECT_NEAR(FromTopLeft(*second->GetComponent<RectTransform>()).y, 0, 0.01f);

    // Asked for directly, it runs at once.
    first->SetActive(true);
    // No Step follows, so the second row can only have moved through this call. It returns to 50
    // because the first row kept its preferred height while it was inactive.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column->GetComponent<RectTransform>());
    EXPECT_NEAR(FromTopLeft(*second->GetComponent<RectTransform>()).y, 50, 0.01f);
}

} // namespace
} // namespace korvel::testing
