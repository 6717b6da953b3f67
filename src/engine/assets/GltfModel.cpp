/*
 * Turns glTF models into assets for the resource loaders and into objects below a component's
 * transform. A load hands a local path straight to decoding, or first downloads the model and
 * then, one by one, the external files it names. Decoding goes to a worker when there is an asset
 * system, and its outcome comes back through Place and Finish. A generation number ties each
 * asynchronous step to the load that began it, so results of a replaced load are dropped. The
 * resource loaders at the end skip all this and return their asset directly.
 */
#include "engine/assets/GltfModel.h"

#include "base/Log.h"
#include "base/Text.h"
#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/GltfImport.h"
#include "engine/assets/GltfValidator.h"
#include "engine/assets/ModelAsset.h"
#include "engine/render/resources/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "platform/Http.h"

#include <fmt/format.h>

#include <map>

namespace korvel {
namespace {

// Decides between download and local file in Load. An address without one of these prefixes is
// treated as a path on disk.
bool HasScheme(std::string_view url) {
    return Text::StartsWith(url, "http://") || Text::StartsWith(url, "https://") ||
           Text::StartsWith(url, "file://");
}

/// The address a relative path inside the model's folder has.
std::string Sibling(const std::string& base, const std::string& relative) {
    // The query and fragment go first, since they may hold a slash themselves: "a/car.gltf?v=1/2"
    // is cut to "a/car.gltf", so "t.png" becomes "a/t.png" and not "a/car.gltf?v=1/t.png".
    const auto cut = base.find_first_of("?#");
    const std::string clean = base.substr(0, cut);
    const auto slash = clean.rfind('/');
    return (slash == std::string::npos ? std::string() : clean.substr(0, slash + 1)) + relative;
}

} // namespace

namespace detail {
// A null result means no decoded model under that path; LoadModelAsset then tries the next suffix
// and finally the files.
std::shared_ptr<ModelAsset> PackageModel(std::string_view mountedPath);
} // namespace detail

namespace {

Result<std::shared_ptr<Asset>> LoadModelAsset(std::string_view path) {
    // Models of scene packages were decoded with their package, off the main thread.
    for (const char* extension : {"", ".glb", ".gltf"}) {
        if (auto decoded = detail::PackageModel(std::string(path) + extension)) {
            return std::shared_ptr<Asset>(decoded);
        }
    }
    auto bytes = AssetFiles::Read(path, {"", ".glb", ".gltf"});
    if (!bytes) {
        return Failure{bytes.Error()};
    }
    // Keeps the trailing slash so that a relative name can be appended directly: "cars/van" gives
    // "cars/", while "van" has no slash and gives an empty folder.
    const std::string folder(
        path.substr(0, path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    auto reader = [folder](std::string_view relative) {
        return AssetFiles::Read(folder + std::string(relative), {""});
    };
    auto data = DecodeGltf(*bytes, std::string(path), reader);
    if (!data) {
        return Failure{data.Error()};
    }
    for (const std::string& warning : data->warnings) {
        Log::Warning("{}: {}", path, warning);
    }
    return std::shared_ptr<Asset>(
        std::make_shared<ModelAsset>(std::make_shared<const ModelData>(std::move(*data))));
}

} // namespace

void GltfModel::Describe(Properties<GltfModel>& properties) {
    properties.Field("Url", &GltfModel::Url);
    properties.Field("Model", &GltfModel::Model);
}

// A model assigned beforehand is placed at once, without a load, so Loaded is not raised for it.
void GltfModel::OnCreate() {
    if (Model) {
        Place(Model);
    }
}

void GltfModel::OnStart() {
    // A Load called before the start wins: while it runs, or once its model is placed, the address
    // is not loaded a second time.
    if (!Model && !Url.empty() && !loading && !loaded) {
        Load(Url);
    }
}

void GltfModel::OnDestroy() {
    // Raised before the abort, so that a completion arriving during or after it already finds its
    // number outdated and returns.
    ++generation;
    if (transfer) {
        transfer->Abort();
        transfer.reset();
    }
}

// Replaces the objects of the earlier model. It runs only once a new model is ready, so a failed
// load leaves the old one standing.
void GltfModel::Place(std::shared_ptr<ModelAsset> model) {
    if (GameObject* old = root.Get()) {
        GetScene().Destroy(old);
    }
    std::vector<GameObject*> objects;
    GameObject* made = model->Instantiate(&transform(), &objects);
    // The instantiated objects take over the layer of the component's own object, children
    // included.
    made->SetLayerRecursively(gameObject().Layer());
    root = made;
    nodes.assign(objects.begin(), objects.end());
    loaded = std::move(model);
}

void GltfModel::Finish(bool success, std::string reason) {
    loading = false;
    transfer.reset();
    error = success ? std::string() : std::move(reason);
    if (!success) {
        Log::Warning("glTF model {}: {}", Url, error);
    }
    // Comes last, when the state is settled: a handler may call Load again, and nothing here
    // overwrites what that load sets.
    Loaded.Raise(*this, success);
}

void GltfModel::Load(std::string url) {
    Url = std::move(url);
    ++generation;
    loading = true;
    error.clear();
    if (transfer) {
        transfer->Abort();
        transfer.reset();
    }
    // Callbacks compare this copy with the member. If one load gets 5 and the next 6, an answer to
    // the first sees 5 != 6 and does nothing.
    const std::uint64_t mine = generation;
    if (!HasScheme(Url)) {
        // A local file: what it refers to is read beside it only.
        Decode({}, Url, nullptr);
        return;
    }
    HttpRequest request;
    request.url = Url;
    transfer = Http::Send(request);
    transfer->Completed.Subscribe(this, [this, mine](const HttpResponse& response) {
        if (mine != generation) {
            return;
        }
        if (!response.Succeeded()) {
            Finish(false,
                   response.IsNetworkError() ? response.error : fmt::format("HTTP {}", response.status));
            return;
        }
        auto external = GltfExternalFiles(response.body, Url);
        if (!external) {
            Finish(false, external.Error());
            return;
        }
        // External files are resolved against the address the download ended at, so they are found
        // beside the model after a redirect too. Messages keep naming the requested address.
        FetchNext(std::make_shared<std::map<std::string, std::string>>(), std::move(*external),
                  response.finalUrl.empty() ? Url : response.finalUrl, response.body, Url);
    });
}

// Fetches one file per call, from the back of the list, and calls itself from the completion: with
// "a" and "b" pending it gets "b", then "a", then decodes. The first failure ends the whole load.
void GltfModel::FetchNext(std::shared_ptr<std::map<std::string, std::string>> files,
                          std::vector<std::string> pending, std::string base, std::string bytes,
                          std::string source) {
    if (pending.empty()) {
        Decode(std::move(bytes), std::move(source), std::move(files));
        return;
    }
    const std::string next = pending.back();
    pending.pop_back();
    HttpRequest request;
    request.url = Sibling(base, next);
    transfer = Http::Send(request);
    const std::uint64_t mine = generation;
    // The model's bytes and the remaining list travel inside the handler, which is mutable so that
    // it can move them on to the next step instead of copying them.
    transfer->Completed.Subscribe(this, [this, mine, files, pending = std::move(pending), base,
                                         bytes = std::move(bytes), source = std::move(source),
                                         next](const HttpResponse& response) mutable {
        if (mine != generation) {
            return;
        }
        if (!response.Succeeded()) {
            Finish(false, fmt::format("{}: {}", next,
                                      response.IsNetworkError() ? response.error
                                                                : fmt::format("HTTP {}", response.status)));
            return;
        }
        (*files)[next] = response.body;
        FetchNext(files, std::move(pending), base, std::move(bytes), std::move(source));
    });
}

void GltfModel::Decode(std::string bytes, std::string source,
                       std::shared_ptr<std::map<std::string, std::string>> files) {
    const std::uint64_t mine = generation;
    // Runs on a worker: no scene access in here.
    std::function<Result<std::shared_ptr<ModelAsset>>()> work =
        [bytes = std::move(bytes), source, files]() -> Result<std::shared_ptr<ModelAsset>> {
        Result<ModelData> data = Failure{""};
        // A null map, not an empty one, selects the local file. A downloaded model without
        // external files still has a map, and its bytes are decoded from memory.
        if (files) {
            data = DecodeGltf(bytes, source, [files](std::string_view relative) -> Result<std::string> {
                // The keys are the relative addresses listed by GltfExternalFiles, so the decoder
                // has to ask for a file by the same spelling.
                const auto found = files->find(std::string(relative));
                if (found == files->end()) {
                    return Failure{fmt::format("\"{}\" was not fetched", relative)};
                }
                return found->second;
            });
        } else {
            data = DecodeGltfFile(source);
        }
        if (!data) {
            return Failure{data.Error()};
        }
        auto model = std::make_shared<ModelAsset>(std::make_shared<const ModelData>(std::move(*data)));
        // Done as part of the work, before the model is handed back for placing.
        model->PrepareUpload();
        return model;
    };
    // Takes the outcome back to the component. Placing belongs here and not in the work above,
    // because it creates and destroys scene objects.
    std::function<void(Result<std::shared_ptr<ModelAsset>>)> done =
        [this, mine](Result<std::shared_ptr<ModelAsset>> result) {
            if (mine != generation) {
                return;
            }
            if (!result) {
                Finish(false, result.Error());
                return;
            }
            // Warnings do not fail the load; the model is placed all the same.
            for (const std::string& warning : (*result)->Data().warnings) {
                Log::Warning("{}: {}", (*result)->Data().source, warning);
            }
            Place(*result);
            Finish(true, {});
        };
    if (AssetSystem* assets = AssetSystem::Current()) {
        assets->Run(this, std::move(work), std::move(done));
    } else {
        // Without workers the decoding happens now, and the outcome still arrives next frame.
        auto result = std::make_shared<Result<std::shared_ptr<ModelAsset>>>(work());
        // The delay gives a caller time to subscribe to Loaded after Load returns, as it could
        // with a worker. The generation check still applies if another load starts in between.
        Invoke("glTF loaded", 0, [done, result] { done(std::move(*result)); });
    }
}

void RegisterAssetTypes(TypeRegistry& types) {
    types.Register<GltfModel>("GltfModel").AllowInPackages();
    Resources::RegisterLoader(typeid(ModelAsset), LoadModelAsset);
    // A mesh by the path of a model: the model's first mesh.
    Resources::RegisterLoader(typeid(Mesh), [](std::string_view path) -> Result<std::shared_ptr<Asset>> {
        auto model = LoadModelAsset(path);
        if (!model) {
            return Failure{model.Error()};
        }
        // The model is held by the result above, so the list stays valid until the return; the
        // returned pointer then keeps the mesh alive by itself.
        const auto& meshes = std::static_pointer_cast<ModelAsset>(*model)->Meshes();
        if (meshes.empty()) {
            return Failure{fmt::format("{}: the model has no mesh", path)};
        }
        return std::shared_ptr<Asset>(meshes.front());
    });
}

} // namespace korvel
