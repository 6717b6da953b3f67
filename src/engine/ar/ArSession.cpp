/*
 * Turns each new camera picture into target statuses and poses, then into world positions for the
 * camera and the targets. Datasets are activated in the image tracker, which registers them with
 * the vision tracker and gives each target a scene component. Once the session is initialised,
 * FrameStart shows a new picture, passes it to Track, which merges the vision results per
 * component, and ends with Place, which reads the statuses and poses Track stored. Track compares
 * each result with the component's previous status, so that status is the memory between pictures.
 * Dataset name and target name together link a vision result to its component.
 */
#include "engine/ar/ArSession.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Statics.h"
#include "engine/ar/ArCamera.h"
#include "engine/ar/Dataset.h"
#include "engine/ar/Targets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/phone/ArService.h"
#include "platform/phone/CameraDevice.h"
#include "vision/Tracker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace korvel {
namespace {

// Kept through Static, so the session's constructor, its destructor and Current() all see the same
// pointer. It does not own the session.
struct CurrentSession {
    ArSession* session = nullptr;
};

ArPose FromVision(const vision::Pose& pose) {
    return {pose.translation, pose.rotation};
}

// ExtendedTracked does not count: such a target has no fresh pose from the picture, so it may
// neither hold the world still nor be moved by Place.
bool InSight(TrackingStatus status) {
    return status == TrackingStatus::Detected || status == TrackingStatus::Tracked;
}

/// What one frame's results say of one target component.
struct Seen {
    // The defaults double as the answer for a target without any result: not found, no instances,
    // nothing in the frame.
    vision::TargetStatus status = vision::TargetStatus::NotFound;
    ArPose cameraFromTarget;
    std::vector<MarkerTarget::Instance> instances;
    /// How much of the print lies inside the picture, 0..1.
    float inFrame = 0;
};

/// A print is found only with at least this share of it inside the picture: one cut by the
/// picture's edge would otherwise take the one tracked target while the print the user points
/// at, in the middle of the view, waits behind it. Once found it stays tracked to any share.
constexpr float FoundInFrame = 0.6f;

/// The share of the quadrilateral `corners` (frame pixels) that lies within a width x height
/// picture: the polygon clipped to the picture, by area.
float ShareInFrame(const std::array<Vector2, 4>& corners, int width, int height) {
    std::vector<Vector2> polygon(corners.begin(), corners.end());
    // Shoelace formula: the cross products of neighbouring corners sum to twice the signed area.
    // Taking the absolute value makes the result independent of whether the corners run clockwise
    // or not.
    auto area = [](const std::vector<Vector2>& points) {
        double twice = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vector2& a = points[i];
            const Vector2& b = points[(i + 1) % points.size()];
            twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        }
        return std::abs(twice) * 0.5;
    };
    const double whole = area(polygon);
    // Corners that collapse to a line or a point have no area; returning here keeps the division
    // at the end valid.
    if (whole <= 0) {
        return 0;
    }
    // Clipped against each edge of the picture in turn: x >= 0, x <= width, y >= 0, y <= height.
    const auto clip = [&](auto inside, auto cross) {
        // One Sutherland-Hodgman step: walk the sides a to b, keep corners that are inside, and
        // add a crossing point wherever a side changes between inside and outside. The result
        // replaces `polygon`, so the next edge cuts what this one left; an empty polygon simply
        // stays empty.
        std::vector<Vector2> kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Vector2& a = polygon[i];
            const Vector2& b = polygon[(i + 1) % polygon.size()];
            if (inside(a)) {
                kept.push_back(a);
                if (!inside(b)) {
                    kept.push_back(cross(a, b));
                }
            } else if (inside(b)) {
                kept.push_back(cross(a, b));
            }
        }
        polygon = std::move(kept);
    };
    const auto atX = [](float x) {
        return [x](const Vector2& a, const Vector2& b) {
            // The divisor cannot be zero: a crossing is asked for only when a and b lie on
            // different sides of the edge, so their x differ. From (-50, 0) to (50, 0) with x = 0,
            // t is 0.5 and the point is (0, 0).
            const float t = (x - a.x) / (b.x - a.x);
            return Vector2{x, a.y + (b.y - a.y) * t};
        };
    };
    const auto atY = [](float y) {
        return [y](const Vector2& a, const Vector2& b) {
            const float t = (y - a.y) / (b.y - a.y);
            return Vector2{a.x + (b.x - a.x) * t, y};
        };
    };
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    clip([](const Vector2& p) { return p.x >= 0; }, atX(0));
    clip([w](const Vector2& p) { return p.x <= w; }, atX(w));
    clip([](const Vector2& p) { return p.y >= 0; }, atY(0));
    clip([h](const Vector2& p) { return p.y <= h; }, atY(h));
    // Example: a 100 x 100 print with x from -50 to 50, in a picture that holds its full height,
    // keeps 5000 of 10000, a share of 0.5. That is below FoundInFrame, so it would not be newly
    // found.
    return polygon.size() < 3 ? 0.0f : static_cast<float>(area(polygon) / whole);
}

// Orders statuses by how directly the picture shows the target, so that Track can keep the best of
// several results for one target. NotFound ranks equal to the default in Seen and therefore never
// replaces an entry.
int Rank(vision::TargetStatus status) {
    switch (status) {
    case vision::TargetStatus::Tracked:
        return 4;
    case vision::TargetStatus::Detected:
        return 3;
    case vision::TargetStatus::Extended:
        return 2;
    case vision::TargetStatus::Lost:
        return 1;
    case vision::TargetStatus::NotFound:
        return 0;
    }
    return 0;
}

} // namespace

// ---- ImageTracker ----

ImageTracker::ImageTracker(ArSession& session) : session(session) {
    // Reads the session's options while the session is still being constructed. This works because
    // ArSession declares `options` before `images`, so they are initialised first; keep that
    // order.
    vision::Tracker::Options visionOptions;
    visionOptions.mode = session.GetOptions().synchronousRecognition ? vision::Tracker::Mode::Synchronous
                                                                     : vision::Tracker::Mode::Background;
    tracker = std::make_unique<vision::Tracker>(visionOptions);
}

// Defined here, where vision::Tracker is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
ImageTracker::~ImageTracker() = default;

bool ImageTracker::Start() {
    // Only a flag: FrameStart checks it before tracking. A picture that arrived while the tracker
    // was stopped is already marked as seen, so tracking begins with the next new one.
    active = true;
    return true;
}

void ImageTracker::Stop() {
    active = false;
}

std::shared_ptr<Dataset> ImageTracker::CreateDataset() {
    auto dataset = std::make_shared<Dataset>();
    // The back pointer lets ActivateDataset reject a dataset that belongs to another tracker.
    dataset->tracker = this;
    datasets.push_back(dataset);
    return dataset;
}

Status ImageTracker::ActivateDataset(Dataset& dataset) {
    if (!dataset.loaded || dataset.tracker != this) {
        return Failure{fmt::format("dataset {}: not loaded into this tracker", dataset.name)};
    }
    if (dataset.active) {
        return {};
    }
    // The vision tracker goes first: if it refuses, the dataset stays inactive and no scene
    // objects have been made.
    if (Status done = tracker->Activate(dataset.name); !done) {
        return done;
    }
    dataset.active = true;
    // One scene object a target, unless the scene has one already.
    std::vector<TrackableTarget*> known = Scene::Current().FindObjectsOfType<TrackableTarget>(true);
    for (const DatasetTarget& target : dataset.targets) {
        const bool exists = std::any_of(known.begin(), known.end(), [&](TrackableTarget* component) {
            return component->DatasetName == dataset.name && component->TargetName == target.name;
        });
        if (exists) {
            continue;
        }
        GameObject* object = Scene::Current().CreateObject(target.name);
        TrackableTarget* component = nullptr;
        switch (target.kind) {
        case DatasetTarget::Kind::Image: {
            auto* image = object->AddComponent<ImageTarget>();
            image->Size = target.size;
            component = image;
            break;
        }
        case DatasetTarget::Kind::Cylinder: {
            auto* cylinder = object->AddComponent<CylinderTarget>();
            cylinder->SideLength = target.sideLength;
            cylinder->TopDiameter = target.topDiameter;
            cylinder->BottomDiameter = target.bottomDiameter;
            component = cylinder;
            break;
        }
        case DatasetTarget::Kind::Marker: {
            auto* marker = object->AddComponent<MarkerTarget>();
            marker->Width = target.size.x;
            component = marker;
            break;
        }
        }
        // Both names are needed before the session can use the component: Targets() drops those
        // with an empty DatasetName, and Track looks up results by the pair.
        component->DatasetName = dataset.name;
        component->TargetName = target.name;
    }
    return {};
}

Status ImageTracker::DeactivateDataset(Dataset& dataset) {
    if (!dataset.active) {
        return {};
    }
    if (Status done = tracker->Deactivate(dataset.name); !done) {
        return done;
    }
    dataset.active = false;
    // The vision tracker has let go of the dataset, so its components are reset here. Their scene
    // objects remain, and a later activation finds them by name instead of making new ones.
    for (TrackableTarget* target : session.Targets()) {
        if (target->DatasetName == dataset.name) {
            target->SetStatus(TrackingStatus::NoPose);
        }
    }
    return {};
}

std::vector<std::shared_ptr<Dataset>> ImageTracker::ActiveDatasets() const {
    std::vector<std::shared_ptr<Dataset>> active;
    for (const auto& dataset : datasets) {
        if (dataset->active) {
            active.push_back(dataset);
        }
    }
    return active;
}

// ---- ArSession ----

ArSession::ArSession(Options options) : options(options), images(std::make_unique<ImageTracker>(*this)) {
    // The session constructed last becomes the current one.
    Static<CurrentSession>().session = this;
}

ArSession::~ArSession() {
    // Clears the pointer only if it still names this session, so destroying an older session
    // leaves a newer one current.
    if (Static<CurrentSession>().session == this) {
        Static<CurrentSession>().session = nullptr;
    }
}

ArSession* ArSession::Current() {
    return Static<CurrentSession>().session;
}

Status ArSession::Initialise() {
    if (initialised) {
        return {};
    }
    // Set before the event is raised, so a handler that calls Initialise again returns at once
    // instead of raising it a second time.
    initialised = true;
    CameraDevice::Start();
    Initialised.Raise();
    return {};
}

std::vector<TrackableTarget*> ArSession::Targets() const {
    std::vector<TrackableTarget*> found = Scene::Current().FindObjectsOfType<TrackableTarget>(true);
    // A component without a dataset name cannot match any vision result, so it is left out.
    std::erase_if(found, [](TrackableTarget* target) { return target->DatasetName.empty(); });
    // Sorting by instance id gives the same order on every call, whatever order the scene search
    // returns.
    std::sort(found.begin(), found.end(),
              [](TrackableTarget* a, TrackableTarget* b) { return a->InstanceId() < b->InstanceId(); });
    return found;
}

void ArSession::FrameStart() {
    // Reset first, so a frame without a new picture reports zero rather than the time of an
    // earlier one.
    trackingSeconds = 0;
    if (!initialised) {
        return;
    }
    const std::shared_ptr<const CameraPicture> picture =
        CameraDevice::IsRunning() ? CameraDevice::Latest() : nullptr;
    // Frames can come faster than pictures; comparing ids makes sure one picture is not tracked on
    // two successive frames.
    if (picture && picture->id != lastPicture) {
        lastPicture = picture->id;
        if (ArCamera* camera = ArCamera::Current()) {
            camera->ShowPicture(*picture);
        }
        // Raised after the picture was handed to the camera, so handlers of Started can already
        // find it there.
        if (!started) {
            started = true;
            Started.Raise();
        }
        if (images->IsActive()) {
            const double started = SystemClock().MonotonicSeconds();
            Track(*picture);
            trackingSeconds = SystemClock().MonotonicSeconds() - started;
        }
    }
    if (!images->IsActive()) {
        for (TrackableTarget* target : Targets()) {
            target->SetStatus(TrackingStatus::NoPose);
        }
    }
    // Runs even without a new picture, since the device's pose can change between pictures.
    Place();
}

void ArSession::Track(const CameraPicture& picture) {
    vision::CameraFrame frame;
    frame.id = picture.id;
    frame.width = picture.width;
    frame.height = picture.height;
    frame.format = vision::PixelFormat::Rgba8;
    frame.pixels = picture.rgba.data();
    frame.intrinsics = {picture.focalX, picture.focalY, picture.principalX, picture.principalY};
    images->tracker->Feed(frame);

    // One target can have several results, such as a marker seen in more than one place; they are
    // merged under its dataset and target name.
    std::map<std::pair<std::string, std::string>, Seen> seen;
    for (const vision::TargetResult& result : images->tracker->Results()) {
        Seen& entry = seen[{result.dataset, result.target}];
        const bool visible =
            result.status == vision::TargetStatus::Detected || result.status == vision::TargetStatus::Tracked;
        if (result.kind == vision::TargetKind::Marker && result.instance >= 0 && visible) {
            MarkerTarget::Instance instance;
            instance.id = result.instance;
            instance.cameraFromMarker = FromVision(result.cameraFromTarget);
            entry.instances.push_back(instance);
        }
        // Strictly greater, so among results of equal rank the first one supplies the pose.
        if (Rank(result.status) > Rank(entry.status)) {
            entry.status = result.status;
            entry.cameraFromTarget = FromVision(result.cameraFromTarget);
        }
        if (visible) {
            // The best instance counts: with shares of 0.3 and 0.8 the entry holds 0.8, which is
            // enough to be found.
            entry.inFrame = std::max(entry.inFrame, ShareInFrame(result.corners, frame.width, frame.height));
        }
    }

    const bool extending = device.IsActive() && ArService::Tracking();
    for (TrackableTarget* target : Targets()) {
        const auto it = seen.find({target->DatasetName, target->TargetName});
        const Seen now = it == seen.end() ? Seen{} : it->second;
        // Read before SetStatus below overwrites it; the choices that follow depend on what the
        // target was at the previous picture.
        const TrackingStatus before = target->Status();
        TrackingStatus next = TrackingStatus::NoPose;
        switch (now.status) {
        case vision::TargetStatus::Detected:
        case vision::TargetStatus::Tracked:
            // A target that was not in sight is found only while the finder searches, and only
            // with most of it in the picture.
            if (InSight(before) || before == TrackingStatus::ExtendedTracked ||
                (images->finder.IsRecognising() && now.inFrame >= FoundInFrame)) {
                // Detected is reported only on coming into sight. If vision says Detected for two
                // pictures in a row, the component goes from NoPose to Detected and then to
                // Tracked. When the condition above fails, it stays at NoPose.
                next = now.status == vision::TargetStatus::Detected && !InSight(before)
                           ? TrackingStatus::Detected
                           : TrackingStatus::Tracked;
            }
            break;
        case vision::TargetStatus::Extended:
            // Out of sight for a moment: the last pose is held.
            next = extending ? TrackingStatus::ExtendedTracked
                             : (InSight(before) ? TrackingStatus::Tracked : TrackingStatus::NoPose);
            break;
        case vision::TargetStatus::Lost:
        case vision::TargetStatus::NotFound:
            // Only a target that already had a place can be extended. Place does not move it in
            // this state, so it stays where it was in the world.
            next = extending && before != TrackingStatus::NoPose ? TrackingStatus::ExtendedTracked
                                                                 : TrackingStatus::NoPose;
            break;
        }
        if (InSight(next)) {
            target->cameraFromTarget = now.cameraFromTarget;
            // Numbered anew each time it comes into sight, including a return from
            // ExtendedTracked. If A has 1 and B has 2, and A is lost and found again, A gets 3 and
            // B becomes the one that holds the world.
            if (!InSight(before)) {
                target->foundAt = ++finds;
            }
        }
        if (auto* marker = dynamic_cast<MarkerTarget*>(target)) {
            std::vector<MarkerTarget::Instance> instances =
                InSight(next) ? now.instances : std::vector<MarkerTarget::Instance>{};
            for (MarkerTarget::Instance& instance : instances) {
                instance.size = Vector2(marker->Width);
            }
            if (!instances.empty()) {
                // The component takes the pose of its first instance, so the two agree. Out of
                // sight the list is empty, which also clears the marker's active instances.
                target->cameraFromTarget = instances.front().cameraFromMarker;
            }
            marker->SetActiveInstances(std::move(instances));
        }
        // Comes last, so the pose and the instances already belong to this picture when the status
        // changes.
        target->SetStatus(next);
    }
}

void ArSession::Place() {
    ArCamera* camera = ArCamera::Current();
    const std::vector<TrackableTarget*> targets = Targets();
    const bool devicePose = ArService::Tracking();
    const ArPose device{ArService::CameraPosition(), ArService::CameraRotation()};
    // A camera that follows the device ignores the targets and moves none of them; while the
    // service has no pose, it stays where it is.
    if (camera && camera->FollowDevicePose) {
        if (devicePose) {
            camera->SetWorldPose(device);
        }
        return;
    }
    if (!camera) {
        return;
    }
    ArPose cameraPose = camera->WorldPose();
    // `this->` is needed because the local `device` pose hides the device tracker member.
    if (this->device.IsActive() && devicePose) {
        cameraPose = device;
    } else {
        // The target found first among those in sight holds the world still, at the origin: the
        // world's up is then its print's up, whichever print was seen before it.
        TrackableTarget* holder = nullptr;
        for (TrackableTarget* target : targets) {
            if (InSight(target->Status()) && (!holder || target->foundAt < holder->foundAt)) {
                holder = target;
            }
        }
        // With nothing in sight to measure from, the camera and the targets keep their last
        // places.
        if (!holder) {
            return;
        }
        holder->transform().SetPositionAndRotation(Vector3(0), Quaternion(1, 0, 0, 0));
        // With the holder at the origin, the world is the holder's own frame, so the camera's pose
        // is the inverse of what it saw. A holder seen unrotated at (0, 0, 2) puts the camera at
        // (0, 0, -2).
        cameraPose = holder->cameraFromTarget.Inverse();
    }
    camera->SetWorldPose(cameraPose);
    for (TrackableTarget* target : targets) {
        if (InSight(target->Status())) {
            // Chains world from camera with camera from target. In the same example, a second
            // target seen at (1, 0, 2) lands at (1, 0, 0), and the holder comes back to the
            // origin.
            const ArPose world = cameraPose.Then(target->cameraFromTarget);
            target->transform().SetPositionAndRotation(world.position, world.rotation);
        }
    }
}

} // namespace korvel
