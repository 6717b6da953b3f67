/*
 * Keeps a set of tracks alive from frame to frame by aligning known targets first and searching
 * for the rest. Feed makes a grey pyramid, lets Follow move the tracks, merges search finds
 * through Adopt, and ends with Report, which rebuilds the result list. The search runs either in
 * Feed itself or in SearchWorker, which takes one job at a time and leaves its finds for a later
 * Feed. Loading, activating and unloading go through Rebuild, which replaces the shared catalogue
 * instead of editing it, so a search under way keeps the one it started with.
 */
#include "vision/Tracker.h"

#include "vision/internal/Convention.h"
#include "vision/internal/DatasetLoader.h"
#include "vision/internal/Search.h"

#include <fmt/core.h>
#include <opencv2/imgproc.hpp>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace korvel::vision {
namespace {

/// Frames a target out of sight keeps its last pose (Extended) before it is Lost.
constexpr int ExtendedFrames = 15;
/// Pyramid levels of a frame; the coarsest a target is followed from has it this many pixels wide.
constexpr int FrameLevels = 4;
constexpr double FollowSize = 48;
/// In the synchronous mode, while targets are in sight, the search for others runs one frame in this many.
constexpr int SearchInterval = 8;

// One target being followed. `pose`, `frameId` and `intrinsics` belong together: they date from
// the last frame in which the target was aligned or found, and stay as they are while it is
// missed.
struct Track {
    std::shared_ptr<const TargetModel> model;
    RigidPose pose;
    // The pose one frame before `pose`, set only when the step between them can be extrapolated.
    std::optional<RigidPose> previous;
    TargetStatus status = TargetStatus::Detected;
    // Frames in a row without a fit; 0 means in sight, and the search skips such tracks.
    int missed = 0;
    std::uint64_t frameId = 0;
    Intrinsics intrinsics;
    /// The residual of the last alignment taken as a good fit (grey levels); 0 until one is.
    double residual = 0;
};

/// A residual this many times the last one marks an alignment that converged on a near miss.
constexpr double SuspectResidualRatio = 2.5;

struct DatasetEntry {
    LoadedDataset data;
    bool active = false;
};

// Returns a grey picture with memory of its own, or an empty one for a frame without pixels or
// size. Every format but Grey8 is read as four bytes per pixel in RGBA order.
cv::Mat GreyOf(const CameraFrame& frame) {
    if (frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0) {
        return {};
    }
    const int channels = frame.format == PixelFormat::Grey8 ? 1 : 4;
    // A stride of zero stands for rows without padding: 640 RGBA pixels make 2560 bytes.
    const std::size_t stride =
        frame.stride > 0 ? frame.stride : static_cast<std::size_t>(frame.width) * channels;
    // The cast is there only because cv::Mat takes a non-const pointer; the view is read and never
    // written.
    const cv::Mat view(frame.height, frame.width, channels == 1 ? CV_8U : CV_8UC4,
                       const_cast<std::uint8_t*>(frame.pixels), stride);
    cv::Mat grey;
    if (channels == 1) {
        // The view borrows the caller's buffer, so it has to be cloned: the worker may still read
        // the grey picture after Feed has returned.
        grey = view.clone();
    } else {
        cv::cvtColor(view, grey, cv::COLOR_RGBA2GRAY);
    }
    return grey;
}

} // namespace

// Returns string literals, so the pointer stays valid and is never null; "?" covers a value
// outside the enumeration.
const char* TargetStatusName(TargetStatus status) {
    switch (status) {
    case TargetStatus::NotFound:
        return "not found";
    case TargetStatus::Detected:
        return "detected";
    case TargetStatus::Tracked:
        return "tracked";
    case TargetStatus::Extended:
        return "extended";
    case TargetStatus::Lost:
        return "lost";
    }
    return "?";
}

/// The worker that searches frames in the background mode.
class SearchWorker {
public:
    // Everything a search needs, so that the worker reads no track or dataset. The catalogue is
    // shared, which keeps it alive if Rebuild swaps in another one meanwhile.
    struct Job {
        cv::Mat grey;
        Intrinsics intrinsics;
        std::uint64_t frameId = 0;
        std::vector<const TargetModel*> skip;
        std::shared_ptr<const Catalogue> catalogue;
    };
    struct Finds {
        std::vector<Found> found;
        std::uint64_t frameId = 0;
        Intrinsics intrinsics;
    };

    // The thread starts inside the constructor and uses `markerModels`, which is held by reference
    // and must outlive the worker.
    explicit SearchWorker(MarkerModels& markerModels)
        : markerModels(markerModels), thread([this] { Run(); }) {}
    ~SearchWorker() {
        {
            // Set under the lock so that the worker cannot miss it between testing its condition
            // and going to sleep. The join then waits for a search already running to end.
            const std::scoped_lock guard(lock);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }

    /// Hands over `job` unless a search is under way.
    bool Offer(Job&& job) {
        // A refused job is simply dropped; the caller offers a fresh frame next time, so searches
        // never queue up behind the camera.
        const std::scoped_lock guard(lock);
        if (busy) {
            return false;
        }
        pending = std::move(job);
        // Stays true from here until the finds are stored, which covers the time before the worker
        // wakes as well as the search itself.
        busy = true;
        wake.notify_all();
        return true;
    }
    std::optional<Finds> Take() {
        const std::scoped_lock guard(lock);
        // Moving from an optional leaves it engaged, so the reset is needed or the same finds
        // would be taken twice.
        std::optional<Finds> out = std::move(finished);
        finished.reset();
        return out;
    }
    // Returns at once when no job is pending or running. The finds are stored before `busy` falls,
    // so a Take afterwards sees them.
    void Wait() {
        std::unique_lock guard(lock);
        done.wait(guard, [this] { return !busy; });
    }

private:
    void Run() {
        // Local to the thread, so the searcher's state needs no lock; the synchronous mode uses
        // the one in State.
        Searcher searcher;
        std::unique_lock guard(lock);
        while (true) {
            wake.wait(guard, [this] { return stopping || pending; });
            // Tested before `pending`, so a job not yet started is abandoned at shutdown.
            if (stopping) {
                return;
            }
            Job job = std::move(*pending);
            pending.reset();
            // The search runs unlocked; otherwise Offer and Take would stall Feed for its whole
            // length.
            guard.unlock();
            const FramePyramid pyramid = FramePyramid::Build(job.grey, FrameLevels);
            Finds finds{searcher.Search(*job.catalogue, markerModels, pyramid, job.intrinsics, job.skip),
                        job.frameId, job.intrinsics};
            guard.lock();
            // Holds one set of finds: a set nobody has taken yet is overwritten by the newer one.
            finished = std::move(finds);
            busy = false;
            done.notify_all();
        }
    }

    MarkerModels& markerModels;
    std::mutex lock;
    std::condition_variable wake, done;
    std::optional<Job> pending;
    std::optional<Finds> finished;
    bool busy = false;
    bool stopping = false;
    // Declared last because members are initialised in this order: the lock, conditions and flags
    // must exist before Run uses them.
    std::thread thread;
};

// The members share one rule of order: `worker` is declared after `markerModels`, so it is
// destroyed, and its thread joined, while the models it refers to still exist.
struct Tracker::State {
    Options options;
    std::vector<DatasetEntry> datasets;
    // Starts as an empty catalogue rather than null, so Rebuild can read its version and a search
    // before the first load has something to look through.
    std::shared_ptr<const Catalogue> catalogue = std::make_shared<Catalogue>();
    MarkerModels markerModels;
    std::vector<Track> tracks;
    std::vector<TargetResult> results;
    Searcher searcher;
    std::unique_ptr<SearchWorker> worker;
    std::uint64_t framesSinceSearch = 0;
    std::uint64_t searchedFrames = 0;

    // Must follow every change to `datasets`, since searches see only the catalogue and not the
    // datasets.
    void Rebuild() {
        auto next = std::make_shared<Catalogue>();
        // The version rises with each rebuild, which tells two catalogues apart even when they
        // list the same targets.
        next->version = catalogue->version + 1;
        for (const DatasetEntry& entry : datasets) {
            if (!entry.active) {
                continue;
            }
            next->models.insert(next->models.end(), entry.data.models.begin(), entry.data.models.end());
            for (const TargetDescription& marker : entry.data.markers) {
                next->markers.push_back({entry.data.name, marker.name, marker.width});
            }
        }
        catalogue = next;
        if (!worker) {
            // Ready before the first frame, so that its search costs no more than any other.
            searcher.Prepare(*catalogue);
        }
        // Tracks of datasets that are gone or inactive end here, so they are not followed into the
        // next frame.
        std::erase_if(tracks, [this](const Track& track) { return !IsActive(track.model->dataset); });
    }

    bool IsActive(const std::string& dataset) const {
        return std::any_of(datasets.begin(), datasets.end(), [&](const DatasetEntry& entry) {
            return entry.active && entry.data.name == dataset;
        });
    }

    // The pointer lasts only until `datasets` next grows or shrinks.
    DatasetEntry* Find(const std::string& name) {
        for (DatasetEntry& entry : datasets) {
            if (entry.data.name == name) {
                return &entry;
            }
        }
        return nullptr;
    }

    /// Follows every track from its last pose into `frame`.
    void Follow(const FramePyramid& frame, const Intrinsics& intrinsics, std::uint64_t frameId) {
        // A Lost track survives the Feed that made it so, which lets Report show Lost once; it is
        // removed here on the next one.
        std::erase_if(tracks, [](const Track& track) { return track.status == TargetStatus::Lost; });
        for (Track& track : tracks) {
            std::optional<Alignment> best;
            // The extrapolated start first; the last pose when that fails or fits suspiciously
            // worse than the track usually does (a near miss that still agrees in most places);
            // last, the last pose from one level coarser, whose wider reach catches a sudden move.
            struct Start {
                RigidPose pose;
                int extraLevels = 0;
            };
            std::vector<Start> starts;
            // After a miss the last two poses no longer describe the current motion, so the
            // extrapolated start is left out.
            if (track.previous && track.missed == 0) {
                starts.push_back({Extrapolate(track.pose, CameraMotion(*track.previous, track.pose), 1.0)});
            }
            starts.push_back({track.pose});
            starts.push_back({track.pose, 1});
            const int levels = static_cast<int>(frame.levels.size());
            auto suspect = [&](const Alignment& alignment) {
                // With a last good residual of 4, a residual of 10 or more is suspect. While none
                // is recorded nothing is suspect, so the first acceptable alignment wins.
                return track.residual > 0 && alignment.residual >= SuspectResidualRatio * track.residual;
            };
            for (const Start& start : starts) {
                // The cap of 3 is the index of the coarsest of the four levels.
                const int coarsest =
                    std::min(3, LevelForSize(*track.model, start.pose, intrinsics, FollowSize, levels));
                // The wider start is a last resort: it is skipped when a good fit is already in
                // hand, or when no coarser level exists. From level 2 it runs at 3; from level 3
                // it would need 4 and is skipped.
                if (start.extraLevels > 0 &&
                    ((best && !suspect(*best)) || coarsest + start.extraLevels >= levels)) {
                    continue;
                }
                Alignment alignment =
                    Align(*track.model, frame, intrinsics, start.pose, coarsest + start.extraLevels);
                // A later start replaces a suspect fit only with a lower residual, so `best` never
                // gets worse through the loop.
                if (!Acceptable(alignment) || (best && alignment.residual >= best->residual)) {
                    continue;
                }
                best = alignment;
                // A fit that is not suspect ends the attempts, so steady targets usually cost a
                // single alignment.
                if (!suspect(alignment)) {
                    break;
                }
            }
            if (best) {
                // Has to come before `pose` and `missed` are overwritten. After a gap the step
                // would span several frames, and extrapolating it as one would overshoot.
                track.previous = track.missed == 0 ? std::optional(track.pose) : std::nullopt;
                track.pose = best->pose;
                // A near miss taken for want of better does not lower the bar for the next frame.
                if (!suspect(*best)) {
                    track.residual = best->residual;
                }
                track.status = TargetStatus::Tracked;
                track.missed = 0;
                track.frameId = frameId;
                track.intrinsics = intrinsics;
                continue;
            }
            // The pose, frame number and intrinsics are left alone, so what is reported meanwhile
            // is the last good fit with the frame it came from.
            ++track.missed;
            track.previous.reset();
            if (track.status == TargetStatus::Detected) {
                track.status = TargetStatus::Tracked;
            } else if (track.missed <= ExtendedFrames) {
                // A track that was Tracked is Extended on its 1st to 15th miss in a row and Lost
                // on the 16th.
                track.status = TargetStatus::Extended;
            } else {
                track.status = TargetStatus::Lost;
            }
        }
    }

    /// Models that need no search: followed this frame.
    std::vector<const TargetModel*> Followed() const {
        std::vector<const TargetModel*> followed;
        for (const Track& track : tracks) {
            if (track.missed == 0) {
                followed.push_back(track.model.get());
            }
        }
        return followed;
    }

    /// Adds what a search found; `reacquired` tracks (held while out of sight) go back to Tracked.
    void Adopt(const std::vector<Found>& found, std::uint64_t frameId, const Intrinsics& intrinsics) {
        for (const Found& find : found) {
            // Tracks are matched by model pointer, not by name, since several instances of one
            // marker can be in sight under the same name.
            auto same = std::find_if(tracks.begin(), tracks.end(),
                                     [&](const Track& track) { return track.model == find.model; });
            if (same != tracks.end()) {
                // Following already placed this target, and its pose is kept over the search's.
                // This also drops a second find of the same model in one batch.
                if (same->missed == 0) {
                    continue;
                }
                same->status = TargetStatus::Tracked;
            } else {
                tracks.push_back(
                    {find.model, find.pose, std::nullopt, TargetStatus::Detected, 0, frameId, intrinsics});
                same = tracks.end() - 1;
            }
            // Followed in the picture before this one: the step between is the motion to
            // extrapolate, so that a moving camera is followed again rather than searched for.
            const bool followedJustBefore = same->missed > 0 && same->frameId + 1 == frameId;
            // Last followed in frame 41, missed in 42 and found by searching 42: the pose from 41
            // becomes `previous`. This relies on frame numbers rising by one, and on being set
            // before `pose` is overwritten.
            same->previous = followedJustBefore ? std::optional(same->pose) : std::nullopt;
            same->pose = find.pose;
            same->missed = 0;
            // The old residual belongs to the time before the gap; clearing it lets the next
            // acceptable fit set a new measure.
            same->residual = 0;
            same->frameId = frameId;
            same->intrinsics = intrinsics;
        }
    }

    // Rebuilds the results from the datasets rather than from the tracks, which keeps them in load
    // order and gives targets out of sight an entry too.
    void Report() {
        results.clear();
        auto resultFor = [](const Track& track) {
            TargetResult result;
            result.dataset = track.model->dataset;
            result.target = track.model->name;
            result.kind = track.model->kind;
            result.instance = track.model->instance;
            result.status = track.status;
            result.frameId = track.frameId;
            // Uses the track's own intrinsics, since a held pose is true only for the camera it
            // was fitted with.
            Describe(*track.model, track.pose, track.intrinsics, result);
            return result;
        };
        for (const DatasetEntry& entry : datasets) {
            if (!entry.active) {
                continue;
            }
            for (const auto& model : entry.data.models) {
                auto track = std::find_if(tracks.begin(), tracks.end(),
                                          [&](const Track& t) { return t.model == model; });
                if (track != tracks.end()) {
                    results.push_back(resultFor(*track));
                } else {
                    // A target without a track keeps the remaining default values of TargetResult.
                    TargetResult result;
                    result.dataset = model->dataset;
                    result.target = model->name;
                    result.kind = model->kind;
                    results.push_back(result);
                }
            }
            for (const TargetDescription& marker : entry.data.markers) {
                bool any = false;
                // Tags are matched by dataset and name because their models are not among the
                // dataset's own; one declared marker may give several results, one for each track.
                for (const Track& track : tracks) {
                    if (track.model->kind == TargetKind::Marker && track.model->dataset == entry.data.name &&
                        track.model->name == marker.name) {
                        results.push_back(resultFor(track));
                        any = true;
                    }
                }
                if (!any) {
                    TargetResult result;
                    result.dataset = entry.data.name;
                    result.target = marker.name;
                    result.kind = TargetKind::Marker;
                    results.push_back(result);
                }
            }
        }
    }
};

Tracker::Tracker() : Tracker(Options{}) {}

Tracker::Tracker(Options options) : state(std::make_unique<State>()) {
    state->options = options;
    // Only the background mode has a worker, and the rest of the class tells the modes apart by
    // whether `worker` is null.
    if (options.mode == Mode::Background) {
        state->worker = std::make_unique<SearchWorker>(state->markerModels);
    } else {
        // One thread means the image library's parallel loops too (a process-wide setting).
        cv::setNumThreads(1);
    }
}

// Defined here because State is complete only in this file; destroying it joins the worker.
Tracker::~Tracker() = default;

Result<DatasetReport> Tracker::Load(const std::filesystem::path& description) {
    Result<std::shared_ptr<LoadedDataset>> prepared = Prepare(description);
    if (!prepared) {
        return Failure{prepared.Error()};
    }
    return Add(*prepared);
}

// Touches no tracker state, which is what allows it to run on another thread while frames are
// being fed.
Result<std::shared_ptr<LoadedDataset>> Tracker::Prepare(const std::filesystem::path& description) {
    Result<LoadedDataset> loaded = LoadDataset(description);
    if (!loaded) {
        return Failure{loaded.Error()};
    }
    return std::make_shared<LoadedDataset>(std::move(*loaded));
}

// Moves the contents out of `prepared`, so a prepared dataset can be added once. The report is put
// together first, while the names are still there.
DatasetReport Tracker::Add(const std::shared_ptr<LoadedDataset>& prepared) {
    LoadedDataset& loaded = *prepared;
    DatasetReport report{loaded.name, {}, loaded.failures};
    for (const auto& model : loaded.models) {
        report.targets.push_back(model->name);
    }
    for (const TargetDescription& marker : loaded.markers) {
        report.targets.push_back(marker.name);
    }
    // Only the data is replaced, so a dataset that was active stays active through a reload; a new
    // one starts inactive.
    if (DatasetEntry* existing = state->Find(loaded.name)) {
        existing->data = std::move(loaded);
    } else {
        state->datasets.push_back({std::move(loaded), false});
    }
    state->Rebuild();
    return report;
}

// An unknown name removes nothing and is no error.
void Tracker::Unload(const std::string& dataset) {
    std::erase_if(state->datasets, [&](const DatasetEntry& entry) { return entry.data.name == dataset; });
    state->Rebuild();
}

Status Tracker::Activate(const std::string& dataset) {
    DatasetEntry* entry = state->Find(dataset);
    if (entry == nullptr) {
        return Failure{fmt::format("no dataset \"{}\" is loaded", dataset)};
    }
    entry->active = true;
    // Searching starts with the next job or synchronous search that uses the new catalogue;
    // results change only with the next Feed.
    state->Rebuild();
    return {};
}

Status Tracker::Deactivate(const std::string& dataset) {
    DatasetEntry* entry = state->Find(dataset);
    if (entry == nullptr) {
        return Failure{fmt::format("no dataset \"{}\" is loaded", dataset)};
    }
    // The dataset stays loaded, so it can be activated again without reading its pictures.
    entry->active = false;
    state->Rebuild();
    return {};
}

// The order matters: following comes first so that the search can skip what is already in sight,
// and reporting comes last so that it sees both.
void Tracker::Feed(const CameraFrame& frame) {
    State& s = *state;
    cv::Mat grey = GreyOf(frame);
    if (grey.empty()) {
        // A frame without a picture changes nothing: no miss is counted and the earlier results
        // stand.
        return;
    }
    const Intrinsics intrinsics = Intrinsics::From(frame.intrinsics);
    const FramePyramid pyramid = FramePyramid::Build(grey, FrameLevels);
    if (s.options.cold) {
        s.tracks.clear();
    }
    s.Follow(pyramid, intrinsics, frame.id);
    if (s.worker) {
        if (std::optional<SearchWorker::Finds> finds = s.worker->Take()) {
            // Found in an earlier frame: carried into this one where the frame agrees.
            for (Found& find : finds->found) {
                // The camera has moved since the searched frame, so the old pose serves only as
                // the start of an alignment in this one.
                const int coarsest = std::min(3, LevelForSize(*find.model, find.pose, intrinsics, FollowSize,
                                                              static_cast<int>(pyramid.levels.size())));
                const Alignment moved = Align(*find.model, pyramid, intrinsics, find.pose, coarsest);
                if (Acceptable(moved)) {
                    find.pose = moved.pose;
                    s.Adopt({find}, frame.id, intrinsics);
                } else {
                    // The pose could not be confirmed here, so it is stored with the number and
                    // intrinsics of the frame it was found in. The next Follow tries it again.
                    s.Adopt({find}, finds->frameId, finds->intrinsics);
                }
            }
        }
        // Offered after Take and Adopt, so targets just found are on the skip list. The grey
        // picture is shared with the worker, not copied, and must not be written from here on.
        s.worker->Offer({grey, intrinsics, frame.id, s.Followed(), s.catalogue});
    } else {
        // Also true when there are no tracks at all, so an empty scene, or the cold mode, searches
        // every frame.
        const bool searchAll = std::none_of(s.tracks.begin(), s.tracks.end(),
                                            [](const Track& track) { return track.missed == 0; });
        // A target that slipped from following this frame is searched for at once: mostly the
        // camera moved faster than following reaches, and the search puts it back on track.
        const bool justMissed = std::any_of(s.tracks.begin(), s.tracks.end(),
                                            [](const Track& track) { return track.missed == 1; });
        // The counter rises only when the first two conditions are false. After a search, seven
        // frames with targets in sight pass without one and the eighth searches again.
        if (searchAll || justMissed || ++s.framesSinceSearch >= SearchInterval) {
            s.framesSinceSearch = 0;
            ++s.searchedFrames;
            s.Adopt(s.searcher.Search(*s.catalogue, s.markerModels, pyramid, intrinsics, s.Followed()),
                    frame.id, intrinsics);
        }
    }
    s.Report();
}

// Returns a copy, so the caller's list is not changed by the next Feed.
std::vector<TargetResult> Tracker::Results() const {
    return state->results;
}

// Only the synchronous branch of Feed counts, so this stays 0 in the background mode.
std::uint64_t Tracker::SearchedFrames() const {
    return state->searchedFrames;
}

// Without a worker this does nothing, as a synchronous search has ended by the time Feed returns.
void Tracker::WaitForSearch() {
    if (state->worker) {
        state->worker->Wait();
    }
}

} // namespace korvel::vision
