#pragma once

#include "base/Event.h"
#include "base/Result.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvel {

class HttpTransfer;
class ModelAsset;
class Template;
class TypeRegistry;
struct ModelData;

/// What a package's archive holds, read on a worker: every file's bytes and the models decoded.
struct PackageContents {
    std::string source;
    std::map<std::string, std::string> files;
    /// Decoded, with their meshes and textures built.
    std::map<std::string, std::shared_ptr<ModelAsset>> models;
};

/// A scene package: a ZIP of object templates with the models, pictures, sounds, materials and
/// animators they use. It is data, never code: its templates may create only the component types
/// registered as allowed in packages, may not pull in templates from outside, and every asset
/// they name is looked up inside the package (mounted as "@pkgN/", see AssetFiles).
///
/// The archive may hold a "package.json", {"templates": ["Farm.json"], "streamedScene": false};
/// without one, every .json file at its top level is a template, in name order. Models are .glb or
/// .gltf files anywhere in it; materials .mat files (see ReadMaterial).
class ScenePackage {
public:
    ~ScenePackage();
    ScenePackage(const ScenePackage&) = delete;
    ScenePackage& operator=(const ScenePackage&) = delete;

    /// Reads an archive: its files, and its models decoded. Safe on any thread; the bytes are capped.
    static Result<PackageContents> Read(const std::filesystem::path& archive);
    /// Checks the templates against `types` and mounts the package's files. Main thread.
    static Result<std::shared_ptr<ScenePackage>> Open(PackageContents contents, const TypeRegistry& types);

    /// The package's object templates, in order; copy them into the scene with Scene::Instantiate.
    const std::vector<std::shared_ptr<const Template>>& Templates() const { return templates; }
    /// Whether it holds a scene to stream rather than objects.
    bool IsStreamedScene() const { return streamedScene; }
    /// Its mount, "@pkgN/".
    std::string MountPrefix() const { return "@" + mount + "/"; }
    /// Unmounts it: copies made from it keep the assets they loaded.
    void Unload();

private:
    ScenePackage() = default;
    std::string mount;
    std::vector<std::shared_ptr<const Template>> templates;
    bool streamedScene = false;
    bool mounted = false;
};

/// One package wanted by address and version, as the cache fetches and opens it.
class PackageRequest {
public:
    /// 0..1: the download, then 1 once finished either way.
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    /// Why there is no package; empty after a success.
    const std::string& Error() const { return error; }
    std::shared_ptr<ScenePackage> Package() const { return package; }
    /// Raised once on the main thread when it is done.
    Event<PackageRequest&> Completed;

private:
    friend class PackageCache;
    float progress = 0;
    bool done = false;
    std::string error;
    std::shared_ptr<ScenePackage> package;
    std::shared_ptr<HttpTransfer> transfer;
};

/// Scene packages by address and version, downloaded once into a folder of the app's and read
/// from there afterwards; a new version replaces the old file. Reading and decoding run on the
/// AssetSystem's workers. Main thread.
class PackageCache {
public:
    explicit PackageCache(std::filesystem::path folder);

    /// The package at `url` in `version`. The request completes on a later frame.
    std::shared_ptr<PackageRequest> Load(const std::string& url, int version);
    /// Where the archive of `url` in `version` is kept.
    std::filesystem::path ArchivePath(const std::string& url, int version) const;
    bool IsCached(const std::string& url, int version) const;

private:
    void Open(std::shared_ptr<PackageRequest> request, std::filesystem::path archive);
    std::filesystem::path folder;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace korvel
