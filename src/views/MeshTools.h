#pragma once

#include <memory>

namespace korvel {
class Mesh;
}

namespace Korvel {

/// Small mesh helpers of the content views and behaviours.
class MeshTools {
public:
    /// A new quad of `width` x `height` lying in the XZ plane, centred on the origin and facing +Y:
    /// texture (0, 0) at (-x, -z) and (1, 1) at (+x, +z), so a picture stands upright on a target
    /// whose top edge is +Z.
    static std::shared_ptr<korvel::Mesh> CreateQuadXZ(float width, float height);
    /// The panoramas' sphere: radius 1 around the origin, its faces pointing inwards, with an
    /// equirectangular picture upright and unmirrored for a viewer at the centre in the gyro world,
    /// where panoramas are seen: +Z is up, the picture's middle lies ahead along +Y, its right
    /// quarter along -X and its left edge behind. Shared by every caller, per engine.
    static std::shared_ptr<korvel::Mesh> CreateSphereInvertedUV();
    /// Multiplies every vertex of `mesh` by `scale`, recomputes its normals and returns it.
    static std::shared_ptr<korvel::Mesh> ScaleMesh(std::shared_ptr<korvel::Mesh> mesh, float scale);
};

} // namespace Korvel
