/*
 * Runs the menu as a set of screens, one shown at a time, with questions asked over them. Button
 * clicks arrive in OnUIButtonClicked and turn into screen changes or confirmation popups; a
 * popup's answer returns through the same event, and OnPopupAnswered acts on the popup's Type.
 * Screen changes go through ChangeView, which keeps previousViews: its last entry is the current
 * screen, and Back and the scanner checks read it. OnCreate has to collect the screens before
 * ChangeView can hide them, and OnStart then connects the events and shows the scanner.
 */
#include "ui/menu/MenuController.h"

#include "base/Log.h"
#include "client/Config.h"
#include "client/KorvelClient.h"
#include "contracts/IFullscreenContent.h"
#include "core/TheKorvel.h"
#include "core/content/ComparisonUtility.h"
#include "core/content/ContentController.h"
#include "core/content/ContentParent.h"
#include "core/toolbox/ContentToolboxHandler.h"
#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/CanvasScaler.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "platform/phone/Application.h"
#include "platform/phone/Input.h"
#include "platform/phone/Screen.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/localization/Localization.h"
#include "services/storage/ImageLoaderQueue.h"
#include "services/storage/LocalStorage.h"
#include "ui/campaign/ContentPageUIView.h"
#include "ui/dashboard/CampaignPageUIView.h"
#include "ui/dashboard/ScrollRectHandler.h"
#include "ui/fullscreen/FullscreenUIView.h"
#include "ui/gallery/FullscreenMoviePlayer.h"
#include "ui/gallery/GalleryUIView.h"
#include "ui/gallery/MediaPreviewUIView.h"
#include "ui/menu/IAppUIView.h"
#include "ui/menu/Navigation.h"
#include "ui/menu/StoreVersionCheck.h"
#include "ui/missions/MissionsUIView.h"
#include "ui/onboarding/PermissionPopup.h"
#include "ui/scanning/ScanningUIView.h"
#include "ui/settings/SettingsUIView.h"
#include "widgets/ConfirmationPopup.h"
#include "widgets/MediaSlider.h"
#include "widgets/PopupController.h"
#include "widgets/UILoaderAnimation.h"

#include <algorithm>

namespace Korvel {
namespace {

// A failed load is logged and gives null, so the question is still asked for, without an icon.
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

/// The menu's canvas order on the scanner (as its template has it), and under any other screen:
/// a game draws its own canvases above the scanner's controls, and a menu screen must cover them.
constexpr int ScannerCanvasOrder = 10;
constexpr int ScreenCanvasOrder = 100;

/// The app's page in the store, opened when the app is too old for the backend.
constexpr const char* StorePageURL = "market://details?id=fi.Ferrowind.Korvel";

} // namespace

void MenuController::Describe(korvel::Properties<MenuController>& properties) {
    properties.Field("ScanningView", &MenuController::ScanningView);
    properties.Field("CampaignPageView", &MenuController::CampaignPageView);
    properties.Field("ContentPageView", &MenuController::ContentPageView);
    properties.Field("SettingsView", &MenuController::SettingsView);
    properties.Field("GalleryView", &MenuController::GalleryView);
    properties.Field("MediaPreviewView", &MenuController::MediaPreviewView);
    properties.Field("MissionsView", &MenuController::MissionsView);
    // The property is called Navigation although the member is NavigationBar.
    properties.Field("Navigation", &MenuController::NavigationBar);
}

void MenuController::OnCreate() {
    // Added only when the object does not already have one.
    if (!GetComponent<ImageLoaderQueue>()) {
        gameObject().AddComponent<ImageLoaderQueue>();
    }
    // Screens that are not set are left out, so HideAllScreens can call each entry without a null
    // test.
    appUiViews.clear();
    if (ScanningView) {
        appUiViews.push_back(ScanningView.Get());
    }
    if (CampaignPageView) {
        appUiViews.push_back(CampaignPageView.Get());
    }
    if (ContentPageView) {
        appUiViews.push_back(ContentPageView.Get());
    }
    if (GalleryView) {
        appUiViews.push_back(GalleryView.Get());
    }
    if (MediaPreviewView) {
        appUiViews.push_back(MediaPreviewView.Get());
    }
    if (SettingsView) {
        appUiViews.push_back(SettingsView.Get());
    }
    if (MissionsView) {
        appUiViews.push_back(MissionsView.Get());
    }
    // Nothing shows until OnStart brings up the scanner.
    HideAllScreens();
}

void MenuController::OnStart() {
    theKorvel = GetScene().FindObjectOfType<TheKorvel>(true);
    if (KorvelLibrary::KorvelClient* client = Client()) {
        client->Connection().ForceUpdate.Subscribe(this, [this] { OnForceUpdate(); });
    }
    if constexpr (Config::HuaweiBuild) {
        StartTask(StoreVersionCheck::Run([this] { OnForceUpdate(); }));
    }
    // The controller may be created before or after the menu: one that exists is taken now,
    // otherwise the event delivers it later.
    if (auto* controller = GetScene().FindObjectOfType<ContentController>()) {
        TakeContentController(controller);
    } else {
        ContentController::InstanceCreated().Subscribe(
            this, [this](ContentController* controller) { TakeContentController(controller); });
    }
    // One subscription serves the buttons; the sender's Action tells them apart.
    UIButton::Clicked().Subscribe(
        this, [this](UIButton& sender, const ClickArgs& args) { OnUIButtonClicked(sender, args); });
    if (ScanningView) {
        ScanningView->CaptureTaken.Subscribe(this, [this](const MediaRecord& photo) { OnPhotoTaken(photo); });
    }
    if (CampaignPageView && CampaignPageView->ScrollHandler) {
        CampaignPageView->ScrollHandler->Refreshed.Subscribe(this, [this] { OnCampaignPageRefresh(); });
    }
    // The scanner is the bottom entry from here on. It is shown directly and not through
    // ChangeView, so ViewChanged is not raised for it.
    previousViews = {ViewType::Scanning};
    ShowScanner();
    // Remembered so that OnUpdate reacts only when the count changes after this.
    displayCount = korvel::Screen::DisplayCount();
    // The menu is laid out for portrait: the screen keeps to it until start-up finds a second
    // display and lets the scanner turn.
    SetMultiScreenRotation(false);
    StartTask(ProbeConnection(false));
}

void MenuController::OnDestroy() {
    prefetchListener.reset();
    promotedListener.reset();
    featuredListener.reset();
    presentationListener.reset();
}

void MenuController::OnUpdate(float /*deltaTime*/) {
    // The Escape key takes the same path as the on-screen Back button.
    if (korvel::Input::GetKeyUp(korvel::KeyCode::Escape)) {
        OnBackButtonClicked();
    }
    const int displays = korvel::Screen::DisplayCount();
    if (displays != displayCount) {
        // Away from the scanner only the count is stored. If a second display appears while
        // Settings is open, the screen stays in portrait and ChangeView applies the new count on
        // the return to the scanner.
        if (IsInScanningView()) {
            SetMultiScreenRotation(displays > 1);
        }
        displayCount = displays;
    }
}

korvel::Transform* MenuController::ScannerTransform() {
    return ScanningView ? &ScanningView->transform() : nullptr;
}

// Gives null both for a view with no screen here and for a screen that is not set, so callers must
// test the result.
IAppUIView* MenuController::ScreenOf(ViewType viewType) const {
    switch (viewType) {
    case ViewType::Scanning:
        return ScanningView.Get();
    case ViewType::CampaignChoice:
        return CampaignPageView.Get();
    case ViewType::CampaignContent:
        return ContentPageView.Get();
    case ViewType::Settings:
        return SettingsView.Get();
    case ViewType::Gallery:
        return GalleryView.Get();
    case ViewType::CaptureViewer:
        return MediaPreviewView.Get();
    case ViewType::Missions:
        return MissionsView.Get();
    default:
        return nullptr;
    }
}

void MenuController::HideAllScreens() {
    for (IAppUIView* view : appUiViews) {
        view->Hide();
    }
}

// Showing the screen is not enough: its state is also put back to Scanning each time.
void MenuController::ShowScanner() {
    if (ScanningView) {
        ScanningView->Show();
        ScanningView->SetState(ScanningUIView::State::Scanning);
    }
}

// Makes a screen current: updates previousViews, hides all screens, shows the new one, then tells
// the navigation bar and the subscribers. Asking for the view that is already current leaves the
// list alone but still hides and shows the screen again.
void MenuController::ChangeView(ViewType viewType) {
    if (previousViews.empty()) {
        previousViews = {ViewType::Scanning};
    }
    if (viewType != previousViews.back()) {
        // Moves an earlier visit to the end instead of listing it twice. From Scanning, Gallery,
        // Settings, opening Gallery gives Scanning, Settings, Gallery. The first entry is never
        // erased, so going to Scanning from there adds a second Scanning at the end. The list
        // therefore cannot grow without limit.
        auto last = std::find(previousViews.rbegin(), previousViews.rend(), viewType);
        if (last != previousViews.rend() && last.base() - 1 != previousViews.begin()) {
            // The base of a reverse iterator points one past the element found, hence the minus
            // one.
            previousViews.erase(last.base() - 1);
        }
        previousViews.push_back(viewType);
    }
    HideAllScreens();
    // Media of content pause under a menu screen and play again on the scanner.
    if (ContentController* controller = contentController.Get()) {
        // previousViews has already changed, so IsPlaystateBlockedByUI answers for the new screen
        // during this call.
        controller->UpdateInstantiatedObjectsPlayState(nullptr);
    }
    if (viewType == ViewType::Scanning) {
        // Also relies on the updated list, since SetMultiScreenRotation lets the screen turn only
        // when IsInScanningView is true.
        SetMultiScreenRotation(displayCount > 1);
        ShowScanner();
    } else {
        SetMultiScreenRotation(false);
        if (IAppUIView* screen = ScreenOf(viewType)) {
            screen->Show();
        }
    }
    if (auto* canvas = GetComponent<korvel::Canvas>()) {
        canvas->SortingOrder = viewType == ViewType::Scanning ? ScannerCanvasOrder : ScreenCanvasOrder;
    }
    if (NavigationBar) {
        NavigationBar->UpdateView(viewType);
    }
    // Raised last, so that subscribers find the new screen shown and the canvas order set.
    ViewChanged.Raise(viewType);
}

bool MenuController::IsInScanningView() const {
    return !previousViews.empty() && previousViews.back() == ViewType::Scanning;
}

// Not quite the opposite of IsInScanningView: with no screen recorded, both give false.
bool MenuController::IsPlaystateBlockedByUI() const {
    return !previousViews.empty() && previousViews.back() != ViewType::Scanning;
}

// Repeats Back until the scanner is current. With a popup open over Settings, the first pass
// closes the popup and the second leaves Settings. The condition is tested before each pass, so
// Back is not pressed on the scanner itself, where it would ask whether to leave.
void MenuController::ReturnAppToScanningMode() {
    for (int pass = 0; !IsInScanningView(); ++pass) {
        // Reached when something keeps using up the Back without the screen changing; the scanner
        // is then forced.
        if (pass == MaximumBackPasses) {
            korvel::Log::Error("Back did not reach the scanner after {} passes", pass);
            ChangeView(ViewType::Scanning);
            return;
        }
        OnBackButtonClicked();
    }
}

// Looks the slider up on each call, and gives null when the menu has none; both callers then do
// nothing.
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

// Lets the screen turn only if asked to and the scanner is current; otherwise it is held in
// portrait. Does nothing on an object without a CanvasScaler.
void MenuController::SetMultiScreenRotation(bool enabled) {
    auto* scaler = GetComponent<korvel::CanvasScaler>();
    if (!scaler) {
        return;
    }
    // Set in both cases below, and always the opposite of what is asked for the screen.
    UIButton::SetAllowRotations(!enabled);
    if (enabled && IsInScanningView()) {
        // One upright and one sideways position are allowed; their upside-down counterparts are
        // not.
        korvel::AllowedRotations allowed;
        allowed.portrait = true;
        allowed.portraitUpsideDown = false;
        allowed.landscapeLeft = true;
        allowed.landscapeRight = false;
        korvel::Screen::SetAllowedRotations(allowed);
        korvel::Screen::SetOrientation(korvel::ScreenOrientation::AutoRotation);
        // Weighs width and height equally, since either can be the longer side once the screen
        // turns.
        scaler->MatchWidthOrHeight = 0.5f;
    } else {
        korvel::Screen::SetOrientation(korvel::ScreenOrientation::Portrait);
        scaler->MatchWidthOrHeight = 0;
    }
}

// Tries the layers from the top down and returns once one has used the Back, so a single press
// does not close two. ReturnAppToScanningMode builds on this by calling it repeatedly.
void MenuController::OnBackButtonClicked() {
    if (previousViews.empty()) {
        return;
    }
    // A video playing over the menu closes first.
    if (FullscreenMoviePlayer::CloseIfOpen()) {
        return;
    }
    // 1. Popups: a question is cancelled, a notice moves on.
    if (PopupController::ClosePopupIfExists()) {
        return;
    }
    // 2. An onboarding popup may use the Back itself.
    for (PermissionPopup* popup : GetScene().FindObjectsOfType<PermissionPopup>()) {
        if (popup->IsOpen()) {
            // False means the popup has used the Back. True lets the steps below go on, and no
            // further popup is asked.
            if (!popup->BackButtonClicked()) {
                return;
            }
            break;
        }
    }
    // 3. Menu screens return to the scanner, not to the screen opened before.
    if (previousViews.size() > 1 && previousViews.back() == ViewType::Gallery && GalleryView) {
        // Does not return: the gallery is emptied here, and a later step leaves the screen.
        GalleryView->Clear();
    }
    // 3. Full-screen content goes back into the scene.
    if (auto* fullscreen = GetScene().FindObjectOfType<FullscreenUIView>();
        fullscreen && fullscreen->IsShown()) {
        fullscreen->Hide();
        // Hiding the overlay does not by itself put the content back, so each full-screen content
        // is told as well.
        for (IFullscreenContent* content : GetScene().FindObjectsOfType<IFullscreenContent>()) {
            content->Hide();
        }
        ChangeView(ViewType::Scanning);
        return;
    }
    // 4. Menu screens return to the scanner, not to the screen opened before.
    if (previousViews.size() > 1 && previousViews.back() != ViewType::Scanning) {
        // Removed first so that the screen being left is not kept in the list. Back from Scanning,
        // Settings, Gallery leaves Scanning, Settings, and ChangeView then adds Scanning at the
        // end.
        previousViews.pop_back();
        ChangeView(ViewType::Scanning);
        return;
    }
    // 5. On the scanner: ask whether to leave.
    if (IsInScanningView()) {
        AskToLeave();
    }
}

void MenuController::AskToLeavePlayground() {
    ConfirmationPopup* popup = PopupController::CreateConfirmationPopup(
        Icon(Config::WarningIconResourcePath), Text("Confirmation.ReturnToScanner"),
        Text("Confirmation.ReturnButton"), Text("Confirmation.CancelButton"));
    if (popup) {
        // OnPopupAnswered chooses what to do from this Type, so it has to be set on each popup
        // made.
        popup->Type = ConfirmationPopup::ConfirmationType::PlaygroundToScanner;
    }
}

// Without a TheKorvel object in the scene the answer is false.
bool MenuController::InPlayground() const {
    const TheKorvel* root = GetScene().FindObjectOfType<TheKorvel>();
    return root && root->IsPlaygroundActive();
}

void MenuController::AskToLeave() {
    // Inside the playground the question is about leaving the playground, not the app.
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

// Outside the playground it uses the same texts as AskToLeavePlayground, but the Type differs: an
// Ok here clears the scene's content.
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

// Turns a button's action into a call. Actions that delete something only ask here; the work is
// done in OnPopupAnswered once the user agrees. An action not listed is ignored.
void MenuController::OnUIButtonClicked(UIButton& sender, const ClickArgs& args) {
    switch (sender.Action) {
    case UIButton::ActionType::Back:
        OnBackButtonClicked();
        break;
    // The buttons of a confirmation popup come back through this same event, with the popup and
    // the answer as arguments.
    case UIButton::ActionType::PopupInteraction:
        OnPopupAnswered(args);
        break;
    case UIButton::ActionType::DeleteContentAll:
        AskToClearScene();
        break;
    case UIButton::ActionType::Dashboard:
        OpenDashboard();
        break;
    case UIButton::ActionType::DeleteContent:
        Ask(Config::DeleteIconResourcePath, "Confirmation.DeleteContent", "Confirmation.DeleteButton",
            static_cast<int>(ConfirmationPopup::ConfirmationType::DeleteContent));
        break;
    case UIButton::ActionType::Settings:
        ChangeView(ViewType::Settings);
        AnalyticsEvents::SettingsOpened();
        break;
    case UIButton::ActionType::Gallery:
        ChangeView(ViewType::Gallery);
        AnalyticsEvents::GalleryOpened();
        break;
    case UIButton::ActionType::OpenMissionsPage:
        ChangeView(ViewType::Missions);
        AnalyticsEvents::MissionsOpened();
        break;
    case UIButton::ActionType::ChoosePresentation:
        ChoosePresentation(args);
        break;
    case UIButton::ActionType::LoadTrigger:
        LoadTriggerFromPage(args);
        break;
    case UIButton::ActionType::GalleryDelete:
        Ask(Config::DeleteIconResourcePath, "Confirmation.DeleteMedia", "Confirmation.DeleteButton",
            static_cast<int>(ConfirmationPopup::ConfirmationType::GalleryDelete));
        break;
    case UIButton::ActionType::GalleryDeleteAll:
        AskToDeleteAllMedia();
        break;
    case UIButton::ActionType::Share:
        ShareCurrentCapture();
        break;
    case UIButton::ActionType::ScreenCaptureThumb:
        OpenCaptureViewer(args);
        break;
    case UIButton::ActionType::PlayCapturePreview:
        PlayCurrentCapture();
        break;
    case UIButton::ActionType::DeleteContentPage:
        Ask(Config::DeleteIconResourcePath, "Confirmation.DeleteSavedCampaign", "Confirmation.DeleteButton",
            static_cast<int>(ConfirmationPopup::ConfirmationType::DeleteContentPage));
        break;
    default:
        break;
    }
}

// The type travels as a plain number and must be a ConfirmationType value. A null cancel gives the
// usual Cancel text.
void MenuController::Ask(const char* iconPath, const char* body, const char* ok, int type,
                         const char* cancel) {
    ConfirmationPopup* popup = PopupController::CreateConfirmationPopup(
        Icon(iconPath), Text(body), Text(ok), Text(cancel ? cancel : "Confirmation.CancelButton"));
    if (popup) {
        popup->Type = static_cast<ConfirmationPopup::ConfirmationType>(type);
    }
}

void MenuController::OpenDashboard() {
    ClearCaptureThumbnails();
    // A build without the dashboard opens Settings in its place.
    if (!Config::IncludeDashboard) {
        ChangeView(ViewType::Settings);
        AnalyticsEvents::SettingsOpened();
        return;
    }
    ChangeView(ViewType::CampaignChoice);
    // The first opening loads the page. Later ones show what is there, unless a refresh was
    // requested, and that request is used up here.
    if (forceRefreshOnMenuClick || !firstLoadDone) {
        forceRefreshOnMenuClick = false;
        firstLoadDone = true;
        OnCampaignPageRefresh();
    }
    AnalyticsEvents::MenuOpened();
}

void MenuController::ChoosePresentation(const ClickArgs& args) {
    // Needs the presentation first and its category second, with exactly these types; the casts
    // below would throw otherwise.
    if (args.size() != 2 || args[0].type() != typeid(PresentationRef) ||
        args[1].type() != typeid(ContentCategory)) {
        korvel::Log::Error("UIButton click with invalid args");
        return;
    }
    OpenCampaignPage(std::any_cast<PresentationRef>(args[0]), std::any_cast<ContentCategory>(args[1]));
}

void MenuController::OpenCampaignPage(const PresentationRef& presInfo, ContentCategory category) {
    ChangeView(ViewType::CampaignContent);
    if (ContentPageView) {
        ContentPageView->SetData(presInfo, category);
    }
    AnalyticsEvents::PresentationInfoClicked(presInfo, category);
}

void MenuController::OnForceUpdate() {
    // Every answer of a too-old app says so again; a second question would cancel the first,
    // and its Cancel quits the app before the user could choose.
    if (forcingUpdate) {
        return;
    }
    // Not reset here, because either answer to the question ends in quitting the app.
    forcingUpdate = true;
    ChangeView(ViewType::CampaignChoice);
    UILoaderAnimation::CreateFullscreenLoader();
    Ask(Config::WarningIconResourcePath, "Confirmation.ForceUpdate", "Confirmation.UpdateButton",
        static_cast<int>(ConfirmationPopup::ConfirmationType::ForceUpdate), "Confirmation.CloseButton");
}

// Carries out the answer to a confirmation popup. Ok runs the action of the popup's Type; any
// other answer only closes the popup, except for a forced update.
void MenuController::OnPopupAnswered(const ClickArgs& args) {
    if (args.size() != 2 || args[0].type() != typeid(ConfirmationPopup*) ||
        args[1].type() != typeid(ConfirmationPopup::Interaction)) {
        korvel::Log::Error("UIButton click with invalid args");
        return;
    }
    auto* popup = std::any_cast<ConfirmationPopup*>(args[0]);
    const auto answer = std::any_cast<ConfirmationPopup::Interaction>(args[1]);
    // Read before the popup is removed, since it may not be usable afterwards. The value for a
    // null popup is never acted on, because the method returns first.
    const auto type = popup ? popup->Type : ConfirmationPopup::ConfirmationType::GalleryDelete;
    PopupController::RemoveCurrentConfirmationPopup();
    if (!popup) {
        return;
    }
    if (answer != ConfirmationPopup::Interaction::Ok) {
        // A too-old app cannot go on, whatever the answer.
        if (type == ConfirmationPopup::ConfirmationType::ForceUpdate) {
            korvel::Application::Quit();
        }
        return;
    }
    switch (type) {
    case ConfirmationPopup::ConfirmationType::ExitApp:
        korvel::Application::Quit();
        break;
    case ConfirmationPopup::ConfirmationType::DeleteContentAll:
        if (ContentController* controller = contentController.Get()) {
            // Without a content controller the answer has no effect.
            controller->ClearScene();
        }
        break;
    case ConfirmationPopup::ConfirmationType::DeleteContent:
        if (ContentParent* selected = ContentParent::GetSelectedContentParent()) {
            if (ContentController* controller = contentController.Get()) {
                controller->RemoveContentParent(selected);
            }
        }
        if (auto* toolbox = GetScene().FindObjectOfType<Utils::ContentToolboxHandler>()) {
            // The toolbox is hidden even when no content was selected.
            toolbox->SetVisibility(false);
        }
        break;
    case ConfirmationPopup::ConfirmationType::DeleteContentPage:
        if (ContentPageView && ContentPageView->GetCurrentPresentationInfo() && CampaignPageView) {
            // Comes before the Back below, while the content page still holds the presentation to
            // remove.
            CampaignPageView->RemovePresentationFromSavedList(ContentPageView->GetCurrentPresentationInfo());
        }
        // The question was removed above; were it still open, this Back would only close it and
        // not leave the page.
        OnBackButtonClicked();
        break;
    case ConfirmationPopup::ConfirmationType::GalleryDelete:
        // Deletes the capture and then goes back by itself, so no Back follows here.
        DeleteCurrentCapture();
        break;
    case ConfirmationPopup::ConfirmationType::GalleryDeleteAll:
        DeleteAllCaptures();
        break;
    case ConfirmationPopup::ConfirmationType::ForceUpdate:
        // The store page is requested before quitting, as nothing could open it afterwards.
        korvel::Application::OpenUrl(StorePageURL);
        korvel::Application::Quit();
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

} // namespace Korvel
