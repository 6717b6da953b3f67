#pragma once

#include "engine/scene/Enum.h"

#include <functional>
#include <memory>

namespace korvel {

class GameObject;
class Material;
class Mesh;
class Transform;

KORVEL_ENUM(PrimitiveType, Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5)

/// The built-in shapes, centred on their object: a 1-unit cube; a sphere of diameter 1; a capsule and
/// a cylinder 2 high and 1 across along Y; a plane of 10 x 10 units in XZ facing +Y with 11 x 11
/// vertices; a 1 x 1 quad in XY facing -Z. Texture coordinates run 0..1 across each face.
namespace Primitives {

/// The shared mesh of a shape (one per engine).
std::shared_ptr<Mesh> GetMesh(PrimitiveType type);
/// A new object with a MeshFilter and MeshRenderer of the shape and the default material, plus
/// what the collider maker adds (physics registers one).
GameObject* Create(PrimitiveType type, Transform* parent = nullptr);
/// The white Standard material that primitives start with (one per engine).
std::shared_ptr<Material> DefaultMaterial();
/// Called for every created primitive: physics adds a fitting collider.
void SetColliderMaker(std::function<void(GameObject&, PrimitiveType)> maker);

} // namespace Primitives
} // namespace korvel
