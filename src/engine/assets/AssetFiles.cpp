/*
 * Routes an asset path either to the app's resources or to the reader mounted under its "@name/"
 * prefix. Read splits the path with MountPrefix, looks the name up in the table that Mount and
 * Unmount change, and gives the reader what is left of the path. Resolve puts one asset's prefix
 * before a plain reference, so that a later Read reaches the same mount. The table has no lock, so
 * the calls must stay on one thread.
 */
#include "engine/assets/AssetFiles.h"

#include "base/Statics.h"
#include "engine/scene/Resources.h"

#include <fmt/format.h>

#include <map>

namespace korvel::AssetFiles {
namespace {

struct Mounts {
    std::map<std::string, Reader, std::less<>> readers;
};

} // namespace

void Mount(std::string_view name, Reader reader) {
    Static<Mounts>().readers[std::string(name)] = std::move(reader);
}

void Unmount(std::string_view name) {
    auto& readers = Static<Mounts>().readers;
    if (auto found = readers.find(name); found != readers.end()) {
        readers.erase(found);
    }
}

std::string_view MountPrefix(std::string_view path) {
    if (path.empty() || path.front() != '@') {
        return {};
    }
    const auto slash = path.find('/');
    return slash == std::string_view::npos ? path : path.substr(0, slash + 1);
}

Result<std::string> Read(std::string_view path, std::initializer_list<std::string_view> extensions) {
    const std::string_view prefix = MountPrefix(path);
    if (prefix.empty()) {
        return Resources::ReadBytes(path, extensions);
    }
    // The name is the prefix without its "@" and slash: "@pkg3/" has six characters, so substr(1,
    // 4) gives "pkg3".
    const std::string_view name =
        prefix.back() == '/' ? prefix.substr(1, prefix.size() - 2) : prefix.substr(1);
    const auto& readers = Static<Mounts>().readers;
    const auto reader = readers.find(name);
    if (reader == readers.end()) {
        return Failure{fmt::format("\"{}\": nothing is mounted at @{}", path, name)};
    }
    const std::string_view below = path.substr(prefix.size());
    std::string firstError;
    for (std::string_view extension : extensions) {
        auto bytes = reader->second(std::string(below) + std::string(extension));
        if (bytes) {
            return bytes;
        }
        // Keeps the first reader's error, so that a failure with a later extension does not hide
        // it.
        if (firstError.empty()) {
            firstError = bytes.Error();
        }
    }
    return Failure{firstError.empty() ? fmt::format("\"{}\": not found", path) : firstError};
}

std::string Resolve(std::string_view from, std::string_view reference) {
    const std::string_view prefix = MountPrefix(from);
    if (prefix.empty() || !MountPrefix(reference).empty()) {
        return std::string(reference);
    }
    return std::string(prefix) + std::string(reference);
}

} // namespace korvel::AssetFiles
