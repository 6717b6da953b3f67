/*
 * Meets the ray through a screen point with each ArPlane found in the scene and sorts the hits by
 * distance.
 */
#include "engine/ar/planes/ArRaycastManager.h"

#include "engine/ar/ArCamera.h"
#include "engine/ar/planes/ArPlaneManager.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Scene.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace korvel {

void ArRaycastManager::Describe(Properties<ArRaycastManager>&) {}

bool ArRaycastManager::Raycast(Vector2 screenPoint, std::vector<ArRaycastHit>& hits,
                               ArTrackableType types) const {
    // Cleared before the camera lookup, so a false result also means an empty list.
    hits.clear();
    Camera* camera = nullptr;
    if (ArCamera* ar = ArCamera::Current()) {
        camera = ar->GetCamera();
    }
    if (!camera) {
        camera = Camera::Main();
    }
    if (!camera) {
        return false;
    }
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    for (ArPlane* plane : GetScene().FindObjectsOfType<ArPlane>()) {
        const Vector3 normal = plane->transform().Up();
        const float facing = glm::dot(normal, ray.direction);
        // A ray almost parallel to the plane would divide by nearly zero below. The sign of
        // `facing` does not matter, so planes are hit from behind too.
        if (std::abs(facing) < 1e-6f) {
            continue;
        }
        // From 1.5 above a floor, looking straight down, this is -1.5 / -1 = 1.5. Zero or less
        // means the plane is not in front of the origin.
        const float distance = glm::dot(plane->transform().Position() - ray.origin, normal) / facing;
        if (distance <= 0) {
            continue;
        }
        const Vector3 point = ray.origin + ray.direction * distance;
        if (types == ArTrackableType::PlaneWithinPolygon && !plane->Contains(point)) {
            continue;
        }
        hits.push_back({{point, plane->transform().Rotation()}, distance, plane->TrackableId, plane});
    }
    std::sort(hits.begin(), hits.end(),
              [](const ArRaycastHit& a, const ArRaycastHit& b) { return a.distance < b.distance; });
    return !hits.empty();
}

} // namespace korvel
