#pragma once

#include "base/Maths.h"

#include <optional>

namespace korvel {

class Camera;
class RectTransform;

/// Screen points and rectangles. Screen points are pixels from the bottom-left. `camera` is the
/// camera a world-space canvas is seen through; null for screen-space canvases, whose world
/// units are screen pixels.
namespace RectTransformUtility {

/// The ray through a screen point: from the camera, or straight into the screen when it is null.
Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
/// Where the ray through `screenPoint` meets the plane of `rect`, in world space; none when it
/// runs parallel or the plane lies behind.
std::optional<Vector3> ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                          const Camera* camera);
/// The same point in the rectangle's own space (pivot at the origin).
std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                          const Camera* camera);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);

} // namespace RectTransformUtility
} // namespace korvel
