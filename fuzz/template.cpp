// Object templates, as scene packages carry them, over the engine's own component types.
#include "FuzzInput.h"
#include "SceneHost.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/ar/ArTypes.h"
#include "engine/assets/GltfModel.h"
#include "engine/audio/AudioTypes.h"
#include "engine/gui/GuiTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Template.h"
#include "engine/video/VideoTypes.h"
#include <nlohmann/json.hpp>

namespace {

void RegisterEngineTypes(korvel::TypeRegistry& types) {
    korvel::RegisterRenderTypes(types);
    korvel::RegisterPhysicsTypes(types);
    korvel::RegisterAnimationTypes(types);
    korvel::RegisterAssetTypes(types);
    korvel::RegisterAudioTypes(types);
    korvel::RegisterVideoTypes(types);
    korvel::RegisterGuiTypes(types);
    korvel::RegisterArTypes(types);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = korvel::fuzz::Text(data, size);
    static korvel::fuzz::SceneHost host(RegisterEngineTypes);
    auto parsed = korvel::Template::Parse(text, "fuzz.json");
    if (!parsed) {
        return 0;
    }
    korvel::Scene& scene = host.GetEngine().GetScene();
    auto made = scene.Instantiate(**parsed);
    if (!made) {
        return 0;
    }
    // What a live tree captures must make the same tree again.
    const auto captured =
        korvel::Template::FromJson(korvel::Template::Capture(**made, host.GetEngine().Types()), "captured");
    auto again = scene.Instantiate(*captured);
    if (!again) {
        korvel::fuzz::Fail("a captured tree does not instantiate: " + again.Error());
    }
    host.FrameThenClear(*again);
    host.FrameThenClear(*made);
    return 0;
}
