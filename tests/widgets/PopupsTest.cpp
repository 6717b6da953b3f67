/*
 * Checks the two kinds of popup that PopupController opens: toasts, which share one window and a
 * queue, and confirmations, which ask a question and broadcast the answer. The current popups are
 * reached through static calls, so a test needs no controller in the scene, but it does need
 * AddMenu first to give them a place. Answers come back through the same UIButton broadcast as
 * ordinary taps and land in the fixture's clicks. Removed objects are looked for after a further
 * step.
 */
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/gui/graphics/UiImage.h"
#include "widgets/ConfirmationPopup.h"
#include "widgets/NotificationPopup.h"
#include "widgets/PopupController.h"
#include "widgets/WidgetFixture.h"

#include <gtest/gtest.h>

namespace Korvel::testing {
namespace {

class PopupsTest : public WidgetTest {
public:
    // Reads the text from the current toast's "Text" child, or gives "(closed)" when there is no
    // toast. The child and its label are used unchecked, so the template must keep both.
    std::string ShownToast() {
        NotificationPopup* toast = PopupController::CurrentNotificationPopup();
        if (!toast) {
            return "(closed)";
        }
        return toast->gameObject()
            .transform()
            .Find("Text")
            ->gameObject()
            .GetComponent<korvel::Label>()
            ->GetText();
    }
    // Runs one frame more than the time needs, so a toast's duration has surely passed: 4 s makes
    // 241 frames.
    void Wait(float seconds) { Step(static_cast<int>(seconds * 60) + 1); }
};

TEST_F(PopupsTest, ToastShowsTheNewestQueuedMessageFirstAndClosesWhenEmpty) {
    AddMenu();
    // A opens at once because no toast is showing. B and C are queued behind it, and the newest
    // goes first, which gives the order A, C, B.
    PopupController::CreateNotificationPopup("A", 4, "", UIButton::ActionType::None, nullptr);
    PopupController::CreateNotificationPopup("B", 4, "", UIButton::ActionType::None, nullptr);
    PopupController::CreateNotificationPopup("C", 4, "", UIButton::ActionType::None, nullptr);
    Step();
    EXPECT_EQ(ShownToast(), "A");
    Wait(4);
    EXPECT_EQ(ShownToast(), "C");
    Wait(4);
    EXPECT_EQ(ShownToast(), "B");
    Wait(4);
    EXPECT_EQ(ShownToast(), "(closed)");
    Step();
    EXPECT_EQ(scene.Find("NotificationPopup"), nullptr) << "its object went with it";
}

TEST_F(PopupsTest, ToastSitsUnderTheMenusParentAndATapOnItMovesOn) {
    MenuLayersStub* menu = AddMenu();
    auto* services = scene.CreateObject("Services")->AddComponent<PopupController>();
    // Goes through the interface, whose short form takes just a text and a duration, and must
    // reach the same toast as the static calls.
    static_cast<INotificationPopups*>(services)->CreateNotificationPopup("Saved", 10);
    Step();
    NotificationPopup* toast = PopupController::CurrentNotificationPopup();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->transform().Parent(), menu->transform().Find("Parent"));
    const auto* rect = toast->GetComponent<korvel::RectTransform>();
    // On a rect stretched across its parent, a width delta of -20 means 20 units narrower than the
    // parent.
    EXPECT_FLOAT_EQ(rect->SizeDelta().x, -20);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -10);

    // Far less than the 10 seconds have passed, so it is the tap and not the time that closes the
    // toast.
    ASSERT_TRUE(TapControl("NotificationPopup"));
    EXPECT_EQ(PopupController::CurrentNotificationPopup(), nullptr) << "the queue was empty: it closed";
    PopupController::CreateNotificationPopup("Again", 4, "", UIButton::ActionType::None, nullptr);
    EXPECT_NE(PopupController::CurrentNotificationPopup(), toast) << "a new toast";
    EXPECT_TRUE(clicks.empty()) << "the toast itself broadcasts nothing";
}

TEST_F(PopupsTest, AToastsActionButtonIsSetUpOnlyWhenItOpensAndStaysForLaterMessages) {
    AddMenu();
    int tapped = 0;
    PopupController::CreateNotificationPopup("Mission complete", 12, "View missions",
                                             UIButton::ActionType::OpenMissionsPage, [&] { ++tapped; });
    // The toast is already open, so this message is queued and its button text and action are
    // never applied.
    PopupController::CreateNotificationPopup("Error", 4, "Ignored", UIButton::ActionType::Share, nullptr);
    Step();
    NotificationPopup* toast = PopupController::CurrentNotificationPopup();
    // The true includes inactive objects; the last check of this test needs that to find a button
    // that is switched off.
    auto* button = toast->gameObject().GetComponentInChildren<UIButton>(true);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->gameObject().ActiveSelf());
    EXPECT_EQ(button->Action, UIButton::ActionType::OpenMissionsPage);
    Wait(12);
    EXPECT_EQ(ShownToast(), "Error");
    // The control is found by the first message's text. The tap then gives both results of that
    // message: its action is broadcast and its callback runs.
    ASSERT_TRUE(TapControl("View missions")) << "the error message shows the same button";
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].action, UIButton::ActionType::OpenMissionsPage);
    EXPECT_EQ(tapped, 1);

    // Without an action or a text, no button.
    PopupController::RemoveCurrentNotificationPopup();
    PopupController::CreateNotificationPopup("Plain", 4, "View", UIButton::ActionType::None, nullptr);
    Step();
    EXPECT_FALSE(PopupController::CurrentNotificationPopup()
                     ->gameObject()
                     .GetComponentInChildren<UIButton>(true)
                     ->gameObject()
                     .ActiveSelf());
}

TEST_F(PopupsTest, ConfirmationAnswersAreBroadcastWithThePopupAndTheAnswer) {
    MenuLayersStub* menu = AddMenu();
    auto icon = korvel::Resources::Load<korvel::Sprite>("Graphics/UI/DeleteIcon");
    ASSERT_TRUE(icon) << icon.Error();
    ConfirmationPopup* popup =
        PopupController::CreateConfirmationPopup(*icon, "Delete this?", "Delete", "Cancel");
    ASSERT_NE(popup, nullptr);
    // The creating call takes no type, so the caller sets it on the returned popup for whoever
    // handles the answer.
    popup->Type = ConfirmationPopup::ConfirmationType::GalleryDelete;
    EXPECT_EQ(popup->transform().Parent(), &menu->transform());
    EXPECT_EQ(popup->GetComponent<korvel::RectTransform>()->AnchorMax(), (korvel::Vector2{1, 1}));
    EXPECT_EQ(popup->bodyText->GetText(), "Delete this?");
    EXPECT_TRUE(popup->popupImage->Enabled());
    Step();

    ASSERT_TRUE(TapControl("Delete"));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].action, UIButton::ActionType::PopupInteraction);
    ASSERT_EQ(clicks[0].args.size(), 2u);
    // any_cast needs the exact type that was stored and throws on another, so the broadcast must
    // carry a ConfirmationPopup pointer first and an Interaction second.
    EXPECT_EQ(std::any_cast<ConfirmationPopup*>(clicks[0].args[0]), popup);
    EXPECT_EQ(std::any_cast<ConfirmationPopup::Interaction>(clicks[0].args[1]),
              ConfirmationPopup::Interaction::Ok);
    EXPECT_EQ(PopupController::CurrentConfirmationPopup(), popup) << "only the menu closes it";

    // Without a graphic the image is switched off.
    ConfirmationPopup* second = PopupController::CreateConfirmationPopup(nullptr, "Quit?", "Quit", "Stay");
    EXPECT_FALSE(second->popupImage->Enabled());
}

TEST_F(PopupsTest, ASecondConfirmationCancelsTheFirstAndOnlyOneStaysOpen) {
    AddMenu();
    // Opened so that two layers are there when the closing calls below run.
    PopupController::CreateNotificationPopup("Toast", 4, "", UIButton::ActionType::None, nullptr);
    ConfirmationPopup* first = PopupController::CreateConfirmationPopup(nullptr, "First", "Ok", "Cancel");
    ConfirmationPopup* second = PopupController::CreateConfirmationPopup(nullptr, "Second", "Ok", "Cancel");
    // Nobody tapped anything: the one click is the Cancel sent for the first question when the
    // second replaced it.
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(std::any_cast<ConfirmationPopup*>(clicks[0].args[0]), first);
    EXPECT_EQ(std::any_cast<ConfirmationPopup::Interaction>(clicks[0].args[1]),
              ConfirmationPopup::Interaction::Cancel);
    EXPECT_EQ(PopupController::CurrentConfirmationPopup(), second);
    // The count is taken after a frame, when the replaced popup's object has left the scene.
    Step();
    EXPECT_EQ(scene.FindObjectsOfType<ConfirmationPopup>().size(), 1u);

    // Back closes one layer at a time: the question first, then the toast.
    EXPECT_TRUE(PopupController::ClosePopupIfExists());
    EXPECT_EQ(PopupController::CurrentConfirmationPopup(), nullptr);
    EXPECT_NE(PopupController::CurrentNotificationPopup(), nullptr);
    EXPECT_TRUE(PopupController::ClosePopupIfExists());
    EXPECT_EQ(PopupController::CurrentNotificationPopup(), nullptr);
    // False tells the caller that no popup was open to close.
    EXPECT_FALSE(PopupController::ClosePopupIfExists());
}

} // namespace
} // namespace Korvel::testing
