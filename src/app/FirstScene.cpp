#include "app/FirstScene.h"

#include "base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

namespace korvel {

void EngineShell::Describe(Properties<EngineShell>& properties) {
    properties.Field("Text", &EngineShell::Text);
}

void RegisterAppTypes(TypeRegistry& types) {
    types.Register<EngineShell>("Korvel.EngineShell");
}

void BuildFirstScene(Scene& scene) {
    GameObject* shell = scene.CreateObject("Korvel");
    const auto* text = shell->AddComponent<EngineShell>();
    Log::Info("{}", text->ShownText());
}

} // namespace korvel
