#include "core/tracking/CustomTrackableEventHandler.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "contracts/OnBoardingControl.h"
#include "core/content/ContentController.h"
#include "engine/ar/ArCamera.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/Targets.h"
#include "engine/ar/cloud/CloudRecognition.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <vector>

namespace Korvel {
namespace {

using korvel::TrackingStatus;

/// The recognition switch's state, shared by every handler of the running engine.
struct TrackingSwitch {
    /// Whether recognition was last switched on (false only after a switch-off carried out).
    bool trackingEnabled = true;
    bool isTracking = false;
    std::vector<korvel::Handle<CustomTrackableEventHandler>> trackedTargets;
};

TrackingSwitch& Switch() {
    return korvel::Static<TrackingSwitch>();
}

void AddTracked(CustomTrackableEventHandler* handler) {
    auto& list = Switch().trackedTargets;
    if (std::find(list.begin(), list.end(), handler) == list.end()) {
        list.emplace_back(handler);
    }
}

void RemoveTracked(CustomTrackableEventHandler* handler) {
    auto& list = Switch().trackedTargets;
    std::erase_if(list, [&](const auto& entry) { return entry == handler || !entry; });
}

/// The session, once it has been initialised: before that there is nothing to switch.
korvel::ArSession* RunningSession() {
    korvel::ArSession* session = korvel::ArSession::Current();
    return session && session->IsInitialised() ? session : nullptr;
}

} // namespace

void CustomTrackableEventHandler::Describe(korvel::Properties<CustomTrackableEventHandler>& properties) {
    properties.Field("CurrentTargetID", &CustomTrackableEventHandler::CurrentTargetID);
}

void CustomTrackableEventHandler::OnCreate() {
    // Followed from creation rather than from the first frame: the session reports statuses at
    // the start of a frame, before new components start, and a target in sight when its dataset
    // is activated would otherwise be found unheard.
    mTrackableBehaviour = GetComponent<korvel::TrackableTarget>();
    if (korvel::TrackableTarget* trackable = mTrackableBehaviour.Get()) {
        if (auto* camera = GetScene().FindObjectOfType<korvel::ArCamera>(true)) {
            camera->Disabled.Subscribe(this, [this] { onTrackerDisabled(); });
        }
        trackable->StatusChanged.Subscribe(
            this, [this](const korvel::StatusChange& change) { OnTrackableStateChanged(change); });
    }
    registerWithContentController();
    if (GetComponent<korvel::MarkerTarget>()) {
        Type = TargetType::CodedMarker;
    } else if (GetComponent<korvel::CylinderTarget>()) {
        Type = TargetType::Frustum;
    } else {
        Type = TargetType::Image;
    }
}

void CustomTrackableEventHandler::OnStart() {
    // Handlers made before the content controller (the AR camera's cloud target) meet it here.
    registerWithContentController();
}

void CustomTrackableEventHandler::registerWithContentController() {
    if (contentController) {
        return;
    }
    if (auto* found = GetScene().FindObjectOfType<ContentController>(true)) {
        contentController = found;
        found->RegisterTrackableEventHandler(*this);
    }
}

void CustomTrackableEventHandler::OnDestroy() {
    if (korvel::TrackableTarget* trackable = mTrackableBehaviour.Get()) {
        trackable->StatusChanged.Unsubscribe(this);
    }
    if (ContentController* controller = contentController.Get()) {
        controller->UnregisterTrackableEventHandler(*this);
    }
    // A handler that dies while found no longer counts as tracked: the dataset loader would
    // otherwise wait for it for the rest of the run.
    RemoveTracked(this);
}

void CustomTrackableEventHandler::OnTrackableStateChanged(const korvel::StatusChange& change) {
    const TrackingStatus now = change.current;
    const TrackingStatus before = change.previous;
    if (now == TrackingStatus::Detected || now == TrackingStatus::Tracked) {
        Switch().isTracking = true;
        if (Type == TargetType::CodedMarker) {
            followCodedMarker();
        } else {
            scaleToPrint();
        }
        AddTracked(this);
        TrackingFound.Raise(this);
    } else if (now == TrackingStatus::ExtendedTracked) {
        Switch().isTracking = true;
        AddTracked(this);
        TrackingExtended.Raise(this);
    } else if (now == TrackingStatus::NoPose &&
               (before == TrackingStatus::Tracked || before == TrackingStatus::ExtendedTracked)) {
        Switch().isTracking = false;
        if (Type == TargetType::CodedMarker) {
            detachCodedMarkerContent();
        }
        RemoveTracked(this);
        TrackingLost.Raise(this);
    }
}

void CustomTrackableEventHandler::scaleToPrint() {
    if (const auto* image = GetComponent<korvel::ImageTarget>(); image && Type == TargetType::Image) {
        const float size = std::max(image->Size.x, image->Size.y);
        transform().SetLocalScale(korvel::Vector3(size));
    } else if (const auto* cylinder = GetComponent<korvel::CylinderTarget>();
               cylinder && Type == TargetType::Frustum) {
        transform().SetLocalScale(korvel::Vector3(cylinder->SideLength));
    }
}

void CustomTrackableEventHandler::followCodedMarker() {
    const auto* marker = GetComponent<korvel::MarkerTarget>();
    if (!marker) {
        return;
    }
    // With several prints in sight the last one decides.
    for (const korvel::MarkerTarget::Instance& instance : marker->ActiveInstances()) {
        CurrentTargetID = std::to_string(instance.id);
        transform().SetLocalScale(korvel::Vector3(std::max(instance.size.x, instance.size.y)));
    }
    // The content left where the marker was lost comes back onto it.
    if (ContentParent* content = codedMarkerContentParent.Get()) {
        content->transform().SetParent(&transform(), false);
        content->transform().SetLocalPosition(korvel::Vector3(0));
        content->transform().SetLocalRotation(korvel::Quaternion(1, 0, 0, 0));
        content->transform().SetLocalScale(korvel::Vector3(1));
    }
}

void CustomTrackableEventHandler::detachCodedMarkerContent() {
    // One print of a marker design may be lost and another found: the content stays in the
    // world, unscaled, at its last pose until then.
    codedMarkerContentParent = gameObject().GetComponentInChildren<ContentParent>(true);
    if (ContentParent* content = codedMarkerContentParent.Get()) {
        content->transform().SetParent(nullptr, true);
        content->transform().SetLocalScale(korvel::Vector3(1));
    }
}

void CustomTrackableEventHandler::TargetCreated(const korvel::CloudSearchResult& searchResult) {
    CurrentTargetID = searchResult.UniqueTargetId;
    korvel::Log::Info("Found target id: {}", CurrentTargetID);
}

void CustomTrackableEventHandler::onTrackerDisabled() {
    Switch().isTracking = false;
}

void CustomTrackableEventHandler::SetTargetFinding(bool enabled) {
    korvel::ArSession* session = RunningSession();
    if (!session) {
        return;
    }
    korvel::ImageTracker& tracker = session->Images();
    TrackingSwitch& state = Switch();
    if (enabled) {
        tracker.Start();
        tracker.Finder().StartRecognition();
        state.trackingEnabled = true;
    } else if (!state.isTracking) {
        tracker.Finder().Stop();
        tracker.Stop();
        state.trackingEnabled = false;
    }
    setCloudTracking(enabled);
}

void CustomTrackableEventHandler::setCloudTracking(bool enabled) {
    if (auto* cloud = korvel::Scene::Current().FindObjectOfType<korvel::CloudRecognition>(true)) {
        cloud->SetEnabled(enabled && Switch().trackingEnabled);
    }
    setScannerAnimation(enabled);
}

void CustomTrackableEventHandler::setScannerAnimation(bool enabled) {
    if (auto* rings = korvel::Scene::Current().FindObjectOfType<IScanningAnimation>()) {
        rings->SetVisible(enabled);
    }
}

bool CustomTrackableEventHandler::IsTracking() {
    return Switch().isTracking;
}

void CustomTrackableEventHandler::SetDeviceTracking(bool enableDeviceTracking) {
    korvel::ArSession* session = korvel::ArSession::Current();
    if (!session) {
        return;
    }
    korvel::DeviceTracker& device = session->Device();
    if (enableDeviceTracking && !device.IsActive()) {
        device.Start();
    } else if (!enableDeviceTracking && device.IsActive()) {
        device.Stop();
    }
}

int CustomTrackableEventHandler::GetCountOfTrackedTargets() {
    RemoveTracked(nullptr);
    return static_cast<int>(Switch().trackedTargets.size());
}

} // namespace Korvel
