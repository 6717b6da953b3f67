#pragma once

#include "base/Result.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace korvel {

/// Where asset loaders read files: resource paths below the app's resource roots, and paths
/// below a mounted prefix ("@pkg3/Textures/wood") from whatever was mounted there (a scene
/// package's archive). Per engine; main thread.
namespace AssetFiles {

using Reader = std::function<Result<std::string>(std::string_view pathBelowPrefix)>;

/// Serves paths "@name/..." from `reader`; a later mount of the same name replaces it.
void Mount(std::string_view name, Reader reader);
void Unmount(std::string_view name);
/// The bytes of `path` with the first of `extensions` that exists ("" for an exact name).
Result<std::string> Read(std::string_view path, std::initializer_list<std::string_view> extensions);
/// The "@name/" prefix of a mounted path, or "" for a plain resource path.
std::string_view MountPrefix(std::string_view path);
/// `reference` as seen from the asset at `from`: a plain reference inside a mounted asset gets the
/// same mount prefix, so a package's material finds the package's textures.
std::string Resolve(std::string_view from, std::string_view reference);

} // namespace AssetFiles
} // namespace korvel
