#pragma once

#include "base/Result.h"
#include "vision/Types.h"

#include <filesystem>
#include <string>
#include <vector>

namespace korvel::vision {

/// One target as a dataset's description declares it. Sizes are metres.
struct TargetDescription {
    TargetKind kind = TargetKind::Image;
    std::string name;
    /// The picture beside the description (image and cylinder targets).
    std::filesystem::path file;
    /// Image: the print's width (its height follows the picture). Marker: the side of the tag's
    /// black square.
    float width = 0;
    /// Marker: the tag family; only "tag36h11" is known.
    std::string family;
    /// Cylinder: the length of the side (the label's height) and the two end diameters.
    float side = 0;
    float topDiameter = 0;
    float bottomDiameter = 0;
};

/// A dataset's description read from its XML file: the targets that are well declared, and a
/// reason for each one that is not.
struct DatasetDescription {
    /// The file name without its extension.
    std::string name;
    std::filesystem::path folder;
    std::vector<TargetDescription> targets;
    std::vector<std::string> failures;
};

/// Reads `<dataset>` with its `<image>`, `<marker>` and `<cylinder>` elements. A file that cannot
/// be read or parsed fails as a whole; a bad element (missing or non-positive size, unknown family,
/// a file outside the folder, a repeated name) fails alone.
Result<DatasetDescription> ReadDatasetDescription(const std::filesystem::path& file);

} // namespace korvel::vision
