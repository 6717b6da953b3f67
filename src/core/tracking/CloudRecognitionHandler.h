#pragma once

#include "engine/ar/cloud/CloudRecognition.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace korvel {
class ImageTarget;
}

namespace Korvel {

/// Turns each cloud search result into a tracked image target: the one reusable cloud target
/// object goes back to the world's origin, follows the found picture, and its
/// CustomTrackableEventHandler takes the result's identifier before the target is reported
/// found. Sits on the object of the AR camera's CloudRecognition; whether that runs is the
/// recognition switch's business.
class CloudRecognitionHandler final : public korvel::Component {
public:
    /// The reusable target object of the AR camera; set by start-up.
    korvel::Handle<korvel::ImageTarget> CloudRecognitionImageTarget;

    void OnInitialized(korvel::CloudTargetFinder& finder);
    void OnInitError(korvel::CloudInitError initError);
    void OnNewSearchResult(const korvel::CloudSearchResult& targetSearchResult);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    korvel::Handle<korvel::CloudRecognition> mCloudRecoBehaviour;
    korvel::CloudTargetFinder* targetFinder = nullptr;
};

} // namespace Korvel
