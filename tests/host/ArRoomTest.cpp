// The AR layer seen through the virtual room: the tracker gets only the room's pixels, and the
// poses the engine recovers are checked against where the room put each print.

#include "base/Clock.h"
#include "engine/ar/ArCamera.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/Dataset.h"
#include "engine/ar/Targets.h"
#include "engine/ar/cloud/CloudQuery.h"
#include "engine/ar/cloud/CloudRecognition.h"
#include "engine/ar/planes/ArAnchorManager.h"
#include "engine/ar/planes/ArPlaneManager.h"
#include "engine/ar/planes/ArRaycastManager.h"
#include "engine/ar/planes/ArTrackedImageManager.h"
#include "engine/assets/AssetSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "host/camera/CameraSystem.h"
#include "host/camera/VirtualRoom.h"
#include "platform/Http.h"
#include "platform/Image.h"
#include "platform/phone/ArService.h"
#include "platform/phone/CameraDevice.h"
#include "platform/phone/Screen.h"
#include "sample-backend/SampleBackend.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace korvel {
namespace {

const std::filesystem::path Samples = std::filesystem::path(KORVEL_SAMPLES) / "datasets" / "korvel-samples";
const std::filesystem::path SampleBackendFolder = std::filesystem::path(KORVEL_SAMPLES) / "backend";

/// Degrees. From the difference's vector part: acos of a dot product near 1 cannot resolve less
/// than about 0.04 degrees in floats.
float AngleBetween(Quaternion a, Quaternion b) {
    const Quaternion difference = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    const float sine = glm::length(Vector3(difference.x, difference.y, difference.z));
    return 2 * std::atan2(sine, std::abs(difference.w)) * Rad2Deg;
}

void Keep(const Image& image, const std::string& name) {
    if (const char* folder = std::getenv("KORVEL_SHOTS")) {
        if (auto png = ImageCodec::EncodePng(image)) {
            std::filesystem::create_directories(folder);
            std::ofstream(std::filesystem::path(folder) / (name + ".png"), std::ios::binary) << *png;
        }
    }
}

class ArRoomTest : public ::testing::Test {
public:
    /// Stops after the engine has closed its connections to it.
    std::unique_ptr<sample::SampleBackend> backend;
    Engine engine;
    RenderSystem* renderer = nullptr;
    CameraSystem* cameras = nullptr;
    ArSession* session = nullptr;
    ArCamera* arCamera = nullptr;

    void Start(bool printTargets = true) {
        RegisterRenderTypes(engine.Types());
        RegisterArTypes(engine.Types());
        auto added = RenderSystem::AddHeadless(engine, {540, 960});
        ASSERT_TRUE(added) << added.Error();
        renderer = *added;
        CameraSystem::Options options;
        options.samples = Samples;
        options.printTargets = printTargets;
        cameras = &engine.AddSystem<CameraSystem>(engine, nullptr, options);
        session = &engine.AddSystem<ArSession>(ArSession::Options{true});
        GameObject* eye = engine.GetScene().CreateObject("ARCamera");
        eye->SetTag("MainCamera");
        arCamera = eye->AddComponent<ArCamera>();
        arCamera->GetCamera()->NearClipPlane = 0.02f;
        arCamera->GetCamera()->FarClipPlane = 50;
        ASSERT_TRUE(session->Initialise());
        session->Images().Start();
        session->Images().Finder().StartRecognition();
    }

    std::shared_ptr<Dataset> LoadSamples() {
        auto dataset = session->Images().CreateDataset();
        const Status loaded = dataset->Load(Samples / "korvel-samples.xml");
        EXPECT_TRUE(loaded) << loaded.Error();
        EXPECT_TRUE(session->Images().ActivateDataset(*dataset));
        return dataset;
    }

    TrackableTarget* Target(const std::string& name) {
        for (TrackableTarget* target : session->Targets()) {
            if (target->TargetName == name) {
                return target;
            }
        }
        return nullptr;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(1.0f / 60);
        }
    }

    /// The room's truth: camera frame from the print's frame.
    ArPose TrueCameraFromTarget(const std::string& name) {
        const VirtualRoom::Print* print = cameras->Room()->FindPrint(name);
        return cameras->RoomPose().Inverse().Then(print->pose);
    }
};

TEST_F(ArRoomTest, RecoversTheKnownPoseOfEachKindInTheEnginesAxes) {
    Start();
    LoadSamples();
    Step(30);
    // Before anything moved them, targets stand at the origin: the first one found stays there.
    const TrackableTarget* first = nullptr;
    for (const TrackableTarget* target : session->Targets()) {
        if (target->foundAt > 0 && (!first || target->foundAt < first->foundAt)) {
            first = target;
        }
    }
    ASSERT_NE(first, nullptr) << "the start view shows a target";
    EXPECT_LT(glm::length(first->transform().Position()), 1e-4f);
    for (const std::string name : {"poster", "marker", "can", "farm", "tasks", "soccer", "colouring"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(cameras->Look(name));
        Step(45);
        const auto picture = CameraDevice::Latest();
        Keep(Image{picture->width, picture->height, picture->rgba}, "room-view-" + name);
        TrackableTarget* target = Target(name);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->Status(), TrackingStatus::Tracked);
        const ArPose truth = TrueCameraFromTarget(name);
        const ArPose found = target->cameraFromTarget;
        const float distance = glm::length(found.position - truth.position);
        const float angle = AngleBetween(found.rotation, truth.rotation);
        std::printf("%-7s %.3f m away: position off by %.1f mm, rotation by %.2f degrees\n", name.c_str(),
                    glm::length(truth.position), distance * 1000, angle);
        EXPECT_LT(distance, 0.02f * glm::length(truth.position));
        EXPECT_LT(angle, 3.0f);
        // Without device tracking the camera moves to see the target holding the world as it was
        // seen; the others are placed from the camera.
        const ArPose placed = arCamera->WorldPose().Then(found);
        EXPECT_LT(glm::length(placed.position - target->transform().Position()), 1e-4f);
        EXPECT_LT(AngleBetween(placed.rotation, target->transform().Rotation()), 0.01f);
        if (name == "marker") {
            const auto& instances = dynamic_cast<MarkerTarget*>(target)->ActiveInstances();
            ASSERT_EQ(instances.size(), 1u);
            EXPECT_EQ(instances.front().id, 0);
        }
    }
}

TEST_F(ArRoomTest, AnEmptyRoomShowsNoTarget) {
    Start(false);
    LoadSamples();
    int changes = 0;
    for (TrackableTarget* target : session->Targets()) {
        target->StatusChanged.Subscribe([&](const StatusChange&) { ++changes; });
    }
    for (const std::string name : {"floor", "poster", "marker", "can", "farm", "tasks", "soccer", "cloud"}) {
        if (name == "floor") {
            ASSERT_TRUE(cameras->Look(name));
        } else {
            cameras->SetRoomPose(VirtualRoom::StartPose());
            cameras->TurnBy(static_cast<float>(name.size()) * 25, 0);
        }
        Step(10);
    }
    EXPECT_EQ(changes, 0);
    ASSERT_NE(CameraDevice::Latest(), nullptr);
}

TEST_F(ArRoomTest, BadDatasetsFailWithAReasonAndLeaveTheOthersWorking) {
    Start();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvel-ar-bad-datasets";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto write = [&](const std::string& name, const std::string& text) {
        std::filesystem::create_directories(folder / name);
        std::ofstream(folder / name / (name + ".xml")) << text;
        return folder / name / (name + ".xml");
    };
    // A tiny picture and a featureless one.
    Image tiny{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 200)};
    Image flat{400, 300, std::vector<std::uint8_t>(400 * 300 * 4, 128)};
    std::filesystem::create_directories(folder / "tiny");
    std::filesystem::create_directories(folder / "flat");
    std::ofstream(folder / "tiny" / "t.png", std::ios::binary) << *ImageCodec::EncodePng(tiny);
    std::ofstream(folder / "flat" / "f.png", std::ios::binary) << *ImageCodec::EncodePng(flat);
    std::filesystem::copy_file(Samples / "poster.jpg", folder / "poster.jpg");
    const struct {
        std::filesystem::path description;
        const char* reason;
    } cases[] = {
        {write("damaged", "<dataset><image name=\"a\" file=\"a.jpg\""), "damaged"},
        {write("missing", R"(<dataset><image name="a" file="gone.jpg" width="0.2"/></dataset>)"), "gone.jpg"},
        {write("tiny", R"(<dataset><image name="a" file="t.png" width="0.2"/></dataset>)"), "tiny"},
        {write("flat", R"(<dataset><image name="a" file="f.png" width="0.2"/></dataset>)"), "flat"},
        {write("outside", R"(<dataset><image name="a" file="../poster.jpg" width="0.2"/></dataset>)"),
         "outside"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.description.string());
        auto dataset = session->Images().CreateDataset();
        const Status loaded = dataset->Load(bad.description);
        ASSERT_FALSE(loaded);
        std::printf("%s\n", loaded.Error().c_str());
        EXPECT_NE(loaded.Error().find(bad.description.parent_path().filename().string()), std::string::npos)
            << "the reason names the dataset: " << loaded.Error();
        EXPECT_FALSE(session->Images().ActivateDataset(*dataset));
    }
    std::filesystem::remove_all(folder);
    LoadSamples();
    ASSERT_TRUE(cameras->Look("poster"));
    Step(45);
    EXPECT_EQ(Target("poster")->Status(), TrackingStatus::Tracked);
}

/// A dataset built on a worker: the frame that asks does not wait, the outcome comes at the start
/// of a later frame, and the dataset then tracks as one loaded at once; a bad one says why.
TEST_F(ArRoomTest, ADatasetLoadsInTheBackgroundAndThenTracks) {
    engine.AddSystem<AssetSystem>();
    Start();
    auto dataset = session->Images().CreateDataset();
    std::optional<Status> outcome;
    dataset->LoadInBackground(Samples / "korvel-samples.xml", [&](Status loaded) { outcome = loaded; });
    EXPECT_TRUE(dataset->IsLoading());
    EXPECT_FALSE(outcome.has_value()) << "not on the frame that asked";
    for (int frame = 0; frame < 600 && !outcome; ++frame) {
        Step();
    }
    ASSERT_TRUE(outcome.has_value());
    ASSERT_TRUE(*outcome) << outcome->Error();
    EXPECT_FALSE(dataset->IsLoading());
    EXPECT_TRUE(dataset->Has("poster"));
    ASSERT_TRUE(session->Images().ActivateDataset(*dataset));
    ASSERT_TRUE(cameras->Look("poster"));
    Step(45);
    EXPECT_EQ(Target("poster")->Status(), TrackingStatus::Tracked);

    auto missing = session->Images().CreateDataset();
    std::optional<Status> failed;
    missing->LoadInBackground(Samples / "none.xml", [&](Status loaded) { failed = loaded; });
    for (int frame = 0; frame < 60 && !failed; ++frame) {
        Step();
    }
    ASSERT_TRUE(failed.has_value());
    EXPECT_FALSE(*failed);
    EXPECT_NE(failed->Error().find("none.xml"), std::string::npos) << failed->Error();
}

/// Switching the camera from the room to a picture file, and from one picture to another, gives
/// the tracker the new picture: what is in it is found, and what is not is lost.
TEST_F(ArRoomTest, ASwitchedCameraShowsTheNewSourcesTargets) {
    Start();
    LoadSamples();
    auto inSight = [&](const std::string& name) {
        const TrackingStatus status = Target(name)->Status();
        return status == TrackingStatus::Detected || status == TrackingStatus::Tracked;
    };
    ASSERT_TRUE(cameras->Look("poster"));
    Step(45);
    ASSERT_TRUE(inSight("poster"));
    const struct {
        const char* source;
        const char* found;
        const char* lost;
    } switches[] = {{"soccer.jpg", "soccer", "poster"},
                    {"poster.jpg", "poster", "soccer"},
                    {"farm.jpg", "farm", "poster"}};
    for (const auto& to : switches) {
        SCOPED_TRACE(to.source);
        ASSERT_TRUE(cameras->SetSource((Samples / to.source).string()));
        Step(20);
        EXPECT_TRUE(inSight(to.found));
        EXPECT_FALSE(inSight(to.lost));
    }
    // A still picture is a camera held still: it goes on giving frames, so a target that the
    // finder did not look for while it was off is found once it looks again.
    session->Images().Finder().Stop();
    ASSERT_TRUE(cameras->SetSource((Samples / "tasks.jpg").string()));
    Step(20);
    EXPECT_FALSE(inSight("tasks"));
    session->Images().Finder().StartRecognition();
    Step(5);
    EXPECT_TRUE(inSight("tasks"));
}

/// The plane framework over the room: the service finds each surface once it has been in view for
/// half a second, the manager gives each an object where the room has it, rays from the screen
/// meet them, and anchors are made only while the device is tracked.
TEST_F(ArRoomTest, PlanesAreFoundAsTheyComeIntoViewAndTakeRaysAndAnchors) {
    Start();
    arCamera->FollowDevicePose = true;
    GameObject* origin = engine.GetScene().CreateObject("Session Origin");
    auto* planes = origin->AddComponent<ArPlaneManager>();
    const auto* rays = origin->AddComponent<ArRaycastManager>();
    auto* anchors = origin->AddComponent<ArAnchorManager>();
    std::vector<std::uint64_t> added;
    int updates = 0;
    planes->PlanesChanged.Subscribe([&](const ArPlanesChanged& changes) {
        for (const ArPlane* plane : changes.added) {
            added.push_back(plane->TrackableId);
        }
        updates += static_cast<int>(changes.updated.size());
    });
    auto plane = [&](std::uint64_t id) -> ArPlane* {
        for (ArPlane* known : planes->Planes()) {
            if (known->TrackableId == id) {
                return known;
            }
        }
        return nullptr;
    };
    // The room's surfaces: 1 the floor, 2 the table, 3 to 6 the walls (3 the one with the soccer
    // print).
    constexpr std::uint64_t Floor = 1, Table = 2, SoccerWall = 3, BackWall = 4;

    Step(20);
    EXPECT_TRUE(planes->Planes().empty()) << "a third of a second is not enough";
    Step(20);
    ASSERT_NE(plane(Table), nullptr) << "the table in the start view";
    EXPECT_NE(plane(SoccerWall), nullptr) << "the wall behind it";
    EXPECT_EQ(plane(BackWall), nullptr) << "behind the phone";
    EXPECT_LT(glm::length(plane(Table)->transform().Position() - Vector3(0, 0.75f, 1.05f)), 1e-4f);
    EXPECT_EQ(updates, 0) << "a plane that stays the same is not updated";

    // The ray through the middle of the screen meets the table where the camera looks.
    const Vector2 middle(Screen::Width() / 2.0f, Screen::Height() / 2.0f);
    std::vector<ArRaycastHit> hits;
    ASSERT_TRUE(rays->Raycast(middle, hits));
    EXPECT_EQ(hits.front().trackableId, Table);
    const ArPose eye = cameras->RoomPose();
    const Vector3 sight = glm::normalize(hits.front().pose.position - eye.position);
    EXPECT_GT(glm::dot(sight, eye.rotation * Vector3(0, 0, 1)), 0.99999f);
    EXPECT_NEAR(hits.front().pose.position.y, 0.75f, 1e-3f);

    EXPECT_NEAR(glm::dot(plane(SoccerWall)->transform().Up(), Vector3(0, 0, -1)), 1, 1e-4f)
        << "a wall's normal points into the room";
    cameras->TurnBy(180, 0);
    Step(20);
    EXPECT_EQ(plane(BackWall), nullptr);
    Step(20);
    ASSERT_NE(plane(BackWall), nullptr) << "found once it has been in view for half a second";
    EXPECT_NEAR(glm::dot(plane(BackWall)->transform().Up(), Vector3(0, 0, 1)), 1, 1e-4f);
    EXPECT_EQ(added.back(), BackWall);
    ASSERT_TRUE(cameras->Look("floor"));
    Step(45);
    EXPECT_EQ(std::count(added.begin(), added.end(), Floor), 1);
    EXPECT_EQ(ArService::Planes().size(), planes->Planes().size());

    // Looking down at the floor beside the table: within their outlines only the floor is hit;
    // taken as endless, the table's plane is met first, above the floor.
    ASSERT_TRUE(rays->Raycast(middle, hits));
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits.front().trackableId, Floor);
    ASSERT_TRUE(rays->Raycast(middle, hits, ArTrackableType::PlaneWithinInfinity));
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[0].trackableId, Table);
    EXPECT_EQ(hits[1].trackableId, Floor);
    EXPECT_LT(hits[0].distance, hits[1].distance);

    const ArAnchor* anchor = anchors->AddAnchor(hits[1].pose);
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->transform().Position(), hits[1].pose.position);
    // A picture file is no tracked device: no anchors, and the planes go.
    ASSERT_TRUE(cameras->SetSource((Samples / "poster.jpg").string()));
    Step(2);
    EXPECT_EQ(anchors->AddAnchor(hits[1].pose), nullptr);
    EXPECT_TRUE(planes->Planes().empty());
}

/// The plane framework's image tracking places each picture in the service's world, which in the
/// desktop's room is the room itself: a found print stands where the room printed it.
TEST_F(ArRoomTest, TrackedImagesStandWhereTheRoomPrintedThem) {
    Start();
    auto* manager = engine.GetScene().CreateObject("Session Origin")->AddComponent<ArTrackedImageManager>();
    manager->ReferenceLibrary = (Samples / "korvel-samples.xml").string();
    std::vector<std::string> added;
    ArTrackedImagesChanged last;
    manager->TrackedImagesChanged.Subscribe([&](const ArTrackedImagesChanged& changes) {
        for (const ArTrackedImage* image : changes.added) {
            added.push_back(image->ReferenceImageName);
        }
        last = changes;
    });
    for (const std::string name : {"poster", "soccer"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(cameras->Look(name));
        Step(45);
        const ArTrackedImage* image = nullptr;
        for (const ArTrackedImage* known : manager->TrackedImages()) {
            image = known->ReferenceImageName == name ? known : image;
        }
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->TrackingState, ArTrackingState::Tracking);
        const VirtualRoom::Print* print = cameras->Room()->FindPrint(name);
        EXPECT_LT(glm::length(image->transform().Position() - print->pose.position), 0.01f);
        EXPECT_LT(AngleBetween(image->transform().Rotation(), print->pose.rotation), 2.0f);
    }
    EXPECT_EQ(std::count(added.begin(), added.end(), "poster"), 1) << "added once, then updated";
    ASSERT_TRUE(cameras->Look("floor"));
    Step(45);
    for (const ArTrackedImage* image : manager->TrackedImages()) {
        EXPECT_NE(image->TrackingState, ArTrackingState::Tracking) << image->ReferenceImageName;
    }
    EXPECT_EQ(last.updated.size(), manager->TrackedImages().size()) << "each frame lists every image";
}

/// Cloud recognition against the sample backend over loopback: the room's cloud print, which no
/// dataset holds, is posted as a JPEG, recognised by the backend, and the picture that comes back
/// is tracked where the room printed it.
TEST_F(ArRoomTest, CloudRecognitionFindsThePrintAndTracksThePictureThatComesBack) {
    backend = std::make_unique<sample::SampleBackend>(SampleBackendFolder, Samples);
    ASSERT_TRUE(backend->Start());
    Start();
    // Pointed at the print before the service is asked: on the way there the camera sees others.
    ASSERT_TRUE(cameras->Look("cloud"));
    Step(40);
    GameObject* cloudObject = engine.GetScene().CreateObject("CloudRecognition");
    auto* cloud = cloudObject->AddComponent<CloudRecognition>();
    cloud->ServiceUrl = backend->RootUrl();
    cloud->AccessKey = backend->Credentials().cloudAccessKey;
    cloud->SecretKey = backend->Credentials().cloudSecretKey;
    cloud->QueryInterval = 0.2f;
    GameObject* targetObject = engine.GetScene().CreateObject("CloudTarget");
    std::vector<CloudSearchResult> results;
    ImageTarget* tracked = nullptr;
    cloud->NewSearchResult.Subscribe([&](const CloudSearchResult& result) {
        results.push_back(result);
        tracked = cloud->Finder().EnableTracking(result, *targetObject);
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!(tracked && tracked->Status() == TrackingStatus::Tracked) &&
           std::chrono::steady_clock::now() < deadline) {
        Http::WaitAll(0.02);
        Step();
    }
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].UniqueTargetId, "cloud");
    EXPECT_FLOAT_EQ(results[0].Width, 0.25f);
    ASSERT_NE(tracked, nullptr);
    ASSERT_EQ(tracked->Status(), TrackingStatus::Tracked);
    EXPECT_EQ(cloud->Finder().TrackedTargetId(), "cloud");
    const VirtualRoom::Print* print = cameras->Room()->FindPrint("cloud");
    EXPECT_NEAR(tracked->Size.x, print->size.x, 1e-4f);
    EXPECT_NEAR(tracked->Size.y, print->size.y, 1e-3f);
    const ArPose truth = TrueCameraFromTarget("cloud");
    EXPECT_LT(glm::length(tracked->cameraFromTarget.position - truth.position),
              0.02f * glm::length(truth.position));
    EXPECT_LT(AngleBetween(tracked->cameraFromTarget.rotation, truth.rotation), 3.0f);

    // The backend saw signed JPEGs; while the target is in sight no more are sent.
    const auto received = backend->Received();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().path, "/v1/query");
    EXPECT_EQ(received.back().status, 200);
    EXPECT_EQ(ImageCodec::Sniff(received.back().body), ImageFormat::Jpeg);
    const int sent = cloud->QueriesSent();
    Step(30);
    EXPECT_EQ(cloud->QueriesSent(), sent);
}

/// The sample backend's cloud service refuses what a real one would, and answers what it sees.
TEST(CloudServiceTest, AnswersSignedJpegsAndRefusesTheRest) {
    sample::SampleBackend backend(SampleBackendFolder, Samples);
    ASSERT_TRUE(backend.Start());
    sample::SampleBackend withoutCloud(SampleBackendFolder);
    ASSERT_TRUE(withoutCloud.Start());
    // After the backends, so that its connections close before they stop.
    Engine engine;
    const sample::SampleCredentials& keys = backend.Credentials();
    auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string poster = read(Samples / "poster.jpg");
    const std::string blank =
        *ImageCodec::EncodeJpeg(Image{320, 240, std::vector<std::uint8_t>(320 * 240 * 4, 180)});
    const std::string now = Clock::Current().UtcNow().ToRfc1123();
    const std::string stale = Clock::Current().UtcNow().AddSeconds(-3600).ToRfc1123();
    const struct {
        const char* what;
        std::string root;
        std::string secret;
        std::string body;
        std::string date;
        int status;
        const char* found;
    } cases[] = {
        {"the poster", backend.RootUrl(), keys.cloudSecretKey, poster, now, 200, "poster"},
        {"nothing known", backend.RootUrl(), keys.cloudSecretKey, blank, now, 200, nullptr},
        {"a wrong secret", backend.RootUrl(), std::string(40, 'a'), poster, now, 401, nullptr},
        {"an hour old", backend.RootUrl(), keys.cloudSecretKey, poster, stale, 403, nullptr},
        {"not a JPEG", backend.RootUrl(), keys.cloudSecretKey, "GIF89a", now, 415, nullptr},
        {"no cloud database", withoutCloud.RootUrl(), withoutCloud.Credentials().cloudSecretKey, poster, now,
         503, nullptr},
    };
    for (const auto& query : cases) {
        SCOPED_TRACE(query.what);
        const std::string& access =
            query.root == backend.RootUrl() ? keys.cloudAccessKey : withoutCloud.Credentials().cloudAccessKey;
        const auto sentAt = std::chrono::steady_clock::now();
        auto transfer =
            Http::Send(CloudQuery::Make(query.root, access, query.secret, query.body, query.date));
        ASSERT_TRUE(Http::WaitAll(20));
        std::printf(
            "%-18s answered %ld in %.0f ms\n", query.what, static_cast<long>(transfer->Response().status),
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sentAt).count());
        const HttpResponse& response = transfer->Response();
        EXPECT_EQ(response.status, query.status) << response.body;
        if (query.status != 200) {
            continue;
        }
        auto matches = CloudQuery::ParseAnswer(response.body);
        ASSERT_TRUE(matches) << matches.Error();
        ASSERT_EQ(matches->size(), query.found ? 1u : 0u);
        if (query.found) {
            EXPECT_EQ(matches->front().targetId, query.found);
            EXPECT_FLOAT_EQ(matches->front().width, 0.3f);
            EXPECT_EQ(matches->front().picture, poster) << "the target's own picture comes back";
        }
    }
}

/// A cube on each target's print must stay on the print as the camera moves: its corners, drawn
/// by the AR camera, land where the room's own camera sees the print's points.
TEST_F(ArRoomTest, ACubeOnEachTargetStaysPutAsTheCameraMoves) {
    Start();
    LoadSamples();
    Step();
    for (const bool deviceTracking : {false, true}) {
        if (deviceTracking) {
            session->Device().Start();
        }
        for (const std::string name : {"poster", "marker", "can", "farm", "tasks", "soccer"}) {
            SCOPED_TRACE(fmt::format("{}, device tracking {}", name, deviceTracking));
            TrackableTarget* target = Target(name);
            ASSERT_NE(target, nullptr);
            const VirtualRoom::Print* print = cameras->Room()->FindPrint(name);
            const float side = std::min(print->size.x, print->size.y) * 0.4f;
            GameObject* cube = Primitives::Create(PrimitiveType::Cube, &target->transform());
            cube->transform().SetLocalPosition({0, name == "can" ? 0.033f + side / 2 : side / 2, 0});
            cube->transform().SetLocalScale(Vector3(side));
            auto material = std::make_shared<Material>("Unlit");
            material->SetColor("_Color", Color{0.1f, 0.9f, 0.3f, 1});
            cube->GetComponent<MeshRenderer>()->SetSharedMaterial(material);

            ASSERT_TRUE(cameras->Look(name));
            Step(45);
            const ArPose start = cameras->RoomPose();
            float worst = 0;
            int steady = 0;
            for (int i = 0; i <= 40; ++i) {
                float frameWorst = 0;
                // Sway sideways and turn, 5 cm and 6 degrees each way.
                const float phase = std::sin(i * 0.157f);
                cameras->SetRoomPose(
                    {start.position + start.rotation * Vector3(0.05f * phase, 0.02f * phase, 0),
                     start.rotation * AngleAxis(6 * phase, {0, 1, 0})});
                Step();
                ASSERT_EQ(target->Status(), TrackingStatus::Tracked) << "frame " << i;
                Camera* camera = arCamera->GetCamera();
                for (int c = 0; c < 8; ++c) {
                    const Vector3 corner((c & 1) ? 0.5f : -0.5f, (c & 2) ? 0.5f : -0.5f,
                                         (c & 4) ? 0.5f : -0.5f);
                    const Vector3 drawn =
                        camera->WorldToScreenPoint(cube->transform().TransformPoint(corner));
                    // Where the corner is in the room, seen by the room's camera with the AR
                    // camera's projection.
                    const Vector3 local = cube->transform().LocalPosition() + corner * side;
                    const Vector3 inRoom = print->pose.position + print->pose.rotation * local;
                    const ArPose room = cameras->RoomPose();
                    const Vector3 inCamera = glm::inverse(room.rotation) * (inRoom - room.position);
                    const Vector3 truth =
                        camera->WorldToScreenPoint(arCamera->transform().TransformPoint(inCamera));
                    frameWorst = std::max(frameWorst, glm::length(Vector2(drawn) - Vector2(truth)));
                }
                worst = std::max(worst, frameWorst);
                steady += frameWorst < 4 ? 1 : 0;
                if (i == 10 && !deviceTracking) {
                    Keep(renderer->Screenshot(), "cube-on-" + name);
                    const auto picture = CameraDevice::Latest();
                    Keep(Image{picture->width, picture->height, picture->rgba}, "room-" + name);
                }
            }
            std::printf(
                "%-7s device tracking %-3s: corners within 4 px in %d of 41 frames, at worst %.1f px\n",
                name.c_str(), deviceTracking ? "on" : "off", steady, worst);
            // Every frame, the sudden start of the sway included.
            EXPECT_EQ(steady, 41);
            EXPECT_LT(worst, 4.0f);
            engine.GetScene().DestroyImmediate(cube);
        }
    }
}

} // namespace
} // namespace korvel
