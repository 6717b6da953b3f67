#pragma once

#include "core/touch/GestureRecogniser.h"
#include "engine/scene/Component.h"

namespace Korvel::Farm {

/// The farm's own gestures, beside the app's: the same recogniser, with rays that see every
/// layer, raising the farm's static events. One in the farm's tree.
class PlunLandInput final : public korvel::Component {
public:
    PlunLandInput();

    static korvel::Event<korvel::Vector2, const korvel::RaycastHit&>& Tapped();
    static korvel::Event<const korvel::RaycastHit&>& ColliderHoldStarted();
    static korvel::Event<>& TouchEnded();
    static korvel::Event<float>& Pinched();
    static korvel::Event<float>& Twisted();
    static korvel::Event<korvel::Vector2, korvel::Vector2>& DoubleDragged();
    static korvel::Event<korvel::Vector2>& SwipeMoved();
    static korvel::Event<korvel::Vector2>& SwipeMovedToPoint();

    static bool IsPointOverUIObject(korvel::Vector2 point);

private:
    void OnUpdate(float deltaTime) override;

    Touch::GestureRecogniser recogniser;
};

} // namespace Korvel::Farm
