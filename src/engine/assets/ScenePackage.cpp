/*
 * Loads scene packages: zip archives of templates, models and other files. PackageCache finds or
 * downloads the archive, Read unpacks it and decodes its models, on a worker when the asset system
 * runs, and Open checks the templates and mounts the files under a prefix of their own. Decoded
 * models wait in one shared state, keyed by mounted path, until the package is unloaded. Read
 * leaves that state alone; Open and Unload change it without a lock. A request carries the
 * progress and the outcome back to the caller.
 */
#include "engine/assets/ScenePackage.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "base/Text.h"
#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/GltfImport.h"
#include "engine/assets/ModelAsset.h"
#include "engine/assets/ModelData.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "platform/Files.h"
#include "platform/Hash.h"
#include "platform/Http.h"
#include "platform/Zip.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <set>

namespace korvel {
namespace {

// 536,870,912 bytes, counted after unpacking, since the whole package is held in memory.
constexpr std::uint64_t MaxPackageBytes = 512ULL << 20;
// Bounds the recursion in Rewrite. The root is depth 0, so depth 64 still passes and 65 is
// refused.
constexpr int MaxTemplateDepth = 64;

struct PackageState {
    // Only counts up, so no package takes over the prefix of an earlier one, not even of an
    // unloaded one.
    int nextMount = 1;
    /// Models decoded with their packages, by mounted path ("@pkg1/Models/cow.glb").
    std::map<std::string, std::shared_ptr<ModelAsset>, std::less<>> models;
};

PackageState& State() {
    return Static<PackageState>();
}

bool IsModel(std::string_view name) {
    const std::string lower = Text::ToLowerAscii(name);
    return Text::EndsWith(lower, ".glb") || Text::EndsWith(lower, ".gltf");
}

/// Checks one node of a template (and those below it) and points its asset references into the
/// package.
Status Rewrite(Json& node, const TypeRegistry& types, const std::string& prefix, const std::string& where,
               int depth) {
    if (depth > MaxTemplateDepth) {
        return Failure{where + ": objects nest too deep"};
    }
    if (!node.is_object()) {
        return Failure{where + ": an object must be a JSON object"};
    }
    if (node.contains("template")) {
        return Failure{where + ": a package's templates may not pull in other templates"};
    }
    if (auto components = node.find("components"); components != node.end()) {
        if (!components->is_array()) {
            return Failure{where + ": \"components\" is not a list"};
        }
        for (Json& component : *components) {
            // end() stands both for a component that is no object and for one without a type, so
            // the next test covers both before anything is read.
            const auto type = component.is_object() ? component.find("type") : component.end();
            if (type == component.end() || !type->is_string()) {
                return Failure{where + ": a component without a type"};
            }
            const std::string name = type->get<std::string>();
            const TypeEntry* entry = types.Find(name);
            // An unknown type is refused like a known one without the mark, so only types that
            // carry it get in.
            if (!entry || !entry->allowedInPackages) {
                return Failure{
                    fmt::format("{}: component type \"{}\" is not allowed in packages", where, name)};
            }
            for (auto& [key, value] : component.items()) {
                const Property* property = entry->properties.Find(key);
                if (!property) {
                    continue;
                }
                const std::string kind = property->TypeName();
                if (kind == "asset" && value.is_string()) {
                    value = AssetFiles::Resolve(prefix, value.get<std::string>());
                } else if (kind == "list of asset" && value.is_array()) {
                    for (Json& item : value) {
                        if (item.is_string()) {
                            item = AssetFiles::Resolve(prefix, item.get<std::string>());
                        }
                    }
                }
            }
        }
    }
    if (auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) {
            return Failure{where + ": \"children\" is not a list"};
        }
        for (Json& child : *children) {
            const std::string name =
                child.is_object() ? child.value("name", std::string("?")) : std::string("?");
            // The path grows with each level, such as "Cow/Head", so that a message names the
            // object at fault. The first failure ends the walk and leaves the node partly
            // rewritten; Open then drops it.
            if (Status status = Rewrite(child, types, prefix, where + "/" + name, depth + 1); !status) {
                return status;
            }
        }
    }
    return {};
}

// A stable file name for an address.
std::string AddressKey(const std::string& url) {
    // The hash has a fixed length and only hex digits, so an address of any length, slashes
    // included, fits a file name.
    return Hash::Sha256Hex(url);
}

} // namespace

Result<PackageContents> ScenePackage::Read(const std::filesystem::path& archive) {
    PackageContents contents;
    contents.source = archive.filename().string();
    auto entries = Zip::ListEntries(archive);
    if (!entries) {
        return Failure{entries.Error()};
    }
    ZipLimits limits;
    limits.maxTotalBytes = MaxPackageBytes;
    std::uint64_t total = 0;
    for (const std::string& name : *entries) {
        if (name.empty() || name.back() == '/') {
            continue;
        }
        auto bytes = Zip::ReadEntry(archive, name, limits);
        if (!bytes) {
            return Failure{bytes.Error()};
        }
        // Each read handles one entry, so the sum over entries is kept here: two of 300 MiB are
        // each below the limit, but together they exceed 512 MiB.
        total += bytes->size();
        if (total > MaxPackageBytes) {
            return Failure{
                fmt::format("{}: unpacks to more than {} bytes", contents.source, MaxPackageBytes)};
        }
        contents.files[name] = std::move(*bytes);
    }
    // Runs after all entries are unpacked, because a model may refer to a buffer or picture that
    // comes later in the archive.
    for (const auto& [name, bytes] : contents.files) {
        if (!IsModel(name)) {
            continue;
        }
        // Keeps its slash, or is empty at the top level: "Models/cow.gltf" gives "Models/", so its
        // "cow.bin" is looked up as "Models/cow.bin".
        const std::string folder =
            name.substr(0, name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
        const auto& files = contents.files;
        auto model = DecodeGltf(bytes, contents.source + "/" + name,
                                [&](std::string_view relative) -> Result<std::string> {
                                    const auto found = files.find(folder + std::string(relative));
                                    if (found == files.end()) {
                                        return Failure{fmt::format("\"{}\" is not in the package", relative)};
                                    }
                                    return found->second;
                                });
        if (!model) {
            return Failure{model.Error()};
        }
        auto asset = std::make_shared<ModelAsset>(std::make_shared<const ModelData>(std::move(*model)));
        // Meshes, their levels of detail and the textures' mipmaps are made here, on the loading
        // worker, not in the frame that first draws them.
        asset->PrepareUpload();
        contents.models[name] = std::move(asset);
    }
    return contents;
}

// The checks that can refuse a package all come before its models are registered and its files
// mounted, so a refused one leaves nothing behind but a used mount number.
Result<std::shared_ptr<ScenePackage>> ScenePackage::Open(PackageContents contents,
                                                         const TypeRegistry& types) {
    std::shared_ptr<ScenePackage> package(new ScenePackage());
    package->mount = fmt::format("pkg{}", State().nextMount++);
    const std::string prefix = package->MountPrefix();
    std::vector<std::string> names;
    // A manifest decides alone: without a "templates" list in it the package has no templates.
    // Only without a manifest are .json files taken instead, and just those at the top level, so
    // "cow.json" counts and "data/cow.json" does not.
    if (auto manifest = contents.files.find("package.json"); manifest != contents.files.end()) {
        auto json = ParseJson(manifest->second, contents.source + "/package.json");
        if (!json || !json->is_object()) {
            return Failure{json ? contents.source + "/package.json: not a JSON object" : json.Error()};
        }
        if (const auto list = json->find("templates"); list != json->end() && list->is_array()) {
            for (const Json& name : *list) {
                if (!name.is_string() || !contents.files.count(name.get<std::string>())) {
                    return Failure{fmt::format("{}/package.json: template {} is not in the package",
                                               contents.source, name.dump())};
                }
                names.push_back(name.get<std::string>());
            }
        }
        package->streamedScene = json->value("streamedScene", false);
    } else {
        for (const auto& [name, bytes] : contents.files) {
            if (name.find('/') == std::string::npos && Text::EndsWith(Text::ToLowerAscii(name), ".json")) {
                names.push_back(name);
            }
        }
    }
    for (const std::string& name : names) {
        const std::string where = contents.source + "/" + name;
        auto json = ParseJson(contents.files[name], where);
        if (!json) {
            return Failure{json.Error()};
        }
        const std::string rootName = json->is_object() ? json->value("name", name) : name;
        // Must come before Template::FromJson, so that a template is built only from checked
        // objects whose references already point at the mount.
        if (Status status = Rewrite(*json, types, prefix, where + ": " + rootName, 0); !status) {
            return Failure{status.Error()};
        }
        package->templates.push_back(Template::FromJson(std::move(*json), where));
    }
    for (auto& [name, model] : contents.models) {
        State().models[prefix + name] = model;
    }
    // Moves the files, so nothing below may read contents.files. The mount's reader holds its own
    // share of the map and keeps it alive.
    auto files = std::make_shared<const std::map<std::string, std::string>>(std::move(contents.files));
    AssetFiles::Mount(package->mount, [files](std::string_view path) -> Result<std::string> {
        const auto found = files->find(std::string(path));
        if (found == files->end()) {
            return Failure{fmt::format("\"{}\" is not in the package", path)};
        }
        return found->second;
    });
    package->mounted = true;
    return package;
}

ScenePackage::~ScenePackage() {
    Unload();
}

// The flag makes a second call do nothing, as when the destructor follows an explicit unload.
// Models still in use elsewhere live on, since only the reference held here is dropped.
void ScenePackage::Unload() {
    if (!mounted) {
        return;
    }
    mounted = false;
    AssetFiles::Unmount(mount);
    auto& models = State().models;
    const std::string prefix = MountPrefix();
    for (auto it = models.begin(); it != models.end();) {
        // The prefix ends in a slash, so "@pkg1/" does not match the models of "@pkg10/". erase
        // returns the next entry, as the erased iterator is no longer valid.
        it = Text::StartsWith(it->first, prefix) ? models.erase(it) : std::next(it);
    }
}

namespace detail {
/// A model decoded with its package, for the model asset loader.
std::shared_ptr<ModelAsset> PackageModel(std::string_view mountedPath) {
    const auto& models = State().models;
    const auto found = models.find(mountedPath);
    return found == models.end() ? nullptr : found->second;
}
} // namespace detail

// ---- The cache ----

PackageCache::PackageCache(std::filesystem::path folder) : folder(std::move(folder)) {}

std::filesystem::path PackageCache::ArchivePath(const std::string& url, int version) const {
    return folder / fmt::format("{}-v{}.zip", AddressKey(url), version);
}

bool PackageCache::IsCached(const std::string& url, int version) const {
    std::error_code error;
    return std::filesystem::is_regular_file(ArchivePath(url, version), error);
}

// The request may be done on return: when the folder cannot be made, or when a cached archive is
// opened without an asset system. So check done before waiting for Completed. The caller must keep
// the request, because the callbacks hold it only weakly.
std::shared_ptr<PackageRequest> PackageCache::Load(const std::string& url, int version) {
    auto request = std::make_shared<PackageRequest>();
    const std::filesystem::path archive = ArchivePath(url, version);
    if (IsCached(url, version)) {
        // Having the archive counts as nine tenths; unpacking and opening are the rest.
        request->progress = 0.9f;
        Open(request, archive);
        return request;
    }
    if (Status made = Files::CreateFolders(folder); !made) {
        request->error = made.Error();
        request->done = true;
        request->progress = 1;
        return request;
    }
    // Older versions of the same address give way to this one.
    const std::string key = AddressKey(url);
    if (auto entries = Files::List(folder)) {
        for (const Files::FileInfo& entry : *entries) {
            if (Text::StartsWith(entry.path.filename().string(), key + "-v")) {
                (void)Files::Remove(entry.path);
            }
        }
    }
    HttpRequest http;
    http.url = url;
    http.downloadTo = archive;
    request->transfer = Http::Send(http);
    // The request owns the transfer, which holds the callback, so a strong pointer in it would
    // keep them alive in a ring. The second pointer guards the use of this once the cache is gone.
    std::weak_ptr<PackageRequest> weak = request;
    std::weak_ptr<bool> cacheAlive = alive;
    request->transfer->Completed.Subscribe([this, weak, cacheAlive, archive](const HttpResponse& response) {
        auto request = weak.lock();
        if (!request || cacheAlive.expired()) {
            return;
        }
        if (!response.Succeeded()) {
            request->error =
                response.IsNetworkError() ? response.error : fmt::format("HTTP {}", response.status);
            request->done = true;
            request->progress = 1;
            request->transfer.reset();
            request->Completed.Raise(*request);
            return;
        }
        request->progress = 0.9f;
        Open(request, archive);
    });
    return request;
}

// If the caller has dropped the request by the time the contents arrive, the package is not
// opened, but the archive stays in the folder for the next load.
void PackageCache::Open(std::shared_ptr<PackageRequest> request, std::filesystem::path archive) {
    std::weak_ptr<PackageRequest> weak = request;
    auto finish = [weak, archive](Result<PackageContents> contents) {
        auto request = weak.lock();
        if (!request) {
            return;
        }
        request->transfer.reset();
        if (contents) {
            // Done here and not in the worker's job, because it changes the mounts and the shared
            // state.
            auto package = ScenePackage::Open(std::move(*contents), Engine::Current().Types());
            if (package) {
                request->package = *package;
            } else {
                request->error = package.Error();
            }
        } else {
            request->error = contents.Error();
        }
        request->done = true;
        request->progress = 1;
        if (!request->error.empty()) {
            Log::Warning("scene package: {}", request->error);
            // Not kept: the next load of the address downloads it again.
            (void)Files::Remove(archive);
        }
        request->Completed.Raise(*request);
    };
    if (AssetSystem* assets = AssetSystem::Current()) {
        assets->Run<Result<PackageContents>>(
            nullptr, [archive] { return ScenePackage::Read(archive); }, std::move(finish));
    } else {
        finish(ScenePackage::Read(archive));
    }
}

} // namespace korvel
