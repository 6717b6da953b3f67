#pragma once

#include "base/Result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace korvel {

class GameObject;
class Template;
class Transform;

/// A shared resource: mesh, texture, material, clip. Shared through std::shared_ptr and freed
/// with its last user.
class Asset {
public:
    virtual ~Asset() = default;
    /// The resource path it was loaded from; empty for one made at run time.
    const std::string& Path() const { return path; }
    void SetPath(std::string value) { path = std::move(value); }

protected:
    /// A number no call gave before, on any thread: a version that tells apart the states of one
    /// asset and those of different assets alike.
    static std::uint64_t NewVersion();

private:
    std::string path;
};

/// Built-in resources by path ("Generic/LoaderAnimation", "Sprites/Play"), below the folders added
/// with AddRoot (the app's assets/ first). A path may not climb out with "..". Per engine.
namespace Resources {

void AddRoot(const std::filesystem::path& folder);
/// The file of a resource path with the first of `extensions` that exists ("" for an exact name).
std::optional<std::filesystem::path> Locate(std::string_view resourcePath,
                                            std::initializer_list<std::string_view> extensions);
Result<std::string> ReadBytes(std::string_view resourcePath,
                              std::initializer_list<std::string_view> extensions);

/// The template at `resourcePath` (".json" added), parsed once and kept.
Result<std::shared_ptr<const Template>> LoadTemplate(std::string_view resourcePath);
/// A new tree from the template at `resourcePath`, under `parent`.
Result<GameObject*> Instantiate(std::string_view resourcePath, Transform* parent = nullptr);

using AssetLoader = std::function<Result<std::shared_ptr<Asset>>(std::string_view resourcePath)>;
/// How assets of `type` are made from a resource path (the renderer registers textures, ...).
void RegisterLoader(std::type_index type, AssetLoader loader);
/// Loads, or finds while still in use elsewhere, the asset at `resourcePath`.
Result<std::shared_ptr<Asset>> LoadAsset(std::string_view resourcePath, std::type_index type);

template <class A>
Result<std::shared_ptr<A>> Load(std::string_view resourcePath) {
    auto asset = LoadAsset(resourcePath, typeid(A));
    if (!asset) {
        return Failure{asset.Error()};
    }
    auto typed = std::dynamic_pointer_cast<A>(*asset);
    if (!typed) {
        return Failure{std::string(resourcePath) + ": not of the expected kind"};
    }
    return typed;
}

} // namespace Resources
} // namespace korvel
