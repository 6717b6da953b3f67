/*
 * Runs a vision tracker of its own on the camera pictures and keeps a scene object for each
 * reference image it finds. OnUpdate sets the tracker up when there is none, feeds it each new
 * picture once, and places the images by joining their camera-relative poses with the device pose
 * from the AR service. An image lost from sight keeps its object and last pose; nothing here fills
 * the event's `removed` list.
 */
#include "engine/ar/planes/ArTrackedImageManager.h"

#include "base/Log.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/Dataset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/phone/ArService.h"
#include "platform/phone/CameraDevice.h"
#include "vision/Tracker.h"

#include <algorithm>

namespace korvel {

void ArTrackedImage::Describe(Properties<ArTrackedImage>& properties) {
    properties.Field("ReferenceImageName", &ArTrackedImage::ReferenceImageName);
}

void ArTrackedImageManager::Describe(Properties<ArTrackedImageManager>& properties) {
    properties.Field("ReferenceLibrary", &ArTrackedImageManager::ReferenceLibrary);
}

// Defined here because the header only declares vision::Tracker, and unique_ptr needs the complete
// type to destroy it.
ArTrackedImageManager::ArTrackedImageManager() = default;
ArTrackedImageManager::~ArTrackedImageManager() = default;

std::vector<ArTrackedImage*> ArTrackedImageManager::TrackedImages() const {
    std::vector<ArTrackedImage*> alive;
    for (const Handle<ArTrackedImage>& image : images) {
        if (ArTrackedImage* found = image.Get()) {
            alive.push_back(found);
        }
    }
    return alive;
}

// Gives false while there is nothing to load, and OnUpdate then asks again on the next frame, for
// instance until the session has an active dataset. Once the tracker exists this is not called
// again, so later changes to ReferenceLibrary or to the active datasets are not picked up.
bool ArTrackedImageManager::LoadLibrary() {
    std::vector<std::filesystem::path> descriptions;
    if (!ReferenceLibrary.empty()) {
        descriptions.emplace_back(ReferenceLibrary);
    } else if (ArSession* session = ArSession::Current()) {
        for (const auto& dataset : session->Images().ActiveDatasets()) {
            descriptions.push_back(dataset->Path());
        }
    }
    if (descriptions.empty()) {
        return false;
    }
    vision::Tracker::Options options;
    const ArSession* session = ArSession::Current();
    // Without a session the tracker runs in the background mode.
    options.mode = session && session->GetOptions().synchronousRecognition
                       ? vision::Tracker::Mode::Synchronous
                       : vision::Tracker::Mode::Background;
    tracker = std::make_unique<vision::Tracker>(options);
    for (const auto& description : descriptions) {
        const auto report = tracker->Load(description);
        if (!report) {
            Log::Error("Tracked images: {}", report.Error());
            // One description that fails does not stop the others, and the result is still true.
            continue;
        }
        (void)tracker->Activate(report->name);
        loadedDatasets.push_back(report->name);
    }
    return true;
}

void ArTrackedImageManager::OnUpdate(float) {
    if (!tracker && !LoadLibrary()) {
        return;
    }
    const std::shared_ptr<const CameraPicture> picture = CameraDevice::Latest();
    if (!picture || picture->id == lastPicture) {
        return;
    }
    lastPicture = picture->id;
    vision::CameraFrame frame;
    frame.id = picture->id;
    frame.width = picture->width;
    frame.height = picture->height;
    frame.format = vision::PixelFormat::Rgba8;
    // Points into the picture's own memory, which the shared pointer `picture` keeps alive to the
    // end of this update.
    frame.pixels = picture->rgba.data();
    frame.intrinsics = {picture->focalX, picture->focalY, picture->principalX, picture->principalY};
    tracker->Feed(frame);

    const bool posed = ArService::Tracking();
    const ArPose device{ArService::CameraPosition(), ArService::CameraRotation()};
    ArTrackedImagesChanged changes;
    for (const vision::TargetResult& result : tracker->Results()) {
        if (result.kind != vision::TargetKind::Image) {
            continue;
        }
        ArTrackedImage* image = nullptr;
        for (ArTrackedImage* known : TrackedImages()) {
            // The name alone identifies an image, so targets of the same name in two datasets
            // would share one object.
            if (known->ReferenceImageName == result.target) {
                image = known;
            }
        }
        const bool visible =
            result.status == vision::TargetStatus::Detected || result.status == vision::TargetStatus::Tracked;
        // An object is first made when the image is seen and the device's own pose is known;
        // before that there is no world pose to give it.
        if (!image && !(visible && posed)) {
            continue;
        }
        const bool fresh = !image;
        if (fresh) {
            GameObject* object = GetScene().CreateObject(result.target);
            image = object->AddComponent<ArTrackedImage>();
            image->ReferenceImageName = result.target;
            images.emplace_back(image);
        }
        if (visible && posed) {
            // The tracker reports the target relative to the camera; the device pose carries that
            // into the service's world.
            const ArPose world =
                device.Then({result.cameraFromTarget.translation, result.cameraFromTarget.rotation});
            image->transform().SetPositionAndRotation(world.position, world.rotation);
            image->TrackingState = ArTrackingState::Tracking;
        } else {
            // The transform is left as it was. Extended tracking gives Limited; an image that is
            // seen while the service has lost the device gives None.
            image->TrackingState = result.status == vision::TargetStatus::Extended ? ArTrackingState::Limited
                                                                                   : ArTrackingState::None;
        }
        (fresh ? changes.added : changes.updated).push_back(image);
    }
    // Images the tracker gave no result for are listed as updated too, with pose and state
    // unchanged. Both lists are searched so that none appears twice.
    for (ArTrackedImage* image : TrackedImages()) {
        if (std::find(changes.added.begin(), changes.added.end(), image) == changes.added.end() &&
            std::find(changes.updated.begin(), changes.updated.end(), image) == changes.updated.end()) {
            changes.updated.push_back(image);
        }
    }
    // Until a first image has been found there is nothing to list, and no event is raised.
    if (!changes.added.empty() || !changes.updated.empty()) {
        TrackedImagesChanged.Raise(changes);
    }
}

} // namespace korvel
