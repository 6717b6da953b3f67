#include "app/AppSetup.h"

#include "app/FirstScene.h"
#include "base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "host/drive/FrameStats.h"
#include "platform/Preferences.h"
#include "platform/phone/Application.h"

#include <filesystem>

namespace korvel {

void SetUpApp(Engine& engine, const AppOptions& options) {
    Application::State().version = KORVEL_VERSION;
    if (Status opened = Preferences::Open(options.dataFolder / "Preferences.json"); !opened) {
        Log::Error("{}", opened.Error());
    }
    if (const std::filesystem::path assets(KORVEL_ASSETS); std::filesystem::is_directory(assets)) {
        Resources::AddRoot(assets);
    }
    RegisterAppTypes(engine.Types());
    BuildFirstScene(engine.GetScene());
    engine.AddSystem<DrawEndMark>();
}

} // namespace korvel
