#pragma once

#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"

#include <functional>
#include <memory>
#include <vector>

namespace korvel {

class Camera;
class Material;
class Mesh;
class Renderer;
class SpriteBatch;

/// The view that renderers are collected for: a camera's, or the light's for the shadow map.
struct CameraView {
    /// Null for the shadow pass.
    const Camera* camera = nullptr;
    Vector3 position{0};
    Vector3 forward{0, 0, 1};
    Vector3 up{0, 1, 0};
    Vector3 right{1, 0, 0};
    Matrix4 view{1};
    Matrix4 projection{1};
    Matrix4 viewProjection{1};
    Vector2Int targetSize{0, 0};
    bool shadowPass = false;
    /// For the shadow pass: the view of the camera that shows the shadows. Its pixels bound the
    /// detail the shadow map needs as much as the map's texels do.
    const CameraView* shownIn = nullptr;
};

/// What renderers hand their draws to.
class DrawCollector {
public:
    virtual ~DrawCollector() = default;
    virtual const CameraView& View() const = 0;
    /// One sub-mesh with one material at `objectToWorld`, in the material's queue.
    virtual void Add(Mesh& mesh, int subMesh, Material& material, const Matrix4& objectToWorld,
                     const Renderer& owner) = 0;
    /// A draw the caller makes itself through a sprite batch (world-space UI), in `queue` at
    /// `distance` from the camera. Not called for the shadow pass.
    virtual void AddCustom(int queue, float distance, std::function<void(SpriteBatch&)> draw) = 0;
};

/// Base of everything drawn: its materials (one per sub-mesh), shadow flags and bounds. Its
/// Enabled flag shows or hides it. `SharedMaterials` are shared with others; GetMaterial and
/// GetMaterials give this renderer copies of its own (made once, then kept).
class Renderer : public Component {
public:
    static void Describe(Properties<Renderer>& properties);

    std::vector<std::shared_ptr<Material>> SharedMaterials;
    bool CastShadows = true;
    bool ReceiveShadows = true;
    /// Within a queue, higher draws later among transparent draws at the same distance.
    int SortingOrder = 0;

    /// The first material; null when there is none.
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own copy of its first material, made on first use (and then shared in
    /// SharedMaterials[0]); null when there is no material.
    std::shared_ptr<Material> GetMaterial();
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    /// Own copies of every material.
    std::vector<std::shared_ptr<Material>> GetMaterials();

    /// The box around what it draws, in world space.
    virtual Bounds WorldBounds() const;
    /// The box in the object's own space; empty by default.
    virtual Bounds LocalBounds() const { return {}; }
    /// Hands the draws for `collector`'s view to it.
    virtual void Collect(DrawCollector& collector) = 0;
    /// Whether the frustum test may use WorldBounds (false for renderers that draw camera-facing
    /// geometry built on the fly without bounds).
    virtual bool HasBounds() const { return true; }

private:
    std::shared_ptr<Material> OwnCopy(std::size_t slot);
    std::vector<const Material*> ownCopies;
};

/// Transforms a box by a matrix: the box around the eight transformed corners.
Bounds TransformBounds(const Bounds& local, const Matrix4& matrix);

} // namespace korvel
