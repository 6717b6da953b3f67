/*
 * Mirrors the AR service's list of detected planes as scene objects matched by id. Each update
 * turns plane detection on, creates or refreshes objects from the list, rebuilds the outline mesh
 * where the data changed, and drops planes whose ids are gone from it. `planes` holds the objects
 * and `reported` the service's last data for them, so a dropped plane has to leave both. Listeners
 * get one PlanesChanged for the whole update.
 */
#include "engine/ar/planes/ArPlaneManager.h"

#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

#include <algorithm>

namespace korvel {
namespace {

// The outline's y becomes the mesh's z. The points also serve as texture coordinates, so a texture
// keeps its scale in metres when the plane grows.
std::shared_ptr<Mesh> OutlineMesh(const std::vector<Vector2>& outline) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("ArPlane");
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    for (const Vector2& point : outline) {
        vertices.emplace_back(point.x, 0, point.y);
        uv.push_back(point);
    }
    // Each triangle joins point 0 to two neighbours: five points give (0,1,2), (0,2,3) and
    // (0,3,4). Writing the bound as i + 1 < size avoids an unsigned wrap on an empty outline.
    std::vector<std::uint32_t> triangles;
    // A fan: the service's outlines are convex. Clockwise seen from above (+Y).
    for (std::uint32_t i = 1; i + 1 < outline.size(); ++i) {
        triangles.insert(triangles.end(), {0, i, i + 1});
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    std::vector<Vector3> normals(outline.size(), Vector3(0, 1, 0));
    mesh->SetNormals(std::move(normals));
    return mesh;
}

// The shoelace formula; its sign tells the winding. The square (0,0), (1,0), (1,1), (0,1) gives
// +1, and the same points in reverse give -1. Fewer than three points give 0.
double SignedArea(const std::vector<Vector2>& outline) {
    double area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i];
        const Vector2 b = outline[(i + 1) % outline.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return area / 2;
}

} // namespace

void ArPlane::Describe(Properties<ArPlane>&) {}

// Counts the edges crossed by a line from the point towards +x; an odd number means inside. The
// point's height above the plane is ignored. An empty Boundary gives false, since the loop is not
// entered and the wrapped j goes unused.
bool ArPlane::Contains(Vector3 worldPoint) const {
    const Vector3 local = transform().InverseTransformPoint(worldPoint);
    const Vector2 p(local.x, local.z);
    bool inside = false;
    for (std::size_t i = 0, j = Boundary.size() - 1; i < Boundary.size(); j = i++) {
        const Vector2 a = Boundary[i];
        const Vector2 b = Boundary[j];
        // The first test takes one end of the edge as exclusive, so a corner shared by two edges
        // is not counted twice. It also rules out b.y == a.y, and with it a division by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

void ArPlaneManager::Describe(Properties<ArPlaneManager>& properties) {
    properties.Field("PlanePrefab", &ArPlaneManager::PlanePrefab);
}

std::vector<ArPlane*> ArPlaneManager::Planes() const {
    std::vector<ArPlane*> alive;
    for (const Handle<ArPlane>& plane : planes) {
        // A handle can outlive its plane; dead ones are skipped, so callers get no null pointers.
        if (ArPlane* found = plane.Get()) {
            alive.push_back(found);
        }
    }
    return alive;
}

void ArPlaneManager::OnUpdate(float) {
    ArServiceState& service = ArService::State();
    service.planeDetection = true;
    ArPlanesChanged changes;
    std::vector<std::uint64_t> seen;
    for (const DetectedPlane& found : service.planes) {
        seen.push_back(found.id);
        ArPlane* plane = nullptr;
        for (ArPlane* known : Planes()) {
            if (known->TrackableId == found.id) {
                plane = known;
            }
        }
        const bool fresh = !plane;
        if (fresh) {
            GameObject* object = nullptr;
            if (GameObject* prefab = PlanePrefab.Get()) {
                object = GetScene().Instantiate(*prefab);
                // A prefab kept inactive as a template still gives an active copy.
                object->SetActive(true);
            } else {
                object = GetScene().CreateObject("ArPlane");
            }
            object->SetName(fmt::format("ArPlane {}", found.id));
            // The prefab may bring its own ArPlane, which is used rather than adding a second.
            plane = object->GetComponent<ArPlane>();
            if (!plane) {
                plane = object->AddComponent<ArPlane>();
            }
            plane->TrackableId = found.id;
            planes.emplace_back(plane);
        }
        std::vector<Vector2> outline = found.boundary;
        if (SignedArea(outline) > 0) {
            // Clockwise seen from +Y, so that the fan faces up.
            std::reverse(outline.begin(), outline.end());
        }
        // Compared with the service's own data, not with plane->Boundary, which may have been
        // reversed and would then differ on each update. `fresh` also covers a plane whose object
        // was destroyed elsewhere while its entry here remained.
        auto& before = reported[found.id];
        const bool moved = fresh || before.boundary != found.boundary || before.centre != found.centre ||
                           before.rotation != found.rotation;
        if (!moved) {
            continue;
        }
        before = found;
        plane->Alignment = found.alignment;
        plane->Boundary = std::move(outline);
        plane->transform().SetPositionAndRotation(found.centre, found.rotation);
        // An outline of fewer than three points leaves the former mesh in place. A new mesh is
        // assigned rather than the old one edited, so a mesh shared with the prefab is not
        // altered.
        if (auto* filter = plane->GetComponent<MeshFilter>(); filter && plane->Boundary.size() >= 3) {
            filter->SharedMesh = OutlineMesh(plane->Boundary);
        }
        (fresh ? changes.added : changes.updated).push_back(plane);
    }
    for (ArPlane* plane : Planes()) {
        if (std::find(seen.begin(), seen.end(), plane->TrackableId) == seen.end()) {
            changes.removed.push_back(plane);
        }
    }
    // Forgotten before the event, so a listener that calls Planes() no longer finds them. Erasing
    // the report as well makes a returning id count as new.
    for (ArPlane* plane : changes.removed) {
        std::erase_if(planes, [&](const Handle<ArPlane>& held) { return held.Get() == plane; });
        reported.erase(plane->TrackableId);
    }
    if (!changes.added.empty() || !changes.updated.empty() || !changes.removed.empty()) {
        PlanesChanged.Raise(changes);
    }
    // Destroyed after the event, because listeners receive pointers to these planes.
    for (ArPlane* plane : changes.removed) {
        GetScene().Destroy(&plane->gameObject());
    }
}

// No PlanesChanged is raised here. With both containers cleared, planes still reported after
// enabling again come back as added, on new objects.
void ArPlaneManager::OnDisable() {
    for (ArPlane* plane : Planes()) {
        GetScene().Destroy(&plane->gameObject());
    }
    planes.clear();
    reported.clear();
}

} // namespace korvel
