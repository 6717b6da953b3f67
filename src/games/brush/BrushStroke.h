#pragma once

#include "base/Maths.h"
#include "contracts/records/FloatBrushDrawing.h"
#include "engine/scene/Handle.h"
#include "games/brush/BrushSettings.h"
#include "games/brush/MeshExtrusion.h"

#include <memory>
#include <optional>
#include <vector>

namespace korvel {
class GameObject;
class Mesh;
class MeshRenderer;
class Transform;
} // namespace korvel

namespace Korvel {

/// One stroke being built: its object "Stroke" (under the brush's object, at the stroke's first
/// point, with the world's rotation and unit scale), its samples, newest first, and the tube swept
/// through them. The object stays hidden until the tube has two samples.
class BrushStroke {
public:
    /// A new stroke object at `start` (world), or nothing for a shape number that is no shape.
    static std::optional<BrushStroke> Create(korvel::Transform& parent, korvel::Vector3 start,
                                             const BrushSettings& settings);

    /// Samples closer than this to the newest are dropped: the shape's scale x 0.01, within
    /// 0.005..0.1 world units.
    static float MinDistanceFor(float scale);

    /// Adds a sample at `point` (world) unless it is too close to the newest; then sweeps the tube
    /// again. False when dropped.
    bool AddSample(korvel::Vector3 point);
    /// Takes stored samples as they are, sweeps the tube and shows it.
    void Rebuild(std::vector<std::shared_ptr<FloatBrushSection>> saved);
    /// Sweeps the tube through the samples (nothing below two).
    void Draw();

    korvel::GameObject* Object() const { return object.Get(); }
    const std::vector<std::shared_ptr<FloatBrushSection>>& Sections() const { return sections; }
    int VertexCount() const;
    const BrushSettings& Settings() const { return settings; }

private:
    BrushStroke() = default;
    void ShowWhenDrawable();

    korvel::Handle<korvel::GameObject> object;
    korvel::Handle<korvel::MeshRenderer> renderer;
    BrushSettings settings;
    float minDistance = 0.01f;
    /// The scaled shape, and the tube's own mesh that each sweep overwrites.
    std::shared_ptr<korvel::Mesh> shape;
    std::shared_ptr<korvel::Mesh> tube;
    std::vector<Utils::MeshExtrusion::Edge> shapeEdges;
    std::vector<std::shared_ptr<FloatBrushSection>> sections;
    korvel::Quaternion previousRotation{1, 0, 0, 0};
};

} // namespace Korvel
