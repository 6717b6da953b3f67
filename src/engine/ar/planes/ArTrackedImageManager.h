#pragma once

#include "base/Event.h"
#include "engine/ar/ArTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace korvel {

namespace vision {
class Tracker;
}

KORVEL_ENUM(ArTrackingState, None = 0, Limited = 1, Tracking = 2)

/// A picture of the reference library as the plane framework follows it, posed in the AR
/// service's world (the print in the object's XZ plane, +Y out of it).
class ArTrackedImage final : public Component {
public:
    static void Describe(Properties<ArTrackedImage>& properties);

    std::string ReferenceImageName;
    ArTrackingState TrackingState = ArTrackingState::None;
    /// Width and height of the print, metres.
    Vector2 Size{0};
};

struct ArTrackedImagesChanged {
    std::vector<ArTrackedImage*> added;
    std::vector<ArTrackedImage*> updated;
    std::vector<ArTrackedImage*> removed;
};

/// Finds the image targets of its reference library in the camera's pictures and keeps one
/// object for each in the AR service's world. Raises TrackedImagesChanged every frame with a new
/// picture, listing every image it has (found ones as added in their first frame).
class ArTrackedImageManager final : public Component {
public:
    static void Describe(Properties<ArTrackedImageManager>& properties);
    ArTrackedImageManager();
    ~ArTrackedImageManager() override;

    /// A dataset description; empty: the image targets of the session's active datasets.
    std::string ReferenceLibrary;

    Event<const ArTrackedImagesChanged&> TrackedImagesChanged;
    std::vector<ArTrackedImage*> TrackedImages() const;

private:
    void OnUpdate(float deltaTime) override;
    bool LoadLibrary();

    std::unique_ptr<vision::Tracker> tracker;
    std::vector<std::string> loadedDatasets;
    std::vector<Handle<ArTrackedImage>> images;
    std::uint64_t lastPicture = 0;
};

} // namespace korvel
