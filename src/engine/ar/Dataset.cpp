#include "engine/ar/Dataset.h"

#include "engine/ar/ArSession.h"
#include "engine/assets/AssetSystem.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "vision/DatasetDescription.h"
#include "vision/Tracker.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>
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

struct Dataset::Prepared {
    Result<vision::DatasetDescription> read = Failure{"not read"};
    Result<std::shared_ptr<vision::LoadedDataset>> built = Failure{"not built"};
    /// Image targets' print heights by name, from their pictures' proportions.
    std::map<std::string, float> heights;
};

Status Dataset::CanLoad(const std::filesystem::path& description) const {
    if (loaded || loading) {
        return Failure{fmt::format("{}: this dataset is loaded already", description.string())};
    }
    if (!tracker) {
        return Failure{fmt::format("{}: the dataset was not made by an image tracker", description.string())};
    }
    return {};
}

std::shared_ptr<Dataset::Prepared> Dataset::Prepare(const std::filesystem::path& description) {
    auto prepared = std::make_shared<Prepared>();
    prepared->read = vision::ReadDatasetDescription(description);
    if (!prepared->read) {
        return prepared;
    }
    prepared->built = vision::Tracker::Prepare(description);
    for (const vision::TargetDescription& declared : prepared->read->targets) {
        if (declared.kind == vision::TargetKind::Image) {
            prepared->heights[declared.name] =
                HeightOf(prepared->read->folder / declared.file, declared.width);
        }
    }
    return prepared;
}

Status Dataset::Load(const std::filesystem::path& description) {
    if (Status allowed = CanLoad(description); !allowed) {
        return allowed;
    }
    return Take(description, *Prepare(description));
}

void Dataset::LoadInBackground(const std::filesystem::path& description, std::function<void(Status)> done) {
    if (Status allowed = CanLoad(description); !allowed) {
        done(allowed);
        return;
    }
    AssetSystem* assets = AssetSystem::Current();
    if (!assets) {
        done(Take(description, *Prepare(description)));
        return;
    }
    loading = true;
    assets->Run<std::shared_ptr<Prepared>>(
        this, [description] { return Prepare(description); },
        [this, description, done = std::move(done)](std::shared_ptr<Prepared> prepared) {
            loading = false;
            done(Take(description, *prepared));
        });
}

Status Dataset::Take(const std::filesystem::path& description, Prepared& prepared) {
    if (!prepared.read) {
        return Failure{prepared.read.Error()};
    }
    if (!prepared.built) {
        return Failure{prepared.built.Error()};
    }
    const vision::DatasetReport report = tracker->Vision().Add(*prepared.built);
    name = report.name;
    path = description;
    failures = prepared.read->failures;
    for (const std::string& failure : report.failures) {
        if (std::find(failures.begin(), failures.end(), failure) == failures.end()) {
            failures.push_back(failure);
        }
    }
    for (const vision::TargetDescription& declared : prepared.read->targets) {
        if (std::find(report.targets.begin(), report.targets.end(), declared.name) == report.targets.end()) {
            continue;
        }
        DatasetTarget target;
        target.name = declared.name;
        switch (declared.kind) {
        case vision::TargetKind::Image:
            target.kind = DatasetTarget::Kind::Image;
            target.size = {declared.width, prepared.heights[declared.name]};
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
