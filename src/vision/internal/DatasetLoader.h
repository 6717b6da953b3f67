#pragma once

#include "base/Result.h"
#include "vision/DatasetDescription.h"
#include "vision/internal/TargetModel.h"

#include <opencv2/core.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::vision {

/// A dataset's targets made ready for tracking.
struct LoadedDataset {
    std::string name;
    std::vector<std::shared_ptr<const TargetModel>> models;
    /// Marker targets: their instances are made when a tag is first seen.
    std::vector<TargetDescription> markers;
    std::vector<std::string> failures;
};

/// Reads the description and builds every target's model, several at a time. Fails when the
/// description is unreadable or no target is usable; a bad target alone only adds to `failures`.
Result<LoadedDataset> LoadDataset(const std::filesystem::path& description);

/// Decodes an encoded picture (PNG, JPEG, WebP) to grey.
Result<cv::Mat> DecodeGrey(std::string_view bytes, std::string_view source);

} // namespace korvel::vision
