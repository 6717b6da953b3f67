#pragma once

#include "base/Lifeline.h"
#include "base/Result.h"
#include "engine/ar/ArTypes.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvel {

class ImageTracker;

/// What a dataset declares of one target, sizes in metres.
struct DatasetTarget {
    enum class Kind { Image, Marker, Cylinder };
    Kind kind = Kind::Image;
    std::string name;
    /// Image: the print's width and height. Marker: the black square's side, twice.
    Vector2 size{0};
    /// Cylinder.
    float sideLength = 0;
    float topDiameter = 0;
    float bottomDiameter = 0;
};

/// A recognition dataset: a folder with one XML description and the pictures beside it (see
/// docs/ar.md). Made by ImageTracker::CreateDataset, loaded from a description's absolute path, then
/// activated in the tracker. A dataset that fails to load says why and leaves the others working.
class Dataset : public Mortal {
public:
    /// Whether `description` is a readable dataset description (it is not loaded).
    static bool Exists(const std::filesystem::path& description);

    /// Reads the description and builds each target for recognition. Fails (naming the file and
    /// the reason) when the description is damaged or no target works; targets that fail alone are
    /// listed in Failures(). Loading twice fails.
    Status Load(const std::filesystem::path& description);
    /// Load with its work (reading the pictures, building the targets for recognition) on a
    /// worker of the engine's AssetSystem, so that no frame waits for it; `done` gets what Load
    /// would have returned, on the main thread between two frames. Without an AssetSystem the
    /// work is done here. A dataset that dies first never calls `done`.
    void LoadInBackground(const std::filesystem::path& description, std::function<void(Status)> done);
    /// Between LoadInBackground and its `done`.
    bool IsLoading() const { return loading; }

    bool IsLoaded() const { return loaded; }
    bool IsActive() const { return active; }
    /// The description's file name without its extension.
    const std::string& Name() const { return name; }
    const std::filesystem::path& Path() const { return path; }
    const std::vector<DatasetTarget>& Targets() const { return targets; }
    /// One line for each target that did not load.
    const std::vector<std::string>& Failures() const { return failures; }
    bool Has(const std::string& targetName) const;

private:
    friend class ImageTracker;
    /// What a worker reads and builds of a description.
    struct Prepared;
    static std::shared_ptr<Prepared> Prepare(const std::filesystem::path& description);
    /// Takes a prepared dataset into the tracker.
    Status Take(const std::filesystem::path& description, Prepared& prepared);
    Status CanLoad(const std::filesystem::path& description) const;

    bool loading = false;
    ImageTracker* tracker = nullptr;
    std::string name;
    std::filesystem::path path;
    std::vector<DatasetTarget> targets;
    std::vector<std::string> failures;
    bool loaded = false;
    bool active = false;
};

} // namespace korvel
