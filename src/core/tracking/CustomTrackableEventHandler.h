#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <string>

namespace korvel {
class TrackableTarget;
struct CloudSearchResult;
struct StatusChange;
} // namespace korvel

namespace Korvel {

class ContentController;
class ContentParent;

/// Turns the status changes of the target on its own object into the app's tracking events,
/// holds the target's identifier, from which the content controller builds a trigger, and scales
/// the object to the print's size, so that content placed on it is in units of the print.
///
/// Its static side is the recognition switch of the whole app: SetTargetFinding starts or stops
/// the image tracker, its finder and cloud recognition and shows or hides the scanning rings;
/// SetDeviceTracking starts or stops the device-pose tracker. The static state lives with the
/// engine.
class CustomTrackableEventHandler final : public korvel::Component {
public:
    /// What kind of print the target is.
    KORVEL_MEMBER_ENUM(TargetType, Image = 0, CodedMarker = 1, Frustum = 2)

    static void Describe(korvel::Properties<CustomTrackableEventHandler>& properties);

    /// Each is raised with the handler whose target changed, only when it has listeners.
    korvel::Event<CustomTrackableEventHandler*> TrackingLost;
    /// Raised when the target is held by device tracking while out of sight.
    korvel::Event<CustomTrackableEventHandler*> TrackingExtended;
    /// Raised when the target is detected or tracked, again on each such change.
    korvel::Event<CustomTrackableEventHandler*> TrackingFound;

    /// Decided when the component is added, from the target component beside it (added first).
    TargetType Type = TargetType::Image;
    /// The recognised target's identifier: set by the dataset loader, by a cloud search result,
    /// or (for a coded marker) by the instance in sight.
    std::string CurrentTargetID;
    /// The content parent the content controller attached to this target; the controller's own.
    korvel::Handle<ContentParent> CurrentContentParent;

    /// Applies the found, extended and lost rules to one status change of the target.
    void OnTrackableStateChanged(const korvel::StatusChange& change);
    /// A cloud search found this target: its identifier becomes the result's.
    void TargetCreated(const korvel::CloudSearchResult& searchResult);

    /// The recognition switch. Does nothing before the AR session runs. On: starts the image
    /// tracker and its finder, and cloud recognition. Off: stops them, unless a target is being
    /// tracked, in which case they keep running; cloud recognition is off either way. The scanning
    /// rings follow the request.
    static void SetTargetFinding(bool enabled);
    /// Whether a target was last found or extended rather than lost (one flag for all targets).
    static bool IsTracking();
    static void SetDeviceTracking(bool enableDeviceTracking);
    /// Handlers whose target is found or extended now.
    static int GetCountOfTrackedTargets();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void onTrackerDisabled();
    void registerWithContentController();
    void scaleToPrint();
    void followCodedMarker();
    void detachCodedMarkerContent();
    static void setCloudTracking(bool enabled);
    static void setScannerAnimation(bool enabled);

    korvel::Handle<korvel::TrackableTarget> mTrackableBehaviour;
    korvel::Handle<ContentController> contentController;
    /// A coded marker's content parent, taken off the marker when it was lost; kept afterwards.
    korvel::Handle<ContentParent> codedMarkerContentParent;
};

} // namespace Korvel
