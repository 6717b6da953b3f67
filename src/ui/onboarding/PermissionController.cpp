/*
 * Produces permission results in two ways that meet in OnGotPermissionState. A check reads the
 * stored refusal or the platform's state and reports at once. A request shows the loader, hands
 * the platform callbacks that store the answer in a shared atomic, and lets a task poll that value
 * frame by frame. OnGotPermissionState then removes the loader, saves what must be remembered and
 * starts the dependent services, and InvokePermissionResult raises the event last, so listeners
 * run after all of that.
 */
#include "ui/onboarding/PermissionController.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "core/TheKorvel.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "platform/Preferences.h"
#include "platform/phone/Permissions.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/location/LocationTracker.h"
#include "widgets/UILoaderAnimation.h"

namespace Korvel {
namespace {

struct ControllerSlot {
    korvel::Handle<PermissionController> instance;
};

std::string AnalyticsName(PermissionType type) {
    return DescribeEnum(type).Name(static_cast<int>(type));
}

// For Camera this gives "PermissionTypeCamera". The preference under that key holds 1 after a
// reported grant and 0 after a reported refusal.
std::string ReportedKey(PermissionType type) {
    return "PermissionType" + AnalyticsName(type);
}

} // namespace

PermissionController* PermissionController::Instance() {
    return korvel::Static<ControllerSlot>().instance.Get();
}

void PermissionController::OnCreate() {
    korvel::Static<ControllerSlot>().instance = this;
}

std::optional<std::string> PermissionController::AndroidName(PermissionType type) {
    switch (type) {
    case PermissionType::Camera:
        return CAMERA_PERMISSION;
    case PermissionType::Location:
        return LOCATION_PERMISSION;
    case PermissionType::Storage:
        return STORAGE_WRITE_PERMISSION;
    case PermissionType::Microphone:
        return AUDIO_PERMISSION;
    default:
        return std::nullopt;
    }
}

std::optional<PermissionType> PermissionController::TypeOfAndroidName(const std::string& name) {
    // Searches through AndroidName, so the names are written down once. A new type with a platform
    // name must join this list too, or WaitForAnswer logs its answer as unknown and drops it.
    for (PermissionType type : {PermissionType::Camera, PermissionType::Location, PermissionType::Storage,
                                PermissionType::Microphone}) {
        if (AndroidName(type) == name) {
            return type;
        }
    }
    return std::nullopt;
}

bool PermissionController::CheckAndroidPermission(const std::string& name) {
    return korvel::Permissions::HasUserAuthorized(name);
}

void PermissionController::CheckPermission(PermissionType type) {
    if (type == PermissionType::Location && korvel::Preferences::GetInt(LocationRefusedKey, 0) == -1) {
        // Denied instead of NotAsked is what keeps OnBoarding from opening the location question
        // again. The platform's own state is not consulted in this case.
        OnGotPermissionState(type, Denied);
        return;
    }
    const auto name = AndroidName(type);
    if (!name) {
        OnGotPermissionState(type, NotAsked);
        return;
    }
    // The platform only tells whether the permission is held, so a camera refused earlier is
    // NotAsked here and the user is asked again.
    OnGotPermissionState(type, CheckAndroidPermission(*name) ? Granted : NotAsked);
}

void PermissionController::RequestPermission(PermissionType type) {
    UILoaderAnimation::CreateFullscreenLoader();
    // The system's dialog pauses the app; that pause is the app's own and keeps the session.
    AnalyticsEvents::InvokingAppPause(true);
    if (const auto name = AndroidName(type)) {
        RequestAndroidPermission(*name);
    }
}

void PermissionController::RequestAndroidPermission(const std::string& name) {
    pendingPermission = name;
    // A new request ends the wait of the previous one, whose late answer then goes unheard.
    pendingState = std::make_shared<std::atomic<int>>(-1);
    StopAllTasks();
    // The task copies pendingState when it runs, so the new state must be in place first; the
    // callbacks below share that same object.
    StartTask(WaitForAnswer());
    korvel::Permissions::Callbacks callbacks;
    // The callbacks hold the shared state and not the controller, and do no more than store a
    // number; everything else waits for the task.
    callbacks.granted = [state = pendingState](const std::string&) { state->store(Granted); };
    callbacks.denied = [state = pendingState](const std::string&) { state->store(Denied); };
    korvel::Permissions::Request(name, std::move(callbacks));
}

korvel::Task PermissionController::WaitForAnswer() {
    const std::shared_ptr<std::atomic<int>> state = pendingState;
    // If the user grants the camera, the callback stores 1, the loop ends at its next look, and
    // OnGotPermissionState receives Camera with 1.
    while (state->load() == -1) {
        co_await korvel::NextFrame();
    }
    const auto type = TypeOfAndroidName(pendingPermission);
    if (!type) {
        korvel::Log::Error("Unknown permission {}", pendingPermission);
        co_return;
    }
    OnGotPermissionState(*type, state->load());
}

void PermissionController::InvokePermissionResult(PermissionType type, int state) {
    // The app counts as fully started once location has been answered, or with the camera's
    // answer when location was refused for good before.
    const bool locationAnswered = type == PermissionType::Location && state != NotAsked;
    const bool locationRefusedBefore =
        type == PermissionType::Camera && korvel::Preferences::GetInt(LocationRefusedKey, 0) == -1;
    if (locationAnswered || locationRefusedBefore) {
        if (TheKorvel* root = Root()) {
            root->OnAppInitCompleted();
        }
    }
    GotPermissionState.Raise(type, state);
}

TheKorvel* PermissionController::Root() {
    if (!theKorvel) {
        theKorvel = GetScene().FindObjectOfType<TheKorvel>();
    }
    return theKorvel.Get();
}

void PermissionController::OnGotPermissionState(PermissionType type, int state) {
    UILoaderAnimation::RemoveFullscreenLoader();
    const std::string reported = ReportedKey(type);
    if (state == Denied) {
        if (type == PermissionType::Location) {
            korvel::Preferences::SetInt(LocationRefusedKey, -1);
        }
        // Only changes are reported, and a missing key reads as 0. A first refusal therefore sends
        // nothing; a grant sends true and stores 1, a repeated grant sends nothing, and a refusal
        // after it sends false and stores 0.
        if (korvel::Preferences::GetInt(reported, 0) != 0) {
            AnalyticsEvents::PermissionState(AnalyticsName(type), false);
            korvel::Preferences::SetInt(reported, 0);
        }
    } else if (state == Granted) {
        if (type == PermissionType::Location) {
            if (auto* tracker = GetScene().FindObjectOfType<LocationTracker>()) {
                tracker->Init();
            }
        } else if (type == PermissionType::Camera) {
            // Runs before the event is raised, so these are started before OnBoarding reacts to
            // the camera grant with the location check.
            if (TheKorvel* root = Root()) {
                root->InitTracker();
                root->InitContentController();
            }
        }
        if (korvel::Preferences::GetInt(reported, 0) != 1) {
            AnalyticsEvents::PermissionState(AnalyticsName(type), true);
            korvel::Preferences::SetInt(reported, 1);
        }
    }
    // Through the result, so that the app counts as started once location is answered (deep
    // links wait for that).
    InvokePermissionResult(type, state);
}

} // namespace Korvel
