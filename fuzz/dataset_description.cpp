// A downloaded recognition dataset's description.
#include "FuzzInput.h"

#include "vision/DatasetDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = korvel::fuzz::AsFile(korvel::fuzz::Text(data, size), "dataset.xml");
    if (auto description = korvel::vision::ReadDatasetDescription(file)) {
        const auto folder = std::filesystem::weakly_canonical(file.parent_path());
        for (const auto& target : description->targets) {
            if (target.file.empty()) {
                continue;
            }
            const auto picture = std::filesystem::weakly_canonical(target.file);
            const auto [end, _] = std::mismatch(folder.begin(), folder.end(), picture.begin(), picture.end());
            if (end != folder.end()) {
                korvel::fuzz::Fail("a target's picture lies outside its dataset: " + target.file.string());
            }
            if (!(target.width > 0) && target.kind != korvel::vision::TargetKind::Cylinder) {
                korvel::fuzz::Fail("a target without a size: " + target.name);
            }
        }
    }
    return 0;
}
