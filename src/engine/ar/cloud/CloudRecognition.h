#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <filesystem>
#include <memory>
#include <string>

namespace korvel {

class GameObject;
class HttpTransfer;
class ImageTarget;
class Dataset;

/// Why cloud recognition could not start.
KORVEL_ENUM(CloudInitError, NoNetworkConnection = 0, ServiceNotAvailable = 1, DeviceDatabaseError = 2)

/// A target that the cloud service recognised in a camera picture.
struct CloudSearchResult {
    /// The cloud database's identifier of the target.
    std::string UniqueTargetId;
    std::string TargetName;
    /// The print's width, metres.
    float Width = 0;
    /// The target's encoded picture, which the tracker follows once tracking is enabled.
    std::string Picture;
};

/// Tracks the targets that cloud searches found, one at a time.
class CloudTargetFinder {
public:
    ~CloudTargetFinder();
    /// Follows `result` on `object`: gives it an ImageTarget (or uses its own) for the found
    /// picture, in a dataset of its own. Null (with a log line) when the picture cannot be used.
    ImageTarget* EnableTracking(const CloudSearchResult& result, GameObject& object);
    /// Stops following the cloud targets; their objects stay unless `destroyObjects`.
    void ClearTrackables(bool destroyObjects = false);
    /// The identifier of the target followed now; empty when none.
    const std::string& TrackedTargetId() const { return trackedId; }
    /// Whether the followed target is in sight now.
    bool TrackedInSight() const;

private:
    std::shared_ptr<Dataset> dataset;
    Handle<ImageTarget> target;
    std::string trackedId;
    std::filesystem::path folder;
    int made = 0;
};

/// Cloud recognition: while enabled, about once a second (QueryInterval) it posts a JPEG of the
/// newest camera picture, signed with the access and secret keys (see CloudQuery), to the
/// service, unless the target it follows is in sight; a match that is not the target followed
/// now is raised as NewSearchResult. Answers arrive at the start of a frame.
class CloudRecognition final : public Component {
public:
    static void Describe(Properties<CloudRecognition>& properties);

    /// The service's address, ending in "/".
    std::string ServiceUrl;
    std::string AccessKey;
    std::string SecretKey;
    /// Seconds between queries.
    float QueryInterval = 1;

    Event<CloudInitError> InitError;
    Event<CloudTargetFinder&> Initialised;
    Event<const CloudSearchResult&> NewSearchResult;

    CloudTargetFinder& Finder() { return finder; }
    bool IsInitialised() const { return initialised; }
    /// Queries sent so far.
    int QueriesSent() const { return sent; }

private:
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    void OnDisable() override;
    void Query();
    void Answered();

    CloudTargetFinder finder;
    std::shared_ptr<HttpTransfer> transfer;
    bool initialised = false;
    bool failed = false;
    double lastQueryAt = -1e9;
    std::uint64_t lastPicture = 0;
    int sent = 0;
};

} // namespace korvel
