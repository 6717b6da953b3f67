#pragma once

#include "base/Event.h"
#include "engine/ar/ArTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace korvel {
class ArAnchor;
class ArAnchorManager;
class ArTrackedImageManager;
class GameObject;
class Transform;
struct ArTrackedImagesChanged;
} // namespace korvel

namespace Korvel {

class ContentController;
class ContentParent;
class Playground;

/// Places one content parent at a time in the playground: while it waits it stands on the plane
/// under the screen centre, facing away from the camera, with the reticle beneath it; a tap (once
/// its content has loaded) anchors it there, and a print the framework tracks takes it at once.
/// Placed content starts at scale zero and grows in. Needs an ArAnchorManager and an
/// ArTrackedImageManager on its object.
class PlaygroundObjectPlacement final : public korvel::Component {
public:
    /// True when a content parent starts waiting, false when it has been placed or cancelled.
    korvel::Event<bool> PlacingObject;

    /// Starts placing `contentParent` (nothing for none), removing one still waiting.
    void UpdateContentParent(ContentParent* contentParent);
    /// Removes the content parent still waiting, with its content.
    void CancelPlacement();

    /// The content parent waiting for placement, or null.
    ContentParent* Waiting() const { return contentParent.Get(); }
    korvel::GameObject* Reticle() const { return reticle.Get(); }

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void onPlaneDetected(bool detected);
    void onGotPlanePose(const korvel::ArPose& pose);
    void onTapped();
    void onTrackedImagesChanged(const korvel::ArTrackedImagesChanged& changes);
    /// Onto a tracked image's transform, or (null) onto a new anchor at the last plane pose.
    void anchorContentParent(korvel::Transform* imageAnchor);
    void removeContentParent();
    void showReticle(bool shown);
    void showLoader(bool shown);
    /// The camera's forward direction laid onto the plane of normal `up`, turned to stand on it.
    static korvel::Quaternion facingAway(korvel::Vector3 up);

    korvel::Handle<korvel::ArAnchorManager> anchorManager;
    korvel::Handle<korvel::ArTrackedImageManager> snapManager;
    std::vector<korvel::Handle<korvel::ArAnchor>> anchors;
    korvel::Handle<Playground> playground;
    korvel::Handle<ContentParent> contentParent;
    korvel::Handle<ContentController> contentController;
    korvel::ArPose lastPose;
    korvel::Handle<korvel::GameObject> reticle;
};

} // namespace Korvel
