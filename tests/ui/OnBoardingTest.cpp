/*
 * Walks a new user through the permission popups on top of the running menu, with the system's
 * dialogs answered from `answers`. A tap on a popup's OK sends the request, the menu waits behind
 * a loader, and SettlePermissions runs frames until the answer has returned, so it has to come
 * before a check of the next popup. The outcome is read from the popup now open, the states the
 * controller reported and the stored preferences.
 */
#include "ui/onboarding/OnBoarding.h"
#include "platform/Preferences.h"
#include "platform/phone/Application.h"
#include "ui/MenuFixture.h"
#include "ui/onboarding/PermissionController.h"
#include "ui/onboarding/PermissionPopup.h"
#include "widgets/PopupController.h"
#include "widgets/UILoaderAnimation.h"

#include <gtest/gtest.h>

namespace Korvel::testing {
namespace {

// Adds the onboarding to the menu's scene and records each permission state the controller reports
// from then on, so a test can check the order as well as the last value.
class OnBoardingTest : public MenuTest {
public:
    OnBoarding* onboarding = nullptr;
    std::vector<std::pair<PermissionType, int>> results;

    OnBoardingTest() {
        onboarding = scene.CreateObject("Main Entry Point")->AddComponent<OnBoarding>();
        PermissionController::Instance()->GotPermissionState.Subscribe(
            [this](PermissionType type, int state) { results.emplace_back(type, state); });
    }
    korvel::GameObject* Popup() { return onboarding->OpenPopup(); }
    // Gives None when no popup is open, so a check on the type fails plainly instead of reading
    // through a null pointer.
    PermissionPopupType PopupType() {
        return Popup() ? Popup()->GetComponent<PermissionPopup>()->Type : PermissionPopupType::None;
    }
    /// The states reported for `type`, in order.
    std::vector<int> Of(PermissionType type) {
        std::vector<int> states;
        for (const auto& [reported, state] : results) {
            if (reported == type) {
                states.push_back(state);
            }
        }
        return states;
    }
    std::string Header() { return Popup() ? TextAt(*Popup(), "Content/Header") : "(none)"; }
};

TEST_F(OnBoardingTest, AskedCameraThenLocationStartTheAppAndAreRemembered) {
    answers = {{korvel::Permissions::Camera, true}, {korvel::Permissions::Location, false}};
    onboarding->StartOnBoarding();
    Step();
    EXPECT_EQ(PopupType(), PermissionPopupType::Camera);
    EXPECT_EQ(Header(), "Camera");
    ASSERT_TRUE(TapControl("OK"));
    EXPECT_EQ(UILoaderAnimation::FullscreenLoaderCount(), 1) << "the menu waits behind a loader";
    SettlePermissions();
    EXPECT_EQ(UILoaderAnimation::FullscreenLoaderCount(), 0);
    EXPECT_EQ(PopupType(), PermissionPopupType::Location) << "the location step follows";
    // The fallback of -5 is none of the states seen here (0, 1 and 2), so getting it back means
    // nothing was stored.
    EXPECT_EQ(korvel::Preferences::GetInt("PermissionTypeCamera", -5), 1);

    ASSERT_TRUE(TapControl("OK"));
    SettlePermissions();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(dialogsShown, 2);
    // Each request reports 0 first and the answer after it: 1 for the granted camera, 2 for the
    // refused location.
    EXPECT_EQ(Of(PermissionType::Camera), (std::vector<int>{0, 1}));
    EXPECT_EQ(Of(PermissionType::Location), (std::vector<int>{0, 2}));
    EXPECT_EQ(korvel::Preferences::GetInt(PermissionController::LocationRefusedKey, 0), -1);
    EXPECT_EQ(korvel::Preferences::GetInt("PermissionTypeLocation", -5), -5)
        << "a first denial is not reported";

    // The next start asks nothing: the camera is granted and location was refused for good.
    results.clear();
    onboarding->StartOnBoarding();
    EXPECT_EQ(Of(PermissionType::Camera), (std::vector<int>{1}));
    EXPECT_EQ(Of(PermissionType::Location), (std::vector<int>{2}));
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(dialogsShown, 2);
}

TEST_F(OnBoardingTest, ARefusedCameraShowsThePopupThatQuits) {
    answers = {{korvel::Permissions::Camera, false}};
    onboarding->StartOnBoarding();
    Step();
    ASSERT_TRUE(TapControl("OK"));
    ASSERT_FALSE(TapControl("OK")) << "one tap only: the button is no longer interactable";
    SettlePermissions();
    EXPECT_EQ(PopupType(), PermissionPopupType::CameraDenied);
    EXPECT_EQ(korvel::Preferences::GetInt("PermissionTypeCamera", -5), -5);
    // The first Back opens the menu's question while the refusal stays, the second cancels that
    // question, and the popup's own Close then quits.
    Back();
    EXPECT_EQ(PopupType(), PermissionPopupType::CameraDenied) << "Back goes on to the menu; the popup stays";
    ASSERT_NE(PopupController::CurrentConfirmationPopup(), nullptr) << "the menu asks whether to leave";
    Back();
    Step();
    ASSERT_TRUE(TapControl("Close"));
    EXPECT_TRUE(korvel::Application::QuitRequested());
}

TEST_F(OnBoardingTest, TheInstallPromptOffersASkipThatStartsWithTheCamera) {
    onboarding->ShowARServiceInstallPrompt();
    Step();
    EXPECT_EQ(PopupType(), PermissionPopupType::ARCoreInstall);
    EXPECT_EQ(Header(), "ARCore");
    // Kept for its address alone: it is compared after the tap, not read through, as the popup may
    // be gone by then.
    korvel::GameObject* prompt = Popup();
    ASSERT_TRUE(TapControl("Skip"));
    EXPECT_EQ(PopupType(), PermissionPopupType::Camera);
    EXPECT_NE(Popup(), prompt) << "a new popup";
}

// Back means no here: on the storage popup it reports state 2 and brings up the refusal, which the
// next Back closes. The camera's refusal differs, as it stays open and lets Back reach the menu.
TEST_F(OnBoardingTest, BackOnTheStoragePopupRefusesAndBackOnTheRefusalClosesIt) {
    PermissionController::Instance()->CheckPermission(PermissionType::Storage);
    Step();
    EXPECT_EQ(PopupType(), PermissionPopupType::Storage);
    Back();
    EXPECT_EQ(PopupType(), PermissionPopupType::StorageDenied);
    EXPECT_EQ(results.back(), std::make_pair(PermissionType::Storage, 2));
    Back();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(PopupController::CurrentConfirmationPopup(), nullptr) << "Back was used up by the popups";
}

} // namespace
} // namespace Korvel::testing
