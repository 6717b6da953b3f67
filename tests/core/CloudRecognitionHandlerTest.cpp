/*
 * Feeds search results straight into the cloud recognition handler and checks what becomes of the
 * single target object. Each result carries an identifier, a name, a width and picture bytes; the
 * handler passes the identifier on, takes the target off the camera and has its picture tracked.
 * The target must be linked to the handler before the first result.
 */
#include "CoreFixture.h"

#include "core/tracking/CloudRecognitionHandler.h"
#include "core/tracking/CustomTrackableEventHandler.h"
#include "engine/ar/Targets.h"
#include "platform/Files.h"

namespace Korvel::testing {
namespace {

class CloudRecognitionHandlerTest : public CoreTest {};

TEST_F(CloudRecognitionHandlerTest, EachResultMovesTheOneCloudTargetHomeAndNamesIt) {
    StartSession();
    korvel::GameObject* camera = scene.CreateObject("ARCamera");
    korvel::GameObject* recognition = scene.CreateObject("CloudRecognition", &camera->transform());
    recognition->AddComponent<korvel::CloudRecognition>();
    korvel::GameObject* target = scene.CreateObject("CloudTarget", &camera->transform());
    auto* image = target->AddComponent<korvel::ImageTarget>();
    auto* handler = target->AddComponent<CustomTrackableEventHandler>();
    auto* cloud = recognition->AddComponent<CloudRecognitionHandler>();
    cloud->CloudRecognitionImageTarget = image;
    Step();

    const auto poster = korvel::Files::ReadBytes(std::filesystem::path(KORVEL_SAMPLES) / "datasets" /
                                                 "korvel-samples" / "poster.jpg");
    // Stops here when the picture cannot be read, as the next line dereferences it.
    ASSERT_TRUE(poster);
    const std::string picture(poster->begin(), poster->end());
    // Moves the camera, and its child the target with it. A target merely detached in place would
    // stay at (1, 2, 3), so the zero expected below shows that it was really moved.
    camera->transform().SetPosition({1, 2, 3});
    cloud->OnNewSearchResult({"Poster-A1", "poster", 0.3f, picture});
    EXPECT_EQ(handler->CurrentTargetID, "Poster-A1") << "capitals kept";
    EXPECT_EQ(target->transform().Parent(), nullptr);
    EXPECT_EQ(target->transform().Position(), korvel::Vector3(0));
    EXPECT_FALSE(image->DatasetName.empty()) << "the found picture is followed on the object";

    // Pushed away from the origin again, so that the second result has something to put right.
    target->transform().SetPosition({0, 1, 0});
    cloud->OnNewSearchResult({"farm-2", "farm", 0.3f, picture});
    EXPECT_EQ(handler->CurrentTargetID, "farm-2");
    EXPECT_EQ(target->transform().Position(), korvel::Vector3(0));
    // Two results have come in, yet one dataset is active: the second replaced the first instead
    // of joining it.
    EXPECT_EQ(session->Images().ActiveDatasets().size(), 1u) << "one cloud target at a time";

    // Without its target object a result is passed over.
    scene.DestroyImmediate(target);
    // No expectation follows; the call only has to return. The target, image and handler pointers
    // must not be used from here on.
    cloud->OnNewSearchResult({"third", "poster", 0.3f, picture});
}

} // namespace
} // namespace Korvel::testing
