/*
 * Turns a camera's settings into matrices, pixel rectangles and conversions between world,
 * viewport and screen points. TargetSize feeds PixelRect, which feeds Aspect and the screen
 * conversions; nothing is cached, so a changed setting counts from the next call. The point
 * conversions compute from the transform and field of view without using the matrices, so a change
 * to one path has to be matched in the other. Drawing is handed to the current RenderSystem.
 */
#include "engine/render/components/Camera.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/resources/RenderTexture.h"
#include "engine/scene/Scene.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <cmath>

namespace korvel {

void Camera::Describe(Properties<Camera>& properties) {
    properties.Field("Depth", &Camera::Depth);
    properties.Field("CullingMask", &Camera::CullingMask);
    properties.Field("ClearFlags", &Camera::ClearFlags);
    properties.Field("BackgroundColor", &Camera::BackgroundColor).Hint("Color");
    // Within these bounds the tangent of half the angle, which the conversions divide by, stays
    // positive and finite.
    properties.Field("FieldOfView", &Camera::FieldOfView).Range(1, 179);
    properties.Field("NearClipPlane", &Camera::NearClipPlane);
    properties.Field("FarClipPlane", &Camera::FarClipPlane);
    properties.Field("Orthographic", &Camera::Orthographic);
    properties.Field("OrthographicSize", &Camera::OrthographicSize);
}

// With several tagged cameras the one with the lowest depth wins, as AllCameras is sorted. Each
// call searches the scene and sorts again.
Camera* Camera::Main() {
    for (Camera* camera : AllCameras()) {
        if (camera->gameObject().CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras;
    for (Camera* camera : Scene::Current().FindObjectsOfType<Camera>()) {
        if (camera->Enabled()) {
            cameras.push_back(camera);
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        // Equal depths fall back to the instance id, so the drawing order does not depend on the
        // order in which the scene lists its objects.
        return a->Depth != b->Depth ? a->Depth < b->Depth : a->InstanceId() < b->InstanceId();
    });
    return cameras;
}

Vector2Int Camera::TargetSize() const {
    if (TargetTexture) {
        return {TargetTexture->Width(), TargetTexture->Height()};
    }
    if (RenderSystem* system = RenderSystem::Current()) {
        return system->ScreenSize();
    }
    // A stand-by size without a render system; it is not zero, so Aspect still has a height to
    // divide by.
    return {1, 1};
}

Rect Camera::PixelRect() const {
    const Vector2Int size = TargetSize();
    const float x0 = Mathf::Clamp01(ViewportRect.x);
    const float y0 = Mathf::Clamp01(ViewportRect.y);
    // Clamps the edges, not the width, so a rectangle hanging off the target is cut: x -0.5 with
    // width 1 on an 800 pixel target gives 0 to 400.
    const float x1 = Mathf::Clamp01(ViewportRect.x + ViewportRect.width);
    const float y1 = Mathf::Clamp01(ViewportRect.y + ViewportRect.height);
    return {x0 * size.x, y0 * size.y, std::max(0.0f, x1 - x0) * size.x, std::max(0.0f, y1 - y0) * size.y};
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

Matrix4 Camera::WorldToCameraMatrix() const {
    const Transform& t = transform();
    // Scale is fixed at 1, so a scaled object does not stretch the view, and the result agrees
    // with WorldToViewportPoint, which uses only position and rotation.
    return glm::inverse(TRS(t.Position(), t.Rotation(), Vector3(1)));
}

Matrix4 Camera::ProjectionMatrix() const {
    // Keeps near above zero, which the perspective divides need, and pushes far beyond it: 0 and 0
    // become 0.00001 and about 0.00011.
    const float nearPlane = std::max(1e-5f, NearClipPlane);
    const float farPlane = std::max(nearPlane + 1e-4f, FarClipPlane);
    if (Orthographic) {
        const float height = OrthographicSize;
        const float width = height * Aspect();
        return glm::orthoLH_NO(-width, width, -height, height, nearPlane, farPlane);
    }
    return glm::perspectiveLH_NO(FieldOfView * Deg2Rad, Aspect(), nearPlane, farPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    const Vector3 local = glm::inverse(t.Rotation()) * (world - t.Position());
    float x = 0, y = 0;
    if (Orthographic) {
        x = local.x / (OrthographicSize * Aspect());
        y = local.y / OrthographicSize;
    } else {
        const float tangent = std::tan(FieldOfView * Deg2Rad / 2);
        // Avoids dividing by zero in the camera's own plane. The sign is otherwise kept, so points
        // behind the camera come out mirrored; callers tell them by a negative z.
        const float depth = std::abs(local.z) < 1e-12f ? 1e-12f : local.z;
        x = local.x / (depth * tangent * Aspect());
        y = local.y / (depth * tangent);
    }
    // Maps -1..1 to 0..1. With a 60 degree view and aspect 1, local (1, 0, 2) gives x 0.866, hence
    // 0.933, and y 0.5.
    return {(x + 1) / 2, (y + 1) / 2, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const float x = viewport.x * 2 - 1;
    const float y = viewport.y * 2 - 1;
    Vector3 local;
    if (Orthographic) {
        local = {x * OrthographicSize * Aspect(), y * OrthographicSize, viewport.z};
    } else {
        const float tangent = std::tan(FieldOfView * Deg2Rad / 2);
        // Undoes WorldToViewportPoint by scaling with the distance, so in perspective a z of 0
        // gives the camera's position whatever x and y are.
        local = {x * viewport.z * tangent * Aspect(), y * viewport.z * tangent, viewport.z};
    }
    const Transform& t = transform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect pixels = PixelRect();
    // An empty rectangle gives 0 instead of a division by zero. With a rectangle from x 400 and
    // 400 wide, screen x 600 gives 0.5.
    return {pixels.width > 0 ? (screen.x - pixels.x) / pixels.width : 0,
            pixels.height > 0 ? (screen.y - pixels.y) / pixels.height : 0, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect pixels = PixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, NearClipPlane});
    // Orthographic rays are parallel and differ only in origin; perspective rays fan out from the
    // camera's position.
    if (Orthographic) {
        return {nearPoint, transform().Forward()};
    }
    return {nearPoint, SafeNormalize(nearPoint - transform().Position())};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Vector3 viewport = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay({viewport.x, viewport.y});
}

void Camera::Render() {
    if (RenderSystem* system = RenderSystem::Current()) {
        system->RenderCamera(*this);
    }
}

} // namespace korvel
