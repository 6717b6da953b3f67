/*
 * Turns relative resource paths into files under a list of root folders, and hands out parsed
 * templates and typed assets from two caches. Templates go from path to Locate, to the file's
 * text, to Template::Parse; assets go to a loader registered for their type, which gets the path
 * itself. The roots, loaders and caches share one ResourceState, so roots and loaders have to be
 * added before the loads that need them. Templates stay cached by a strong pointer, while assets
 * are only watched and die with their last user.
 */
#include "engine/scene/Resources.h"

#include "base/Statics.h"
#include "base/Text.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "platform/Files.h"

#include <fmt/format.h>

#include <atomic>
#include <map>
#include <unordered_map>
#include <vector>

namespace korvel {

std::uint64_t Asset::NewVersion() {
    // Only ever grows, so it is no state a test could see left over from another.
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough, since callers need distinct numbers and no ordering of other
    // memory. The first call gives 1.
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace korvel

namespace korvel::Resources {
namespace {

struct ResourceState {
    std::vector<std::filesystem::path> roots;
    std::unordered_map<std::string, std::shared_ptr<const Template>> templates;
    std::unordered_map<std::type_index, AssetLoader> loaders;
    // Keyed by path and type, so one path can name assets of two types. The weak pointers let an
    // unused asset go; its expired entry stays until the next load replaces it.
    std::map<std::pair<std::string, std::type_index>, std::weak_ptr<Asset>> assets;
};

ResourceState& State() {
    return Static<ResourceState>();
}

// Resource paths are relative and may not climb out of their root.
bool IsSafePath(std::string_view path) {
    // A backslash separates folders on Windows, where the split on '/' below would not see the
    // parts around it.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    for (const std::string& part : Text::Split(path, '/')) {
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
    }
    return true;
}

} // namespace

void AddRoot(const std::filesystem::path& folder) {
    State().roots.push_back(folder);
}

std::optional<std::filesystem::path> Locate(std::string_view resourcePath,
                                            std::initializer_list<std::string_view> extensions) {
    if (!IsSafePath(resourcePath)) {
        return std::nullopt;
    }
    // Roots come before extensions: with roots A and B and extensions ".png", ".jpg", A/x.jpg wins
    // over B/x.png.
    for (const auto& root : State().roots) {
        for (std::string_view extension : extensions) {
            std::filesystem::path candidate = root / (std::string(resourcePath) + std::string(extension));
            std::error_code error;
            if (std::filesystem::is_regular_file(candidate, error)) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}

Result<std::string> ReadBytes(std::string_view resourcePath,
                              std::initializer_list<std::string_view> extensions) {
    const auto file = Locate(resourcePath, extensions);
    if (!file) {
        return Failure{fmt::format("no built-in resource \"{}\"", resourcePath)};
    }
    return Files::ReadText(*file);
}

Result<std::shared_ptr<const Template>> LoadTemplate(std::string_view resourcePath) {
    ResourceState& state = State();
    const std::string key(resourcePath);
    if (const auto cached = state.templates.find(key); cached != state.templates.end()) {
        return cached->second;
    }
    const auto file = Locate(resourcePath, {".json"});
    if (!file) {
        return Failure{fmt::format("no template \"{}\"", resourcePath)};
    }
    auto text = Files::ReadText(*file);
    if (!text) {
        return Failure{text.Error()};
    }
    auto parsed = Template::Parse(*text, file->string());
    if (!parsed) {
        return Failure{parsed.Error()};
    }
    // Stored only after a successful parse, so a failed load is tried again on the next call,
    // while a stored one ignores later changes to the file.
    state.templates[key] = *parsed;
    return *parsed;
}

Result<GameObject*> Instantiate(std::string_view resourcePath, Transform* parent) {
    auto loaded = LoadTemplate(resourcePath);
    if (!loaded) {
        return Failure{loaded.Error()};
    }
    return Scene::Current().Instantiate(**loaded, parent);
}

void RegisterLoader(std::type_index type, AssetLoader loader) {
    State().loaders[type] = std::move(loader);
}

Result<std::shared_ptr<Asset>> LoadAsset(std::string_view resourcePath, std::type_index type) {
    ResourceState& state = State();
    const auto key = std::make_pair(std::string(resourcePath), type);
    if (const auto cached = state.assets.find(key); cached != state.assets.end()) {
        if (auto alive = cached->second.lock()) {
            return alive;
        }
    }
    const auto loader = state.loaders.find(type);
    if (loader == state.loaders.end()) {
        return Failure{fmt::format("\"{}\": no loader for this kind of asset", resourcePath)};
    }
    // The loader gets the raw path and need not go through Locate, so the path is checked here
    // first.
    if (!IsSafePath(resourcePath)) {
        return Failure{fmt::format("\"{}\": not a resource path", resourcePath)};
    }
    auto made = loader->second(resourcePath);
    if (!made) {
        return Failure{made.Error()};
    }
    (*made)->SetPath(std::string(resourcePath));
    state.assets[key] = *made;
    return *made;
}

} // namespace korvel::Resources
