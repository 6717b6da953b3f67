#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"

#include <memory>
#include <string>

namespace korvel {
class Camera;
class GameObject;
} // namespace korvel

namespace KorvelLibrary {
class KorvelClient;
}

namespace Korvel {

class CloudRecognitionHandler;
class ContentController;
class ContentParent;
class PlaygroundSupport;

/// Which tracker drives the camera: the image tracker, or the plane framework of the playground.
KORVEL_ENUM(TrackerMode, ImageTracking = 0, Playground = 1)

/// The app's root: one per run, on an object of the first scene, found by type by whoever needs
/// it. When created it sets the frame rate and the screen's sleep, tidies the media cache and
/// applies the user's cache limit, starts analytics and the texts, makes the main object "Main
/// Entry Point", builds the one backend client and creates the services every run needs (AR
/// service support, datasets, touch, location, diagnostics, push, web analytics in release
/// builds). On its first frame it adds the onboarding and asks whether the AR service is
/// available, which starts the permission flow. The flow calls InitTracker and
/// InitContentController when the camera is allowed and OnAppInitCompleted once location has been
/// answered; deep links wait for that.
class TheKorvel final : public korvel::Component {
public:
    /// The main object's name.
    static constexpr const char* theMainName = "Main Entry Point";
    /// The cache limit's fraction when the user has set none.
    static constexpr float DefaultCacheLimit = 0.5f;

    TheKorvel();
    ~TheKorvel() override;

    /// Raised by the tracker-mode switch; listeners find the root and subscribe.
    korvel::Event<TrackerMode> TrackerModeChanged;

    /// Starts the AR session, the AR camera and cloud recognition; on the camera permission.
    void InitTracker();
    /// Starts the content controller; right after InitTracker.
    void InitContentController();
    /// The app counts as fully started: queued deep links run.
    void OnAppInitCompleted();
    /// Queues a deep link until the app is fully started.
    void OnNewIntent(const std::string& message);
    bool IsPlaygroundActive() const;
    /// Switches between image tracking and the AR playground over a few frames behind a
    /// full-screen loader, clearing the scene first when asked; a request for the mode that is
    /// already active does nothing. Raises TrackerModeChanged when the switch is done.
    void SetPlayground(bool enabled, bool clearScene, bool isLoaded, ContentParent* contentParent);

    KorvelLibrary::KorvelClient* GetKorvelClient() const { return korvelClient.get(); }
    korvel::GameObject* MainObject() const { return theMain.Get(); }
    korvel::GameObject* ArCameraObject() const { return arCamera.Get(); }
    /// Null until the camera is allowed.
    ContentController* GetContentController() const { return contentController.Get(); }
    bool AppFullyStarted() const { return appFullyStarted; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void initializeMandatories();
    void startOnBoarding();
    void onTrackerStarted();
    void onTrackerInitialized();
    korvel::Task checkPlaygroundSupport();
    korvel::Task waitForSchemeParse(std::string message);
    korvel::Task switchTrackerMode(bool enabled, korvel::Handle<ContentParent> contentParent, bool isLoaded);
    void parseScheme(const std::string& url);

    std::unique_ptr<KorvelLibrary::KorvelClient> korvelClient;
    korvel::Handle<korvel::GameObject> theMain;
    korvel::Handle<ContentController> contentController;
    korvel::Handle<PlaygroundSupport> playgroundEntry;
    korvel::Handle<CloudRecognitionHandler> cloudRecognitionHandler;
    korvel::Handle<korvel::GameObject> arCamera;
    korvel::Handle<korvel::GameObject> playground;
    korvel::Handle<korvel::Camera> templateCamera;
    bool appFullyStarted = false;
    bool trackerStarted = false;
};

} // namespace Korvel
