#pragma once

#include "engine/assets/ModelData.h"
#include "engine/scene/Resources.h"

#include <memory>
#include <vector>

namespace korvel {

class GameObject;
class Material;
class Mesh;
class Texture2D;
class Transform;

/// A decoded model and the engine assets made from it (meshes, materials, textures), made once
/// on the main thread and shared by every copy placed in the scene.
class ModelAsset : public Asset {
public:
    explicit ModelAsset(std::shared_ptr<const ModelData> data);
    ~ModelAsset() override;

    const ModelData& Data() const { return *data; }
    std::shared_ptr<const ModelData> SharedData() const { return data; }

    /// A new object tree of the model under `parent`: a root named after the model, one object per
    /// node below it with MeshFilter and MeshRenderer, or SkinnedMeshRenderer for skinned nodes.
    /// `nodeObjects`, when given, receives the object of each node (by node index). Main thread.
    GameObject* Instantiate(Transform* parent = nullptr, std::vector<GameObject*>* nodeObjects = nullptr);

    const std::vector<std::shared_ptr<Material>>& Materials();
    const std::vector<std::shared_ptr<Mesh>>& Meshes();

    /// Builds the meshes and textures (CPU side; the GPU copies follow at the first draw). Touches
    /// no engine state, so a worker may call it before handing the model over; else the first
    /// Instantiate does.
    void PrepareGeometry();
    /// PrepareGeometry, then also what the first draw would otherwise do on the main thread: the
    /// meshes' GPU copies and the textures' mipmaps. For a model about to be shown; the copies
    /// take memory until then.
    void PrepareUpload();

private:
    void Prepare();
    std::shared_ptr<Mesh> SkinnedMesh(int mesh, int skin);

    std::shared_ptr<const ModelData> data;
    bool prepared = false;
    bool geometryPrepared = false;
    std::vector<std::shared_ptr<Texture2D>> textures;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::shared_ptr<Material> fallbackMaterial;
    std::vector<std::pair<std::pair<int, int>, std::shared_ptr<Mesh>>> skinnedMeshes;
};

/// Poses the objects of a placed model (by node index, as Instantiate gave them) at `time` seconds
/// into one of its animations; for looking at a model without the animation system.
void PoseModel(const ModelData& model, int animation, float time,
               const std::vector<GameObject*>& nodeObjects);

} // namespace korvel
