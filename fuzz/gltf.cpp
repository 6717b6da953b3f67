// glTF models, as models and packages bring them: validated, then decoded.
#include "FuzzInput.h"

#include "engine/assets/GltfImport.h"
#include "engine/assets/GltfValidator.h"
#include "engine/assets/ModelData.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = korvel::fuzz::Text(data, size);
    // A model's other files: any relative name reads as a tiny buffer, so that references are followed.
    const korvel::ModelFileReader reader = [](std::string_view) -> korvel::Result<std::string> {
        return std::string(64, '\0');
    };
    (void)korvel::GltfExternalFiles(bytes, "fuzz.glb");
    (void)korvel::DecodeGltf(bytes, "fuzz.glb", reader);
    if (auto name = korvel::gltf::CheckRelativeUri(bytes)) {
        const std::filesystem::path path(*name);
        if (path.is_absolute() || std::find(path.begin(), path.end(), "..") != path.end()) {
            korvel::fuzz::Fail("a model's address leads out of its folder: " + *name);
        }
    }
    (void)korvel::gltf::DecodeDataUri(bytes);
    return 0;
}
