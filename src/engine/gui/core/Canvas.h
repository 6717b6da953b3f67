#pragma once

#include "engine/render/components/Renderer.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

namespace korvel {

class Camera;
class RectTransform;

KORVEL_ENUM(CanvasRenderMode, ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2)

/// The root of a UI: the graphics below it are drawn as one batched list, in hierarchy order (later
/// siblings on top). A screen-space canvas covers the screen and is drawn over every camera's
/// picture, in order of `SortingOrder`; its units are screen pixels divided by the scale factor of
/// a CanvasScaler on the same object. A world-space canvas is a rectangle in the scene (its
/// RectTransform's size, in the units of its parent) drawn among the transparent objects of each
/// camera that sees its layer. "ScreenSpaceCamera" is drawn as an overlay. A canvas below another
/// canvas belongs to it, unless it overrides sorting (then it is drawn on its own, with its own
/// order). Disabling the canvas hides it and takes its graphics out of pointer raycasts.
class Canvas final : public Renderer {
public:
    static void Describe(Properties<Canvas>& properties);

    Canvas();

    CanvasRenderMode RenderMode = CanvasRenderMode::ScreenSpaceOverlay;
    /// A nested canvas with this set is drawn and sorted on its own.
    bool OverrideSorting = false;
    /// The camera that pointer events on a world-space canvas are seen through; the main camera
    /// when empty.
    Handle<Camera> WorldCamera;
    /// Snaps screen-space graphics to whole pixels.
    bool PixelPerfect = false;

    /// The canvas that this one belongs to (itself when it is a root).
    Canvas* RootCanvas();
    bool IsRootCanvas() const;
    /// Draws on its own: a root, or a nested canvas that overrides sorting.
    bool IsDrawRoot() const;
    bool IsScreenSpace() const { return RenderMode != CanvasRenderMode::WorldSpace; }
    /// Screen pixels per canvas unit (from the CanvasScaler; 1 without one). World canvases: 1.
    float ScaleFactor() const;
    /// The camera events on this canvas are seen through: none for screen space.
    Camera* EventCamera() const;
    /// The order of this canvas among others: its own, or that of the canvas it belongs to.
    int EffectiveSortingOrder();

    /// Lays out and places every canvas now, so that sizes and positions can be read.
    static void ForceUpdateCanvases();

    // Renderer: world-space canvases draw among the scene's transparent objects.
    void Collect(DrawCollector& collector) override;
    Bounds WorldBounds() const override;
    bool HasBounds() const override { return RenderMode == CanvasRenderMode::WorldSpace; }

protected:
    void OnCreate() override;
};

/// The nearest canvas at or above `object` that is enabled; null when there is none.
Canvas* FindCanvas(const GameObject& object);

} // namespace korvel
