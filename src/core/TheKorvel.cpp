/*
 * Brings the app up in stages, then serves two kinds of request: tracker switches and deep links.
 * OnCreate builds what needs no permission, OnStart adds the onboarding, and InitTracker has to
 * run before InitContentController, which hands the AR camera made there to the content
 * controller. Scene objects are held through handles and fetched again after a wait, since they
 * may be gone by then. Work that spans frames runs as tasks resuming at the end of a frame. The
 * playground handle doubles as the mode flag, and appFullyStarted holds deep links back.
 */
#include "core/TheKorvel.h"
#include "core/camera/CameraFocusHandler.h"
#include "core/lighting/SceneLighting.h"
#include "core/playground/Playground.h"

#include "base/Log.h"
#include "client/Config.h"
#include "client/KorvelClient.h"
#include "contracts/MenuControl.h"
#include "contracts/OnBoardingControl.h"
#include "core/DeepLink.h"
#include "core/content/ContentController.h"
#include "core/playground/PlaygroundSupport.h"
#include "core/touch/TouchController.h"
#include "core/tracking/CloudRecognitionHandler.h"
#include "core/tracking/CustomTrackableEventHandler.h"
#include "core/tracking/DatasetLoader.h"
#include "engine/ar/ArCamera.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/Targets.h"
#include "engine/ar/cloud/CloudRecognition.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "platform/Preferences.h"
#include "platform/phone/Application.h"
#include "platform/phone/Device.h"
#include "platform/phone/Screen.h"
#include "services/ServicesConfig.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/WebAnalytics.h"
#include "services/diagnostics/DebugTools.h"
#include "services/localization/Localization.h"
#include "services/location/LocationLookup.h"
#include "services/location/LocationTracker.h"
#include "services/push/PushNotificator.h"
#include "services/storage/LocalStorage.h"
#include "widgets/ScreenOrientationHandler.h"
#include "widgets/UILoaderAnimation.h"

namespace Korvel {

// Constructor and destructor are defined here, not in the header, because the header only
// forward-declares KorvelClient and a unique_ptr needs the complete type to delete it.
TheKorvel::TheKorvel() = default;
TheKorvel::~TheKorvel() = default;

void TheKorvel::OnCreate() {
    if (Services().DebugBuild) {
        korvel::Log::Info("DeviceID: {}", korvel::Device::UniqueIdentifier());
    }
    korvel::Application::SetTargetFrameRate(60);
    korvel::Screen::SetSleepTimeout(Config::ScreenSleepTimeout);
    LocalStorage::ClearUnusedImagesFromCache();
    LocalStorage::SetCacheLimit(
        korvel::Preferences::GetFloat(Config::CacheLimitPlayerPref, DefaultCacheLimit));
    AnalyticsEvents::Init();
    Utils::Localization::Init();

    // Black until the AR camera's pictures take over.
    korvel::GameObject* blank = GetScene().CreateObject("");
    auto* camera = blank->AddComponent<korvel::Camera>();
    camera->ClearFlags = korvel::CameraClearFlags::SolidColor;
    camera->BackgroundColor = korvel::Color(0, 0, 0, 1);
    // Remembered so that InitContentController can destroy the blank camera's object once the
    // content controller exists; without a backend client the blank camera stays.
    templateCamera = camera;

    theMain = GetScene().CreateObject(theMainName);

    // Server certificates are checked by the HTTP layer's standard validation (chain to a
    // trusted root, host name), which every transfer of the app goes through.
    const Config& config = Config::Current();
    auto client = KorvelLibrary::KorvelClient::Create(
        KorvelLibrary::Authentication::ClientAuthentication(config.Scope), config.BaseURL,
        Config::AppTargetAPIVersion, config.OAuthClientIdProd, config.OAuthClientSecretProd);
    // A failed client doesn't stop the start-up: korvelClient stays null, tracking can still
    // begin, and InitContentController checks for the null before it dereferences the pointer.
    if (client) {
        korvelClient = std::move(*client);
    } else {
        korvel::Log::Error("The backend client cannot start: {}", client.Error());
    }

    korvel::Engine& engine = korvel::Engine::Current();
    engine.ApplicationPaused.Subscribe(this, [](bool paused) {
        if (paused) {
            AnalyticsEvents::AppPaused();
        } else {
            AnalyticsEvents::AppResumed();
        }
    });
    // Quitting is reported to analytics as a pause, so a run that ends without being paused first
    // still gets its closing event.
    engine.Quitting.Subscribe(this, [] { AnalyticsEvents::AppPaused(); });
    korvel::Application::DeepLinkActivated().Subscribe(this,
                                                       [this](const std::string& url) { OnNewIntent(url); });

    initializeMandatories();
}

void TheKorvel::initializeMandatories() {
    korvel::Scene& scene = GetScene();
    // The handle is kept because startOnBoarding later asks this component to check the AR
    // service.
    playgroundEntry = scene.CreateObject("PlaygroundSupport")->AddComponent<PlaygroundSupport>();
    scene.CreateObject("DatasetLoader")->AddComponent<DatasetLoader>();
    // The scene's light; its controls (trigger behaviours dimming it) come with the template.
    if (korvel::Result<korvel::GameObject*> lighting =
            korvel::Resources::Instantiate(Config::SceneLightingResourcePath);
        !lighting) {
        // A missing light is only logged; switchTrackerMode looks SceneLighting up by type and
        // skips the lighting mode when there is none.
        korvel::Log::Error("Start-up: {}", lighting.Error());
    }
    korvel::GameObject& own = gameObject();
    own.AddComponent<Touch::TouchController>();
    own.AddComponent<Utils::LocationLookup>();
    own.AddComponent<Utils::DebugTools>();
    own.AddComponent<LocationTracker>();
    own.AddComponent<ScreenOrientationHandler>();
    // Decided at compile time: a Huawei build doesn't add the push component at all.
    if constexpr (!Config::HuaweiBuild) {
        own.AddComponent<Utils::PushNotificator>();
    }
    if (!Services().DebugBuild) {
        own.AddComponent<WebAnalytics>();
    }
}

void TheKorvel::OnStart() {
    startOnBoarding();
}

void TheKorvel::startOnBoarding() {
    korvel::GameObject* main = theMain.Get();
    // The check keeps a second onboarding off the main object if one is already there. The
    // component is added by its registered name, so this code depends on the interface alone and a
    // missing registration shows up as null.
    if (main && !main->GetComponent<IOnBoarding>()) {
        if (!main->AddComponent(IOnBoarding::TypeName)) {
            korvel::Log::Error("Start-up: no onboarding is registered as {}", IOnBoarding::TypeName);
        }
    }
    if (PlaygroundSupport* support = playgroundEntry.Get()) {
        support->CheckARServiceSupport();
    }
}

void TheKorvel::OnDestroy() {
    // The deep link event belongs to the application, not to this object, and its listener
    // captures `this`; left subscribed, it could call into a destroyed component.
    korvel::Application::DeepLinkActivated().Unsubscribe(this);
}

void TheKorvel::InitTracker() {
    if (trackerStarted) {
        return;
    }
    // Set before anything can fail, so a repeated call returns at once even after a failed first
    // attempt, and session listeners and AR camera are never doubled.
    trackerStarted = true;
    korvel::ArSession* session = korvel::ArSession::Current();
    if (session) {
        // Both listeners are attached before Initialise is called, so events raised during that
        // call reach them too.
        session->Started.Subscribe(this, [this] { onTrackerStarted(); });
        session->Initialised.Subscribe(this, [this] { onTrackerInitialized(); });
        if (korvel::Status initialised = session->Initialise(); !initialised) {
            korvel::Log::Error("AR session: {}", initialised.Error());
        }
    } else {
        korvel::Log::Error("Start-up: there is no AR session to track with");
    }

    korvel::Result<korvel::GameObject*> made = korvel::Resources::Instantiate(Config::ARCameraResourcePath);
    if (!made) {
        korvel::Log::Error("Start-up: {}", made.Error());
        // Without the AR camera there is nothing to attach focus handling or cloud recognition to,
        // and the shadow check isn't started either; arCamera stays empty, which later code tests
        // for.
        return;
    }
    arCamera = *made;
    arCamera->AddComponent<CameraFocusHandler>();
    korvel::GameObject& cameraObject = **made;

    // Cloud recognition is optional in the camera prefab: when the component is absent the block
    // is skipped and cloudRecognitionHandler stays empty.
    if (auto* cloud = cameraObject.GetComponentInChildren<korvel::CloudRecognition>(true)) {
        const Config& config = Config::Current();
        cloud->ServiceUrl = config.CloudRecognitionURL;
        cloud->AccessKey = config.CloudRecognitionAccessKey;
        cloud->SecretKey = config.CloudRecognitionSecretKey;
        auto* handler = cloud->gameObject().AddComponent<CloudRecognitionHandler>();
        handler->CloudRecognitionImageTarget = cameraObject.GetComponentInChildren<korvel::ImageTarget>(true);
        cloudRecognitionHandler = handler;
    }
    StartTask(checkPlaygroundSupport());
}

// Waits one frame, then turns shadows off if the AR service is unsupported; it never turns them
// back on.
korvel::Task TheKorvel::checkPlaygroundSupport() {
    auto drawn = korvel::EndOfFrame();
    co_await drawn;
    // Devices without the AR service are the slower ones: no real-time shadows there.
    if (!PlaygroundSupport::IsSupported()) {
        korvel::RenderSettings::Current().Shadows = false;
    }
}

void TheKorvel::onTrackerStarted() {
    korvel::Screen::SetSleepTimeout(Config::ScreenSleepTimeout);
}

void TheKorvel::onTrackerInitialized() {
    CustomTrackableEventHandler::SetDeviceTracking(false);
}

void TheKorvel::InitContentController() {
    korvel::GameObject* main = theMain.Get();
    if (!main || contentController) {
        return;
    }
    if (!korvelClient) {
        korvel::Log::Error("Start-up: no backend client, so no content can load");
        return;
    }
    contentController = main->AddComponent<ContentController>();
    // The AR camera is passed once, as it is now. Called before InitTracker this would hand over
    // null, and a later call would not repair it, because contentController is then already set.
    contentController->Init(*korvelClient, arCamera.Get());
    if (korvel::Camera* blank = templateCamera.Get()) {
        GetScene().Destroy(&blank->gameObject());
    }
}

void TheKorvel::OnAppInitCompleted() {
    // The waiting deep link tasks poll this flag at the end of each frame, so setting it is all
    // that releases them.
    appFullyStarted = true;
    IMenuControl* menu = GetScene().FindObjectOfType<IMenuControl>();
    if (menu && korvel::Screen::DisplayCount() > 1) {
        menu->SetMultiScreenRotation(true);
    }
}

bool TheKorvel::IsPlaygroundActive() const {
    return static_cast<bool>(playground);
}

void TheKorvel::SetPlayground(bool enabled, bool clearScene, bool isLoaded, ContentParent* contentParent) {
    // The test comes before the clearing, so asking for the mode already active leaves the scene
    // untouched even with clearScene set.
    if (IsPlaygroundActive() == enabled) {
        return;
    }
    if (clearScene) {
        if (ContentController* content = contentController.Get()) {
            // The content parent to be placed is the one thing kept.
            content->ClearScene(contentParent);
        }
    }
    // The raw pointer is wrapped in a handle because the task outlives this call and the content
    // parent may be destroyed during the frames it waits.
    StartTask(switchTrackerMode(enabled, korvel::Handle<ContentParent>(contentParent), isLoaded));
}

korvel::Task TheKorvel::switchTrackerMode(bool enabled, korvel::Handle<ContentParent> contentParent,
                                          bool isLoaded) {
    // The loader is created first and a frame is let through, so that it is on screen before the
    // slow work begins.
    UILoaderAnimation::CreateFullscreenLoader();
    auto drawn = korvel::EndOfFrame();
    co_await drawn;
    korvel::GameObject* camera = arCamera.Get();
    int sleepTimeout = Config::ScreenSleepTimeout;
    bool playgroundMade = false;
    if (enabled) {
        if (camera) {
            camera->SetActive(false);
        }
        // Two more frames pass between switching the AR camera off and creating the playground, so
        // the two don't change over within one frame.
        auto first = korvel::EndOfFrame();
        co_await first;
        auto second = korvel::EndOfFrame();
        co_await second;
        if (!playground) {
            const char* path =
                Config::HuaweiBuild ? Config::HuaweiPlaygroundResourcePath : Config::PlaygroundResourcePath;
            if (korvel::Result<korvel::GameObject*> made = korvel::Resources::Instantiate(path)) {
                playground = *made;
            } else {
                korvel::Log::Error("The playground cannot open: {}", made.Error());
            }
        }
        // Decides the rest of the switch: if the playground could not be made, the code below
        // takes the same path as a request for image tracking, which turns the AR camera back on.
        playgroundMade = static_cast<bool>(playground);
        if (playgroundMade) {
            if (auto* lighting = GetScene().FindObjectOfType<SceneLighting>()) {
                lighting->mode = PlaygroundSupport::IsSupported()
                                     ? SceneLighting::LightingMode::Downwards
                                     : SceneLighting::LightingMode::CameraDirection;
            }
            if (auto* placing = playground->GetComponent<Playground>()) {
                // The content may have finished loading while the playground was made; told it
                // still loads, the playground would wait for it for ever.
                const ContentController* content = contentController.Get();
                // With isLoaded false, a content parent that finished during the waits above gives
                // IsLoading false and so loaded true. With no content parent the passed value
                // stands.
                const bool loaded =
                    isLoaded || (contentParent && content && !content->IsLoading(*contentParent.Get()));
                placing->PlaceContentParent(contentParent.Get(), loaded);
            }
            TrackerModeChanged.Raise(TrackerMode::Playground);
            // Only a playground that was really made keeps the screen awake; the other outcomes
            // keep the configured timeout chosen at the top.
            sleepTimeout = korvel::Screen::NeverSleep;
        }
    }
    if (!playgroundMade) {
        if (auto* lighting = GetScene().FindObjectOfType<SceneLighting>()) {
            lighting->mode = SceneLighting::LightingMode::CameraDirection;
        }
        // Back to image tracking: asked for, or the playground could not be made.
        if (korvel::GameObject* made = playground.Get()) {
            GetScene().Destroy(made);
            // Empties the handle at once, so IsPlaygroundActive reports false from here on.
            playground.Reset();
        }
        // One frame lets the playground go before the AR camera returns, and another lets the
        // camera draw before listeners hear of image tracking.
        auto gone = korvel::EndOfFrame();
        co_await gone;
        if (korvel::GameObject* back = arCamera.Get()) {
            back->SetActive(true);
        }
        auto shown = korvel::EndOfFrame();
        co_await shown;
        TrackerModeChanged.Raise(TrackerMode::ImageTracking);
    }
    korvel::Screen::SetSleepTimeout(sleepTimeout);
    // Removed last, after the listeners of TrackerModeChanged have run, so the loader covers the
    // whole change.
    UILoaderAnimation::RemoveFullscreenLoader();
}

void TheKorvel::OnNewIntent(const std::string& message) {
    StartTask(waitForSchemeParse(message));
}

// The message is taken by value: the task keeps its own copy across the waits, while the caller's
// string may be gone after the first one.
korvel::Task TheKorvel::waitForSchemeParse(std::string message) {
    // No time limit: a link that arrives during onboarding waits for it to finish.
    while (!appFullyStarted) {
        auto drawn = korvel::EndOfFrame();
        co_await drawn;
    }
    parseScheme(message);
}

void TheKorvel::parseScheme(const std::string& url) {
    IMenuControl* menu = GetScene().FindObjectOfType<IMenuControl>();
    const DeepLink link = DeepLink::Parse(url);
    // All checks come before the first change, so an unreadable link, or one arriving without a
    // menu or content controller, leaves the screen as it is.
    if (!menu || link.kind == DeepLink::Kind::None) {
        return;
    }
    ContentController* content = contentController.Get();
    if (!content) {
        return;
    }
    menu->ReturnAppToScanningMode();
    // The scene is cleared before the new trigger loads; the other way round, the clearing could
    // take the new content with it.
    content->ClearScene();
    if (link.kind == DeepLink::Kind::Presentation) {
        menu->OpenMenuToPresentationInfo(link.id);
    } else {
        content->LoadTrigger(link.id, link.triggerType, true, true);
    }
}

} // namespace Korvel
