#pragma once

#include "base/Json.h"
#include "base/Result.h"

#include <memory>
#include <string_view>

namespace korvel {

class Material;
class TypeRegistry;

/// Registers the renderer's components (Camera, MeshFilter, MeshRenderer, SkinnedMeshRenderer, Light,
/// ParticleSystem, LineRenderer, TrailRenderer, TextMesh, LensFlare, ...), its built-in shaders, and
/// the asset loaders for textures (.png, .jpg, .webp), materials (.mat, JSON) and meshes.
void RegisterRenderTypes(TypeRegistry& types);

/// Reads the material format: {"shader": "Standard", "name": ..., "renderQueue": 2450,
/// "colors": {"_Color": [r, g, b, a]}, "floats": {"_Mode": 1}, "vectors": {...},
/// "textures": {"_MainTex": "Textures/wood" or {"path": ..., "scale": [1, 1], "offset": [0, 0]}},
/// "keywords": ["_ALPHATEST_ON"]}. Texture paths are resolved from `path` (the material's own).
Result<std::shared_ptr<Material>> ReadMaterial(const Json& json, std::string_view path);

} // namespace korvel
