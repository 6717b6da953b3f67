/*
 * Relates screen points to a rectangle by casting a ray at the rectangle's plane. The functions
 * build on one another: the containment test needs the local point, which needs the world point,
 * which needs the ray, and a failed step comes back as an empty result or false.
 */
#include "engine/gui/core/RectTransformUtility.h"

#include "engine/gui/core/RectTransform.h"
#include "engine/render/components/Camera.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace korvel::RectTransformUtility {

Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
    if (camera) {
        return camera->ScreenPointToRay(screenPoint);
    }
    // Starts far back on z and runs along +z, so that rectangles somewhat in front of or behind z
    // = 0 are still met.
    return {{screenPoint.x, screenPoint.y, -100000.0f}, {0, 0, 1}};
}

std::optional<Vector3> ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                          const Camera* camera) {
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    const Transform& transform = rect.transform();
    // The plane passes through the pivot and turns with the object; unrotated, its normal is -z,
    // facing the camera-less ray.
    const Plane plane =
        Plane::FromPointNormal(transform.Position(), transform.Rotation() * Vector3(0, 0, -1));
    float enter = 0;
    if (!plane.Raycast(ray, enter)) {
        return std::nullopt;
    }
    return ray.At(enter);
}

std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                          const Camera* camera) {
    const auto world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
    if (!world) {
        return std::nullopt;
    }
    // A rectangle scaled to nothing covers no point (its inverse would not be finite).
    const Vector3 scale = rect.transform().LossyScale();
    if (scale.x == 0 || scale.y == 0) {
        return std::nullopt;
    }
    const Vector2 local(rect.transform().InverseTransformPoint(*world));
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) {
        return std::nullopt;
    }
    return local;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera) {
    const auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    if (!local) {
        return false;
    }
    const Rect area = rect.GetRect();
    // Edges count as inside: a 100 by 100 rectangle with a centred pivot spans -50 to 50, so a
    // local x of exactly 50 is a hit.
    return local->x >= area.x && local->x <= area.x + area.width && local->y >= area.y &&
           local->y <= area.y + area.height;
}

Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (camera) {
        return Vector2(camera->WorldToScreenPoint(world));
    }
    return Vector2(world);
}

} // namespace korvel::RectTransformUtility
