#pragma once

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Statics.h"
#include "client/Config.h"
#include "client/KorvelClient.h"
#include "contracts/AbstractKorvelBehaviour.h"
#include "contracts/AbstractRestriction.h"
#include "contracts/IView.h"
#include "contracts/MenuControl.h"
#include "contracts/NotificationPopups.h"
#include "contracts/RecordLoader.h"
#include "core/content/ContentController.h"
#include "engine/gui/GuiTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "platform/Http.h"
#include "platform/PendingWork.h"
#include "platform/phone/Application.h"
#include "platform/phone/Device.h"
#include "sample-backend/SampleBackend.h"
#include "services/ServicesConfig.h"
#include "services/localization/Localization.h"
#include "widgets/LoaderAnimation.h"
#include "widgets/WidgetTypes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Korvel::testing {

/// What the test views have been asked to do, in order.
struct ViewLog {
    /// Content ids, in the order their views were asked to load.
    std::vector<std::string> loading;
    /// Views asked to load that have not finished.
    std::vector<korvel::Handle<korvel::Component>> pending;
};

inline ViewLog& Views() {
    return korvel::Static<ViewLog>();
}

/// A content view that shows nothing: it loads when the test says (FinishViews), so that the
/// controller's one-at-a-time order can be watched. Registered under every view name.
class TestView final : public korvel::Component, public IView {
public:
    korvel::GameObject& ViewObject() const override { return gameObject(); }
    bool IsTransparent() const override { return false; }
    bool Init(std::shared_ptr<KorvelLibrary::Models::Content> content) override {
        Content = std::move(content);
        gameObject().SetName(Content->Id.value_or(""));
        DependsOnTargetVisibility = true;
        RecordLoader::LoadRestrictions(gameObject(), Content->Restrictions);
        return true;
    }
    void LoadContent() override {
        Views().loading.push_back(gameObject().Name());
        Views().pending.emplace_back(this);
    }
    void Finish() {
        UpdateLoadProgress.Raise(1, true);
        RecordLoader::LoadContentBehaviours(gameObject(), Content->Behaviors);
        ViewLoaded.Raise(&gameObject());
    }
    void OnTrackingFound() override { ++trackingFound; }
    void OnTrackingLost() override { ++trackingLost; }
    void Pause() override { paused = true; }
    void Resume() override { paused = false; }
    void ResetTransform() override {}
    void UpdateGOTransform() override {}
    void UpdateContentTransform() override {}
    void SetProperties() override {}
    bool GetVisibility() const override { return true; }
    void SetVisibility(bool) override {}
    void RaycastHit(korvel::Vector2) override {}
    void UpdateShader() override {}
    void ResetShader() override {}
    void SetEditMode(bool) override {}
    void SetQueuePosition(int) override {}
    void UpdateRenderQueuePositions() override {}

    bool paused = false;
    int trackingFound = 0;
    int trackingLost = 0;
};

/// A rule that answers "Restricted" when the test lets it (AnswerRestrictions).
class Held final : public AbstractRestriction {
public:
    static void Describe(korvel::Properties<Held>& properties) {
        properties.Argument("Restricted", &Held::Restricted);
    }
    void Init() override { ++inits; }
    void Release() { Answer(Restricted); }
    bool Restricted = false;
    int inits = 0;
};

/// A behaviour that counts how often it was started.
class Counter final : public AbstractKorvelBehaviour {
public:
    void Init() override { ++started; }
    int started = 0;
};

/// The screens as the content side sees them: one screen on top, changed by ChangeView.
class TestMenu final : public korvel::Component, public IMenuControl {
public:
    void ChangeView(ViewType viewType) override {
        top = viewType;
        ViewChanged.Raise(viewType);
    }
    bool IsInScanningView() const override { return top == ViewType::Scanning; }
    bool IsPlaystateBlockedByUI() const override { return top != ViewType::Scanning; }
    void ReturnAppToScanningMode() override { ChangeView(ViewType::Scanning); }
    void SetMultiScreenRotation(bool) override {}
    void OpenMenuToPresentationInfo(const std::string&) override {}
    void AddPresentationInfoToSavedContent(const std::shared_ptr<KorvelLibrary::Models::PresentationInfo>&,
                                           const std::string& campaignID) override {
        saved.push_back(campaignID);
    }
    void RemoveCurrentPresentationFromSaved() override { ++removedFromSaved; }

    ViewType top = ViewType::Scanning;
    std::vector<std::string> saved;
    int removedFromSaved = 0;
};

class TestPopups final : public korvel::Component, public INotificationPopups {
public:
    void CreateNotificationPopup(const std::string& text, float displayTime) override {
        shown.push_back({text, displayTime});
    }
    struct Shown {
        std::string text;
        float seconds;
    };
    std::vector<Shown> shown;
};

inline std::filesystem::path ContentCampaigns() {
    return std::filesystem::path(KORVEL_TEST_DATA) / "content";
}

/// A fresh engine on a stepped clock with the test views and rules registered, a scratch data
/// folder, a menu and popups, the sample backend on loopback serving `folder`, and a content
/// controller on the main object, started as the app starts it.
class ContentTest : public ::testing::Test {
public:
    explicit ContentTest(std::filesystem::path folder = ContentCampaigns()) : backend(std::move(folder)) {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvel-content-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a scratch folder";
        }
        data = pattern;
        korvel::Log::SetEcho(false);
        logId = korvel::Log::Received().Subscribe(
            [this](const korvel::LogMessage& message) { log.push_back(message.text); });
        korvel::Clock::Install(clock);
        korvel::Application::State().persistentDataPath = data;
        Services().AssetsFolder = KORVEL_SOURCE_ASSETS;
        korvel::Device::State().language = "English";
        Utils::Localization::Init();

        const korvel::Status started = backend.Start();
        EXPECT_TRUE(started) << started.Error();
        korvel::Result<Config> config = Config::Parse(backend.ConfigJson(), "the backend's config");
        EXPECT_TRUE(config) << config.Error();
        if (config) {
            Config::Install(*config);
        }
        auto made = KorvelLibrary::KorvelClient::Create(
            KorvelLibrary::Authentication::ClientAuthentication(Config::Current().Scope),
            Config::Current().BaseURL, "5.0.0", Config::Current().OAuthClientIdProd,
            Config::Current().OAuthClientSecretProd);
        EXPECT_TRUE(made) << made.Error();
        client = std::move(*made);

        korvel::Resources::AddRoot(KORVEL_SOURCE_ASSETS);
        auto& types = engine.Types();
        korvel::RegisterRenderTypes(types);
        korvel::RegisterGuiTypes(types);
        RegisterWidgetTypes(types);
        for (const char* kind :
             {"SimpleImage", "SimpleVideo", "ExternalVideo", "PanoramaImage", "PanoramaVideo", "Audio",
              "TextBox", "AssetModel", "AssetBundle", "OfflinePackage"}) {
            types.Register<TestView>(std::string("Korvel.Views.") + kind);
        }
        types.Register<Held>("Korvel.Restrictions.Held");
        types.Register<Counter>("Korvel.Behaviours.Counter");
        types.Register<Counter>("Korvel.Behaviours.Trigger.Counter");

        korvel::Scene& scene = engine.GetScene();
        menu = scene.CreateObject("Menu")->AddComponent<TestMenu>();
        popups = scene.CreateObject("Popups")->AddComponent<TestPopups>();
        controller = scene.CreateObject("Main Entry Point")->AddComponent<ContentController>();
        controller->Init(*client, nullptr);
        Step();
    }
    ~ContentTest() override {
        korvel::Log::Received().Unsubscribe(logId);
        korvel::Log::SetEcho(true);
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock->Advance(1.0f / 60.0f);
            engine.Frame(1.0f / 60.0f);
        }
    }
    /// Frames until `done` holds, waiting briefly for real transfers between them; false after
    /// `seconds` of real time.
    template <class Condition>
    bool StepUntil(Condition done, double seconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            korvel::Http::WaitAll(0.01);
            Step();
        }
        return true;
    }
    /// Frames until the backend has answered `count` requests in all and the answers are applied.
    bool StepUntilAnswered(std::size_t count) {
        const bool answered = StepUntil([&] { return backend.Received().size() >= count; }) &&
                              StepUntil([] { return korvel::PendingWork::Count() == 0; });
        Step(2);
        return answered;
    }

    /// Lets every view that was asked to load finish, one after another, as long as more are asked.
    void FinishViews() {
        while (!Views().pending.empty()) {
            auto next = Views().pending.front();
            Views().pending.erase(Views().pending.begin());
            if (auto* view = dynamic_cast<TestView*>(next.Get())) {
                view->Finish();
            }
        }
    }
    /// Every restriction answers.
    void AnswerRestrictions() {
        for (Held* rule : engine.GetScene().FindObjectsOfType<Held>(true)) {
            if (!rule->IsFinished) {
                rule->Release();
            }
        }
    }

    /// Content objects under the controller, by name.
    korvel::GameObject* Shown(const std::string& contentId) const {
        for (const auto& record : controller->InstantiatedObjects()) {
            if (record.GO && record.GO->Name() == contentId) {
                return record.GO.Get();
            }
        }
        return nullptr;
    }
    std::size_t ContentParents() const {
        std::size_t live = 0;
        for (const ContentParent* parent : ContentParent::GetContentParents()) {
            live += parent->ToBeDestroyed ? 0 : 1;
        }
        return live;
    }
    bool Logged(std::string_view part) const {
        for (const auto& line : log) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    bool PoppedError() const {
        for (const auto& shown : popups->shown) {
            if (shown.text == Utils::Localization::GetString("Error.ContentError")) {
                return true;
            }
        }
        return false;
    }

    // The backend outlives the engine, so that the engine's transfers end before its server does.
    korvel::sample::SampleBackend backend;
    std::shared_ptr<korvel::ManualClock> clock = std::make_shared<korvel::ManualClock>();
    korvel::Engine engine;
    std::unique_ptr<KorvelLibrary::KorvelClient> client;
    std::filesystem::path data;
    std::vector<std::string> log;
    korvel::SubscriptionId logId{};
    TestMenu* menu = nullptr;
    TestPopups* popups = nullptr;
    ContentController* controller = nullptr;
};

} // namespace Korvel::testing
