/*
 * Walks the menu through its screens and popups on four combinations of phone and language,
 * checking the layout of each. The single test brings up one state after another and calls
 * ExpectTidy, which lets it settle, draws it, then measures the active labels and the buttons. The
 * states share one menu, so popups, loaders and the onboarding object are removed before the next
 * screen is measured. Data for the dashboard, gallery and missions is made up in memory or in
 * temporary folders.
 */
#include "client/models/Trigger.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/controls/ScrollRect.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/GameObject.h"
#include "platform/Image.h"
#include "platform/TemporaryFolder.h"
#include "platform/phone/Application.h"
#include "services/localization/Localization.h"
#include "services/storage/LocalStorage.h"
#include "ui/MenuFixture.h"
#include "ui/campaign/ContentPageUIView.h"
#include "ui/capture/MediaViewData.h"
#include "ui/dashboard/CampaignPageUIView.h"
#include "ui/gallery/GalleryUIView.h"
#include "ui/gallery/MediaPreviewUIView.h"
#include "ui/missions/MissionsUIView.h"
#include "ui/onboarding/OnBoarding.h"
#include "ui/onboarding/PermissionController.h"
#include "ui/scanning/ScanningAnimation.h"
#include "ui/scanning/ScanningUIView.h"
#include "widgets/ConfirmationPopup.h"
#include "widgets/PopupController.h"
#include "widgets/UILoaderAnimation.h"

#include <gtest/gtest.h>

#include <cctype>

namespace Korvel::testing {
namespace {

/// Every screen and popup, drawn on each phone: no text may be cut off, broken inside a word,
/// run past its box or off the screen, and no two buttons may overlap. KORVEL_SHOTS=folder keeps
/// the pictures.
class LooksTest : public MenuTest, public ::testing::WithParamInterface<Phone> {
public:
    // The phone sets the size and the language before the menu is built, so a test body never
    // switches either.
    LooksTest() : MenuTest(GetParam()) {}

    // Takes two opposite corners, the first and the third, as the lower and upper limits. That
    // describes a rectangle that is not rotated, in the same units as the phone's pixels.
    static korvel::Rect ScreenRect(const korvel::RectTransform& rect) {
        korvel::Vector3 corners[4];
        rect.GetWorldCorners(corners);
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }

    // Labels are checked one by one and buttons in pairs. The name goes into each failure message
    // and into the picture's name, so it should be unique within the test.
    void ExpectTidy(const std::string& screen) {
        // Gives layout and opening animations time to come to rest, since measurements taken
        // midway would be of positions that do not last.
        Step(40);
        const korvel::Image shot = Draw();
        // Kept before the checks, so a picture remains even when the assertion below ends them
        // early. A name looks like English-540-scanner.
        Keep(shot, std::string(GetParam().language) + "-" + std::to_string(GetParam().width) + "-" + screen);
        const korvel::Rect bounds{0, 0, static_cast<float>(GetParam().width),
                                  static_cast<float>(GetParam().height)};
        for (korvel::Label* label : menu->gameObject().GetComponentsInChildren<korvel::Label>()) {
            // The offsets of the lines count in the text as shown, so the checks use that and not
            // the text that was set.
            const std::string shown = label->ShownText();
            if (!label->IsActiveAndEnabled() || shown.empty()) {
                continue;
            }
            const std::string where = screen + ": \"" + shown + "\"";
            const korvel::TextLayoutResult& layout = label->Layout();
            // An assertion and not an expectation, because the next line takes the last line of
            // the layout, which an empty list does not have.
            ASSERT_FALSE(layout.lines.empty()) << where;
            // The last line must reach past the last character that is not a space: for "Settings
            // " that is offset 8, so dropped trailing spaces do not count. Text made of spaces
            // alone finds nothing, and adding one to that wraps to 0, which passes.
            EXPECT_GE(layout.lines.back().end, shown.find_last_not_of(' ') + 1) << where << " is cut off";
            const korvel::Rect box = label->rectTransform().GetRect();
            for (std::size_t i = 0; i < layout.lines.size(); ++i) {
                // One unit of slack here and in the checks below absorbs rounding.
                EXPECT_LE(layout.lines[i].width, box.width + 1) << where << " runs past its box";
                const std::uint32_t start = layout.lines[i].start;
                // The first line cannot begin inside a word, and the offsets are checked so that
                // both neighbouring characters exist.
                if (i > 0 && start > 0 && start < shown.size()) {
                    // In "take its next step" a line starting at 9 follows the space at 8 and
                    // passes, while one starting at 10 would split "next" and fail. The cast is
                    // needed because isspace is undefined for negative values, which bytes above
                    // 127, as in Finnish letters, become where char is signed.
                    EXPECT_TRUE(std::isspace(static_cast<unsigned char>(shown[start - 1])) ||
                                shown[start] == ' ')
                        << where << " breaks inside a word at " << start;
                }
            }
            EXPECT_LE(layout.size.y, box.height + 1) << where << " is taller than its box";
            const korvel::Rect on = ScreenRect(label->rectTransform());
            // Skips just the test against the screen's edges. The checks of the text within its
            // own box have already been made, so scrolled content is held to those too.
            if (ScrolledAway(*label, on)) {
                continue;
            }
            EXPECT_TRUE(on.x >= bounds.x - 1 && on.y >= bounds.y - 1 && on.x + on.width <= bounds.width + 1 &&
                        on.y + on.height <= bounds.height + 1)
                << where << " lies off the screen";
        }
        std::vector<korvel::Button*> buttons;
        for (korvel::Button* button : menu->gameObject().GetComponentsInChildren<korvel::Button>()) {
            const korvel::Rect on = ScreenRect(*button->GetComponent<korvel::RectTransform>());
            // Buttons that are hidden or collapsed to a unit or less cannot be hit, so they are
            // left out of the pairs.
            if (button->IsActiveAndEnabled() && on.width > 1 && on.height > 1) {
                buttons.push_back(button);
            }
        }
        // Starting the second index after the first compares each pair once and never a button
        // with itself.
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                const korvel::Rect a = ScreenRect(*buttons[i]->GetComponent<korvel::RectTransform>());
                const korvel::Rect b = ScreenRect(*buttons[j]->GetComponent<korvel::RectTransform>());
                // Edges that touch count as apart: a button ending at x = 270 does not overlap one
                // that starts there.
                const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                                   b.y + b.height <= a.y;
                // A button placed inside another is meant to lie on it, so such a pair is let
                // through in either direction.
                const bool nested = buttons[i]->transform().IsChildOf(&buttons[j]->transform()) ||
                                    buttons[j]->transform().IsChildOf(&buttons[i]->transform());
                // Popups cover what is below them; only buttons of one layer may not overlap.
                const bool sameLayer = &buttons[i]->transform().Root() == &buttons[j]->transform().Root() &&
                                       Layer(*buttons[i]) == Layer(*buttons[j]);
                EXPECT_TRUE(apart || nested || !sameLayer)
                    << screen << ": " << buttons[i]->gameObject().Name() << " overlaps "
                    << buttons[j]->gameObject().Name();
            }
        }
    }

    /// Whether the label lies in a scroll view but not wholly in its view: it is seen by scrolling.
    static bool ScrolledAway(const korvel::Label& label, const korvel::Rect& on) {
        // Climbs from the label's parent, and the nearest scroll view decides.
        for (const korvel::Transform* at = label.transform().Parent(); at; at = at->Parent()) {
            if (auto* scroll = at->gameObject().GetComponent<korvel::ScrollRect>()) {
                const korvel::Rect view = ScreenRect(*scroll->GetComponent<korvel::RectTransform>());
                // Compares only the vertical extent. In a view from 100 to 700, a label from 690
                // to 720 passes the limit of 701 and counts as scrolled away. One pushed out
                // sideways does not, and must still lie on the screen.
                return on.y < view.y - 1 || on.y + on.height > view.y + view.height + 1;
            }
        }
        return false;
    }

    /// The menu's child that holds a button: the scanner, a popup, a loader.
    const korvel::Transform* Layer(const korvel::Button& button) const {
        // Climbs until the parent is the menu or one of its two containers, so the result is the
        // outermost ancestor below them. If a container is not found, the comparison is with null,
        // which the first condition has already ruled out. A button outside the menu ends at its
        // own root.
        const korvel::Transform* at = &button.transform();
        while (at->Parent() && at->Parent() != &menu->transform() &&
               at->Parent() != menu->transform().Find("SafeArea") &&
               at->Parent() != menu->transform().Find("Parent")) {
            at = at->Parent();
        }
        return at;
    }

    static std::string Text(const char* key) { return Utils::Localization::GetString(key); }
};

TEST_P(LooksTest, EveryScreenFitsThePhone) {
    ExpectTidy("scanner");
    // Hidden while the toast is up and shown again afterwards, so that the later screens start
    // from the scanner as it was.
    menu->ScanningView->scanningAnimation->SetVisible(false);
    PopupController::CreateNotificationPopup(Text("Error.IOException"), 30,
                                             Text("Missions.ViewMissionsButton"),
                                             UIButton::ActionType::OpenMissionsPage, nullptr);
    ExpectTidy("tracking-toast");
    PopupController::RemoveCurrentNotificationPopup();
    menu->ScanningView->scanningAnimation->SetVisible(true);

    // Holds localisation keys rather than texts, so the same three questions are asked in each
    // phone's language.
    struct Question {
        const char* icon;
        const char* body;
        const char* ok;
        const char* cancel;
    };
    for (const Question& q : {Question{"Graphics/UI/ExitIcon", "Confirmation.ExitApp",
                                       "Confirmation.ExitButton", "Confirmation.CancelButton"},
                              Question{"Graphics/UI/WarningIcon", "Confirmation.ForceUpdate",
                                       "Confirmation.UpdateButton", "Confirmation.CloseButton"},
                              Question{"Graphics/UI/DeleteIcon", "Confirmation.DeleteAllSavedAssets",
                                       "Confirmation.DeleteButton", "Confirmation.CancelButton"}}) {
        auto icon = korvel::Resources::Load<korvel::Sprite>(q.icon);
        PopupController::CreateConfirmationPopup(*icon, Text(q.body), Text(q.ok), Text(q.cancel));
        // The key of the body goes into the picture's name, which keeps the three questions apart.
        ExpectTidy(std::string("question-") + q.body);
        // Must go before the next question is raised, or its labels and buttons would be measured
        // along with the new ones.
        PopupController::RemoveCurrentConfirmationPopup();
    }

    UILoaderAnimation::CreateFullscreenLoader();
    ExpectTidy("loader");
    UILoaderAnimation::RemoveFullscreenLoader();

    // A separate object carries the onboarding, so that it can be removed whole once its popups
    // have been seen.
    auto* onboarding = scene.CreateObject("Main Entry Point")->AddComponent<OnBoarding>();
    onboarding->ShowARServiceInstallPrompt();
    ExpectTidy("onboarding-arservice");
    onboarding->ClosePopup();
    for (PermissionType type : {PermissionType::Camera, PermissionType::Location, PermissionType::Storage,
                                PermissionType::Microphone, PermissionType::Notification}) {
        // Hands the onboarding a result as if the phone had answered, which brings up the matching
        // popup without a system dialog.
        PermissionController::Instance()->InvokePermissionResult(type, PermissionController::NotAsked);
        ExpectTidy("onboarding-" + DescribeEnum(type).Name(static_cast<int>(type)));
        onboarding->ClosePopup();
    }
    // A refusal has a popup of its own, measured here for two of the permissions.
    for (PermissionType type : {PermissionType::Camera, PermissionType::Storage}) {
        PermissionController::Instance()->InvokePermissionResult(type, PermissionController::Denied);
        ExpectTidy("onboarding-denied-" + DescribeEnum(type).Name(static_cast<int>(type)));
        onboarding->ClosePopup();
    }
    // Removed at once and not at the end of a frame, so nothing of the onboarding remains when the
    // dashboard is measured.
    scene.DestroyImmediate(&onboarding->gameObject());

    // The dashboard and a campaign's page, with names and descriptions as long as the samples'.
    using namespace KorvelLibrary::Models;
    // Builds fresh objects on each call, so the cards and the campaign's page share no data even
    // where the name is the same.
    const auto campaign = [](const std::string& name, const std::string& description) {
        auto info = std::make_shared<PresentationInfo>();
        info->Name = name;
        info->ShortDescription = description;
        info->Description = "Point the camera at the poster and the marker to see pictures, video, sound "
                            "and a model come alive.";
        // The address leads back to this machine, so the test does not depend on a network.
        info->ImageUrl = "http://127.0.0.1:1/cover.png";
        for (const char* item : {"The poster", "The cloud print in the browser"}) {
            auto object = std::make_shared<PresentationObject>();
            object->Name = item;
            object->ImageUrl = "http://127.0.0.1:1/item.png";
            object->Trigger = std::make_shared<TriggerTypes::Addressable>();
            object->Trigger->Id = item;
            // The list is used right after the record is made, so PresentationInfo has to create
            // it itself.
            info->PresentationObjects->push_back(object);
        }
        return info;
    };
    menu->ChangeView(ViewType::CampaignChoice);
    CampaignPageUIView& dashboard = *menu->CampaignPageView;
    dashboard.AddPresentationToCategoryList(campaign("Poster Tour", "Pictures, video and sound on a poster"),
                                            ContentCategory::Promoted, "");
    dashboard.AddPresentationToCategoryList(campaign("Cloud Corner", "Recognised in the cloud"),
                                            ContentCategory::Featured, "");
    // The empty description has a card laid out without that line, next to one that has it.
    dashboard.AddPresentationToCategoryList(campaign("Playground Day", ""), ContentCategory::Featured, "");
    // Shown together with the cards, so the notice is checked for room while the page is filled.
    dashboard.SetConnectionProblemText(true);
    ExpectTidy("dashboard");
    menu->ChangeView(ViewType::CampaignContent);
    menu->ContentPageView->SetData(campaign("Playground Day", "Panoramas and a scene package"),
                                   ContentCategory::Saved);
    ExpectTidy("campaign-page");
    menu->ChangeView(ViewType::Settings);
    ExpectTidy("settings");

    // The gallery, empty and with captures, and the viewer on a video.
    korvel::TemporaryFolder captures;
    // The new folder is empty and is set before the gallery opens, so the view finds no captures
    // and shows its empty state.
    korvel::Application::State().persistentDataPath = captures.path;
    menu->ChangeView(ViewType::Gallery);
    ExpectTidy("gallery-empty");
    std::vector<MediaRecord> records;
    for (int i = 0; i < 5; ++i) {
        korvel::Image picture;
        picture.width = 54;
        picture.height = 96;
        // Each picture gets its own grey, from 60 up to 60 + 30 * 4 = 180, which still fits a
        // byte. 54 x 96 is a tenth of the smaller phone's size.
        picture.pixels.assign(54 * 96 * 4, static_cast<std::uint8_t>(60 + 30 * i));
        auto record = std::make_shared<MediaViewData>();
        record->texture = korvel::Texture2D::FromImage(picture);
        // Odd numbers are videos, so records 1 and 3 are. The viewer below relies on record 1
        // being one.
        record->type = i % 2 ? CaptureType::Video : CaptureType::Photo;
        record->FileName = "KorvelScreenShot_" + std::to_string(i);
        record->PhotoURI = (captures / (record->FileName + ".png")).string();
        record->videoURI = (captures / (record->FileName + ".mp4")).string();
        // Thumbnails are added directly, with their textures already in memory. The paths above
        // name files that are never written.
        menu->GalleryView->CreateGalleryThumbnail(record);
        records.push_back(record);
    }
    ExpectTidy("gallery");
    // Raised to be measured and then removed without an answer, so the captures stay for the
    // viewer.
    PopupController::CreateConfirmationPopup(
        *korvel::Resources::Load<korvel::Sprite>("Graphics/UI/DeleteIcon"),
        Text("Confirmation.DeleteAllMedia"), Text("Confirmation.DeleteButton"),
        Text("Confirmation.CancelButton"));
    ExpectTidy("gallery-delete-all");
    PopupController::RemoveCurrentConfirmationPopup();
    menu->ChangeView(ViewType::CaptureViewer);
    menu->MediaPreviewView->SetData(records[1]);
    ExpectTidy("viewer-video");
    // The missions page with the task card's mission two thirds done, and a won draw.
    korvel::TemporaryFolder data;
    // A folder of its own keeps the missions saved below apart from the captures, and both go when
    // the test ends.
    korvel::Application::State().persistentDataPath = data.path;
    MissionData mission;
    mission.ID = "card-steps";
    mission.Name = "Card steps";
    mission.Description = "Find the task card, take its next step, then find the bonus.";
    mission.RewardInstructions = "Show this at the desk for a sticker.";
    mission.ContentButton = "Find the bonus";
    mission.TriggerId = "tasks-bonus";
    // The last value of each event tells whether it is done: two of the three are.
    mission.Events = {{"a", "Found the card", "", "", true},
                      {"b", "Took the next step", "The tap on the card", "", true},
                      {"c", "Found the bonus", "", "", false}};
    // The mission and the prize reach the page through storage, so both are saved before the view
    // is opened.
    LocalStorage::SaveMissionProgress(mission);
    CompetitionResponse prize;
    prize.UniquePriceId = "prize";
    prize.Name = "The daily draw";
    prize.RewardInfo = "Show the code at the desk.";
    LocalStorage::SaveCompetition(prize);
    menu->ChangeView(ViewType::Missions);
    ExpectTidy("missions");
    // Raises the click event itself instead of tapping at a position. The field is a part of the
    // button, so the UIButton that the event expects is looked up among its parents.
    UIButton::Clicked().Raise(
        *menu->MissionsView->deleteAllButton->gameObject().GetComponentInParent<UIButton>(), {});
    ExpectTidy("missions-delete-mode");
}

// Each language runs on a small 9:16 screen and on a tall one of 9:19.5. Each combination is a
// test of its own with a new menu.
INSTANTIATE_TEST_SUITE_P(Phones, LooksTest,
                         ::testing::Values(Phone{540, 960, "English"}, Phone{1080, 2340, "English"},
                                           Phone{540, 960, "Finnish"}, Phone{1080, 2340, "Finnish"}),
                         [](const ::testing::TestParamInfo<Phone>& info) {
                             // Gives names such as Finnish1080. GoogleTest wants them unique and
                             // without hyphens, and the height is not part of them, so a further
                             // phone needs another language or width.
                             return std::string(info.param.language) + std::to_string(info.param.width);
                         });

} // namespace
} // namespace Korvel::testing
