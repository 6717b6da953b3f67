#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animator.h"
#include "engine/assets/AssetFiles.h"
#include "engine/scene/TypeRegistry.h"

#include <fmt/format.h>

namespace korvel {
namespace {

Result<std::shared_ptr<Asset>> ReadController(std::string_view path) {
    // Clips and base controllers are named as seen from the controller: inside a scene package,
    // the package's own.
    const auto LoadClip = [from = std::string(path)](std::string_view reference) {
        return Resources::Load<AnimationClip>(AssetFiles::Resolve(from, reference));
    };
    auto text = AssetFiles::Read(path, {".json", ""});
    if (!text) {
        return Failure{text.Error()};
    }
    if (text->find("\"baseController\"") != std::string::npos) {
        auto controller = AnimatorOverrideController::FromJson(
            *text, path,
            [&](std::string_view base) -> Result<std::shared_ptr<RuntimeAnimatorController>> {
                return Resources::Load<RuntimeAnimatorController>(AssetFiles::Resolve(path, base));
            },
            LoadClip);
        if (!controller) {
            return Failure{controller.Error()};
        }
        return std::shared_ptr<Asset>(*controller);
    }
    auto controller = AnimatorController::FromJson(*text, path, LoadClip);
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
                                  auto text = AssetFiles::Read(path, {".json", ""});
                                  if (!text) {
                                      return Failure{text.Error()};
                                  }
                                  auto clip = AnimationClip::FromJson(*text, path);
                                  if (!clip) {
                                      return Failure{clip.Error()};
                                  }
                                  return std::shared_ptr<Asset>(*clip);
                              });
    Resources::RegisterLoader(typeid(RuntimeAnimatorController), ReadController);
}

} // namespace korvel
