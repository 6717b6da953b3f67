/*
 * Joins two child components into one relay. The children's boolean events are first stored in a
 * public flag and then raised again from here, so a listener that reads the flag inside its
 * callback sees the new value. Requests go the other way and are forwarded to the placement child
 * if it was found.
 */
#include "core/playground/Playground.h"

#include "client/Config.h"
#include "core/playground/PlaygroundObjectPlacement.h"
#include "core/playground/PlaygroundPlaneController.h"
#include "engine/scene/GameObject.h"

namespace Korvel {

void Playground::OnCreate() {
    if constexpr (Config::HuaweiBuild) {
        // The alternative AR engine's template wires itself.
        return;
    }
    objectPlacement = gameObject().GetComponentInChildren<PlaygroundObjectPlacement>(true);
    planeController = gameObject().GetComponentInChildren<PlaygroundPlaneController>(true);
    if (PlaygroundObjectPlacement* placement = objectPlacement.Get()) {
        placement->PlacingObject.Subscribe(this, [this](bool placing) {
            IsPlacingObject = placing;
            PlacingObject.Raise(placing);
        });
    }
    if (PlaygroundPlaneController* planes = planeController.Get()) {
        planes->PlaneDetected.Subscribe(this, [this](bool detected) {
            IsPlaneDetected = detected;
            PlaneDetected.Raise(detected);
        });
        planes->GotNewPlanePose.Subscribe(this,
                                          [this](const korvel::ArPose& pose) { GotPlanePose.Raise(pose); });
    }
}

void Playground::PlaceContentParent(ContentParent* contentParent, bool isLoaded) {
    if (contentParent) {
        // Comes before the hand-over, so IsContentLoading is already current when the placement
        // raises PlacingObject from inside UpdateContentParent.
        SetContentLoading(!isLoaded);
    }
    if (PlaygroundObjectPlacement* placement = objectPlacement.Get()) {
        placement->UpdateContentParent(contentParent);
    }
}

void Playground::SetContentLoading(bool loading) {
    IsContentLoading = loading;
    ContentLoadingChanged.Raise(loading);
}

void Playground::CancelPlacement(const ContentParent* only) {
    PlaygroundObjectPlacement* placement = objectPlacement.Get();
    // With `only`, a parent that has since been placed or replaced no longer matches Waiting(),
    // and the call does nothing.
    if (placement && (!only || placement->Waiting() == only)) {
        placement->CancelPlacement();
    }
}

} // namespace Korvel
