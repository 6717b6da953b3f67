#pragma once

#include "vision/internal/Detector.h"
#include "vision/internal/Markers.h"
#include "vision/internal/TargetModel.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace korvel::vision {

/// A marker target of an active dataset.
struct MarkerTarget {
    std::string dataset;
    std::string name;
    double width = 0;
};

/// What the active datasets hold, fixed until the next activation change.
struct Catalogue {
    std::uint64_t version = 0;
    std::vector<std::shared_ptr<const TargetModel>> models;
    std::vector<MarkerTarget> markers;
};

/// The models of marker instances, made when a tag is first seen and kept. Thread-safe.
class MarkerModels {
public:
    std::shared_ptr<const TargetModel> Get(const MarkerTarget& target, int id);

private:
    std::mutex lock;
    std::map<std::tuple<std::string, std::string, int>, std::shared_ptr<const TargetModel>> models;
};

struct Found {
    std::shared_ptr<const TargetModel> model;
    RigidPose pose;
};

/// One thread's means of searching frames.
struct Searcher {
    Detector detector;
    MarkerFinder markers;
    std::uint64_t version = ~0ULL;

    /// Builds the index of `catalogue` unless it is the one indexed already.
    void Prepare(const Catalogue& catalogue);
    /// The catalogue's targets found in `frame`, except those in `skip`.
    std::vector<Found> Search(const Catalogue& catalogue, MarkerModels& markerModels,
                              const FramePyramid& frame, const Intrinsics& intrinsics,
                              const std::vector<const TargetModel*>& skip);
};

} // namespace korvel::vision
