/*
 * Drives the menu that MenuTest builds and reads back what a user would meet: the screen shown,
 * what covers it, what the back key does and which way the display may turn. Tests change screens
 * through ChangeView or Back, then compare the history, the active objects or a pixel of the
 * screenshot. Popups, loaders and orientation are reached through static calls, so that state
 * belongs to the whole app and not to the menu object. Where a result depends on a frame, Step has
 * to run before the check.
 */
#include "client/models/Campaign.h"
#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/CanvasScaler.h"
#include "engine/gui/graphics/UiImage.h"
#include "platform/TemporaryFolder.h"
#include "platform/phone/Application.h"
#include "platform/phone/Screen.h"
#include "services/storage/LocalStorage.h"
#include "ui/MenuFixture.h"
#include "ui/menu/StoreVersionCheck.h"
#include "ui/scanning/ScanningUIView.h"
#include "widgets/ConfirmationPopup.h"
#include "widgets/PopupController.h"

#include <gtest/gtest.h>

namespace Korvel::testing {
namespace {

using MenuControllerTest = MenuTest;

// The dots are dropped and the rest is read as one number: "2.10.1" becomes 2101, which equals the
// store's 2101 and is below 2102. The " 999 " case tells a comparison of numbers from one of text,
// where "999" would sort after "2101". White space around the store's number is accepted.
TEST(StoreVersionCheckTest, ReadsTheAppsVersionPartsRunTogetherAgainstTheStoresNumber) {
    struct Case {
        const char* app;
        const char* file;
        bool older;
    };
    for (const Case& check : {Case{"2.10.1", "2101", false}, Case{"2.10.1", "2102\n", true},
                              Case{"2.10.1", " 999 ", false}, Case{"3", "4", true}}) {
        const auto older = StoreVersionCheck::IsOlder(check.app, check.file);
        ASSERT_TRUE(older) << check.file << ": " << older.Error();
        EXPECT_EQ(*older, check.older) << check.app << " against " << check.file;
    }
    // An empty or partly numeric side gives an error instead of an answer. The check is on the
    // result itself, not on the bool inside it, so a plain "not older" would fail here. "21a" is
    // not cut down to 21.
    for (const auto& [app, file] : {std::pair{"2.10.1", ""}, std::pair{"2.10.1", "21a"},
                                    std::pair{"2.1-beta", "2101"}, std::pair{"", "1"}}) {
        EXPECT_FALSE(StoreVersionCheck::IsOlder(app, file)) << app << " against " << file;
    }
}

TEST_F(MenuControllerTest, KeepsTheScreenHistoryAndBackReturnsToTheScanner) {
    ASSERT_NE(menu, nullptr);
    using V = ViewType;
    using History = std::vector<V>;
    EXPECT_EQ(menu->History(), History{V::Scanning});
    EXPECT_TRUE(menu->IsInScanningView());
    EXPECT_FALSE(menu->IsPlaystateBlockedByUI());
    EXPECT_TRUE(menu->ScanningView->gameObject().ActiveInHierarchy());
    std::vector<V> raised;
    menu->ViewChanged.Subscribe([&](V view) { raised.push_back(view); });

    menu->ChangeView(V::Settings);
    // Two entries need the parentheses: without them the macro would take the comma inside the
    // braces as the end of its argument.
    EXPECT_EQ(menu->History(), (History{V::Scanning, V::Settings}));
    EXPECT_FALSE(menu->ScanningView->gameObject().ActiveSelf());
    EXPECT_TRUE(menu->IsPlaystateBlockedByUI());
    Back();
    EXPECT_EQ(menu->History(), History{V::Scanning});
    EXPECT_TRUE(menu->ScanningView->gameObject().ActiveSelf());

    // Back from a campaign page goes to the scanner, not to the dashboard.
    menu->ChangeView(V::CampaignChoice);
    menu->ChangeView(V::CampaignContent);
    Back();
    // Back drops the page it leaves: CampaignContent is gone, CampaignChoice stays below and
    // Scanning is put on top as a second entry.
    EXPECT_EQ(menu->History(), (History{V::Scanning, V::CampaignChoice, V::Scanning}));
    EXPECT_EQ(PopupController::CurrentConfirmationPopup(), nullptr);

    // A screen opened again moves to the top; Scanning stays at entry 0 and once more at most.
    menu->ChangeView(V::Gallery);
    menu->ChangeView(V::CaptureViewer);
    menu->ChangeView(V::Gallery);
    EXPECT_EQ(menu->History(),
              (History{V::Scanning, V::CampaignChoice, V::Scanning, V::CaptureViewer, V::Gallery}));
    menu->ChangeView(V::Scanning);
    // The Scanning entry in the middle moved to the end; the one at entry 0 did not, so the list
    // holds two.
    EXPECT_EQ(menu->History(),
              (History{V::Scanning, V::CampaignChoice, V::CaptureViewer, V::Gallery, V::Scanning}));

    const std::size_t before = raised.size();
    menu->ChangeView(V::Scanning);
    EXPECT_EQ(raised.size(), before + 1) << "the same screen again is raised again";
    menu->ChangeView(V::Onboarding);
    EXPECT_FALSE(menu->ScanningView->gameObject().ActiveSelf()) << "Onboarding shows no screen";
    EXPECT_EQ(raised.back(), V::Onboarding);
}

// The pixel at the middle of the 540 x 960 screen tells which layer is on top. After the menu
// screens and after the loader it is read again, so a red that returns proves they covered the
// panel and that the panel had not simply stopped drawing.
TEST_F(MenuControllerTest, MenuScreensCoverWhatContentDrawsAboveTheScanner) {
    // A game's own screen canvas, drawn above the scanner's controls.
    korvel::GameObject* hud = scene.CreateObject("Game canvas");
    hud->AddComponent<korvel::Canvas>()->SortingOrder = 20;
    Panel("Score", {270, 480}, {60, 60}, korvel::Color(1, 0, 0, 1), &hud->transform());
    // Takes a frame before the screenshot, so a change made just before the call is in the
    // picture. The limits of 200 and 60 leave room for slight blending.
    const auto red = [this] {
        Step();
        const korvel::Color32 middle = ScreenPixel(renderer->Screenshot(), 270, 480);
        return middle.r > 200 && middle.g < 60 && middle.b < 60;
    };
    EXPECT_TRUE(red()) << "on the scanner";
    for (ViewType screen : {ViewType::Settings, ViewType::CampaignChoice, ViewType::Gallery}) {
        menu->ChangeView(screen);
        EXPECT_FALSE(red()) << static_cast<int>(screen);
    }
    menu->ChangeView(ViewType::Scanning);
    EXPECT_TRUE(red()) << "on the scanner again";

    // So do the full-screen loader, a question and a toast over the scanner.
    UILoaderAnimation::CreateFullscreenLoader();
    EXPECT_FALSE(red()) << "under the full-screen loader";
    UILoaderAnimation::RemoveFullscreenLoader();
    Step(30);
    EXPECT_TRUE(red());
    ASSERT_TRUE(PopupController::CreateConfirmationPopup(nullptr, "Sure?", "Yes", "No"));
    EXPECT_FALSE(red()) << "under a confirmation";
    PopupController::RemoveCurrentConfirmationPopup();
    Step(30);
    Panel("Lives", {270, 910}, {60, 60}, korvel::Color(1, 0, 0, 1), &hud->transform());
    const auto redAtTheTop = [this] {
        Step();
        const korvel::Color32 top = ScreenPixel(renderer->Screenshot(), 270, 910);
        return top.r > 200 && top.g < 60 && top.b < 60;
    };
    EXPECT_TRUE(redAtTheTop());
    PopupController::CreateNotificationPopup("Hello", 4, "", UIButton::ActionType::None, nullptr);
    Step(30);
    EXPECT_FALSE(redAtTheTop()) << "under a toast";
}

// Back has two meanings on the scanner: with no question open it asks, with one open it cancels.
// The third Back therefore opens a fresh question, whose button is then tapped. Cancelling
// requests no quit; the tap does.
TEST_F(MenuControllerTest, BackOnTheScannerAsksToLeaveAndBackAgainCancels) {
    Back();
    ConfirmationPopup* popup = PopupController::CurrentConfirmationPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Type, ConfirmationPopup::ConfirmationType::ExitApp);
    EXPECT_EQ(popup->bodyText->GetText(), "Do you want to close the app?");
    EXPECT_TRUE(popup->popupImage->Enabled());
    Back();
    EXPECT_EQ(PopupController::CurrentConfirmationPopup(), nullptr) << "cancelled and removed by the menu";
    EXPECT_FALSE(korvel::Application::QuitRequested());

    Back();
    Step();
    ASSERT_TRUE(TapControl("Close app"));
    EXPECT_TRUE(korvel::Application::QuitRequested());
    EXPECT_EQ(PopupController::CurrentConfirmationPopup(), nullptr);
}

// Three notices are stacked over Settings, and one call has to clear them all and end on the
// scanner, with no frame stepped in between.
TEST_F(MenuControllerTest, ReturningToTheScannerClosesOneLayerAPass) {
    menu->ChangeView(ViewType::Settings);
    PopupController::CreateNotificationPopup("One", 4, "", UIButton::ActionType::None, nullptr);
    PopupController::CreateNotificationPopup("Two", 4, "", UIButton::ActionType::None, nullptr);
    PopupController::CreateNotificationPopup("Three", 4, "", UIButton::ActionType::None, nullptr);
    int passes = 0;
    // Adds 100 for each change of view. A total of 100 means the screen changed once while the
    // popups were closed; a second change on the way would give 200.
    menu->ViewChanged.Subscribe([&](ViewType) { passes += 100; });
    menu->ReturnAppToScanningMode();
    EXPECT_TRUE(menu->IsInScanningView());
    EXPECT_EQ(PopupController::CurrentNotificationPopup(), nullptr)
        << "two notices, the toast, then the screen";
    EXPECT_EQ(passes, 100);
}

TEST_F(MenuControllerTest, WithTwoDisplaysOnlyTheScannerRotates) {
    auto* scaler = menu->GetComponent<korvel::CanvasScaler>();
    EXPECT_EQ(korvel::Screen::RequestedOrientation(), korvel::ScreenOrientation::Portrait)
        << "from the start";
    // The display count is picked up in a frame, hence the Step; the changes of screen below set
    // the orientation at once.
    korvel::Screen::State().displayCount = 2;
    Step();
    EXPECT_EQ(korvel::Screen::RequestedOrientation(), korvel::ScreenOrientation::AutoRotation);
    EXPECT_FALSE(korvel::Screen::GetAllowedRotations().landscapeRight);
    EXPECT_TRUE(korvel::Screen::GetAllowedRotations().landscapeLeft);
    EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight, 0.5f);
    EXPECT_FALSE(UIButton::AllowRotations()) << "the whole UI turns, the buttons stay";

    menu->ChangeView(ViewType::Settings);
    EXPECT_EQ(korvel::Screen::RequestedOrientation(), korvel::ScreenOrientation::Portrait);
    EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight, 0);
    EXPECT_TRUE(UIButton::AllowRotations());
    menu->ChangeView(ViewType::Scanning);
    EXPECT_EQ(korvel::Screen::RequestedOrientation(), korvel::ScreenOrientation::AutoRotation);
}

TEST_F(MenuControllerTest, KeepsOnlyValidCampaignsAmongTheSaved) {
    korvel::TemporaryFolder data;
    korvel::Application::State().persistentDataPath = data.path;
    using namespace KorvelLibrary::Models;
    auto presentation = std::make_shared<PresentationInfo>();
    presentation->Name = "Summer";
    presentation->ImageUrl = "https://example.com/summer.png";
    auto item = std::make_shared<PresentationObject>();
    item->Name = "Poster";
    item->ImageUrl = "poster.png";
    presentation->PresentationObjects->push_back(item);
    auto nameless = presentation->Clone();
    nameless->Name = "";

    // Each of the first two calls is wrong in one way: a missing name with a good id, then a good
    // campaign with an empty id. The same campaign is kept once it has an id, so the id was what
    // held it back.
    menu->AddPresentationInfoToSavedContent(nameless, "c-1");
    menu->AddPresentationInfoToSavedContent(presentation, "");
    EXPECT_TRUE(LocalStorage::GetCampaignIDList().empty())
        << "invalid ones and ones without an id are not kept";
    menu->AddPresentationInfoToSavedContent(presentation, "c-2");
    EXPECT_EQ(LocalStorage::GetCampaignIDList(), std::vector<std::string>{"c-2"});
}

} // namespace
} // namespace Korvel::testing
