/*
 * Links the cloud recognition component on the same object to one reusable image target. OnStart
 * subscribes and picks up a finder that is already there; each search result then resets the
 * target's pose, hands the target to the finder for tracking and passes the result to the target's
 * tracking handler.
 */
#include "core/tracking/CloudRecognitionHandler.h"

#include "base/Log.h"
#include "core/tracking/CustomTrackableEventHandler.h"
#include "engine/ar/Targets.h"

namespace Korvel {

void CloudRecognitionHandler::OnStart() {
    mCloudRecoBehaviour = GetComponent<korvel::CloudRecognition>();
    korvel::CloudRecognition* cloud = mCloudRecoBehaviour.Get();
    if (!cloud) {
        return;
    }
    cloud->InitError.Subscribe(this, [this](korvel::CloudInitError error) { OnInitError(error); });
    cloud->Initialised.Subscribe(this, [this](korvel::CloudTargetFinder& finder) { OnInitialized(finder); });
    cloud->NewSearchResult.Subscribe(
        this, [this](const korvel::CloudSearchResult& result) { OnNewSearchResult(result); });
    // The service may have started before this handler did.
    if (cloud->IsInitialised()) {
        OnInitialized(cloud->Finder());
    }
}

void CloudRecognitionHandler::OnDestroy() {
    // The component may already be gone at teardown, in which case there is nothing to unsubscribe
    // from.
    if (korvel::CloudRecognition* cloud = mCloudRecoBehaviour.Get()) {
        cloud->InitError.Unsubscribe(this);
        cloud->Initialised.Unsubscribe(this);
        cloud->NewSearchResult.Unsubscribe(this);
    }
}

// The finder is kept as a plain pointer and not owned, so it must stay alive as long as results
// arrive.
void CloudRecognitionHandler::OnInitialized(korvel::CloudTargetFinder& finder) {
    targetFinder = &finder;
}

void CloudRecognitionHandler::OnInitError(korvel::CloudInitError initError) {
    korvel::Log::Error("CloudReco init error: {}", DescribeEnum(initError).Name(static_cast<int>(initError)));
}

void CloudRecognitionHandler::OnNewSearchResult(const korvel::CloudSearchResult& targetSearchResult) {
    korvel::ImageTarget* target = CloudRecognitionImageTarget.Get();
    if (!target) {
        return;
    }
    korvel::Transform& placed = target->transform();
    // Detached first, so that the pose set next is the world pose and also the local one; the
    // quaternion, w first, is no rotation.
    placed.SetParent(nullptr);
    placed.SetPositionAndRotation(korvel::Vector3(0), korvel::Quaternion(1, 0, 0, 0));
    korvel::CloudTargetFinder* finder = targetFinder;
    // A result can be handled before OnInitialized has stored a finder, so the component is then
    // asked for it directly.
    if (!finder && mCloudRecoBehaviour) {
        finder = &mCloudRecoBehaviour->Finder();
    }
    if (!finder) {
        return;
    }
    // One cloud target at a time, always on the same object.
    finder->ClearTrackables(false);
    finder->EnableTracking(targetSearchResult, target->gameObject());
    if (auto* handler = target->GetComponent<CustomTrackableEventHandler>()) {
        handler->TargetCreated(targetSearchResult);
    } else {
        korvel::Log::Error("The cloud target {} has no tracking event handler", target->gameObject().Name());
    }
}

} // namespace Korvel
