#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace korvel {

class HttpTransfer;
class ModelAsset;

/// Loads a glTF model and places it under its own object. With `Url` set (http, https, file:
/// or a local path), loading starts on its first frame: the download and the files it refers to
/// (beside it, never outside its folder), decoding and validation on a worker, then the objects
/// on the main thread; Loaded reports the outcome exactly once per load. With `Model` set (a
/// package's or built-in model), the objects are made at once when the component is created.
class GltfModel final : public Component {
public:
    static void Describe(Properties<GltfModel>& properties);

    std::string Url;
    std::shared_ptr<ModelAsset> Model;

    /// This component and whether the model is in place; raised on the main thread, on a later
    /// frame than the load began.
    Event<GltfModel&, bool> Loaded;

    /// Starts loading `url`; a load in progress is abandoned.
    void Load(std::string url);
    bool IsLoading() const { return loading; }
    /// Why the last load failed; empty after a success.
    const std::string& Error() const { return error; }
    /// The root of the placed model (a child of this object); null before.
    GameObject* ModelRoot() const { return root.Get(); }
    /// The placed object of each node of the model, by node index.
    const std::vector<Handle<GameObject>>& NodeObjects() const { return nodes; }
    std::shared_ptr<ModelAsset> LoadedModel() const { return loaded; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void Place(std::shared_ptr<ModelAsset> model);
    void Finish(bool success, std::string reason);
    void Decode(std::string bytes, std::string source,
                std::shared_ptr<std::map<std::string, std::string>> files);
    void FetchNext(std::shared_ptr<std::map<std::string, std::string>> files,
                   std::vector<std::string> pending, std::string base, std::string bytes, std::string source);

    std::shared_ptr<ModelAsset> loaded;
    Handle<GameObject> root;
    std::vector<Handle<GameObject>> nodes;
    std::shared_ptr<HttpTransfer> transfer;
    std::string error;
    bool loading = false;
    std::uint64_t generation = 0;
};

/// Registers GltfModel and the model asset loader (resource paths of .glb and .gltf files).
void RegisterAssetTypes(class TypeRegistry& types);

} // namespace korvel
