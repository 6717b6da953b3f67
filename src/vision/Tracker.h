#pragma once

#include "base/Result.h"
#include "vision/Types.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace korvel::vision {

struct LoadedDataset;

/// What loading a dataset made of it.
struct DatasetReport {
    std::string name;
    /// The targets that work.
    std::vector<std::string> targets;
    /// One line for each target that failed, with its reason.
    std::vector<std::string> failures;
};

/// Follows the targets of the active datasets through camera frames.
///
/// Each Feed first follows the targets already in sight from the previous frame to this one (a
/// direct alignment against the target's picture, a few milliseconds), then looks for the others:
/// in the background mode a worker thread searches a recent frame while feeding goes on, and its
/// finds join the next Feed; in the synchronous mode Feed searches the frame itself before it
/// returns (pictures on the calling thread, with OpenCV's parallel loops kept there, process-wide;
/// tags on a thread beside it), and while targets are in sight it searches for others only every
/// eighth frame, or at once when a target slips from following. Call from one thread.
class Tracker {
public:
    enum class Mode { Background, Synchronous };
    struct Options {
        Mode mode = Mode::Background;
        /// Forget everything between frames: every frame is searched from scratch.
        bool cold = false;
    };

    Tracker();
    explicit Tracker(Options options);
    ~Tracker();
    Tracker(const Tracker&) = delete;
    Tracker& operator=(const Tracker&) = delete;

    /// Loads the dataset described by `description` (its XML file), inactive, under the file's
    /// name without extension (replacing one of that name). Fails when the description cannot be
    /// read or none of its targets works; targets that fail alone are listed in the report.
    Result<DatasetReport> Load(const std::filesystem::path& description);
    /// The slow half of Load, on any thread: reads the description and builds its targets.
    static Result<std::shared_ptr<LoadedDataset>> Prepare(const std::filesystem::path& description);
    /// The quick half: takes a prepared dataset in as Load does.
    DatasetReport Add(const std::shared_ptr<LoadedDataset>& prepared);
    void Unload(const std::string& dataset);
    /// Active datasets' targets are searched for and followed.
    Status Activate(const std::string& dataset);
    Status Deactivate(const std::string& dataset);

    /// Takes the next camera frame.
    void Feed(const CameraFrame& frame);
    /// After the last Feed: every image and cylinder target of the active datasets, every instance
    /// of their marker targets that is in sight (and one NotFound entry for a marker target with
    /// none), in load order.
    std::vector<TargetResult> Results() const;

    /// How many frames have been searched so far (synchronous mode), for tests and tools: a search
    /// costs ten times a frame's following.
    std::uint64_t SearchedFrames() const;

    /// Waits until the worker has finished the search it is on (background mode), so that the next
    /// Feed takes its finds. For tests and tools.
    void WaitForSearch();

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace korvel::vision
