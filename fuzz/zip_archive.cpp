// Downloaded archives: datasets and scene packages.
#include "FuzzInput.h"

#include "platform/Zip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(korvel::fuzz::Text(data, size));
    const auto archive = korvel::fuzz::AsFile(bytes, "archive.zip");
    const auto scratch = archive.parent_path();
    korvel::ZipLimits limits;
    limits.maxTotalBytes = 64 << 20;
    if (auto names = korvel::Zip::ListEntries(archive)) {
        for (const auto& name : *names) {
            (void)korvel::Zip::ReadEntryFromMemory(bytes, name, limits);
        }
    }
    const auto into = scratch / "unpacked";
    if (korvel::Zip::ExtractInto(archive, into, limits)) {
        // Only the archive and what it unpacked into its own folder may be there.
        for (const auto& entry : std::filesystem::directory_iterator(scratch)) {
            if (entry.path() != archive && entry.path() != into) {
                korvel::fuzz::Fail("unpacking left something beside its folder: " + entry.path().string());
            }
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(into)) {
            if (entry.is_symlink()) {
                korvel::fuzz::Fail("unpacking made a link: " + entry.path().string());
            }
        }
    } else if (std::filesystem::exists(into)) {
        korvel::fuzz::Fail("a refused archive left its folder behind");
    }
    return 0;
}
