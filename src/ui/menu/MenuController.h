#pragma once

#include "contracts/MenuControl.h"
#include "contracts/MenuLayers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "widgets/UIButton.h"

#include <vector>

namespace Korvel {

class ContentController;
class IMediaPlayer;
class MediaSlider;
class IAppUIView;
class ScanningUIView;

/// The menu's screen state machine, on the app's UI canvas: which screen covers the camera view,
/// the history of the screens the user opened, the Back handling (the back key and every button
/// with the action Back) and whether the UI rotates.
///
/// The history's entry 0 is always Scanning and is never removed; every other screen occurs at
/// most once, and Scanning at most once more. Back from any menu screen returns to the scanner.
class MenuController final : public korvel::Component, public IMenuControl, public IMenuLayers {
public:
    static void Describe(korvel::Properties<MenuController>& properties);

    /// The screens, wired in the menu's template. The scanner also holds other parts' overlays.
    korvel::Handle<ScanningUIView> ScanningView;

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

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate(float deltaTime) override;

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

    /// Null until the content controller exists (it starts with the camera permission).
    korvel::Handle<ContentController> contentController;
    std::vector<IAppUIView*> appUiViews;
    std::vector<ViewType> previousViews;
    /// The number of displays seen last.
    int displayCount = 1;
};

} // namespace Korvel
