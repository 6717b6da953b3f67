/*
 * Tests how touches become pointer events, clicks, drags and typed text, and how buttons, scroll
 * views, sliders, toggles and input fields answer them. Controls are built in code, mostly on the
 * fixture's canvas of 200 by 200 pixels, and get one Step before the first touch. A scripted
 * finger then acts through Press, MoveTo, Lift, Tap and Swipe, which run their own frames, so
 * results can be checked right after each call. Listeners count calls or write them to a journal,
 * and Joined makes one string of it, so that a single comparison checks both the events and their
 * order.
 */
#include "GuiFixture.h"

#include "engine/gui/controls/Button.h"
#include "engine/gui/controls/InputField.h"
#include "engine/gui/controls/ScrollRect.h"
#include "engine/gui/controls/Slider.h"
#include "engine/gui/controls/Toggle.h"
#include "engine/gui/core/CanvasGroup.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/Mask.h"
#include "engine/gui/graphics/RawImage.h"

#include <string>

namespace korvel::testing {
namespace {

using GuiEventsTest = GuiTest;

/// Writes the pointer events it gets into a journal.
class PointerRecorder final : public Component,
                              public IPointerEnterHandler,
                              public IPointerExitHandler,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IPointerClickHandler,
                              public IBeginDragHandler,
                              public IDragHandler,
                              public IEndDragHandler,
                              public IDropHandler {
public:
    std::vector<std::string> journal;
    // Sums the deltas of all drag events since the recorder was made. Clearing the journal does
    // not reset it.
    Vector2 dragged{0};

    void OnPointerEnter(PointerEventData&) override { journal.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { journal.push_back("exit"); }
    void OnPointerDown(PointerEventData&) override { journal.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { journal.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { journal.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { journal.push_back("begin"); }
    void OnDrag(PointerEventData& data) override {
        // A run of drag events is written once, so the journal does not depend on how many frames
        // a drag takes. Another event in between starts a new entry, which is how "drag exit drag"
        // comes about.
        if (journal.empty() || journal.back() != "drag") {
            journal.push_back("drag");
        }
        dragged += data.delta;
    }
    void OnEndDrag(PointerEventData&) override { journal.push_back("end"); }
    void OnDrop(PointerEventData&) override { journal.push_back("drop"); }
};

// Puts one space between parts; an empty list gives an empty string. Parts may hold spaces
// themselves, such as "value He", so the result is for comparing whole sequences, not for
// splitting again.
std::string Joined(const std::vector<std::string>& parts) {
    std::string all;
    for (const std::string& part : parts) {
        all += (all.empty() ? "" : " ") + part;
    }
    return all;
}

TEST_F(GuiEventsTest, ButtonsClickWhenReleasedOverThem) {
    UiImage* face = Panel("Button", {100, 100}, {60, 40}, {1, 1, 1, 1});
    auto* button = face->gameObject().AddComponent<Button>();
    // Without a fade the tint reaches its new colour at once. Otherwise the exact colour checks
    // right after a press could meet a colour halfway.
    button->Colors.FadeDuration = 0;
    int clicks = 0;
    button->OnClick.Subscribe(&face->gameObject(), [&] { ++clicks; });
    Step();

    Press({100, 100});
    EXPECT_EQ(face->Tint(), button->Colors.PressedColor) << "pressed, it shows so";
    Lift({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events->CurrentSelectedGameObject(), &face->gameObject());

    // Released elsewhere: no click.
    Press({100, 100});
    // The face spans 70 to 130 by 80 to 120, so this release misses the button that took the
    // press.
    Lift({10, 10});
    EXPECT_EQ(clicks, 1);

    // Not interactable, or switched off by a canvas group: no click, and it looks disabled.
    button->SetInteractable(false);
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(face->Tint(), button->Colors.DisabledColor);
    button->Colors.DisabledColor = {0.2f, 0.2f, 0.2f, 1};
    Step();
    EXPECT_EQ(face->Tint(), button->Colors.DisabledColor) << "a changed colour shows";
    button->SetInteractable(true);
    auto* group = face->gameObject().AddComponent<CanvasGroup>();
    // The button's own flag is on again, so only the group can hold the next click back.
    group->Interactable = false;
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);
    group->Interactable = true;
    Tap({100, 100});
    EXPECT_EQ(clicks, 2);

    // A listener may destroy the button it is called by.
    button->OnClick.Subscribe(&face->gameObject(), [&] { scene.DestroyImmediate(&face->gameObject()); });
    // The release runs both listeners: one takes the count to 3, the other destroys the object.
    // From here on face and button dangle, so the last tap may check nothing but the count.
    Tap({100, 100});
    EXPECT_EQ(clicks, 3);
    Tap({100, 100});
    EXPECT_EQ(clicks, 3);
}

TEST_F(GuiEventsTest, PointersEnterPressDragAndLeaveInOrder) {
    UiImage* target = Panel("Target", {100, 100}, {80, 80}, {1, 1, 1, 1});
    auto* recorder = target->gameObject().AddComponent<PointerRecorder>();
    Step();
    // Moves under the drag threshold (10 pixels) are no drag.
    Press({100, 100});
    // The release still counts as a click after so small a move. The exit comes without any move
    // off the target, because a lifted finger is over nothing.
    MoveTo({104, 100}, {4, 0});
    Lift({104, 100});
    EXPECT_EQ(Joined(recorder->journal), "enter down up click exit");

    recorder->journal.clear();
    // Five steps of (6, -2), each about 6.3 pixels long. After the first the finger is still under
    // the threshold; after the second it is 12.6 pixels away and the drag begins, so steps two to
    // five add up to (24, -8). The target spans 60 to 140, so the release is on it and brings a
    // click and a drop too.
    Swipe({100, 100}, {130, 90});
    EXPECT_EQ(Joined(recorder->journal), "enter down begin drag up click drop end exit");
    // Drags report the movement from the frame they begin, past the threshold: not the first step.
    EXPECT_EQ(recorder->dragged, Vector2(24, -8));

    // The drag follows its object off it; the drop goes to what is under the finger.
    recorder->journal.clear();
    // Steps of (18, 18), the first already past the threshold. The finger is at 136 after two
    // steps and at 154 after three, beyond the target's edge at 140, so the exit falls between two
    // runs of drags. Released off the target, it gets no click and no drop, but the drag still
    // ends.
    Swipe({100, 100}, {190, 190});
    EXPECT_EQ(Joined(recorder->journal), "enter down begin drag exit drag up end");
}

TEST_F(GuiEventsTest, RaycastsFindTheTopmostGraphicThatTakesPointers) {
    UiImage* below = Panel("Below", {100, 100}, {100, 100}, {0, 0, 1, 1});
    UiImage* above = Panel("Above", {100, 100}, {50, 50}, {1, 0, 0, 1});
    // Names the frontmost hit, or gives "nothing" when there is none. It asks the event system
    // directly and runs no frame, so the changes made below must count in the very next raycast.
    auto topmost = [&](Vector2 at) -> std::string {
        PointerEventData probe;
        probe.position = at;
        const auto hits = events->RaycastAll(probe);
        return hits.empty() ? "nothing" : hits.front().gameObject->Name();
    };
    Step();
    EXPECT_EQ(topmost({100, 100}), "Above");
    // Above covers 75 to 125 and Below 50 to 150, so this point lies on Below alone.
    EXPECT_EQ(topmost({60, 60}), "Below");
    EXPECT_EQ(topmost({5, 5}), "nothing");
    EXPECT_TRUE(IsPointerOverUi({100, 100}));
    EXPECT_FALSE(IsPointerOverUi({5, 5}));

    above->RaycastTarget = false;
    EXPECT_EQ(topmost({100, 100}), "Below");
    above->RaycastTarget = true;
    above->transform().SetLocalScale({0, 0, 0});
    EXPECT_EQ(topmost({100, 100}), "Below") << "scaled to nothing, it covers nothing";
    above->transform().SetLocalScale({1, 1, 1});
    above->gameObject().AddComponent<CanvasGroup>()->BlocksRaycasts = false;
    EXPECT_EQ(topmost({100, 100}), "Below");

    // A later canvas sorted higher wins; one without a raycaster takes no pointers.
    GameObject* overlay = scene.CreateObject("Overlay");
    overlay->AddComponent<Canvas>()->SortingOrder = 2;
    Panel("Popup", {100, 100}, {30, 30}, {1, 1, 1, 1}, &overlay->transform());
    Step();
    // The popup lies over this point, but without a raycaster on its canvas it does not block what
    // is under it.
    EXPECT_EQ(topmost({100, 100}), "Below");
    overlay->AddComponent<GraphicRaycaster>();
    EXPECT_EQ(topmost({100, 100}), "Popup");
    // Outside a mask, what it clips is missed.
    GameObject* clip = Box("Clip", {20, 20}, {20, 20});
    clip->AddComponent<RectMask2D>();
    // The mask spans 10 to 30 and this child -30 to 70. The point (25, 25) is inside both. The
    // point (45, 45) is inside the child only, and Below starts at 50, so nothing is left to hit
    // there.
    Panel("Clipped", {10, 10}, {100, 100}, {1, 1, 1, 1}, &clip->transform());
    EXPECT_EQ(topmost({25, 25}), "Clipped");
    EXPECT_EQ(topmost({45, 45}), "nothing");
    (void)below;
}

/// A 100-unit viewport over a 300-unit column, scrolled vertically.
struct ScrollView {
    ScrollRect* scroll;
    RectTransform* content;
};

ScrollView MakeScrollView(GuiTest& test) {
    GameObject* view = test.Box("Scroll View", {100, 100}, {100, 100});
    view->AddComponent<UiImage>();
    view->AddComponent<RectMask2D>();
    GameObject* column = test.Box("Content", {0, 0}, {100, 300}, &view->transform());
    RectTransform* content = column->GetComponent<RectTransform>();
    // Box anchors to the bottom-left corner, so the content is anchored anew, stretched along the
    // top edge with its pivot there. Its anchored y then tells how far it has moved up: 0 shows
    // the top and 200, its height of 300 less the viewport's 100, the bottom. Size and position
    // are set after the anchors because they are relative to them; a width of 0 means as wide as
    // the viewport.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 300});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->Content = content;
    scroll->Horizontal = false;
    return {scroll, content};
}

TEST_F(GuiEventsTest, ScrollViewsStretchPastTheirEdgesAndSpringBack) {
    const ScrollView view = MakeScrollView(*this);
    std::vector<Vector2> changes;
    view.scroll->OnValueChanged.Subscribe(&view.scroll->gameObject(),
                                          [&](Vector2 value) { changes.push_back(value); });
    Step();
    EXPECT_FLOAT_EQ(view.scroll->VerticalNormalizedPosition(), 1) << "at the top";

    // Pulled 60 pixels down past the top, it follows by less: the rubber band.
    Press({100, 100});
    for (int i = 1; i <= 6; ++i) {
        MoveTo({100, 100.0f - 10 * i}, {0, -10});
    }
    // Pulling down makes y negative. Following the finger fully would give -60.
    const float pulled = view.content->AnchoredPosition().y;
    EXPECT_LT(pulled, -10);
    EXPECT_GT(pulled, -60);
    Lift({100, 40});
    // Released, it springs back within about half a second and stays there.
    Step(6);
    EXPECT_GT(view.content->AnchoredPosition().y, pulled);
    Step(40);
    EXPECT_NEAR(view.content->AnchoredPosition().y, 0, 0.5f);
    EXPECT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, 1, 0.01f);

    // Flung upwards inside its range, it carries on after release and slows down.
    Swipe({100, 60}, {100, 120}, 3);
    const float released = view.content->AnchoredPosition().y;
    Step(1);
    const float first = view.content->AnchoredPosition().y - released;
    Step(1);
    // Takes off the first frame's share as well, so that first and second are each the distance of
    // a single frame.
    const float second = view.content->AnchoredPosition().y - released - first;
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_LT(second, first);
    // These 300 frames are 5 seconds, after which the velocity must be exactly 0 and not merely
    // small.
    Step(300);
    EXPECT_EQ(view.scroll->Velocity(), Vector2(0));
    EXPECT_LE(view.content->AnchoredPosition().y, 200.5f) << "never past the bottom for long";

    // Clamped: no further than the edge.
    view.scroll->MovementType = ScrollMovementType::Clamped;
    view.scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(view.content->AnchoredPosition().y, 0, 0.01f);
    Swipe({100, 100}, {100, 40});
    EXPECT_NEAR(view.content->AnchoredPosition().y, 0, 0.01f);
    view.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(view.content->AnchoredPosition().y, 200, 0.01f);
}

TEST_F(GuiEventsTest, ButtonsInsideScrollViewsLetTheViewBeDragged) {
    const ScrollView view = MakeScrollView(*this);
    // Without inertia the content stays where the finger leaves it, which the exact check below
    // needs.
    view.scroll->Inertia = false;
    UiImage* row = Panel("Row", {50, -25}, {100, 50}, {1, 1, 1, 1}, &view.content->transform());
    // Panel anchors to the bottom-left corner. Anchored to the top-left one, y = -25 puts the row
    // in the first 50 units of the content, at 100 to 150 on the screen.
    row->rectTransform().SetAnchors({0, 1}, {0, 1});
    row->rectTransform().SetAnchoredPosition({50, -25});
    int clicks = 0;
    row->gameObject().AddComponent<Button>()->OnClick.Subscribe(&row->gameObject(), [&] { ++clicks; });
    Step();
    // 5 pixels a frame: the drag begins at the threshold, 10 pixels on, and follows from there.
    Swipe({100, 120}, {100, 140}, 4);
    // The drag begins with the finger at 130 and stops at 140, so the content moves 10 and not 20.
    // The row is then at 110 to 160, and the tap at 120 still hits it.
    EXPECT_NEAR(view.content->AnchoredPosition().y, 10, 0.01f);
    EXPECT_EQ(clicks, 0) << "a drag is no click";
    Tap({100, 120});
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiEventsTest, SlidersFollowTheFingerAcrossTheirTrack) {
    GameObject* track = Box("Slider", {100, 100}, {200, 20});
    track->AddComponent<UiImage>()->Color = {0.3f, 0.3f, 0.3f, 1};
    auto* slider = track->AddComponent<Slider>();
    GameObject* fillArea = Box("Fill Area", {0, 0}, {0, 0}, &track->transform());
    fillArea->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    UiImage* fill = Panel("Fill", {0, 0}, {0, 0}, {0, 1, 0, 1}, &fillArea->transform());
    GameObject* handleArea = Box("Handle Slide Area", {0, 0}, {0, 0}, &track->transform());
    // Anchored from corner to corner with no extra size, the area is as large as the track. The
    // handle's centre can thus travel from 0 to 200, and the value is x / 200.
    handleArea->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    UiImage* handle = Panel("Handle", {0, 0}, {20, 0}, {1, 1, 1, 1}, &handleArea->transform());
    slider->FillRect = &fill->rectTransform();
    slider->HandleRect = &handle->rectTransform();
    slider->TargetGraphic = handle;
    fill->rectTransform().SetSizeDelta({0, 0});
    std::vector<float> values;
    slider->OnValueChanged.Subscribe(track, [&](float value) { values.push_back(value); });
    Step();

    Press({50, 100});
    EXPECT_NEAR(slider->Value(), 0.25f, 0.01f) << "a press on the track jumps there";
    MoveTo({150, 100}, {100, 0});
    EXPECT_NEAR(slider->Value(), 0.75f, 0.01f) << "drags start without a threshold";
    Lift({150, 100});
    EXPECT_NEAR(fill->rectTransform().AnchorMax().x, 0.75f, 0.01f);
    EXPECT_NEAR(handle->rectTransform().AnchorMin().x, 0.75f, 0.01f);
    EXPECT_EQ(values.size(), 2u);

    // Grabbing the handle off its centre keeps the grab point.
    Press({155, 100});
    // The handle's centre is at 150, so the press took it 5 pixels to the right. With the finger
    // at 105 the centre is at 100, which is 0.5; without the kept offset it would be 0.525,
    // outside the tolerance.
    MoveTo({105, 100}, {-50, 0});
    Lift({105, 100});
    EXPECT_NEAR(slider->Value(), 0.5f, 0.01f);

    slider->MaxValue = 10;
    slider->WholeNumbers = true;
    slider->SetValue(3.4f);
    EXPECT_EQ(slider->Value(), 3);
    slider->Direction = SliderDirection::RightToLeft;
    // Counted from the right, x = 50 is 0.75 of the track: 7.5 out of 10, rounded to 8.
    Tap({50, 100});
    EXPECT_EQ(slider->Value(), 8);
}

TEST_F(GuiEventsTest, TogglesFlipAndGroupsKeepOneOn) {
    auto* group = scene.CreateObject("Group", &canvas->transform())->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 2; ++i) {
        UiImage* box = Panel(i == 0 ? "First" : "Second", {50.0f + 100 * i, 100}, {40, 40}, {1, 1, 1, 1});
        UiImage* mark =
            Panel("Checkmark", {20, 20}, {20, 20}, {0, 0, 0, 1}, &box->rectTransform().transform());
        auto* toggle = box->gameObject().AddComponent<Toggle>();
        toggle->Graphic = mark;
        toggle->ToggleTransition = ToggleTransition::None;
        // Set silently and before joining the group, so the group starts with just the first
        // toggle on and the journal is empty until the first tap.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(group);
        // The index is captured by value, since the loop variable is gone by the time a tap calls
        // this.
        toggle->OnValueChanged.Subscribe(&box->gameObject(), [&changes, i](bool on) {
            changes.push_back(std::to_string(i) + (on ? " on" : " off"));
        });
        toggles.push_back(toggle);
    }
    Step();
    Tap({150, 100});
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_FALSE(toggles[0]->IsOn());
    // The group switches the old toggle off, and its listener hears of it, before the new one
    // reports that it is on.
    EXPECT_EQ(Joined(changes), "0 off 1 on");
    EXPECT_EQ(toggles[0]->Graphic->Tint().a, 0) << "the check mark hides";
    // The one that is on stays on: a group keeps one on unless it may switch off.
    Tap({150, 100});
    EXPECT_TRUE(toggles[1]->IsOn());
    group->AllowSwitchOff = true;
    Tap({150, 100});
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(GuiEventsTest, InputFieldsTakeTypedTextUntilSubmitted) {
    UiImage* box = Panel("Field", {100, 100}, {160, 30}, {1, 1, 1, 1});
    auto* field = box->gameObject().AddComponent<InputField>();
    auto* label = Box("Text", {0, 0}, {0, 0}, &box->rectTransform().transform())->AddComponent<Label>();
    label->rectTransform().SetAnchors({0, 0}, {1, 1});
    label->rectTransform().SetSizeDelta({-10, 0});
    label->Color = {0, 0, 0, 1};
    auto* hint = Box("Placeholder", {0, 0}, {0, 0}, &box->rectTransform().transform())->AddComponent<Label>();
    hint->SetText("Name");
    field->TextComponent = label;
    field->Placeholder = hint;
    std::vector<std::string> journal;
    field->OnValueChanged.Subscribe(&box->gameObject(),
                                    [&](const std::string& text) { journal.push_back("value " + text); });
    field->OnEndEdit.Subscribe(&box->gameObject(),
                               [&](const std::string& text) { journal.push_back("end " + text); });
    field->OnTextSubmitted.Subscribe(&box->gameObject(),
                                     [&](const std::string& text) { journal.push_back("submit " + text); });
    Step();
    EXPECT_TRUE(hint->Enabled());

    Tap({100, 100});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(Input::TextInputActive());
    // Types the text within one frame, control characters included, then clears it so that later
    // frames do not find it again.
    auto type = [&](std::string text) {
        Input::State().typed = std::move(text);
        Step();
        Input::State().typed.clear();
    };
    // The backspace arrives in the same frame as the letters, so the field reports one change,
    // "value He", and not one for each key.
    type("Hei\b");
    type("j ä");
    EXPECT_EQ(field->GetText(), "Hej ä");
    EXPECT_EQ(label->GetText(), "Hej ä");
    EXPECT_FALSE(hint->Enabled());
    // The caret counts bytes, not characters: in UTF-8 the last letter takes two, so it stands at
    // 6 after five characters.
    EXPECT_EQ(field->CaretPosition(), field->GetText().size());
    // The caret shows after the text, dark on the white field.
    const Rect caret = label->CaretRect(field->CaretPosition(), field->CaretWidth);
    const Vector3 caretOnScreen = label->transform().TransformPoint({caret.Center().x, caret.Center().y, 0});
    const Image shot = Draw();
    Keep(shot, "gui-input");
    EXPECT_TRUE(Near(ScreenPixel(shot, static_cast<int>(caretOnScreen.x), static_cast<int>(caretOnScreen.y)),
                     {50, 50, 50, 255}, 40))
        << Describe(ScreenPixel(shot, static_cast<int>(caretOnScreen.x), static_cast<int>(caretOnScreen.y)));
    // The field starts at 20 and the label 5 further in, at 25, so a caret past 40 cannot be at
    // the start of the text.
    EXPECT_GT(caretOnScreen.x, 40);
    type("\n");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Input::TextInputActive());
    EXPECT_EQ(Joined(journal), "value He value Hej ä submit Hej ä end Hej ä");

    // Numbers only; passwords shown as dots; a tap elsewhere ends the edit.
    journal.clear();
    field->SetText("");
    field->ContentType = InputContentType::IntegerNumber;
    field->CharacterLimit = 4;
    Tap({100, 100});
    type("-1a2.345");
    // The letter and the point are refused and use up none of the limit. The sign and 1, 2 and 3
    // fill the four places, so 4 and 5 are dropped.
    EXPECT_EQ(field->GetText(), "-123");
    field->ContentType = InputContentType::Password;
    type("\b");
    // The backspace leaves "-12", hence three dots. Only the label is masked: the end event below
    // carries the real text.
    EXPECT_EQ(label->GetText(), "•••");
    Tap({10, 10});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(journal.back(), "end -12");
}

TEST_F(GuiEventsTest, WorldCanvasesTakePointersThroughTheirCamera) {
    GameObject* poster = scene.CreateObject("Poster");
    auto* world = poster->AddComponent<Canvas>();
    world->RenderMode = CanvasRenderMode::WorldSpace;
    poster->AddComponent<GraphicRaycaster>();
    RequireRect(*poster).SetSizeDelta({400, 400});
    // At this scale the poster is 4 world units wide. The face is 2 units wide with its centre 1
    // unit right of the middle.
    poster->transform().SetLocalScale(Vector3(0.01f));
    auto* face = scene.CreateObject("Face", &poster->transform())->AddComponent<RawImage>();
    face->rectTransform().SetSizeDelta({200, 200});
    face->rectTransform().SetAnchoredPosition({100, 0});
    int clicks = 0;
    face->gameObject().AddComponent<Button>()->OnClick.Subscribe(&face->gameObject(), [&] { ++clicks; });
    Step();
    // The camera sees 11.5 units across 200 pixels: the button's centre, 1 unit right, is at 117.
    Tap({117, 100});
    EXPECT_EQ(clicks, 1);
    // The mirrored point, 1 unit left of the middle, is on the poster but not on the face.
    Tap({83, 100});
    EXPECT_EQ(clicks, 1);
    // Turned away from the camera, it is missed.
    poster->transform().SetEulerAngles({0, 180, 0});
    // The half turn brings the face to this side, so the tap is aimed at it and misses only
    // because it shows its back.
    Tap({83, 100});
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace korvel::testing
