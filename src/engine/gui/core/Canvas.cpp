/*
 * Answers where a canvas stands in its hierarchy and, from that, how it is scaled, sorted,
 * hit-tested and drawn. The outermost canvas decides between screen and world space for all
 * canvases below it, so most methods start from RootCanvas. A draw root, meaning the outermost
 * canvas or one with `OverrideSorting`, has its own place in the drawing order, and other canvases
 * follow the nearest draw root above. In world space, Collect queues each draw root for the
 * transparent pass.
 */
#include "engine/gui/core/Canvas.h"

#include "engine/gui/core/CanvasScaler.h"
#include "engine/gui/core/CanvasUpdate.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/components/Camera.h"
#include "engine/render/resources/Shader.h"
#include "engine/scene/ComponentCast.h"
#include "platform/phone/Screen.h"

#include <glm/geometric.hpp>

namespace korvel {
namespace {

/// The first live canvas on `object`. Canvases are looked for up the hierarchy of every graphic
/// each frame, so the cast is the remembered one.
Canvas* CanvasOn(const GameObject& object) {
    for (Component* component : object.Components()) {
        if (auto* canvas = ComponentCast<Canvas>(component)) {
            return canvas;
        }
    }
    return nullptr;
}

} // namespace

void Canvas::Describe(Properties<Canvas>& properties) {
    properties.Field("RenderMode", &Canvas::RenderMode);
    properties.Field("SortingOrder", &Canvas::SortingOrder);
    properties.Field("OverrideSorting", &Canvas::OverrideSorting);
    properties.Field("WorldCamera", &Canvas::WorldCamera);
    properties.Field("PixelPerfect", &Canvas::PixelPerfect);
}

Canvas::Canvas() {
    CastShadows = false;
    ReceiveShadows = false;
}

void Canvas::OnCreate() {
    RequireRect(gameObject());
}

// Walks to the top without stopping, so the last canvas found is the outermost. Disabled canvases
// count as well, and a canvas with none above is its own root.
Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (Transform* at = transform().Parent(); at; at = at->Parent()) {
        if (auto* canvas = CanvasOn(at->gameObject())) {
            root = canvas;
        }
    }
    return root;
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* at = transform().Parent(); at; at = at->Parent()) {
        if (CanvasOn(at->gameObject())) {
            return false;
        }
    }
    return true;
}

bool Canvas::IsDrawRoot() const {
    return OverrideSorting || IsRootCanvas();
}

float Canvas::ScaleFactor() const {
    // The cast is needed because RootCanvas is not const; the walk itself changes nothing.
    Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    if (!root->IsScreenSpace()) {
        return 1;
    }
    const auto* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->Enabled()) {
        return 1;
    }
    Vector2 screen(Screen::Width(), Screen::Height());
    if (RenderSystem* renderer = RenderSystem::Current()) {
        // The renderer's own size is preferred, and the platform's screen size is used while there
        // is no renderer.
        screen = Vector2(renderer->ScreenSize());
    }
    return scaler->ScaleFor(screen, Screen::Dpi());
}

Camera* Canvas::EventCamera() const {
    if (const_cast<Canvas*>(this)->RootCanvas()->IsScreenSpace()) {
        // Null tells callers that pointer positions need no camera, as in screen space.
        return nullptr;
    }
    // A nested canvas uses its own `WorldCamera` here, not the root's.
    if (Camera* camera = WorldCamera.Get()) {
        return camera;
    }
    return Camera::Main();
}

// Nested canvases without an override take the order of the nearest draw root. With a root at 0,
// an overriding child at 5 and a plain grandchild at 9, the grandchild gets 5. The outermost
// canvas is always a draw root, so the walk finds one.
int Canvas::EffectiveSortingOrder() {
    if (IsDrawRoot()) {
        return SortingOrder;
    }
    for (Transform* at = transform().Parent(); at; at = at->Parent()) {
        if (auto* canvas = CanvasOn(at->gameObject()); canvas && canvas->IsDrawRoot()) {
            return canvas->SortingOrder;
        }
    }
    return SortingOrder;
}

void Canvas::ForceUpdateCanvases() {
    CanvasUpdate::UpdateAll();
}

void Canvas::Collect(DrawCollector& collector) {
    Canvas* root = RootCanvas();
    // The mode is read from the root, so that of a nested canvas has no effect. A canvas that is
    // not a draw root is left out, as its order comes from one above.
    if (root->RenderMode != CanvasRenderMode::WorldSpace || !IsDrawRoot() || !root->Enabled()) {
        return;
    }
    const CameraView& view = collector.View();
    const Vector3 center = WorldBounds().center;
    // The sort depth is the distance along the view direction, not the straight line: a centre 3
    // to the side and 10 ahead gives 10. The callback keeps a plain `this`, so the canvas must
    // outlive the collected draw.
    collector.AddCustom(RenderQueue::Transparent, glm::dot(center - view.position, view.forward),
                        [this](SpriteBatch& batch) { CanvasUpdate::Draw(*this, batch); });
}

Bounds Canvas::WorldBounds() const {
    Vector3 corners[4];
    RequireRect(gameObject()).GetWorldCorners(corners);
    // Starts as an empty box on the first corner; starting at the origin would stretch the bounds
    // to include it.
    Bounds bounds{corners[0], Vector3(0)};
    for (const Vector3& corner : corners) {
        bounds.Encapsulate(corner);
    }
    return bounds;
}

// Starts at the object itself and returns the nearest enabled canvas. Unlike RootCanvas it passes
// over disabled ones, and null means there is none.
Canvas* FindCanvas(const GameObject& object) {
    for (const Transform* at = &object.transform(); at; at = at->Parent()) {
        if (auto* canvas = CanvasOn(at->gameObject()); canvas && canvas->Enabled()) {
            return canvas;
        }
    }
    return nullptr;
}

} // namespace korvel
