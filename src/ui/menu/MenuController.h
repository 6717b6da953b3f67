#pragma once

#include "client/models/Campaign.h"
#include "contracts/MenuControl.h"
#include "contracts/MenuLayers.h"
#include "contracts/ScreenEnums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "engine/scene/Task.h"
#include "widgets/UIButton.h"

#include <memory>
#include <vector>

namespace KorvelLibrary {
class KorvelClient;
}

namespace Korvel {

class CampaignPageUIView;
class ContentController;
class ContentPageUIView;
class GalleryUIView;
class MediaPreviewUIView;
class MediaViewData;
class IMediaPlayer;
class MediaSlider;
class MissionsUIView;
class IAppUIView;
class Navigation;
class ScanningUIView;
class SettingsUIView;
class TheKorvel;

/// The menu's screen state machine, on the app's UI canvas: which screen covers the camera view,
/// the history of the screens the user opened, the Back handling (the back key and every button
/// with the action Back) and whether the UI rotates.
///
/// The history's entry 0 is always Scanning and is never removed; every other screen occurs at
/// most once, and Scanning at most once more. Back from any menu screen returns to the scanner.
///
/// It also fills the dashboard: one refresh is a chain of a connection probe, the promoted list,
/// the featured list and the saved campaigns, and a second refresh is ignored while one runs.
/// Without a connection only saved campaigns with offline trigger data are listed.
class MenuController final : public korvel::Component, public IMenuControl, public IMenuLayers {
public:
    static void Describe(korvel::Properties<MenuController>& properties);

    /// The screens, wired in the menu's template. The scanner also holds other parts' overlays.
    korvel::Handle<ScanningUIView> ScanningView;
    korvel::Handle<CampaignPageUIView> CampaignPageView;
    korvel::Handle<ContentPageUIView> ContentPageView;
    korvel::Handle<SettingsUIView> SettingsView;
    korvel::Handle<GalleryUIView> GalleryView;
    korvel::Handle<MediaPreviewUIView> MediaPreviewView;
    korvel::Handle<MissionsUIView> MissionsView;
    korvel::Handle<Navigation> NavigationBar;

    // IMenuControl.
    void ChangeView(ViewType viewType) override;
    bool IsInScanningView() const override;
    bool IsPlaystateBlockedByUI() const override;
    /// Runs the Back handling until the scanner is on top; each pass closes one layer.
    void ReturnAppToScanningMode() override;
    void SetMultiScreenRotation(bool enabled) override;
    /// Binds the menu's seek bar to `player` (none unbinds); nothing when the menu has none.
    void SetMediaSlider(IMediaPlayer* player);
    /// Shows (only while bound) or hides the menu's seek bar.
    void SetMediaSliderVisibility(bool visible);
    void OpenMenuToPresentationInfo(const std::string& campaignID) override;
    void AddPresentationInfoToSavedContent(
        const std::shared_ptr<KorvelLibrary::Models::PresentationInfo>& presInfo,
        const std::string& campaignID) override;
    void RemoveCurrentPresentationFromSaved() override;

    // IMenuLayers.
    korvel::Transform& MenuTransform() override { return transform(); }
    korvel::Transform* ScannerTransform() override;

    /// The screen history, oldest first; the last entry is the screen shown.
    const std::vector<ViewType>& History() const { return previousViews; }
    /// Whether a dashboard refresh is running.
    bool IsRefreshing() const { return refreshing; }
    /// Whether the next opening of the dashboard reloads it.
    bool RefreshesOnNextOpening() const { return forceRefreshOnMenuClick || !firstLoadDone; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    void OnDestroy() override;

private:
    /// The screen of a view type; null for Onboarding, values without a screen and screens the
    /// menu does not have.
    IAppUIView* ScreenOf(ViewType viewType) const;
    MediaSlider* FindMediaSlider() const;
    void HideAllScreens();
    void ShowScanner();
    void OnBackButtonClicked();
    void AskToLeave();
    void AskToClearScene();
    void AskToLeavePlayground();
    bool InPlayground() const;
    void OnUIButtonClicked(UIButton& sender, const ClickArgs& args);
    void OnPopupAnswered(const ClickArgs& args);
    void Ask(const char* iconPath, const char* body, const char* ok, int type, const char* cancel = nullptr);
    void OpenDashboard();
    void ChoosePresentation(const ClickArgs& args);
    void LoadTriggerFromPage(const ClickArgs& args);
    void OnForceUpdate();

    // Captures: storing a new one, the viewer, sharing, playing and deleting.
    void OnPhotoTaken(const std::shared_ptr<MediaViewData>& photo);
    void OpenCaptureViewer(const ClickArgs& args);
    void AskToDeleteAllMedia();
    void ShareCurrentCapture();
    void PlayCurrentCapture();
    void OnDeleteMedia(const std::shared_ptr<MediaViewData>& capture);
    void DeleteCurrentCapture();
    void DeleteAllCaptures();
    void ClearCaptureThumbnails();

    // The dashboard's loading.
    using PresentationRef = KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationInfo>;
    using PresentationList = KorvelLibrary::Models::List<KorvelLibrary::Models::PresentationInfo>;
    void TakeContentController(ContentController* controller);
    void PrefetchPromoted();
    void OnCampaignPageRefresh();
    korvel::Task ProbeConnection(bool thenLoad);
    void ApplyProbeResult(bool available);
    void LoadPromoted();
    void OnPromotedAnswer(const PresentationList& answer);
    void LoadFeatured();
    void OnFeaturedAnswer(const PresentationList& answer);
    /// A failed list request ends the chain: the saved campaigns and the connection-problem text.
    void EndChainAfterFailedList();
    void LoadSavedContent(bool offline);
    void AddValidPresentations(std::vector<PresentationRef> list, ContentCategory category);
    void DropListAnswers();
    ContentCategory CategoryByName(const PresentationRef& presInfo) const;
    void OpenCampaignPage(const PresentationRef& presInfo, ContentCategory category);
    korvel::Task OpenPresentationWhenLoaded(std::string campaignID);
    korvel::Task LoadTriggerWhenLoaded(KorvelLibrary::Models::Ref<KorvelLibrary::Models::Trigger> trigger);
    KorvelLibrary::KorvelClient* Client() const;

    /// Null until the content controller exists (it starts with the camera permission).
    korvel::Handle<ContentController> contentController;
    std::vector<IAppUIView*> appUiViews;
    std::vector<ViewType> previousViews;
    /// The number of displays seen last.
    int displayCount = 1;

    korvel::Handle<TheKorvel> theKorvel;
    bool firstLoadDone = false;
    bool firstPromotedListDone = false;
    bool refreshing = false;
    bool forceRefreshOnMenuClick = false;
    /// The app is too old for the backend: the update question is shown, until the app ends.
    bool forcingUpdate = false;
    /// The promoted list fetched at start-up, for the first refresh.
    std::vector<PresentationRef> firstInfoList;
    /// Each answer handler listens while its owner lives; resetting it stops the listening.
    std::unique_ptr<korvel::Mortal> prefetchListener, promotedListener, featuredListener,
        presentationListener;
};

} // namespace Korvel
