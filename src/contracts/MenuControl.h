#pragma once

#include "base/Event.h"
#include "engine/scene/Enum.h"

#include <memory>
#include <string>

namespace KorvelLibrary::Models {
class PresentationInfo;
}

namespace Korvel {

/// The menu's screens (`MenuController::ViewType`); there is no value 4.
KORVEL_ENUM(ViewType, Onboarding = 0, Scanning = 1, CampaignChoice = 2, CampaignContent = 3, Gallery = 5,
            CaptureViewer = 6, Settings = 7, Missions = 8)

/// What the content side asks of the menu's screen state machine. The menu controller implements
/// it; content code finds it in the scene by this type, because the menu sits above it.
class IMenuControl {
public:
    virtual ~IMenuControl() = default;

    /// Raised at the end of every screen change with the screen now on top.
    korvel::Event<ViewType> ViewChanged;

    /// Puts `viewType` on top of the screen history and shows it.
    virtual void ChangeView(ViewType viewType) = 0;
    /// True when the scanner is on top of the screen history.
    virtual bool IsInScanningView() const = 0;
    /// True when any screen other than the scanner is on top: content media stay paused.
    virtual bool IsPlaystateBlockedByUI() const = 0;
    /// Closes every layer until the scanner is on top.
    virtual void ReturnAppToScanningMode() = 0;
    /// With `enabled` and the scanner on top, lets the UI rotate; otherwise fixes portrait.
    virtual void SetMultiScreenRotation(bool enabled) = 0;
    /// Opens the campaign page of `campaignID` behind a full-screen loader.
    virtual void OpenMenuToPresentationInfo(const std::string& campaignID) = 0;
    /// Keeps a loaded campaign among the dashboard's saved campaigns when it is valid.
    virtual void AddPresentationInfoToSavedContent(
        const std::shared_ptr<KorvelLibrary::Models::PresentationInfo>& presInfo,
        const std::string& campaignID) = 0;
    /// Drops the campaign shown on the campaign page from the saved campaigns.
    virtual void RemoveCurrentPresentationFromSaved() = 0;
};

} // namespace Korvel
