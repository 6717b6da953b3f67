#pragma once

#include "engine/gui/events/PointerEventData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"

#include <climits>
#include <vector>

namespace korvel {

class Camera;
class Canvas;
class Object;

/// Finds what a pointer is over, for the event system. Every enabled raycaster on an active
/// object takes part.
class BaseRaycaster : public Component {
public:
    /// Appends the hits at the pointer's position.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    /// The camera its hits are seen through; null for screen overlays.
    virtual Camera* EventCamera() const = 0;
    /// Higher sorts first, before distance: screen overlays use their sorting order.
    virtual int SortOrderPriority() const { return INT_MIN; }
    /// Raycasters with the same root compare their hits' depths.
    virtual const Object* RootRaycaster() const { return this; }
};

/// Hits the graphics of the canvas on its object (not those of nested canvases, which need their
/// own): topmost first, graphics that are raycast targets, inside every mask above them, and not
/// under a canvas group that lets pointers through. On a world-space canvas, graphics turned away
/// from the camera are skipped when `IgnoreReversedGraphics` is set.
class GraphicRaycaster final : public BaseRaycaster {
public:
    static void Describe(Properties<GraphicRaycaster>& properties);

    bool IgnoreReversedGraphics = true;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* EventCamera() const override;
    int SortOrderPriority() const override;
    const Object* RootRaycaster() const override;

protected:
    void OnCreate() override;
};

/// Every enabled raycaster's hits for a pointer at `eventData.position`, topmost first: screen
/// overlays by sorting order, then by drawing order within a canvas, then nearer first.
std::vector<RaycastResult> RaycastAll(const PointerEventData& eventData);

} // namespace korvel
