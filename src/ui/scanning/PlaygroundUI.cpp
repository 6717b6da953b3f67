/*
 * Switches between two hint objects in answer to events, keeping no hint state of its own. The
 * scene's root object reports tracker mode changes; entering playground mode looks up the
 * Playground and subscribes to its three events, leaving it drops them. The event handlers then
 * combine the playground's current flags for plane, placing and loading, and end in
 * showTapToPlace, showScanGround or hide. Both object handles are tested before use, since either
 * lookup may have found nothing.
 */
#include "ui/scanning/PlaygroundUI.h"

#include "core/TheKorvel.h"
#include "core/playground/Playground.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Korvel {

void PlaygroundUI::Describe(korvel::Properties<PlaygroundUI>& properties) {
    properties.Field("tapToPlaceAnimation", &PlaygroundUI::tapToPlaceAnimation);
    properties.Field("scanGroundAnimation", &PlaygroundUI::scanGroundAnimation);
}

void PlaygroundUI::OnStart() {
    theKorvel = GetScene().FindObjectOfType<TheKorvel>(true);
    if (TheKorvel* root = theKorvel.Get()) {
        root->TrackerModeChanged.Subscribe(this, [this](TrackerMode mode) { onTrackerModeChanged(mode); });
    }
}

void PlaygroundUI::OnDestroy() {
    if (TheKorvel* root = theKorvel.Get()) {
        root->TrackerModeChanged.Unsubscribe(this);
    }
    unsubscribePlayground();
}

void PlaygroundUI::onTrackerModeChanged(TrackerMode mode) {
    if (mode == TrackerMode::Playground) {
        showScanGround();
        // Dropped before the new lookup, so that entering playground mode twice in a row does not
        // leave this object subscribed twice or tied to an earlier Playground.
        unsubscribePlayground();
        playground = GetScene().FindObjectOfType<Playground>();
        if (Playground* active = playground.Get()) {
            active->PlaneDetected.Subscribe(this, [this](bool detected) { onPlaneDetected(detected); });
            active->PlacingObject.Subscribe(this, [this](bool placing) { onPlacingObject(placing); });
            active->ContentLoadingChanged.Subscribe(this, [this](bool) { onContentLoadingChanged(); });
        }
        return;
    }
    unsubscribePlayground();
    // Back to the scanner: its own screen replaces the hints.
    hide();
}

void PlaygroundUI::unsubscribePlayground() {
    if (Playground* active = playground.Get()) {
        active->PlaneDetected.Unsubscribe(this);
        active->PlacingObject.Unsubscribe(this);
        active->ContentLoadingChanged.Unsubscribe(this);
    }
    playground.Reset();
}

void PlaygroundUI::onPlacingObject(bool placing) {
    if (!placing) {
        hide();
    } else if (playground && playground->IsPlaneDetected) {
        showTapToPlace();
    } else {
        showScanGround();
    }
}

void PlaygroundUI::onPlaneDetected(bool detected) {
    // Surfaces come and go without content waiting too; the hints then stay as they are.
    if (!playground || !playground->IsPlacingObject) {
        return;
    }
    if (detected) {
        showTapToPlace();
    } else {
        showScanGround();
    }
}

void PlaygroundUI::onContentLoadingChanged() {
    if (playground && playground->IsPlacingObject && playground->IsPlaneDetected) {
        showTapToPlace();
    }
}

void PlaygroundUI::showTapToPlace() {
    if (korvel::GameObject* tap = tapToPlaceAnimation.Get()) {
        // While content still loads this turns the tap hint off, and the scan hint goes off below,
        // so neither shows. onContentLoadingChanged calls here again once the loading flag
        // changes, which brings the tap hint up.
        tap->SetActive(!(playground && playground->IsContentLoading));
    }
    if (korvel::GameObject* scan = scanGroundAnimation.Get()) {
        scan->SetActive(false);
    }
}

void PlaygroundUI::showScanGround() {
    if (korvel::GameObject* scan = scanGroundAnimation.Get()) {
        scan->SetActive(true);
    }
    if (korvel::GameObject* tap = tapToPlaceAnimation.Get()) {
        tap->SetActive(false);
    }
}

void PlaygroundUI::hide() {
    for (korvel::GameObject* hint : {tapToPlaceAnimation.Get(), scanGroundAnimation.Get()}) {
        if (hint) {
            hint->SetActive(false);
        }
    }
}

} // namespace Korvel
