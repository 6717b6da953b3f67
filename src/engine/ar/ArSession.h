#pragma once

#include "base/Event.h"
#include "base/Result.h"
#include "engine/ar/ArTypes.h"
#include "engine/scene/Engine.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace korvel {

class ArSession;
class Dataset;
class TrackableTarget;
struct CameraPicture;
namespace vision {
class Tracker;
}

/// Searches for the targets of the active datasets; while it is stopped, targets that are not
/// already in sight are not found.
class TargetFinder {
public:
    void StartRecognition() { recognising = true; }
    void Stop() { recognising = false; }
    bool IsRecognising() const { return recognising; }

private:
    bool recognising = false;
};

/// Recognises and follows the targets of active datasets in the camera's pictures.
class ImageTracker {
public:
    explicit ImageTracker(ArSession& session);
    ~ImageTracker();

    bool Start();
    void Stop();
    bool IsActive() const { return active; }

    std::shared_ptr<Dataset> CreateDataset();
    /// Makes the dataset's targets searchable and gives each a scene object with its target
    /// component (reusing one whose DatasetName and TargetName match). Fails for a dataset that
    /// is not loaded.
    Status ActivateDataset(Dataset& dataset);
    Status DeactivateDataset(Dataset& dataset);
    std::vector<std::shared_ptr<Dataset>> ActiveDatasets() const;

    TargetFinder& Finder() { return finder; }
    vision::Tracker& Vision() { return *tracker; }

private:
    friend class Dataset;
    friend class ArSession;
    ArSession& session;
    std::unique_ptr<vision::Tracker> tracker;
    /// Every dataset made, in order (the tracker keeps them for the run).
    std::vector<std::shared_ptr<Dataset>> datasets;
    TargetFinder finder;
    bool active = false;
};

/// Follows the device's own pose (the platform AR service's gravity-aligned pose): with it on,
/// targets keep their place in the world when they leave the view.
class DeviceTracker {
public:
    void Start() { active = true; }
    void Stop() { active = false; }
    bool IsActive() const { return active; }

private:
    bool active = false;
};

/// The tracking runtime: the image tracker, device tracker and the camera's pictures, driven at
/// the start of every frame (before any component runs), so content sees this frame's poses.
///
/// World placement: without device tracking, the target found first among those in sight keeps
/// its world pose (the origin, unless something moved it) and the AR camera is moved to see it as
/// the camera saw it; other targets in sight are placed from the camera. With device tracking (and
/// the service tracking the device), the camera takes the device's gravity-aligned pose, every
/// target in sight is placed from it, and a target out of sight stays where it was, extended
/// tracked.
class ArSession final : public EngineSystem {
public:
    struct Options {
        /// Recognise new targets in the frame that shows them rather than on a worker; slower,
        /// but the same on every run (tests, korvel-drive).
        bool synchronousRecognition = false;
    };
    explicit ArSession(Options options);
    ArSession() : ArSession(Options{}) {}
    ~ArSession() override;
    ArSession(const ArSession&) = delete;
    ArSession& operator=(const ArSession&) = delete;

    /// The running engine's session, or null.
    static ArSession* Current();

    /// Makes the trackers and starts the camera; raises Initialised, and Started with the first
    /// camera picture. Again: nothing.
    Status Initialise();
    bool IsInitialised() const { return initialised; }
    bool HasStarted() const { return started; }
    Event<> Initialised;
    Event<> Started;

    ImageTracker& Images() { return *images; }
    DeviceTracker& Device() { return device; }

    /// Every target component the session knows, in the order their datasets were activated.
    std::vector<TrackableTarget*> Targets() const;

    void FrameStart() override;

    const Options& GetOptions() const { return options; }
    /// Seconds the last frame spent in recognition and tracking.
    double TrackingSeconds() const { return trackingSeconds; }

private:
    void Track(const CameraPicture& picture);
    void Place();

    Options options;
    std::unique_ptr<ImageTracker> images;
    DeviceTracker device;
    bool initialised = false;
    bool started = false;
    std::uint64_t lastPicture = 0;
    std::uint64_t finds = 0;
    double trackingSeconds = 0;
};

} // namespace korvel
