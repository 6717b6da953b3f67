/*
 * Posts camera pictures to a recognition service, one query at a time, and turns a match into a
 * target that the local image tracker can follow. OnUpdate drives it: it polls the running
 * transfer, passes a finished one to Answered, and otherwise calls Query once the interval has
 * passed and the followed target is out of sight. Answered just raises NewSearchResult; following
 * the match is left to a listener, which calls EnableTracking on the finder. What the finder
 * follows feeds back into the loop, holding back queries and repeated matches.
 */
#include "engine/ar/cloud/CloudRecognition.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/Dataset.h"
#include "engine/ar/Targets.h"
#include "engine/ar/cloud/CloudQuery.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/Http.h"
#include "platform/Image.h"
#include "platform/phone/Application.h"
#include "platform/phone/CameraDevice.h"
#include "vision/Tracker.h"

#include <fmt/format.h>

#include <cstring>
#include <fstream>

namespace korvel {
namespace {

// Letters of either case pass; an empty key fails on its length.
bool IsHexKey(const std::string& key) {
    return key.size() == 40 && key.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// The engine's address is part of the name, so engines alive side by side in one process get
// separate folders.
std::filesystem::path CloudFolder() {
    std::filesystem::path base = Application::TemporaryCachePath();
    if (base.empty()) {
        base = std::filesystem::temp_directory_path();
    }
    return base / fmt::format("CloudTargets-{}", static_cast<const void*>(&Engine::Current()));
}

} // namespace

// ---- CloudTargetFinder ----

CloudTargetFinder::~CloudTargetFinder() {
    // The folder stays empty until EnableTracking has got past its session check, so a finder that
    // made nothing deletes nothing. The error_code overload keeps filesystem errors from being
    // thrown out of the destructor.
    if (!folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

// A missing target, or a status other than these two, counts as out of sight, which lets OnUpdate
// go on querying.
bool CloudTargetFinder::TrackedInSight() const {
    const ImageTarget* image = target.Get();
    return image &&
           (image->Status() == TrackingStatus::Detected || image->Status() == TrackingStatus::Tracked);
}

// Without a session the target followed so far is left alone. Past that check it is given up
// first, so a later failure leaves the finder following nothing.
ImageTarget* CloudTargetFinder::EnableTracking(const CloudSearchResult& result, GameObject& object) {
    ArSession* session = ArSession::Current();
    if (!session) {
        Log::Error("Cloud target {}: no AR session to track it", result.UniqueTargetId);
        return nullptr;
    }
    ClearTrackables(false);
    // The tracker takes targets from dataset folders: each found picture gets one of its own.
    folder = CloudFolder();
    // Here `made` is still the member counter: the folders become cloud1, cloud2 and so on, and a
    // new picture does not overwrite the files of an earlier one.
    const std::string name = fmt::format("cloud{}", ++made);
    const std::filesystem::path here = folder / name;
    std::error_code error;
    std::filesystem::create_directories(here, error);
    const char* extension = ImageCodec::Sniff(result.Picture) == ImageFormat::Png ? ".png" : ".jpg";
    // Both streams are temporaries that close at the end of their statement, so the picture and
    // its description are written out before Load reads them.
    std::ofstream(here / (std::string("target") + extension), std::ios::binary) << result.Picture;
    // A PNG 0.2 metres wide is described with the file target.png and the width 0.2. The image
    // name has to match the TargetName set below.
    std::ofstream(here / (name + ".xml")) << fmt::format(
        R"(<dataset><image name="target" file="target{}" width="{}"/></dataset>)", extension, result.Width);
    ImageTracker& images = session->Images();
    // From here on `made` is the dataset and hides the counter.
    std::shared_ptr<Dataset> made = images.CreateDataset();
    if (Status loaded = made->Load(here / (name + ".xml")); !loaded) {
        Log::Error("Cloud target {}: {}", result.UniqueTargetId, loaded.Error());
        return nullptr;
    }
    auto* image = object.GetComponent<ImageTarget>();
    if (!image) {
        image = object.AddComponent<ImageTarget>();
    }
    image->DatasetName = made->Name();
    image->TargetName = "target";
    image->Size = made->Targets().empty() ? Vector2(result.Width) : made->Targets().front().size;
    if (Status active = images.ActivateDataset(*made); !active) {
        Log::Error("Cloud target {}: {}", result.UniqueTargetId, active.Error());
        return nullptr;
    }
    // Recorded only after loading and activation succeeded. A match that failed is therefore not
    // taken for the followed one, and a later answer can raise it again.
    dataset = made;
    target = image;
    trackedId = result.UniqueTargetId;
    return image;
}

// The dataset is deactivated before the tracker unloads it, and its name is needed until then, so
// the reset comes last. With nothing followed, the call changes nothing.
void CloudTargetFinder::ClearTrackables(bool destroyObjects) {
    if (dataset) {
        if (ArSession* session = ArSession::Current()) {
            (void)session->Images().DeactivateDataset(*dataset);
            session->Images().Vision().Unload(dataset->Name());
        }
        dataset.reset();
    }
    if (ImageTarget* image = target.Get()) {
        // The component may live on, so it must not keep naming the dataset that was just
        // unloaded.
        image->DatasetName.clear();
        image->TargetName.clear();
        if (destroyObjects) {
            Scene::Current().Destroy(&image->gameObject());
        }
    }
    target = nullptr;
    trackedId.clear();
}

// ---- CloudRecognition ----

void CloudRecognition::Describe(Properties<CloudRecognition>& properties) {
    properties.Field("ServiceUrl", &CloudRecognition::ServiceUrl);
    properties.Field("AccessKey", &CloudRecognition::AccessKey);
    properties.Field("SecretKey", &CloudRecognition::SecretKey);
    properties.Field("QueryInterval", &CloudRecognition::QueryInterval).Range(0.1f, 60);
}

// Checks the settings without contacting the service: an unreachable one shows up later, as a
// warning from Answered. After an error `initialised` stays false and OnUpdate does nothing.
void CloudRecognition::OnStart() {
    if (ServiceUrl.empty()) {
        failed = true;
        InitError.Raise(CloudInitError::ServiceNotAvailable);
        return;
    }
    if (!IsHexKey(AccessKey) || !IsHexKey(SecretKey)) {
        failed = true;
        Log::Error("Cloud recognition: the access and secret keys are 40 hexadecimal digits each");
        InitError.Raise(CloudInitError::DeviceDatabaseError);
        return;
    }
    initialised = true;
    Initialised.Raise(finder);
}

void CloudRecognition::OnDisable() {
    // Dropping the aborted transfer keeps OnUpdate from polling it after the component is enabled
    // again.
    if (transfer) {
        transfer->Abort();
        transfer.reset();
    }
}

void CloudRecognition::OnUpdate(float) {
    if (!initialised) {
        return;
    }
    if (transfer) {
        if (transfer->IsDone()) {
            Answered();
        }
        return;
    }
    const double now = Time::RealtimeSinceStartup();
    // The interval runs from one sending to the next: with 1 second and a query sent at 10.0, the
    // next is due at 11.0, or after the answer if that takes longer. The starting value of -1e9
    // makes the first query due at once.
    if (now - lastQueryAt >= QueryInterval && !finder.TrackedInSight()) {
        Query();
    }
}

void CloudRecognition::Query() {
    const std::shared_ptr<const CameraPicture> picture = CameraDevice::Latest();
    // Leaving here does not touch lastQueryAt, so the next frame tries again instead of waiting
    // out the interval.
    if (!picture || picture->id == lastPicture || picture->rgba.empty()) {
        return;
    }
    // Marked before encoding, so a picture that cannot be encoded is not tried twice.
    lastPicture = picture->id;
    Image image;
    image.width = picture->width;
    image.height = picture->height;
    image.pixels = picture->rgba;
    Result<std::string> jpeg = ImageCodec::EncodeJpeg(image, 80);
    if (!jpeg) {
        Log::Error("Cloud recognition: {}", jpeg.Error());
        return;
    }
    lastQueryAt = Time::RealtimeSinceStartup();
    ++sent;
    transfer = Http::Send(CloudQuery::Make(ServiceUrl, AccessKey, SecretKey, std::move(*jpeg),
                                           Clock::Current().UtcNow().ToRfc1123()));
}

void CloudRecognition::Answered() {
    const HttpResponse response = transfer->Response();
    // Released before the checks, so that each early return below leaves the way free for the next
    // query.
    transfer.reset();
    if (!response.Succeeded()) {
        Log::Warning("Cloud recognition: {}", response.IsNetworkError()
                                                  ? response.error
                                                  : fmt::format("the service answered {}", response.status));
        return;
    }
    Result<std::vector<CloudQuery::Match>> matches = CloudQuery::ParseAnswer(response.body);
    if (!matches) {
        Log::Warning("Cloud recognition: {}", matches.Error());
        return;
    }
    // Only the best match counts: while A is followed, the answer A, B raises nothing, and B, A
    // raises B.
    if (matches->empty() || matches->front().targetId == finder.TrackedTargetId()) {
        return;
    }
    const CloudQuery::Match& best = matches->front();
    NewSearchResult.Raise(CloudSearchResult{best.targetId, best.name, best.width, best.picture});
}

} // namespace korvel
