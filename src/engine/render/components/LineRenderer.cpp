/*
 * Turns lists of points into camera-facing strips for lines and trails. Both renderers gather
 * world-space points in Collect, have BuildStrip rebuild their own mesh for the current view, and
 * submit it with an identity matrix. A line's points are set by its user, while a trail lays and
 * expires its own in OnLateUpdate. Neither draws in the shadow pass or with fewer than two points.
 */
#include "engine/render/components/LineRenderer.h"

#include "engine/render/resources/Material.h"
#include "engine/render/resources/Mesh.h"
#include "engine/scene/Engine.h"

#include <glm/geometric.hpp>

namespace korvel {
namespace {

/// Builds a strip through `points` (world space) that faces `view`'s camera. Widths and colours
/// are interpolated by the fraction of the length along the points.
void BuildStrip(Mesh& mesh, const std::vector<Vector3>& points, bool loop, float startWidth, float endWidth,
                Color startColor, Color endColor, const CameraView& view) {
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    std::vector<Vector3> path = points;
    // Repeating the first point closes the loop; it gets its own vertices, as it needs t = 1 there
    // and t = 0 at the start.
    if (loop && path.size() > 2) {
        path.push_back(path.front());
    }
    // Running length at each point: segments of 1 and 3 give 0, 1, 4 and so t = 0, 0.25, 1.
    float total = 0;
    std::vector<float> along(path.size(), 0);
    for (std::size_t i = 1; i < path.size(); ++i) {
        total += glm::length(path[i] - path[i - 1]);
        along[i] = total;
    }
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Inner points take the direction between their two neighbours, which splits the corner;
        // the end points use their single segment.
        const Vector3 previous = path[i > 0 ? i - 1 : i];
        const Vector3 next = path[i + 1 < path.size() ? i + 1 : i];
        Vector3 direction = SafeNormalize(next - previous);
        // Coinciding neighbours leave no direction, so any usable axis of the view stands in.
        if (direction == Vector3(0)) {
            direction = view.right;
        }
        const Vector3 toCamera = view.camera ? SafeNormalize(view.position - path[i]) : -view.forward;
        Vector3 side = SafeNormalize(glm::cross(direction, toCamera));
        // The cross product vanishes where the strip runs straight at the camera.
        if (side == Vector3(0)) {
            side = view.up;
        }
        // A path of zero length keeps the start width and colour instead of dividing by zero.
        const float t = total > 0 ? along[i] / total : 0;
        const float half = Mathf::LerpUnclamped(startWidth, endWidth, t) / 2;
        const Color color = Lerp(startColor, endColor, t);
        positions.push_back(path[i] - side * half);
        positions.push_back(path[i] + side * half);
        uvs.push_back({t, 0});
        uvs.push_back({t, 1});
        colors.push_back(color);
        colors.push_back(color);
        if (i > 0) {
            // Each point adds two vertices, and each one after the first joins them to the
            // previous pair: point 1 has b = 2 and gives triangles 0, 1, 3 and 0, 3, 2.
            const auto b = static_cast<std::uint32_t>(i * 2);
            indices.insert(indices.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
        }
    }
    mesh.Clear();
    mesh.SetVertices(std::move(positions));
    mesh.SetUV(std::move(uvs));
    mesh.SetColors(std::move(colors));
    mesh.SetTriangles(std::move(indices));
}

// Starts from the first point so that the origin isn't drawn into the box. Half the width is added
// on every axis because the strip may turn any way to face the camera.
Bounds BoundsOf(const std::vector<Vector3>& points, float width) {
    Bounds bounds{points.empty() ? Vector3(0) : points.front(), Vector3(0)};
    for (const Vector3& point : points) {
        bounds.Encapsulate(point);
    }
    bounds.extents += Vector3(width / 2);
    return bounds;
}

// The renderer's own material wins. The fallback is made once, on first need, and kept in the
// caller's member.
Material& PickMaterial(Renderer& renderer, std::shared_ptr<Material>& fallback) {
    if (Material* material = renderer.SharedMaterial().get()) {
        return *material;
    }
    if (!fallback) {
        fallback = std::make_shared<Material>("Sprites/Default");
    }
    return *fallback;
}

std::shared_ptr<Mesh> DynamicMesh(const char* name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(name);
    mesh->MarkDynamic();
    return mesh;
}

} // namespace

// ---- LineRenderer ----

void LineRenderer::Describe(Properties<LineRenderer>& properties) {
    properties.Include<Renderer>();
    properties.Field("Positions", &LineRenderer::Positions);
    properties.Field("UseWorldSpace", &LineRenderer::UseWorldSpace);
    properties.Field("Loop", &LineRenderer::Loop);
    properties.Field("StartWidth", &LineRenderer::StartWidth);
    properties.Field("EndWidth", &LineRenderer::EndWidth);
    properties.Field("StartColor", &LineRenderer::StartColor).Hint("Color");
    properties.Field("EndColor", &LineRenderer::EndColor).Hint("Color");
}

// A negative count empties the line.
void LineRenderer::SetPositionCount(int count) {
    Positions.resize(static_cast<std::size_t>(std::max(0, count)), Vector3(0));
}

// An index out of range is ignored; GetPosition answers the origin for one.
void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < PositionCount()) {
        Positions[static_cast<std::size_t>(index)] = position;
    }
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? Positions[static_cast<std::size_t>(index)] : Vector3(0);
}

// Applies the same transform as Collect and the wider of the two ends, so the box holds the strip
// along its whole length.
Bounds LineRenderer::WorldBounds() const {
    std::vector<Vector3> world = Positions;
    if (!UseWorldSpace) {
        for (Vector3& point : world) {
            point = transform().TransformPoint(point);
        }
    }
    return BoundsOf(world, std::max(StartWidth, EndWidth));
}

void LineRenderer::Collect(DrawCollector& collector) {
    if (Positions.size() < 2 || collector.View().shadowPass) {
        return;
    }
    std::vector<Vector3> world = Positions;
    if (!UseWorldSpace) {
        for (Vector3& point : world) {
            point = transform().TransformPoint(point);
        }
    }
    if (!mesh) {
        mesh = DynamicMesh("Line");
    }
    BuildStrip(*mesh, world, Loop, StartWidth, EndWidth, StartColor, EndColor, collector.View());
    collector.Add(*mesh, 0, PickMaterial(*this, defaultMaterial), Matrix4(1), *this);
}

// ---- TrailRenderer ----

void TrailRenderer::Describe(Properties<TrailRenderer>& properties) {
    properties.Include<Renderer>();
    properties.Field("Time", &TrailRenderer::Time);
    properties.Field("MinVertexDistance", &TrailRenderer::MinVertexDistance);
    properties.Field("Emitting", &TrailRenderer::Emitting);
    properties.Field("StartWidth", &TrailRenderer::StartWidth);
    properties.Field("EndWidth", &TrailRenderer::EndWidth);
    properties.Field("StartColor", &TrailRenderer::StartColor).Hint("Color");
    properties.Field("EndColor", &TrailRenderer::EndColor).Hint("Color");
}

// Old points are dropped so that no strip stretches from where the object was before it was
// disabled.
void TrailRenderer::OnEnable() {
    points.clear();
}

// Points are kept newest first, so expiry only has to look at the back. It runs before the
// Emitting check, which lets an existing trail run out after emission is turned off.
void TrailRenderer::OnLateUpdate(float) {
    const double now = korvel::Time::TimeSinceStart();
    while (!points.empty() && now - points.back().time > this->Time) {
        points.pop_back();
    }
    if (!Emitting) {
        return;
    }
    const Vector3 position = transform().Position();
    if (points.empty() || glm::length(position - points.front().position) >= MinVertexDistance) {
        points.push_front({position, now});
    }
}

Bounds TrailRenderer::WorldBounds() const {
    std::vector<Vector3> world;
    for (const Point& point : points) {
        world.push_back(point.position);
    }
    world.push_back(transform().Position());
    return BoundsOf(world, std::max(StartWidth, EndWidth));
}

void TrailRenderer::Collect(DrawCollector& collector) {
    if (points.empty() || collector.View().shadowPass) {
        return;
    }
    std::vector<Vector3> world;
    world.reserve(points.size() + 1);
    const Vector3 head = transform().Position();
    // The newest point can lie up to MinVertexDistance behind the object, so the strip is extended
    // to it. A head on top of that point is left out, as it would add a segment without length.
    if (Emitting && glm::length(head - points.front().position) > 1e-5f) {
        world.push_back(head);
    }
    for (const Point& point : points) {
        world.push_back(point.position);
    }
    if (world.size() < 2) {
        return;
    }
    if (!mesh) {
        mesh = DynamicMesh("Trail");
    }
    BuildStrip(*mesh, world, false, StartWidth, EndWidth, StartColor, EndColor, collector.View());
    collector.Add(*mesh, 0, PickMaterial(*this, defaultMaterial), Matrix4(1), *this);
}

} // namespace korvel
