#pragma once

// A loaded model as plain data, already in the engine's space (glTF's right-handed data mirrored in
// X, texture coordinates from the bottom-left, triangles clockwise): what the glTF importer hands
// over from its worker, and what the model builder, the animation system and tools read.

#include "base/Maths.h"
#include "engine/render/resources/Mesh.h"
#include "platform/Image.h"

#include <optional>
#include <string>
#include <vector>

namespace korvel {

/// A picture ready for the GPU. Metallic-roughness and occlusion pictures are already repacked
/// for the Standard shader (metallic in red, smoothness in alpha; occlusion in green).
struct ModelTexture {
    std::string name;
    Image pixels;
    /// Data rather than colour (normal, metallic and occlusion maps).
    bool linear = false;
    bool repeatU = true;
    bool repeatV = true;
    bool mirrorU = false;
    bool mirrorV = false;
    bool nearest = false;
    bool mipmaps = true;
};

struct ModelMaterial {
    enum class Alpha { Opaque, Mask, Blend };
    std::string name;
    /// Linear, as glTF gives it.
    Color baseColor = Color::White();
    int baseColorTexture = -1;
    float metallic = 1;
    float roughness = 1;
    /// Into `textures`; factors are already multiplied in.
    int metallicGlossTexture = -1;
    int normalTexture = -1;
    float normalScale = 1;
    int occlusionTexture = -1;
    float occlusionStrength = 1;
    /// Linear.
    Vector3 emissive{0};
    int emissiveTexture = -1;
    Alpha alpha = Alpha::Opaque;
    float alphaCutoff = 0.5f;
    bool doubleSided = false;
    bool unlit = false;
};

struct ModelPrimitive {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uv0;
    std::vector<Vector2> uv1;
    /// Linear, as glTF gives them.
    std::vector<Color> colors;
    std::vector<BoneWeight> weights;
    std::vector<std::uint32_t> indices;
    int material = -1;
};

struct ModelMesh {
    std::string name;
    std::vector<ModelPrimitive> primitives;
};

struct ModelSkin {
    std::string name;
    /// Node indices, one per inverse bind matrix.
    std::vector<int> joints;
    std::vector<Matrix4> inverseBindMatrices;
};

struct ModelNode {
    std::string name;
    Vector3 translation{0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1};
    int mesh = -1;
    int skin = -1;
    int parent = -1;
    std::vector<int> children;
};

struct ModelAnimationChannel {
    enum class Path { Translation, Rotation, Scale, Weights };
    enum class Interpolation { Linear, Step, CubicSpline };
    int node = -1;
    Path path = Path::Translation;
    Interpolation interpolation = Interpolation::Linear;
    /// Seconds, increasing.
    std::vector<float> times;
    /// Per key (three per key for cubic splines: in-tangent, value, out-tangent): xyz, or a
    /// rotation as (x, y, z, w).
    std::vector<Vector4> values;
};

struct ModelAnimation {
    std::string name;
    std::vector<ModelAnimationChannel> channels;
    float duration = 0;
};

struct ModelData {
    /// The file or address it came from.
    std::string source;
    std::vector<ModelNode> nodes;
    /// The nodes of the default scene.
    std::vector<int> roots;
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelTexture> textures;
    std::vector<ModelSkin> skins;
    std::vector<ModelAnimation> animations;
    /// What was left out (unsupported texture formats, extensions), for the log.
    std::vector<std::string> warnings;
};

} // namespace korvel
