#pragma once

#include "base/Event.h"
#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Properties.h"

#include <memory>
#include <vector>

namespace korvel {

class RenderTexture;

KORVEL_ENUM(CameraClearFlags, Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4)

/// Draws what its culling mask lets through, seen from its object: looking along +Z with +Y up,
/// the vertical field of view in degrees. Cameras draw in the order of their depth into their
/// target texture, or the screen. Screen points are pixels from the bottom-left of the screen
/// (or target); viewport points run 0..1 across the camera's rectangle; the z of either is the
/// distance in front of the camera along its forward axis.
class Camera final : public Component {
public:
    static void Describe(Properties<Camera>& properties);

    /// The first enabled camera on an active object tagged "MainCamera"; null when there is none.
    static Camera* Main();
    /// Enabled cameras on active objects, in drawing order (by depth).
    static std::vector<Camera*> AllCameras();

    float Depth = 0;
    /// One bit per layer: bit n lets objects of layer n through.
    int CullingMask = -1;
    CameraClearFlags ClearFlags = CameraClearFlags::Skybox;
    /// sRGB, as authored.
    Color BackgroundColor{0.19f, 0.3f, 0.47f, 0};
    /// The part of the target drawn into, 0..1 from the bottom-left.
    Rect ViewportRect{0, 0, 1, 1};
    float FieldOfView = 60;
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000;
    bool Orthographic = false;
    /// Half the height of the view, in world units, when orthographic.
    float OrthographicSize = 5;
    /// Draws into this texture instead of the screen.
    std::shared_ptr<RenderTexture> TargetTexture;

    /// The size of the target (texture or screen) in pixels.
    Vector2Int TargetSize() const;
    /// The rectangle drawn into, in the target's pixels.
    Rect PixelRect() const;
    int PixelWidth() const { return static_cast<int>(PixelRect().width); }
    int PixelHeight() const { return static_cast<int>(PixelRect().height); }
    float Aspect() const;

    /// World to the camera's space (left-handed: +Z forward), without scale.
    Matrix4 WorldToCameraMatrix() const;
    /// The camera's space to GL's clip space.
    Matrix4 ProjectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    /// From the near plane through the point, in world space.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

    /// Draws this camera now, into its target (the screen when none), outside the frame's order.
    void Render();

    /// Raised after the camera has drawn, with its target still bound: screen grabs go here.
    Event<Camera&> Rendered;
};

} // namespace korvel
