#pragma once

#include "base/Result.h"
#include "engine/ar/ArTypes.h"

#include <filesystem>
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
class Dataset {
public:
    /// Whether `description` is a readable dataset description (it is not loaded).
    static bool Exists(const std::filesystem::path& description);

    /// Reads the description and builds each target for recognition. Fails (naming the file and
    /// the reason) when the description is damaged or no target works; targets that fail alone are
    /// listed in Failures(). Loading twice fails.
    Status Load(const std::filesystem::path& description);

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
    ImageTracker* tracker = nullptr;
    std::string name;
    std::filesystem::path path;
    std::vector<DatasetTarget> targets;
    std::vector<std::string> failures;
    bool loaded = false;
    bool active = false;
};

} // namespace korvel
