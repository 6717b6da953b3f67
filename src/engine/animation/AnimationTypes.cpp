#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animator.h"
#include "engine/scene/TypeRegistry.h"

#include <fmt/format.h>

namespace korvel {
namespace {

Result<std::shared_ptr<AnimationClip>> LoadClip(std::string_view path) {
    return Resources::Load<AnimationClip>(path);
}

Result<std::shared_ptr<Asset>> ReadController(std::string_view path) {
    auto text = Resources::ReadBytes(path, {".json"});
    if (!text) {
        return Failure{text.Error()};
    }
    if (text->find("\"baseController\"") != std::string::npos) {
        auto controller = AnimatorOverrideController::FromJson(
            *text, path,
            [](std::string_view base) -> Result<std::shared_ptr<RuntimeAnimatorController>> {
                return Resources::Load<RuntimeAnimatorController>(base);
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
                                  auto text = Resources::ReadBytes(path, {".json"});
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
