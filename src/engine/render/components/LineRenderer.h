#pragma once

#include "engine/render/components/Renderer.h"

#include <deque>
#include <vector>

namespace korvel {

/// A camera-facing strip through points, its width and colour running from start to end.
/// "Sprites/Default" (white) unless a material is set.
class LineRenderer final : public Renderer {
public:
    static void Describe(Properties<LineRenderer>& properties);

    std::vector<Vector3> Positions;
    /// Points in world space, or in the object's space.
    bool UseWorldSpace = true;
    bool Loop = false;
    float StartWidth = 1;
    float EndWidth = 1;
    /// sRGB, as authored.
    Color StartColor = Color::White();
    Color EndColor = Color::White();

    int PositionCount() const { return static_cast<int>(Positions.size()); }
    /// Grows with points at the origin, or drops the last points.
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { Positions = std::move(positions); }
    void SetWidth(float start, float end) {
        StartWidth = start;
        EndWidth = end;
    }

    Bounds WorldBounds() const override;
    bool HasBounds() const override { return Positions.size() >= 2; }
    void Collect(DrawCollector& collector) override;

private:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> defaultMaterial;
};

/// A fading strip behind a moving object: points are laid where it goes (at least MinVertexDistance
/// apart) and live `Time` seconds; the width and colour run from the object (start) to the oldest
/// point (end).
class TrailRenderer final : public Renderer {
public:
    static void Describe(Properties<TrailRenderer>& properties);

    float Time = 5;
    float MinVertexDistance = 0.1f;
    bool Emitting = true;
    float StartWidth = 1;
    float EndWidth = 0;
    Color StartColor = Color::White();
    Color EndColor{1, 1, 1, 0};

    /// Removes every point.
    void Clear() { points.clear(); }
    int PositionCount() const { return static_cast<int>(points.size()); }

    Bounds WorldBounds() const override;
    bool HasBounds() const override { return !points.empty(); }
    void Collect(DrawCollector& collector) override;

private:
    void OnEnable() override;
    void OnLateUpdate(float deltaTime) override;

    struct Point {
        Vector3 position;
        double time;
    };
    std::deque<Point> points;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> defaultMaterial;
};

} // namespace korvel
