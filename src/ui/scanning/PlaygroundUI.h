#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

namespace Korvel {

class Playground;
class TheKorvel;
enum class TrackerMode;

/// The playground's two hints: scan the ground while no surface is found for the content that
/// waits for placement, tap to place once one is found and the content has loaded. Never both.
class PlaygroundUI final : public korvel::Component {
public:
    static void Describe(korvel::Properties<PlaygroundUI>& properties);

    korvel::Handle<korvel::GameObject> tapToPlaceAnimation;
    korvel::Handle<korvel::GameObject> scanGroundAnimation;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void onTrackerModeChanged(TrackerMode mode);
    void onPlacingObject(bool placing);
    void onPlaneDetected(bool detected);
    void onContentLoadingChanged();
    void showTapToPlace();
    void showScanGround();
    void hide();
    void unsubscribePlayground();

    korvel::Handle<TheKorvel> theKorvel;
    korvel::Handle<Playground> playground;
};

} // namespace Korvel
