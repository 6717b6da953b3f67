/*
 * Ties the C++ classes of the user interface to the text names under which the type registry knows
 * them. The one function runs straight through, keeps no state of its own and changes just the
 * registry it is given. The includes supply the class definitions that the Register calls are
 * instantiated with, so a new component needs its header above and a line below.
 */
#include "ui/UiTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "services/sharing/ShareMediaHelper.h"
#include "ui/campaign/ContentPageUIView.h"
#include "ui/campaign/PresentationObjectList.h"
#include "ui/campaign/PresentationObjectUIElement.h"
#include "ui/campaign/QuickAccessUI.h"
#include "ui/capture/MediaRecordButton.h"
#include "ui/capture/ScreenCapture.h"
#include "ui/capture/ScreenShotThumbnail.h"
#include "ui/capture/VideoRecorder.h"
#include "ui/dashboard/CampaignPageUIView.h"
#include "ui/dashboard/FeaturedPresentation.h"
#include "ui/dashboard/FeaturedPresentationList.h"
#include "ui/dashboard/PresentationUIImage.h"
#include "ui/dashboard/ScrollRectHandler.h"
#include "ui/fullscreen/FullscreenUIView.h"
#include "ui/gallery/FullscreenMoviePlayer.h"
#include "ui/gallery/GalleryThumbnail.h"
#include "ui/gallery/GalleryUIView.h"
#include "ui/gallery/MediaPreviewElement.h"
#include "ui/gallery/MediaPreviewUIView.h"
#include "ui/helpers/LocalizedLabel.h"
#include "ui/helpers/Tip.h"
#include "ui/menu/MenuController.h"
#include "ui/menu/Navigation.h"
#include "ui/missions/MissionEventUIElement.h"
#include "ui/missions/MissionScanningUI.h"
#include "ui/missions/MissionUIButton.h"
#include "ui/missions/MissionUIElement.h"
#include "ui/missions/MissionsUIView.h"
#include "ui/onboarding/OnBoarding.h"
#include "ui/onboarding/PermissionController.h"
#include "ui/onboarding/PermissionPopup.h"
#include "ui/scanning/PlaygroundUI.h"
#include "ui/scanning/ScanningAnimation.h"
#include "ui/scanning/ScanningBottomArea.h"
#include "ui/scanning/ScanningUIView.h"
#include "ui/scanning/TorchButton.h"
#include "ui/settings/CacheSettings.h"
#include "ui/settings/GeneralSettings.h"
#include "ui/settings/NotificationSettings.h"
#include "ui/settings/OfflineAssetsSettings.h"
#include "ui/settings/PrivacySettings.h"
#include "ui/settings/SettingsUIView.h"

namespace Korvel {

// A class left out of this list is not registered by this function, even if its header is
// included. The registry is borrowed for the call and not kept.
void RegisterUiTypes(korvel::TypeRegistry& types) {
    // The names are written out by hand and not derived from the classes. Renaming a class
    // therefore leaves its registered name as it was, and changing a string breaks any lookup that
    // still uses the old one.
    types.Register<MenuController>("Korvel.MenuController");
    types.Register<MediaRecordButton>("Korvel.MediaRecordButton");
    types.Register<ScreenCapture>("Korvel.ScreenCapture");
    types.Register<ScreenShotThumbnail>("Korvel.ScreenShotThumbnail");
    types.Register<VideoRecorder>("Korvel.VideoRecorder");
    types.Register<GalleryUIView>("Korvel.GalleryUIView");
    types.Register<GalleryThumbnail>("Korvel.GalleryThumbnail");
    types.Register<MediaPreviewUIView>("Korvel.MediaPreviewUIView");
    types.Register<MediaPreviewElement>("Korvel.MediaPreviewElement");
    types.Register<FullscreenMoviePlayer>("Korvel.FullscreenMoviePlayer");
    // This class comes from the sharing service rather than a ui folder, but it is registered here
    // with the rest.
    types.Register<ShareMediaHelper>("Korvel.ShareMediaHelper");
    types.Register<ScanningUIView>("Korvel.ScanningUIView");
    types.Register<ScanningAnimation>("Korvel.ScanningAnimation");
    types.Register<PlaygroundUI>("Korvel.PlaygroundUI");
    types.Register<TorchButton>("Korvel.TorchButton");
    types.Register<ScanningBottomArea>("Korvel.ScanningBottomArea");
    types.Register<OnBoarding>("Korvel.OnBoarding");
    types.Register<PermissionController>("Korvel.PermissionController");
    types.Register<PermissionPopup>("Korvel.PermissionPopup");
    types.Register<Tip>("Korvel.Tip");
    types.Register<LocalizedLabel>("Korvel.LocalizedLabel");
    types.Register<Navigation>("Korvel.Navigation");
    types.Register<CampaignPageUIView>("Korvel.CampaignPageUIView");
    types.Register<FeaturedPresentationList>("Korvel.FeaturedPresentationList");
    types.Register<FeaturedPresentation>("Korvel.FeaturedPresentation");
    types.Register<PresentationUIImage>("Korvel.PresentationUIImage");
    // The one name without the "Korvel." prefix, although the class is named like its neighbours.
    // Adding the prefix for consistency would change the key it is found under.
    types.Register<ScrollRectHandler>("ScrollRectHandler");
    types.Register<ContentPageUIView>("Korvel.ContentPageUIView");
    types.Register<PresentationObjectList>("Korvel.PresentationObjectList");
    types.Register<PresentationObjectUIElement>("Korvel.PresentationObjectUIElement");
    types.Register<QuickAccessUI>("Korvel.QuickAccessUI");
    types.Register<SettingsUIView>("Korvel.SettingsUIView");
    types.Register<GeneralSettings>("Korvel.GeneralSettings");
    types.Register<PrivacySettings>("Korvel.PrivacySettings");
    types.Register<NotificationSettings>("Korvel.NotificationSettings");
    types.Register<CacheSettings>("Korvel.CacheSettings");
    // CacheLimitSlider has no include named after it; its definition arrives through one of the
    // other headers, so removing an include that seems unrelated can break this line.
    types.Register<CacheLimitSlider>("Korvel.CacheLimitSlider");
    types.Register<OfflineAssetsSettings>("Korvel.OfflineAssetsSettings");
    // This element and the delete button below likewise have no header of their own name in the
    // include list.
    types.Register<SavedTriggerUIElement>("Korvel.SavedTriggerUIElement");
    types.Register<SavedAssetDeleteButton>("Korvel.SavedAssetDeleteButton");
    types.Register<FullscreenUIView>("Korvel.FullscreenUIView");
    types.Register<MissionsUIView>("Korvel.MissionsUIView");
    types.Register<MissionUIElement>("Korvel.MissionUIElement");
    types.Register<MissionEventUIElement>("Korvel.MissionEventUIElement");
    types.Register<MissionUIButton>("Korvel.MissionUIButton");
    types.Register<MissionScanningUI>("Korvel.MissionScanningUI");
    // Registered separately from MissionScanningUI: the two names differ only in their ending, and
    // each stands for its own class.
    types.Register<MissionScanningUIElement>("Korvel.MissionScanningUIElement");
}

} // namespace Korvel
