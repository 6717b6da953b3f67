#pragma once

#include "base/Maths.h"
#include "base/Result.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

/// The app's constants, and the addresses and credentials it is configured with.
///
/// The constants are static members: `Config::ContentParentLayer`. The configured values come
/// from the config file, a JSON object whose keys are the names of the members below
/// ("ApiURL", "Scope", ...), and are read through `Config::Current()`; nothing of them is
/// compiled in, and none is ever logged. An outside service without an address is switched off.
class Config {
public:
    // ---- Build and environment -----------------------------------------------------------------

    /// The device name of this build: the DeviceUrl whose Device equals it is downloaded.
    static constexpr const char* Environment = "android";
    static constexpr bool AdminMode = false;
    /// The back office's environment name, compared by the behaviour and restriction type lists.
    static constexpr const char* ManagerEnvironment = "production";
    /// The menu offers the dashboard and loads the promoted campaigns.
    static constexpr bool IncludeDashboard = true;
    /// The alternative-store build.
    static constexpr bool HuaweiBuild = false;
    /// The backend API version the app is built against.
    static constexpr const char* AppTargetAPIVersion = "5.0.0";

    // ---- Back-office paths, relative to the API base; no request of the app uses them -----------

    static constexpr const char* TriggerUploadURLSuffix = "clouddb/register/";
    /// {0} is the cloud recognition database's identifier.
    static constexpr const char* TriggerTrackerURL = "clouddb/{0}/";
    static constexpr const char* TriggerCheckDuplicatesURL = "clouddb/{0}/duplicates/";
    static constexpr const char* VideoConvertBeginURLSuffix = "videoconvert/begin/";
    static constexpr const char* VideoConvertStatusURLSuffix = "videoconvert/status/";
    static constexpr const char* ContentCopySuffix = "s3/content/copy/";

    // ---- Content, scene and timing ----------------------------------------------------------------

    /// The identifier of the default content.
    static constexpr const char* DefaultContentTriggerID = "default";
    /// Metres in front of the camera at which screen-anchored content is placed.
    static constexpr float OldDeviceContentParentDistance = 5;
    /// Content parents and move areas; touch ray casts leave it out.
    static constexpr int ContentParentLayer = 29;
    /// The extended detection plane; left out of touch and gaze ray casts.
    static constexpr int ExtendedPlaneLayer = 28;
    /// Content around the user, seen through the gyro camera.
    static constexpr int GyroContentLayer = 9;
    /// File-name suffixes of a video's quality versions, lowest first: 0 is the default and the
    /// saved flat video, 1 balanced, 2 quality and the saved panorama video.
    static constexpr std::array<const char*, 4> VideoQualityVersions = {"__640.mp4", "__1280.mp4",
                                                                        "__1920.mp4", "__2560.mp4"};
    /// Seconds without input before the screen may dim.
    static constexpr int ScreenSleepTimeout = 180;
    /// Scale of gallery thumbnails made from captured photos.
    static constexpr float GalleryThumbImageSizeMultiplier = 0.1f;
    /// Seconds without touch after which the scanner screen's bars hide.
    static constexpr float UIHideTimer = 6;
    static constexpr int UIFontSize = 16;
    /// Bytes: the ends of the user's cache-size setting (10 MiB and 200 MiB).
    static constexpr std::int64_t CacheSettingMax = 209'715'200;
    static constexpr std::int64_t CacheSettingMin = 10'485'760;

    // ---- Folders under the app's data folder -----------------------------------------------------

    static constexpr const char* CacheFolder = "CustomCache";
    static constexpr const char* ScreenShotFolder = "CapturedPictures";
    static constexpr const char* VideoRecordingFolder = "CapturedVideos";
    static constexpr const char* FloatBrushFolder = "FloatBrushSaves";
    static constexpr const char* SavedPresentationInfoFolder = "SavedPresentationInfo";
    static constexpr const char* SavedAssetsFolder = "SavedAssets";
    static constexpr const char* SavedMissionsFolder = "Missions";
    static constexpr const char* SavedCompetitionsFolder = "Competitions";
    static constexpr const char* RootDatasetsFolder = "Datasets";
    static constexpr const char* PreloadedDatasetsFolder = "Datasets/Preloaded";
    static constexpr const char* CodedMarkerDatasetsFolder = "Datasets/CodedMarkers";

    // ---- Preference keys ---------------------------------------------------------------------------

    /// The cache limit as a fraction 0 to 1 (float).
    static constexpr const char* CacheLimitPlayerPref = "CacheLimit";
    /// Whether hints are shown (int).
    static constexpr const char* HintSystemKey = "HintSystemEnabled";
    /// Push consent: 0 not asked, 1 opted in, 2 opted out.
    static constexpr const char* NotificationConsentKey = "pushnotifications";
    static constexpr const char* invertMouseXAxisKey = "invertMouseX";
    static constexpr const char* invertMouseYAxisKey = "invertMouseY";
    static constexpr const char* multiselectPivotOnFirstKey = "multiselectPivotOnFirst";
    static constexpr const char* hideHelperArrowKey = "hideHelperArrow";
    static constexpr const char* selectedThemeKey = "selectedTheme";
    static constexpr const char* nativeTextInputKey = "nativeTextInput";

    // ---- Colours -------------------------------------------------------------------------------------

    static constexpr korvel::Color UITextColor{0.97f, 0.97f, 0.97f, 1};
    static constexpr korvel::Color UIHeaderTextColor{1, 1, 1, 1};
    static constexpr korvel::Color UIHeaderBgColor{0.95f, 0.95f, 0.95f, 1};
    static constexpr korvel::Color UIBG{0.1f, 0.1f, 0.1f, 1};
    static constexpr korvel::Color UIAppHighlight{183 / 255.0f, 162 / 255.0f, 96 / 255.0f, 1};
    static constexpr korvel::Color UIAppSecondaryHighlight{0, 169 / 255.0f, 224 / 255.0f, 1};
    static constexpr korvel::Color UIAppBlack{0, 0, 0, 1};
    static constexpr korvel::Color UIAppOffBlack{31 / 255.0f, 31 / 255.0f, 31 / 255.0f, 1};
    static constexpr korvel::Color UIAppWhite{1, 1, 1, 1};
    static constexpr korvel::Color UIAppOffWhite{237 / 255.0f, 237 / 255.0f, 235 / 255.0f, 1};
    static constexpr korvel::Color UIAppGrey{125 / 255.0f, 125 / 255.0f, 125 / 255.0f, 1};

    // ---- Built-in resources by path -----------------------------------------------------------------

    static constexpr const char* LoaderAnimmationPrefab = "Generic/LoaderAnimation";
    static constexpr const char* UIHeaderFontTTF = "Graphics/Fonts/NunitoSans-Bold";
    static constexpr const char* UIFontTTF = "Graphics/Fonts/NunitoSans-Regular";
    static constexpr const char* UIFailedImageLoad = "Graphics/UI/FailedDownloadIcon";
    static constexpr const char* SavedFloatBrushUIElementResourcePath = "FloatBrush/FloatBrushSavedUIElement";
    static constexpr const char* FloatBrushUIResourcePath = "FloatBrush/FloatBrushUI";
    static constexpr const char* FullscreenVideoUIViewResourcePath = "Generic/FullscreenVideoView";
    static constexpr const char* ARCameraResourcePath = "Tracking/ARCamera";
    static constexpr const char* PlaneVisualizerResourcePath = "Playground/PlaneVisualizer";
    static constexpr const char* PlaygroundResourcePath = "Playground/Playground";
    static constexpr const char* HuaweiPlaygroundResourcePath = "Playground/HuaweiPlayground";
    static constexpr const char* PlaygroundReticleResourcePath = "Playground/Reticle";
    static constexpr const char* ContentToolbarResourcePath = "ContentToolbox/Toolbar";
    static constexpr const char* FillImageTipResourcePath = "UIPrefabs/FillImageTip";
    static constexpr const char* NotificationPopupResourcePath = "UIPrefabs/NotificationPopup";
    static constexpr const char* ConfirmationPopupResourcePath = "UIPrefabs/ConfirmationPopup";
    static constexpr const char* DeleteIconResourcePath = "Graphics/UI/DeleteIcon";
    static constexpr const char* DashboardIconResourcePath = "Graphics/UI/ScanningView/DashboardButton";
    static constexpr const char* MissionIconResourcePath = "Graphics/UI/MissionsPage/DefaultMissionImage";
    static constexpr const char* QuitAppIconResourcePath = "Graphics/UI/ExitIcon";
    static constexpr const char* WarningIconResourcePath = "Graphics/UI/WarningIcon";
    static constexpr const char* AudioBGResourcePath = "Graphics/UI/AudioPlayerBG";
    static constexpr const char* PlayIconResourcePath = "Graphics/UI/ContentPage/KorvelPlaySprite";
    static constexpr const char* TriggerNearPopupResourcePath = "LocationTriggers/TriggerNearPopup";
    static constexpr const char* PlaygroundScanAnimationFrameResourcePath =
        "Playground/UIAssets/ScanAnimationFrame";
    static constexpr const char* GyroCameraResourcePath = "Generic/GyroCamera";
    static constexpr const char* InvertedSphereResourcePath = "Graphics/3DModels/SphereInvertedUV";
    static constexpr const char* CardboardButtonResourcePath = "Graphics/UI/CardboardButton";
    static constexpr const char* RoundButtonBGResourcePath = "Graphics/UI/RoundButtonBG";
    static constexpr const char* FullscreenLoadingResourcePath = "UIPrefabs/FullscreenLoadingAnimation";
    static constexpr const char* ProcessingLoadingResourcePath = "UIPrefabs/ProcessingLoadingAnimation";
    static constexpr const char* MissionScanningUIResourcePath = "UIPrefabs/MissionScanningUI";
    static constexpr const char* MissionScanningElementResourcePath = "UIPrefabs/MissionScanningElement";
    static constexpr const char* QuickAccessPresObjectResourcePath = "UIPrefabs/QuickAccessPresObject";
    static constexpr const char* SceneLightingResourcePath = "Generic/SceneLighting";
    static constexpr const char* ShadowCatcherMaterialResourcePath = "Graphics/Material/ShadowCatcher";
    static constexpr const char* LanguagesResourcesFolder = "Localization/Languages";

    /// A logged error that contains one of these is not reported: known, harmless messages of the
    /// platform, the tracker, the sound layer and the physics.
    static constexpr std::array<const char*, 12> ReportIgnoreList = {
        "the sample dataset failed to load and cannot be activated",
        "no matching Trackable found in DataSet!",
        "the sample dataset was not found in the extended root locations",
        "cannot create the sound",
        "OPENGL NATIVE PLUG-IN ERROR",
        "Failed setting triangles. Some indices are referencing out of bounds vertices",
        "Trying to reload asset from disk that is not stored on disk",
        "Screen position out of view frustum",
        "is not dynamic, which is required to override its style",
        "[physics]",
        "Read/Write must be enabled in import settings",
        "Failed to create Convex Mesh from source mesh",
    };

    // ---- Configured addresses (absolute http or https; roots end in "/") ----------------------------

    /// The backend's API root. The analytics API lies under it ("analytics/").
    std::string ApiURL;
    /// The root of the app's file host, which holds the recognition dataset lists.
    std::string FileHostURL;
    /// The root of the model bucket.
    std::string NNModelBaseURL;
    /// The back-office dashboard's root.
    std::string DashboardURL;
    /// The staging environment's roots; the app uses the production ones.
    std::string StagingApiURL;
    std::string StagingNNModelBaseURL;
    /// Answers with a "Date" header: the countdown's source of the time.
    std::string TimeServiceURL;
    /// The IP-geolocation service's base; its lookup is this followed by "/check".
    std::string IpLookupURL;
    /// The cloud image-recognition service's root; its queries go to "v1/query" under it.
    std::string CloudRecognitionURL;
    /// The farm's count service: answers a GET with the number of tasks everyone has done.
    std::string TaskCountURL;
    /// The root of the games' score host; the penalty game's privacy policy is "plun/" under it.
    std::string ScoreHostURL;

    // ---- Configured credentials and identifiers -----------------------------------------------------

    /// The API scope (a UUID): sent with every backend request and every analytics event.
    std::string Scope;
    /// Signs analytics requests (a UUID), shared with the analytics API.
    std::string AnalyticsClientSecret;
    std::string StagingAnalyticsClientSecret;
    /// The OAuth client pair of the password login (40 and 128 letters and digits).
    std::string OAuthClientIdProd;
    std::string OAuthClientSecretProd;
    std::string OAuthClientIdStag;
    std::string OAuthClientSecretStag;
    /// The cloud image-recognition client's keys (40 hexadecimal characters each).
    std::string CloudRecognitionAccessKey;
    std::string CloudRecognitionSecretKey;
    std::string StagingCloudRecognitionAccessKey;
    std::string StagingCloudRecognitionSecretKey;
    /// The IP-geolocation service's access key (32 hexadecimal characters).
    std::string IpLookupAccessKey;
    /// The fixed 15-letter text that signs the exempted-device request, shared with the analytics API.
    std::string AnalyticsExemptedPayload = "ExemptedDevices";
    /// The web-analytics collector's "/collect" address and the property identifier it counts for.
    std::string WebAnalyticsURL;
    std::string WebAnalyticsPropertyID;
    /// The push service's address, the app's application code there and its sender number.
    std::string PushServiceURL;
    std::string PushApplicationCode;
    std::string PushSenderNumber;
    /// The chat service that debug builds post errors to ("/api/chat.postMessage" below it), and
    /// its bot token.
    std::string ChatServiceURL;
    std::string ChatBotToken;
    /// The crash-reporting service as "scheme://KEY@HOST[:PORT][/PATH]/PROJECT".
    std::string CrashReportDSN;
    /// The 16 characters (each 0x01..0x7F) that scramble mission and competition files; files
    /// written with one key read back only with the same key.
    std::string RecordScrambleKey = "k0rV3l-Rec0rdK3y";

    // ---- Derived from the above when the configuration is read -------------------------------------

    /// The API base of the client library: ApiURL followed by "v3/".
    std::string BaseURL;
    std::string ProductionApiURL;
    std::string ProductionBaseURL;
    std::string ProductionNNModelBaseURL;
    std::string StagingBaseURL;
    std::string ProdAnalyticsClientSecret;
    std::string ProductionCloudRecognitionAccessKey;
    std::string ProductionCloudRecognitionSecretKey;
    /// The dashboard's campaign-analytics page.
    std::string AnalyticsDashboard;
    /// The recognition dataset lists on the file host.
    std::string AndroidPreloadedDatasetUrl;
    std::string AndroidCodedMarkerDatasetUrl;
    std::string IOSPreloadedDatasetUrl;
    std::string IOSCodedMarkerDatasetUrl;

    /// The configuration in force: the one installed for the running engine, else one with every
    /// service switched off.
    static const Config& Current();
    /// Makes `config` current for the running engine (or the process, outside one).
    static void Install(Config config);

    /// Reads a config file. Fails, naming the file and the key, for text that is not a JSON
    /// object, a value that is not text, or an address that is not absolute http(s) (or, for a
    /// root, lacks its trailing "/"). Keys it does not know are logged and passed over.
    static korvel::Result<Config> Load(const std::filesystem::path& file);
    static korvel::Result<Config> Parse(std::string_view text, std::string_view source);

    /// Fills the derived members from the configured ones.
    void Derive();
};
