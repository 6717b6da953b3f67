/*
 * Builds engine assets from decoded model data, once per model, and places copies of the model in
 * a scene. Textures and meshes come first and need no materials, so a worker can make them early;
 * materials follow when the model is first placed or its lists are first asked for. The built
 * lists keep the order of the model data, so an index in the data is also an index into them.
 * Posing stands apart: it samples one animation and writes the result into the local transforms of
 * objects placed before.
 */
#include "engine/assets/ModelAsset.h"

#include "base/Log.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/SkinnedMeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Mesh.h"
#include "engine/render/resources/Shader.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

namespace korvel {
namespace {

// Model colours are linear, while the material colours set below are given in sRGB. Alpha is not a
// colour and stays as it is.
Color ToAuthored(Color linear) {
    return {LinearToSrgb(linear.r), LinearToSrgb(linear.g), LinearToSrgb(linear.b), linear.a};
}

// Cuts off the folders and the last extension: "models/cow.v2.glb" gives "cow.v2". A leading dot
// starts no extension, so ".glb" stays whole, while "models/" leaves nothing and becomes "Model".
std::string BaseName(const std::string& source) {
    std::string name =
        source.substr(source.find_last_of("/\\") == std::string::npos ? 0 : source.find_last_of("/\\") + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) {
        name.resize(dot);
    }
    return name.empty() ? "Model" : name;
}

} // namespace

ModelAsset::ModelAsset(std::shared_ptr<const ModelData> data) : data(std::move(data)) {}

ModelAsset::~ModelAsset() = default;

// The flag is set before the work and has no lock, so a worker must be finished here before
// another thread uses the model. Later calls return at once, which keeps the lists matching the
// indices in the data.
void ModelAsset::PrepareGeometry() {
    if (geometryPrepared) {
        return;
    }
    geometryPrepared = true;
    for (const ModelTexture& source : data->textures) {
        auto texture = Texture2D::FromImage(source.pixels, source.mipmaps, source.linear);
        texture->SetName(source.name);
        // One wrap mode serves both axes, and the stronger wish wins: repeat in U with mirror in V
        // gives Mirror, and Clamp is left only when neither axis repeats or mirrors.
        texture->SetWrapMode(source.mirrorU || source.mirrorV   ? TextureWrapMode::Mirror
                             : source.repeatU || source.repeatV ? TextureWrapMode::Repeat
                                                                : TextureWrapMode::Clamp);
        texture->SetFilterMode(source.nearest ? FilterMode::Point : FilterMode::Trilinear);
        textures.push_back(std::move(texture));
    }
    for (const ModelMesh& source : data->meshes) {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetName(source.name);
        std::vector<Vector3> positions, normals;
        std::vector<Vector4> tangents;
        std::vector<Vector2> uv0, uv1;
        std::vector<Color> colors;
        std::vector<BoneWeight> weights;
        bool hasNormals = false, hasTangents = false, hasUV0 = false, hasUV1 = false, hasColors = false,
             hasWeights = false;
        for (const ModelPrimitive& primitive : source.primitives) {
            hasNormals = hasNormals || !primitive.normals.empty();
            hasTangents = hasTangents || !primitive.tangents.empty();
            hasUV0 = hasUV0 || !primitive.uv0.empty();
            hasUV1 = hasUV1 || !primitive.uv1.empty();
            hasColors = hasColors || !primitive.colors.empty();
            hasWeights = hasWeights || !primitive.weights.empty();
        }
        std::vector<std::vector<std::uint32_t>> subMeshes;
        for (const ModelPrimitive& primitive : source.primitives) {
            // The primitives share one vertex list, but their indices count from their own first
            // vertex. With primitives of 4 and 3 vertices, the second has base 4 and its indices
            // 0, 1, 2 become 4, 5, 6.
            const auto base = static_cast<std::uint32_t>(positions.size());
            const std::size_t count = primitive.positions.size();
            positions.insert(positions.end(), primitive.positions.begin(), primitive.positions.end());
            auto append = [&](auto& out, const auto& in, auto fallback, bool wanted) {
                if (!wanted) {
                    return;
                }
                // An attribute found in one primitive must be filled for the whole mesh. A list
                // that is missing, or whose length differs from the positions, is replaced as a
                // whole by the fallback, so each stream that is kept stays as long as the position
                // list.
                if (in.size() == count) {
                    out.insert(out.end(), in.begin(), in.end());
                } else {
                    out.insert(out.end(), count, fallback);
                }
            };
            append(normals, primitive.normals, Vector3(0, 1, 0), hasNormals);
            append(tangents, primitive.tangents, Vector4(1, 0, 0, 1), hasTangents);
            append(uv0, primitive.uv0, Vector2(0), hasUV0);
            append(uv1, primitive.uv1, Vector2(0), hasUV1);
            append(colors, primitive.colors, Color::White(), hasColors);
            append(weights, primitive.weights, BoneWeight{}, hasWeights);
            std::vector<std::uint32_t> indices = primitive.indices;
            for (std::uint32_t& index : indices) {
                index += base;
            }
            // Submesh i is primitive i, even when it has no indices; Instantiate fills the
            // material slots in the same order.
            subMeshes.push_back(std::move(indices));
        }
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetTangents(std::move(tangents));
        mesh->SetUV(std::move(uv0));
        mesh->SetUV2(std::move(uv1));
        mesh->SetColors(std::move(colors));
        mesh->SetBoneWeights(std::move(weights));
        mesh->SetSubMeshCount(static_cast<int>(subMeshes.size()));
        for (std::size_t i = 0; i < subMeshes.size(); ++i) {
            mesh->SetTriangles(std::move(subMeshes[i]), static_cast<int>(i), false);
        }
        mesh->RecalculateBounds();
        // Computed only when no primitive brought normals. In a mixed mesh the primitives without
        // them keep the upward fallback, since recomputing would replace the normals the model did
        // bring.
        if (!hasNormals) {
            mesh->RecalculateNormals();
        }
        // Tangents matter only under a normal map.
        bool normalMapped = false;
        for (const ModelPrimitive& primitive : source.primitives) {
            normalMapped = normalMapped ||
                           (primitive.material >= 0 &&
                            static_cast<std::size_t>(primitive.material) < data->materials.size() &&
                            data->materials[static_cast<std::size_t>(primitive.material)].normalTexture >= 0);
        }
        if (!hasTangents && hasUV0 && normalMapped) {
            mesh->RecalculateTangents();
        }
        meshes.push_back(std::move(mesh));
    }
}

void ModelAsset::PrepareUpload() {
    PrepareGeometry();
    for (const auto& texture : textures) {
        texture->PrepareMipmaps();
    }
    for (const auto& mesh : meshes) {
        // Skinned meshes are drawn through copies of their own, which stage nothing.
        if (mesh->BoneWeights().empty()) {
            mesh->SetLevelsOfDetail(MeshSimplifier::LevelsOf(*mesh));
            mesh->PrepareUpload();
        }
    }
}

// Has a flag apart from the geometry one, because a worker may have built the geometry long
// before. That step comes first, as the materials look their textures up in the finished list.
void ModelAsset::Prepare() {
    PrepareGeometry();
    if (prepared) {
        return;
    }
    prepared = true;
    auto texture = [&](int index) -> std::shared_ptr<Texture> {
        return index >= 0 && static_cast<std::size_t>(index) < textures.size()
                   ? textures[static_cast<std::size_t>(index)]
                   : nullptr;
    };
    for (const ModelMaterial& source : data->materials) {
        std::shared_ptr<Material> material;
        if (source.unlit) {
            const char* shader = source.alpha == ModelMaterial::Alpha::Blend  ? "UnlitTransparent"
                                 : source.alpha == ModelMaterial::Alpha::Mask ? "UnlitCutout"
                                                                              : "Unlit";
            material = std::make_shared<Material>(shader);
        } else {
            material = std::make_shared<Material>("Standard");
            material->SetFloat("_Metallic", source.metallic);
            // glTF speaks of roughness, the shader of smoothness: roughness 0.3 becomes 0.7.
            material->SetFloat("_Glossiness", 1 - source.roughness);
            if (auto map = texture(source.metallicGlossTexture)) {
                material->SetTexture("_MetallicGlossMap", map);
                // The repacked map already has the factors multiplied in, so a scale of 1 keeps
                // them from being applied twice.
                material->SetFloat("_GlossMapScale", 1);
            }
            if (auto map = texture(source.normalTexture)) {
                material->SetTexture("_BumpMap", map);
                material->SetFloat("_BumpScale", source.normalScale);
            }
            if (auto map = texture(source.occlusionTexture)) {
                material->SetTexture("_OcclusionMap", map);
                material->SetFloat("_OcclusionStrength", source.occlusionStrength);
            }
            // The factor multiplies the emissive picture, so a black factor means no glow even
            // with a picture, and the keyword can stay off.
            if (source.emissive != Vector3(0)) {
                material->SetColor("_EmissionColor",
                                   ToAuthored({source.emissive.x, source.emissive.y, source.emissive.z, 1}));
                material->SetTexture("_EmissionMap", texture(source.emissiveTexture));
                material->EnableKeyword("_EMISSION");
            }
            if (source.alpha == ModelMaterial::Alpha::Mask) {
                material->SetFloat("_Mode", 1);
            } else if (source.alpha == ModelMaterial::Alpha::Blend) {
                material->SetFloat("_Mode", 2);
            }
            if (source.doubleSided) {
                material->SetFloat("_Cull", 0);
            }
        }
        material->SetName(source.name.empty() ? "Material" : source.name);
        material->SetColor("_Color", ToAuthored(source.baseColor));
        material->SetTexture("_MainTex", texture(source.baseColorTexture));
        material->SetFloat("_Cutoff", source.alphaCutoff);
        if (source.alpha == ModelMaterial::Alpha::Mask) {
            material->SetRenderQueue(RenderQueue::AlphaTest);
        } else if (source.alpha == ModelMaterial::Alpha::Blend) {
            material->SetRenderQueue(RenderQueue::Transparent);
        }
        materials.push_back(std::move(material));
    }
}

const std::vector<std::shared_ptr<Material>>& ModelAsset::Materials() {
    Prepare();
    return materials;
}

const std::vector<std::shared_ptr<Mesh>>& ModelAsset::Meshes() {
    Prepare();
    return meshes;
}

// Bind poses belong to the mesh, so one mesh used with two skins needs two copies, while nodes
// with the same mesh and skin share one. Both indices must be in range; Instantiate checks them
// before it calls.
std::shared_ptr<Mesh> ModelAsset::SkinnedMesh(int mesh, int skin) {
    for (const auto& [key, made] : skinnedMeshes) {
        if (key == std::pair{mesh, skin}) {
            return made;
        }
    }
    auto copy = std::make_shared<Mesh>(*meshes[static_cast<std::size_t>(mesh)]);
    copy->SetBindPoses(data->skins[static_cast<std::size_t>(skin)].inverseBindMatrices);
    skinnedMeshes.push_back({{mesh, skin}, copy});
    return copy;
}

// Works in two passes, because a skinned node may name joints that come later in the tree: the
// first makes the objects, the second adds the renderers.
GameObject* ModelAsset::Instantiate(Transform* parent, std::vector<GameObject*>* nodeObjects) {
    Prepare();
    Scene& scene = Scene::Current();
    GameObject* root = scene.CreateObject(BaseName(data->source), parent);
    std::vector<GameObject*> objects(data->nodes.size(), nullptr);
    // Parents before children: walk from the roots.
    std::vector<std::pair<int, Transform*>> pending;
    for (int node : data->roots) {
        pending.push_back({node, &root->transform()});
    }
    while (!pending.empty()) {
        const auto [index, under] = pending.back();
        pending.pop_back();
        // A node reached twice gets one object, under the first parent to reach it, and a cycle
        // ends instead of looping.
        if (index < 0 || static_cast<std::size_t>(index) >= data->nodes.size() ||
            objects[static_cast<std::size_t>(index)]) {
            continue;
        }
        const ModelNode& node = data->nodes[static_cast<std::size_t>(index)];
        GameObject* object =
            scene.CreateObject(node.name.empty() ? fmt::format("Node {}", index) : node.name, under);
        object->transform().SetLocalPosition(node.translation);
        object->transform().SetLocalRotation(node.rotation);
        object->transform().SetLocalScale(node.scale);
        objects[static_cast<std::size_t>(index)] = object;
        // The list works as a stack, so children go on in reverse: for children 4 and 5, 5 is
        // pushed first and 4 is created first.
        for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) {
            pending.push_back({*it, &object->transform()});
        }
    }
    if (!fallbackMaterial) {
        fallbackMaterial = std::make_shared<Material>("Standard");
        fallbackMaterial->SetName("Default");
    }
    for (std::size_t i = 0; i < data->nodes.size(); ++i) {
        const ModelNode& node = data->nodes[i];
        GameObject* object = objects[i];
        if (!object || node.mesh < 0 || static_cast<std::size_t>(node.mesh) >= meshes.size()) {
            continue;
        }
        std::vector<std::shared_ptr<Material>> slots;
        for (const ModelPrimitive& primitive : data->meshes[static_cast<std::size_t>(node.mesh)].primitives) {
            slots.push_back(primitive.material >= 0 &&
                                    static_cast<std::size_t>(primitive.material) < materials.size()
                                ? materials[static_cast<std::size_t>(primitive.material)]
                                : fallbackMaterial);
        }
        const bool skinned = node.skin >= 0 && static_cast<std::size_t>(node.skin) < data->skins.size() &&
                             !meshes[static_cast<std::size_t>(node.mesh)]->BoneWeights().empty();
        if (skinned) {
            auto* renderer = object->AddComponent<SkinnedMeshRenderer>();
            renderer->SharedMesh = SkinnedMesh(node.mesh, node.skin);
            // Bones match the bind poses by position, so a joint out of range adds a null instead
            // of being dropped. A negative joint turns into a huge number in the cast and fails
            // the same test.
            for (int joint : data->skins[static_cast<std::size_t>(node.skin)].joints) {
                renderer->Bones.emplace_back(static_cast<std::size_t>(joint) < objects.size()
                                                 ? objects[static_cast<std::size_t>(joint)]
                                                 : nullptr);
            }
            renderer->SharedMaterials = std::move(slots);
        } else {
            object->AddComponent<MeshFilter>()->SharedMesh = meshes[static_cast<std::size_t>(node.mesh)];
            object->AddComponent<MeshRenderer>()->SharedMaterials = std::move(slots);
        }
    }
    if (nodeObjects) {
        *nodeObjects = std::move(objects);
    }
    return root;
}

namespace {

// Clamps outside the key range to the first or last value. The values must hold one entry per
// time, or three for a cubic channel.
Vector4 Sample(const ModelAnimationChannel& channel, float time) {
    const auto& times = channel.times;
    const bool cubic = channel.interpolation == ModelAnimationChannel::Interpolation::CubicSpline;
    // A cubic key takes three entries with the value in the middle, so key 2 reads entry 7.
    auto value = [&](std::size_t key) { return channel.values[cubic ? key * 3 + 1 : key]; };
    if (times.empty()) {
        return Vector4(0);
    }
    if (time <= times.front()) {
        return value(0);
    }
    if (time >= times.back()) {
        return value(times.size() - 1);
    }
    // Finds the first key later than the time. The tests above leave only times strictly between
    // first and last, so next is at least 1 and within the list. With keys at 0, 1 and 2, time 1
    // gives next 2 and key 1.
    const std::size_t next =
        static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    const std::size_t key = next - 1;
    if (channel.interpolation == ModelAnimationChannel::Interpolation::Step) {
        return value(key);
    }
    const float span = times[next] - times[key];
    // With keys at 1 and 3 seconds, time 1.5 gives 0.5 / 2 = 0.25; the test avoids a division by
    // zero.
    const float t = span > 0 ? (time - times[key]) / span : 0;
    // Rotations turn along the arc instead of being mixed per component. The constructor takes w
    // first, while the keys and the result store it last.
    if (channel.path == ModelAnimationChannel::Path::Rotation) {
        const Vector4 a = value(key), b = value(next);
        const Quaternion q = Slerp(Quaternion(a.w, a.x, a.y, a.z), Quaternion(b.w, b.x, b.y, b.z), t);
        return {q.x, q.y, q.z, q.w};
    }
    return value(key) + (value(next) - value(key)) * t;
}

} // namespace

// Sets only what the animation has channels for; the rest keeps its current pose. Time is not
// wrapped, so past the end each channel holds its last value, and a caller that wants a loop must
// wrap it first.
void PoseModel(const ModelData& model, int animation, float time,
               const std::vector<GameObject*>& nodeObjects) {
    if (animation < 0 || static_cast<std::size_t>(animation) >= model.animations.size()) {
        return;
    }
    for (const ModelAnimationChannel& channel :
         model.animations[static_cast<std::size_t>(animation)].channels) {
        if (channel.node < 0 || static_cast<std::size_t>(channel.node) >= nodeObjects.size() ||
            !nodeObjects[static_cast<std::size_t>(channel.node)] || channel.values.empty()) {
            continue;
        }
        Transform& transform = nodeObjects[static_cast<std::size_t>(channel.node)]->transform();
        const Vector4 v = Sample(channel, time);
        switch (channel.path) {
        case ModelAnimationChannel::Path::Translation:
            transform.SetLocalPosition(Vector3(v));
            break;
        case ModelAnimationChannel::Path::Rotation:
            transform.SetLocalRotation(glm::normalize(Quaternion(v.w, v.x, v.y, v.z)));
            break;
        case ModelAnimationChannel::Path::Scale:
            transform.SetLocalScale(Vector3(v));
            break;
        case ModelAnimationChannel::Path::Weights:
            break;
        }
    }
}

} // namespace korvel
