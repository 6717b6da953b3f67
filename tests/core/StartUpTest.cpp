// The app's root over the real services beneath it: what it sets up when created, the
// onboarding's start, the tracker's start and how deep links wait for start-up to finish.

#include "CoreFixture.h"

#include "client/Config.h"
#include "contracts/MenuControl.h"
#include "contracts/OnBoardingControl.h"
#include "core/CoreTypes.h"
#include "core/TheKorvel.h"
#include "core/content/ContentController.h"
#include "core/tracking/CloudRecognitionHandler.h"
#include "engine/ar/ArCamera.h"
#include "engine/ar/Targets.h"
#include "engine/ar/cloud/CloudRecognition.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Resources.h"
#include "platform/phone/ArService.h"
#include "platform/phone/Screen.h"
#include "services/ServicesConfig.h"
#include "services/storage/LocalStorage.h"
#include "widgets/UILoaderAnimation.h"

#include <gmock/gmock.h>

#include <fstream>

namespace Korvel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The fixture registers this class under IOnBoarding::TypeName, which is how an instance comes to
// sit on the app's main object without a test adding it. It counts starts instead of setting a
// flag, so a second start would show.
class FakeOnBoarding : public korvel::Component, public IOnBoarding {
public:
    void StartOnBoarding() override { ++starts; }
    void ShowARServiceInstallPrompt() override {}
    int starts = 0;
};

// Writes its calls as short words into one list, so a test can compare their order and number as
// well as their kind. Methods with no part in these tests do nothing, and the two queries give
// fixed answers: scanning, and not blocked.
class FakeMenu : public korvel::Component, public IMenuControl {
public:
    void ChangeView(ViewType) override {}
    bool IsInScanningView() const override { return true; }
    bool IsPlaystateBlockedByUI() const override { return false; }
    void ReturnAppToScanningMode() override { calls.push_back("scanner"); }
    void SetMultiScreenRotation(bool enabled) override { calls.push_back(enabled ? "rotate" : "portrait"); }
    void OpenMenuToPresentationInfo(const std::string& campaignID) override {
        calls.push_back("open " + campaignID);
    }
    void AddPresentationInfoToSavedContent(const std::shared_ptr<KorvelLibrary::Models::PresentationInfo>&,
                                           const std::string&) override {}
    void RemoveCurrentPresentationFromSaved() override {}
    std::vector<std::string> calls;
};

class StartUpTest : public CoreTest {
public:
    // Everything the root reads on creation is put in place here: resources, types, the AR
    // service's availability and a config. The root itself is left to Start(), so each test can
    // still change these first.
    StartUpTest() {
        Services().AssetsFolder = KORVEL_SOURCE_ASSETS;
        korvel::Resources::AddRoot(KORVEL_SOURCE_ASSETS);
        korvel::RegisterRenderTypes(engine.Types());
        RegisterCoreTypes(engine.Types());
        // Must come before Start(): the onboarding component is added by its registered name, and
        // the first test looks for this very class on the main object.
        engine.Types().Register<FakeOnBoarding>(IOnBoarding::TypeName);
        // The onboarding waits for the AR service's answer, so the answer is settled before the
        // root exists.
        korvel::ArService::State().availability = korvel::ArAvailability::SupportedInstalled;
        Config config;
        // A loopback address, so no request made under this config leaves the machine.
        config.ApiURL = "http://127.0.0.1:9/api/";
        config.Derive();
        Config::Install(config);
    }
    // Creates the root on an object of its own and keeps the pointer for the test. No frame has
    // run when it returns, so checks made straight after it see only what creation did.
    TheKorvel* Start() {
        korvel = scene.CreateObject("Korvel")->AddComponent<TheKorvel>();
        return korvel;
    }
    TheKorvel* korvel = nullptr;
};

TEST_F(StartUpTest, CreationSetsUpTheRunAndTheFirstFrameStartsOnboarding) {
    // Stored before Start(), because the cache limit is worked out from it while the root is being
    // created.
    korvel::Preferences::SetFloat(Config::CacheLimitPlayerPref, 0.25f);
    Start();
    EXPECT_EQ(korvel::Application::TargetFrameRate(), 60);
    EXPECT_EQ(korvel::Screen::SleepTimeout(), Config::ScreenSleepTimeout);
    // The preference is a fraction of the range above a fixed minimum: 0.25 of 199,229,440 is
    // 49,807,360, and with the 10,485,760 below it the limit is 60,293,120 bytes.
    EXPECT_EQ(LocalStorage::MaxCacheBytes(), 10'485'760 + static_cast<std::int64_t>(0.25f * 199'229'440));
    ASSERT_NE(korvel->MainObject(), nullptr);
    EXPECT_EQ(korvel->MainObject()->Name(), "Main Entry Point");
    EXPECT_NE(korvel->GetKorvelClient(), nullptr);
    for (const char* name : {"PlaygroundSupport", "DatasetLoader"}) {
        EXPECT_NE(scene.Find(name), nullptr) << name;
    }
    auto* blank = scene.FindObjectOfType<korvel::Camera>();
    ASSERT_NE(blank, nullptr) << "a black camera until content starts";

    // The onboarding needs frames to run, unlike everything checked above. Three of them also show
    // that it is not started again on each frame.
    Step(3);
    auto* onboarding = korvel->MainObject()->GetComponent<FakeOnBoarding>();
    ASSERT_NE(onboarding, nullptr) << "added by its registered name";
    EXPECT_EQ(onboarding->starts, 1) << "the AR service's answer starts it";
    EXPECT_EQ(korvel::ArSession::Current()->IsInitialised(), false)
        << "nothing tracks before the camera is allowed";
}

TEST_F(StartUpTest, TheTrackerStartsWithTheARCameraAndCloudRecognition) {
    // Works on a copy of the fixture's config, so its API address stays, and installs the result
    // before Start() so that the root never sees the config without cloud settings.
    Config config = Config::Current();
    config.CloudRecognitionURL = "http://127.0.0.1:9/";
    // The two keys use different letters, so handing the secret over as the access key would fail
    // the check below.
    config.CloudRecognitionAccessKey = std::string(40, 'a');
    config.CloudRecognitionSecretKey = std::string(40, 'b');
    Config::Install(config);
    Start();
    // Gives the new root a frame of its own before the tracker is asked for.
    Step();
    korvel->InitTracker();
    korvel->InitContentController();
    Step();
    EXPECT_TRUE(session->IsInitialised());
    korvel::GameObject* camera = korvel->ArCameraObject();
    ASSERT_NE(camera, nullptr);
    // The AR camera object carries both the AR component and an ordinary camera, and both have to
    // be the current ones: rendering and tracking then share one viewpoint.
    EXPECT_EQ(korvel::ArCamera::Current(), camera->GetComponent<korvel::ArCamera>());
    EXPECT_EQ(korvel::Camera::Main(), camera->GetComponent<korvel::Camera>());
    auto* cloud = camera->GetComponentInChildren<korvel::CloudRecognition>(true);
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->ServiceUrl, "http://127.0.0.1:9/");
    EXPECT_EQ(cloud->AccessKey, std::string(40, 'a'));
    auto* handler = cloud->GetComponent<CloudRecognitionHandler>();
    ASSERT_NE(handler, nullptr);
    // The handler has to point at the image target under this same camera, since that is the one a
    // cloud result is shown on.
    EXPECT_EQ(handler->CloudRecognitionImageTarget.Get(),
              camera->GetComponentInChildren<korvel::ImageTarget>(true));
    EXPECT_EQ(scene.FindObjectsOfType<korvel::Camera>().size(), 1u) << "the black camera is gone";
}

TEST_F(StartUpTest, DeepLinksWaitForStartUpAndThenReachTheMenu) {
    // A backend that holds trigger requests: the link's load is still under way when looked at.
    backend =
        std::make_unique<korvel::sample::SampleBackend>(std::filesystem::path(KORVEL_SAMPLES) / "backend");
    // Started before its config is read, and that config replaces the fixture's, so this test's
    // requests do reach a server.
    ASSERT_TRUE(backend->Start());
    backend->AddFault({korvel::sample::FaultKind::Stall, 0, "/api/v3/triggers/"});
    auto config = Config::Parse(backend->ConfigJson(), "the backend's config");
    ASSERT_TRUE(config) << config.Error();
    Config::Install(*config);
    // Placed in the scene before the root is created, so the menu is already there whenever a link
    // needs it.
    auto* menu = scene.CreateObject("Menu")->AddComponent<FakeMenu>();
    Start();
    Step();
    korvel->InitTracker();
    korvel->InitContentController();
    // Both links name the same presentation and differ only in the case of the type word. The list
    // expected further down holds a single opening for the pair.
    korvel::Application::ActivateDeepLink("korvel://presentation/c-poster");
    korvel::Application::ActivateDeepLink("korvel://Presentation/c-poster");
    // Thirty frames with tracker and content controller ready show that time alone does not
    // release the links; only OnAppInitCompleted() does.
    Step(30);
    EXPECT_THAT(menu->calls, IsEmpty()) << "onboarding has not finished";

    korvel->OnAppInitCompleted();
    // The call itself reaches the menu with nothing. The waiting link is handled in the frame that
    // follows, which first returns the app to scanning and then opens the presentation.
    EXPECT_THAT(menu->calls, IsEmpty());
    Step();
    EXPECT_THAT(menu->calls, ElementsAre("scanner", "open c-poster")) << "at the end of that frame, once";

    // A trigger link's type word may be written in any case, and the trigger loads.
    korvel::Application::ActivateDeepLink("korvel://CloudImage/1234");
    // Once start-up is over a link no longer waits: one frame is enough to begin its load, and the
    // stalled request keeps that load in place for the checks.
    Step();
    ContentParent* loading = korvel->GetContentController()->CurrentContentParent();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(std::dynamic_pointer_cast<KorvelLibrary::Models::TriggerTypes::CloudImage>(loading->Trigger),
              nullptr);
    EXPECT_EQ(loading->Trigger->Identifier, "1234");

    // With a second display the menu may rotate.
    korvel::Screen::State().displayCount = 2;
    // Called a second time to have the display count read again. Only the last entry is compared,
    // because the list still holds the calls from before; with one display it had no rotation
    // entry at all.
    korvel->OnAppInitCompleted();
    EXPECT_EQ(menu->calls.back(), "rotate");
}

TEST_F(StartUpTest, TheTrackerModeSwitchesBehindALoaderOverAFewFrames) {
    // A playground template of its own, in a resource root of the test's.
    const std::filesystem::path root = data / "resources";
    std::filesystem::create_directories(root / "Playground");
    // The template gives the playground object the name "Playground", which the end of this test
    // uses to check that the object has gone.
    std::ofstream(root / "Playground" / "Playground.json") << R"({"name": "Playground"})";
    korvel::Resources::AddRoot(root);
    Start();
    Step();
    korvel->InitTracker();
    Step();
    std::vector<TrackerMode> modes;
    // Subscribed after the tracker has started, so the list holds only the changes that the
    // SetPlayground() calls below bring about.
    korvel->TrackerModeChanged.Subscribe([&](TrackerMode mode) { modes.push_back(mode); });

    // The first argument picks the mode: true for the playground, false for image tracking. Asking
    // for the mode that already runs raises no event.
    korvel->SetPlayground(false, false, false, nullptr);
    Step(5);
    EXPECT_TRUE(modes.empty()) << "image tracking runs already";

    korvel->SetPlayground(true, false, false, nullptr);
    // The loader is up as soon as the call returns, before a frame has run, while the switch
    // itself takes place during the frames below.
    EXPECT_EQ(UILoaderAnimation::FullscreenLoaderCount(), 1);
    Step(5);
    EXPECT_THAT(modes, ElementsAre(TrackerMode::Playground));
    EXPECT_TRUE(korvel->IsPlaygroundActive());
    EXPECT_FALSE(korvel->ArCameraObject()->ActiveSelf());
    // The playground keeps the screen awake and turns the AR camera object off; both are put back
    // on the return to image tracking.
    EXPECT_EQ(korvel::Screen::SleepTimeout(), korvel::Screen::NeverSleep);
    EXPECT_EQ(UILoaderAnimation::FullscreenLoaderCount(), 0);

    korvel->SetPlayground(false, true, false, nullptr);
    Step(5);
    // The list is not cleared in between, so it also proves that each switch raised its event
    // once.
    EXPECT_THAT(modes, ElementsAre(TrackerMode::Playground, TrackerMode::ImageTracking));
    EXPECT_FALSE(korvel->IsPlaygroundActive());
    EXPECT_EQ(scene.Find("Playground"), nullptr);
    EXPECT_TRUE(korvel->ArCameraObject()->ActiveSelf());
    EXPECT_EQ(korvel::Screen::SleepTimeout(), Config::ScreenSleepTimeout);
    EXPECT_EQ(UILoaderAnimation::FullscreenLoaderCount(), 0);
}

} // namespace
} // namespace Korvel::testing
