#include "ui/menu/MenuController.h"

#include "base/Log.h"
#include "client/Config.h"
#include "core/TheKorvel.h"
#include "core/content/ComparisonUtility.h"
#include "core/content/ContentController.h"
#include "engine/gui/core/CanvasScaler.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "platform/phone/Application.h"
#include "platform/phone/Input.h"
#include "platform/phone/Screen.h"
#include "services/localization/Localization.h"
#include "services/storage/ImageLoaderQueue.h"
#include "services/storage/LocalStorage.h"
#include "ui/menu/IAppUIView.h"
#include "ui/onboarding/PermissionPopup.h"
#include "ui/scanning/ScanningUIView.h"
#include "widgets/ConfirmationPopup.h"
#include "widgets/MediaSlider.h"
#include "widgets/PopupController.h"

#include <algorithm>

namespace Korvel {
namespace {

std::shared_ptr<korvel::Sprite> Icon(const char* resourcePath) {
    auto sprite = korvel::Resources::Load<korvel::Sprite>(resourcePath);
    if (!sprite) {
        korvel::Log::Error("A confirmation icon: {}", sprite.Error());
        return nullptr;
    }
    return *sprite;
}

std::string Text(std::string_view key) {
    return Utils::Localization::GetString(key);
}

/// More passes than open layers can need: a popup, a few notices, a permission popup and the
/// popup that replaces it, the full-screen overlay.
constexpr int MaximumBackPasses = 64;

} // namespace

void MenuController::Describe(korvel::Properties<MenuController>& properties) {
    properties.Field("ScanningView", &MenuController::ScanningView);
}

void MenuController::OnCreate() {
    if (!GetComponent<ImageLoaderQueue>()) {
        gameObject().AddComponent<ImageLoaderQueue>();
    }
    appUiViews.clear();
    if (ScanningView) {
        appUiViews.push_back(ScanningView.Get());
    }
    HideAllScreens();
}

void MenuController::OnStart() {
    if (auto* controller = GetScene().FindObjectOfType<ContentController>()) {
        contentController = controller;
    } else {
        ContentController::InstanceCreated().Subscribe(
            this, [this](ContentController* controller) { contentController = controller; });
    }
    UIButton::Clicked().Subscribe(
        this, [this](UIButton& sender, const ClickArgs& args) { OnUIButtonClicked(sender, args); });
    previousViews = {ViewType::Scanning};
    ShowScanner();
    displayCount = korvel::Screen::DisplayCount();
    // The menu is laid out for portrait: the screen keeps to it until start-up finds a second
    // display and lets the scanner turn.
    SetMultiScreenRotation(false);
}

void MenuController::OnUpdate(float /*deltaTime*/) {
    if (korvel::Input::GetKeyUp(korvel::KeyCode::Escape)) {
        OnBackButtonClicked();
    }
    const int displays = korvel::Screen::DisplayCount();
    if (displays != displayCount) {
        if (IsInScanningView()) {
            SetMultiScreenRotation(displays > 1);
        }
        displayCount = displays;
    }
}

korvel::Transform* MenuController::ScannerTransform() {
    return ScanningView ? &ScanningView->transform() : nullptr;
}

IAppUIView* MenuController::ScreenOf(ViewType viewType) const {
    switch (viewType) {
    case ViewType::Scanning:
        return ScanningView.Get();
    default:
        return nullptr;
    }
}

void MenuController::HideAllScreens() {
    for (IAppUIView* view : appUiViews) {
        view->Hide();
    }
}

void MenuController::ShowScanner() {
    if (ScanningView) {
        ScanningView->Show();
        ScanningView->SetState(ScanningUIView::State::Scanning);
    }
}

void MenuController::ChangeView(ViewType viewType) {
    if (previousViews.empty()) {
        previousViews = {ViewType::Scanning};
    }
    if (viewType != previousViews.back()) {
        auto last = std::find(previousViews.rbegin(), previousViews.rend(), viewType);
        if (last != previousViews.rend() && last.base() - 1 != previousViews.begin()) {
            previousViews.erase(last.base() - 1);
        }
        previousViews.push_back(viewType);
    }
    HideAllScreens();
    // Media of content pause under a menu screen and play again on the scanner.
    if (ContentController* controller = contentController.Get()) {
        controller->UpdateInstantiatedObjectsPlayState(nullptr);
    }
    if (viewType == ViewType::Scanning) {
        SetMultiScreenRotation(displayCount > 1);
        ShowScanner();
    } else {
        SetMultiScreenRotation(false);
        if (IAppUIView* screen = ScreenOf(viewType)) {
            screen->Show();
        }
    }
    ViewChanged.Raise(viewType);
}

bool MenuController::IsInScanningView() const {
    return !previousViews.empty() && previousViews.back() == ViewType::Scanning;
}

bool MenuController::IsPlaystateBlockedByUI() const {
    return !previousViews.empty() && previousViews.back() != ViewType::Scanning;
}

void MenuController::ReturnAppToScanningMode() {
    for (int pass = 0; !IsInScanningView(); ++pass) {
        if (pass == MaximumBackPasses) {
            korvel::Log::Error("Back did not reach the scanner after {} passes", pass);
            ChangeView(ViewType::Scanning);
            return;
        }
        OnBackButtonClicked();
    }
}

MediaSlider* MenuController::FindMediaSlider() const {
    return gameObject().GetComponentInChildren<MediaSlider>(true);
}

void MenuController::SetMediaSlider(IMediaPlayer* player) {
    if (MediaSlider* slider = FindMediaSlider()) {
        slider->SetPlayer(player);
    }
}

void MenuController::SetMediaSliderVisibility(bool visible) {
    if (MediaSlider* slider = FindMediaSlider()) {
        slider->SetVisibility(visible);
    }
}

void MenuController::SetMultiScreenRotation(bool enabled) {
    auto* scaler = GetComponent<korvel::CanvasScaler>();
    if (!scaler) {
        return;
    }
    UIButton::SetAllowRotations(!enabled);
    if (enabled && IsInScanningView()) {
        korvel::AllowedRotations allowed;
        allowed.portrait = true;
        allowed.portraitUpsideDown = false;
        allowed.landscapeLeft = true;
        allowed.landscapeRight = false;
        korvel::Screen::SetAllowedRotations(allowed);
        korvel::Screen::SetOrientation(korvel::ScreenOrientation::AutoRotation);
        scaler->MatchWidthOrHeight = 0.5f;
    } else {
        korvel::Screen::SetOrientation(korvel::ScreenOrientation::Portrait);
        scaler->MatchWidthOrHeight = 0;
    }
}

void MenuController::OnBackButtonClicked() {
    if (previousViews.empty()) {
        return;
    }
    // 1. Popups: a question is cancelled, a notice moves on.
    if (PopupController::ClosePopupIfExists()) {
        return;
    }
    // 2. An onboarding popup may use the Back itself.
    for (PermissionPopup* popup : GetScene().FindObjectsOfType<PermissionPopup>()) {
        if (popup->IsOpen()) {
            if (!popup->BackButtonClicked()) {
                return;
            }
            break;
        }
    }
    // 3. Menu screens return to the scanner, not to the screen opened before.
    if (previousViews.size() > 1 && previousViews.back() != ViewType::Scanning) {
        previousViews.pop_back();
        ChangeView(ViewType::Scanning);
        return;
    }
    // 4. On the scanner: ask whether to leave.
    if (IsInScanningView()) {
        AskToLeave();
    }
}

void MenuController::AskToLeavePlayground() {
    ConfirmationPopup* popup = PopupController::CreateConfirmationPopup(
        Icon(Config::WarningIconResourcePath), Text("Confirmation.ReturnToScanner"),
        Text("Confirmation.ReturnButton"), Text("Confirmation.CancelButton"));
    if (popup) {
        popup->Type = ConfirmationPopup::ConfirmationType::PlaygroundToScanner;
    }
}

bool MenuController::InPlayground() const {
    const TheKorvel* root = GetScene().FindObjectOfType<TheKorvel>();
    return root && root->IsPlaygroundActive();
}

void MenuController::AskToLeave() {
    if (InPlayground()) {
        AskToLeavePlayground();
        return;
    }
    ConfirmationPopup* popup = PopupController::CreateConfirmationPopup(
        Icon(Config::QuitAppIconResourcePath), Text("Confirmation.ExitApp"), Text("Confirmation.ExitButton"),
        Text("Confirmation.CancelButton"));
    if (popup) {
        popup->Type = ConfirmationPopup::ConfirmationType::ExitApp;
    }
}

void MenuController::AskToClearScene() {
    if (InPlayground()) {
        AskToLeavePlayground();
        return;
    }
    ConfirmationPopup* popup = PopupController::CreateConfirmationPopup(
        Icon(Config::DeleteIconResourcePath), Text("Confirmation.ReturnToScanner"),
        Text("Confirmation.ReturnButton"), Text("Confirmation.CancelButton"));
    if (popup) {
        popup->Type = ConfirmationPopup::ConfirmationType::DeleteContentAll;
    }
}

void MenuController::OnUIButtonClicked(UIButton& sender, const ClickArgs& args) {
    switch (sender.Action) {
    case UIButton::ActionType::Back:
        OnBackButtonClicked();
        break;
    case UIButton::ActionType::PopupInteraction:
        OnPopupAnswered(args);
        break;
    case UIButton::ActionType::DeleteContentAll:
        AskToClearScene();
        break;
    default:
        break;
    }
}

void MenuController::OnPopupAnswered(const ClickArgs& args) {
    if (args.size() != 2 || args[0].type() != typeid(ConfirmationPopup*) ||
        args[1].type() != typeid(ConfirmationPopup::Interaction)) {
        korvel::Log::Error("UIButton click with invalid args");
        return;
    }
    auto* popup = std::any_cast<ConfirmationPopup*>(args[0]);
    const auto answer = std::any_cast<ConfirmationPopup::Interaction>(args[1]);
    const auto type = popup ? popup->Type : ConfirmationPopup::ConfirmationType::GalleryDelete;
    PopupController::RemoveCurrentConfirmationPopup();
    if (!popup || answer != ConfirmationPopup::Interaction::Ok) {
        return;
    }
    switch (type) {
    case ConfirmationPopup::ConfirmationType::ExitApp:
        korvel::Application::Quit();
        break;
    case ConfirmationPopup::ConfirmationType::DeleteContentAll:
        if (ContentController* controller = contentController.Get()) {
            controller->ClearScene();
        }
        break;
    case ConfirmationPopup::ConfirmationType::PlaygroundToScanner:
        if (auto* root = GetScene().FindObjectOfType<TheKorvel>()) {
            root->SetPlayground(false, true, false, nullptr);
        }
        break;
    default:
        break;
    }
}

void MenuController::OpenMenuToPresentationInfo(const std::string& campaignID) {
    korvel::Log::Warning("Campaign {} asked for: this menu has no campaign pages", campaignID);
}

void MenuController::AddPresentationInfoToSavedContent(
    const std::shared_ptr<KorvelLibrary::Models::PresentationInfo>& presInfo, const std::string& campaignID) {
    if (campaignID.empty() || !ComparisonUtility::IsValidPresentationInfo(presInfo)) {
        return;
    }
    LocalStorage::AddIDTocampaignIDList(presInfo, campaignID);
}

void MenuController::RemoveCurrentPresentationFromSaved() {
    // Only a campaign page shows a campaign, and this menu has none yet: nothing shown to remove.
}

} // namespace Korvel
