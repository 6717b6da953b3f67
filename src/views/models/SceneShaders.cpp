/*
 * Puts a content's shaders and arguments on the materials below an object, then adjusts the draw
 * order of special materials. Each record looks up its shader once, walks the renderers slot by
 * slot, and hands its arguments to ApplyShaderArgument. The queue pass comes last and does not
 * depend on there being any records.
 */
#include "views/models/SceneShaders.h"

#include "base/Log.h"
#include "client/models/Content.h"
#include "engine/gui/core/Canvas.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Shader.h"
#include "engine/scene/GameObject.h"
#include "views/shaders/ShaderArguments.h"

namespace Korvel::Utils {

using namespace korvel;
namespace Models = KorvelLibrary::Models;

namespace {

std::vector<Renderer*> SceneRenderers(GameObject& root) {
    std::vector<Renderer*> found;
    for (Renderer* renderer : root.GetComponentsInChildren<Renderer>(true)) {
        // A Canvas is a Renderer too, and is left out so that records do not restyle the interface
        // drawn inside a model.
        if (!dynamic_cast<Canvas*>(renderer)) {
            found.push_back(renderer);
        }
    }
    return found;
}

} // namespace

void ApplySceneShaders(GameObject& root, const Models::Content& content) {
    if (content.Shaders) {
        for (const auto& record : Models::Present(content.Shaders)) {
            const std::string name = record->Name.value_or("");
            const std::shared_ptr<Shader> shader = Shader::Find(name);
            // An unknown shader drops its whole record, arguments included, and the remaining
            // records still apply.
            if (!shader) {
                Log::Warning("{}: content shader \"{}\" is not one of the app's; skipped", root.Name(), name);
                continue;
            }
            for (Renderer* renderer : SceneRenderers(root)) {
                for (std::size_t slot = 0; slot < renderer->SharedMaterials.size(); ++slot) {
                    const std::shared_ptr<Material>& shared = renderer->SharedMaterials[slot];
                    // The test reads the shared material before GetMaterials is called, and
                    // accepts the name with the instance suffix as well.
                    if (!shared || shared->Name() == "forceKeep" ||
                        shared->Name() == "forceKeep (Instance)") {
                        continue;
                    }
                    const std::shared_ptr<Material> material = renderer->GetMaterials()[slot];
                    material->SetShader(shader);
                    for (const auto& argument : Models::Present(record->Arguments)) {
                        const std::string property = argument->Name.value_or("");
                        // A refused argument leaves the shader and the other arguments in place.
                        if (std::string reason;
                            !ApplyShaderArgument(*material, property, argument->Value, reason)) {
                            Log::Warning("Shader {} argument {} not set: {}", name, property, reason);
                        }
                    }
                }
            }
        }
    }
    for (Renderer* renderer : SceneRenderers(root)) {
        for (const std::shared_ptr<Material>& material : renderer->SharedMaterials) {
            // A material shared by two renderers moves once: at 2001 it no longer passes this
            // test. One at 3000 is left alone.
            if (material && material->GetShader() &&
                material->GetShader()->Name().find("SpecialMaterial") != std::string::npos &&
                material->RenderQueue() <= RenderQueue::Geometry) {
                material->SetRenderQueue(RenderQueue::Geometry + 1);
#ifndef NDEBUG
                Log::Info("Changed special material render queue");
#endif
            }
        }
    }
}

} // namespace Korvel::Utils
