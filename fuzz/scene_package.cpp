// Downloaded scene packages, opened against the app's types and copied into the scene.
#include "FuzzInput.h"
#include "SceneHost.h"

#include "app/FirstScene.h"
#include "engine/assets/ScenePackage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto archive = korvel::fuzz::AsFile(korvel::fuzz::Text(data, size), "package.zip");
    static korvel::fuzz::SceneHost host(korvel::RegisterAppTypes);
    auto contents = korvel::ScenePackage::Read(archive);
    if (!contents) {
        return 0;
    }
    auto package = korvel::ScenePackage::Open(std::move(*contents), host.GetEngine().Types());
    if (!package) {
        return 0;
    }
    for (const auto& made : (*package)->Templates()) {
        auto copy = host.GetEngine().GetScene().Instantiate(*made);
        if (copy) {
            host.FrameThenClear(*copy);
        }
    }
    (*package)->Unload();
    return 0;
}
