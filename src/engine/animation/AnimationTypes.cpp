/*
 * Connects the animation types to the resource system: clips and controllers are parsed from JSON
 * text, and every failure is passed back as a Result. The controller loader asks Resources for the
 * clips and the base controller it refers to, so these requests return to the loaders registered
 * at the end. That registration therefore has to come before the first load of either type.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animator.h"
#include "engine/assets/AssetFiles.h"
#include "engine/scene/TypeRegistry.h"

#include <fmt/format.h>

namespace korvel {
namespace {

Result<std::shared_ptr<AnimationClip>> LoadClip(std::string_view path) {
    return Resources::Load<AnimationClip>(path);
}

// Controllers and clips are read as built-in resources or from a mounted scene package, whose
// controllers name their clips and bases inside the package.
Result<std::shared_ptr<Asset>> ReadController(std::string_view path) {
    const std::string from(path);
    // References are resolved against the controller's own path. The lambda keeps a string copy,
    // so it does not depend on the caller's view.
    const auto inSameMount = [from](std::string_view reference) {
        return LoadClip(AssetFiles::Resolve(from, reference));
    };
    auto text = AssetFiles::Read(path, {".json"});
    if (!text) {
        return Failure{text.Error()};
    }
    // The kind is chosen by a plain text search before any parsing, so the quoted key anywhere in
    // the text selects the override form.
    if (text->find("\"baseController\"") != std::string::npos) {
        auto controller = AnimatorOverrideController::FromJson(
            *text, path,
            [from](std::string_view base) -> Result<std::shared_ptr<RuntimeAnimatorController>> {
                return Resources::Load<RuntimeAnimatorController>(AssetFiles::Resolve(from, base));
            },
            inSameMount);
        if (!controller) {
            return Failure{controller.Error()};
        }
        return std::shared_ptr<Asset>(*controller);
    }
    auto controller = AnimatorController::FromJson(*text, path, inSameMount);
    if (!controller) {
        return Failure{controller.Error()};
    }
    return std::shared_ptr<Asset>(*controller);
}

} // namespace

void RegisterAnimationTypes(TypeRegistry& types) {
    types.Register<Animator>("Animator").AllowInPackages();
    Resources::RegisterLoader(typeid(AnimationClip),
                              [](std::string_view path) -> Result<std::shared_ptr<Asset>> {
                                  auto text = AssetFiles::Read(path, {".json"});
                                  if (!text) {
                                      return Failure{text.Error()};
                                  }
                                  auto clip = AnimationClip::FromJson(*text, path);
                                  if (!clip) {
                                      return Failure{clip.Error()};
                                  }
                                  return std::shared_ptr<Asset>(*clip);
                              });
    // Both kinds of controller load under their common base type, so an override's base may itself
    // be an override.
    Resources::RegisterLoader(typeid(RuntimeAnimatorController), ReadController);
}

} // namespace korvel
