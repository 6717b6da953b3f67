#include "engine/ar/Dataset.h"

#include "engine/ar/ArSession.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "vision/DatasetDescription.h"
#include "vision/Tracker.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace korvel {
namespace {

/// The print's height for `width` from the picture's proportions; 0 when it cannot be read.
float HeightOf(const std::filesystem::path& picture, float width) {
    std::ifstream in(picture, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const auto size = ImageCodec::Measure(bytes.str(), picture.string());
    if (!size || size->first <= 0) {
        return 0;
    }
    return width * static_cast<float>(size->second) / static_cast<float>(size->first);
}

} // namespace

bool Dataset::Exists(const std::filesystem::path& description) {
    std::error_code error;
    return std::filesystem::is_regular_file(description, error) &&
           static_cast<bool>(vision::ReadDatasetDescription(description));
}

Status Dataset::Load(const std::filesystem::path& description) {
    if (loaded) {
        return Failure{fmt::format("{}: this dataset is loaded already", description.string())};
    }
    if (!tracker) {
        return Failure{fmt::format("{}: the dataset was not made by an image tracker", description.string())};
    }
    const Result<vision::DatasetDescription> read = vision::ReadDatasetDescription(description);
    if (!read) {
        return Failure{read.Error()};
    }
    const Result<vision::DatasetReport> report = tracker->Vision().Load(description);
    if (!report) {
        return Failure{report.Error()};
    }
    name = report->name;
    path = description;
    failures = read->failures;
    for (const std::string& failure : report->failures) {
        if (std::find(failures.begin(), failures.end(), failure) == failures.end()) {
            failures.push_back(failure);
        }
    }
    for (const vision::TargetDescription& declared : read->targets) {
        if (std::find(report->targets.begin(), report->targets.end(), declared.name) ==
            report->targets.end()) {
            continue;
        }
        DatasetTarget target;
        target.name = declared.name;
        switch (declared.kind) {
        case vision::TargetKind::Image:
            target.kind = DatasetTarget::Kind::Image;
            target.size = {declared.width, HeightOf(read->folder / declared.file, declared.width)};
            break;
        case vision::TargetKind::Marker:
            target.kind = DatasetTarget::Kind::Marker;
            target.size = Vector2(declared.width);
            break;
        case vision::TargetKind::Cylinder:
            target.kind = DatasetTarget::Kind::Cylinder;
            target.sideLength = declared.side;
            target.topDiameter = declared.topDiameter;
            target.bottomDiameter = declared.bottomDiameter;
            break;
        }
        targets.push_back(target);
    }
    loaded = true;
    return {};
}

bool Dataset::Has(const std::string& targetName) const {
    return std::any_of(targets.begin(), targets.end(),
                       [&](const DatasetTarget& target) { return target.name == targetName; });
}

} // namespace korvel
