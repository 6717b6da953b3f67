// The backend's list of recognition datasets to download.
#include "FuzzInput.h"

#include "core/tracking/DatasetLoader.h"
#include "platform/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(korvel::fuzz::Text(data, size));
    for (const auto& archive : Korvel::DatasetLoader::ReadList(text)) {
        // The name becomes a file in the data folder.
        if (!korvel::Files::IsPlainName(archive.name)) {
            korvel::fuzz::Fail("a listed dataset's name is no plain file name: " + archive.name);
        }
    }
    return 0;
}
