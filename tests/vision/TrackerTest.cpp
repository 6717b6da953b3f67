/*
 * Tests the tracker and the recogniser on frames rendered from known poses. The fixture gives each
 * test its own folder holding a poster picture and a dataset that describes it. A tracker test
 * loads a dataset, activates it by name, feeds frames, and reads a target's entry through
 * ResultFor to compare it with the pose that drew the frame. Statuses depend on the frames fed
 * before, so the order of Feed calls matters. All tracker tests but the one for the background
 * worker use synchronous mode, which lets them read the outcome right after Feed.
 */
#include "vision/Tracker.h"
#include "Synthetic.h"
#include "vision/Recogniser.h"

#include <apriltag/apriltag.h>
#include <apriltag/tag36h11.h>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <cstdlib>
#include <fstream>

namespace korvel::vision {
namespace {

using namespace testing;

void WriteText(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is written out before
    // a test loads the file.
    std::ofstream(path) << text;
}

/// The result for `target` (and `instance`) after the last frame.
std::optional<TargetResult> ResultFor(const Tracker& tracker, const std::string& target, int instance = -1) {
    for (const TargetResult& result : tracker.Results()) {
        if (result.target == target && result.instance == instance) {
            return result;
        }
    }
    // No entry at all is a different outcome from an entry whose status is NotFound, which the
    // tests expect for an active target that is out of sight.
    return std::nullopt;
}

// Allows an error of 1% of the distance, which is 4 mm at 0.4 m, and of one degree in rotation.
// The expected z must be positive, or the bound for the translation turns negative and nothing can
// pass.
void ExpectPose(const TargetResult& result, const Pose& expected) {
    EXPECT_NEAR(glm::distance(result.cameraFromTarget.translation, expected.translation), 0,
                0.01f * expected.translation.z);
    const float angle = glm::angle(result.cameraFromTarget.rotation * glm::inverse(expected.rotation));
    // A quaternion and its negative are the same rotation, so a tiny difference can come out as
    // nearly a full turn. Taking the smaller side turns 359.5 degrees into 0.5.
    EXPECT_LT(std::min(angle, 2 * Pi - angle) * Rad2Deg, 1.0f);
}

// Compares corner by corner, so both arrays must start at the top left and run in the same order
// as PrintCorners. The tolerance is in pixels and applies to x and y separately.
void ExpectCorners(const TargetResult& result, const std::array<cv::Point2d, 4>& expected, double tolerance) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(result.corners[i].x, expected[i].x, tolerance) << "corner " << i;
        EXPECT_NEAR(result.corners[i].y, expected[i].y, tolerance) << "corner " << i;
    }
}

class TrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TemporaryFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        poster = Texture(400, 300, 1);
        WritePng(folder / "poster.png", poster);
        WriteText(folder / "prints.xml",
                  R"(<dataset><image name="poster" file="poster.png" width="0.2"/></dataset>)");
    }
    // Runs after a failed ASSERT as well, so the folder goes either way.
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    cv::Mat poster;
};

TEST_F(TrackerTest, RecoversAnImageTargetsPoseInTheEnginesAxesAndFollowsItUntilLost) {
    Tracker tracker({Tracker::Mode::Synchronous});
    const Result<DatasetReport> report = tracker.Load(folder / "prints.xml");
    ASSERT_TRUE(report) << report.Error();
    EXPECT_EQ(report->name, "prints");
    ASSERT_TRUE(tracker.Activate("prints"));

    // Upright in front of the camera: out of the print is toward the camera, its top is up.
    const Pose upright = Facing(0.4f, 0, 0);
    cv::Mat frame = RenderPrint(poster, 0.2f, upright);
    tracker.Feed(Frame(frame, 1));
    std::optional<TargetResult> result = ResultFor(tracker, "poster");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, TargetStatus::Detected);
    EXPECT_EQ(result->frameId, 1u);
    EXPECT_EQ(result->kind, TargetKind::Image);
    const Quaternion& rotation = result->cameraFromTarget.rotation;
    // Checks each target axis against a literal camera direction, so a mistake in Facing cannot
    // hide here. A dot product of 0.999 is about 2.6 degrees off; ExpectPose then applies the
    // tighter limit.
    EXPECT_NEAR(glm::dot(rotation * Vector3(0, 1, 0), Vector3(0, 0, -1)), 1, 1e-3);
    EXPECT_NEAR(glm::dot(rotation * Vector3(0, 0, 1), Vector3(0, 1, 0)), 1, 1e-3);
    EXPECT_NEAR(glm::dot(rotation * Vector3(1, 0, 0), Vector3(1, 0, 0)), 1, 1e-3);
    ExpectPose(*result, upright);

    // Tilted, turned and off-centre.
    const Pose tilted = Facing(0.45f, 35, 25, Vector3(0.03f, -0.02f, 0));
    frame = RenderPrint(poster, 0.2f, tilted);
    tracker.Feed(Frame(frame, 2));
    result = ResultFor(tracker, "poster");
    ASSERT_TRUE(result);
    // The same target seen again in the next frame moves from Detected to Tracked, even though the
    // print has jumped to another pose.
    EXPECT_EQ(result->status, TargetStatus::Tracked);
    EXPECT_EQ(result->frameId, 2u);
    ExpectPose(*result, tilted);
    ExpectCorners(*result, PrintCorners(poster, 0.2f, tilted), 0.5);
    // The picture mapping agrees with the corners.
    const auto& H = result->frameFromPicture;
    // Applies the row-by-row 3x3 mapping to picture point (399.5, -0.5), the outer top-right
    // corner, which is corners[1]. Here w is the perspective divisor.
    const double w = H[6] * (poster.cols - 0.5) + H[7] * -0.5 + H[8];
    EXPECT_NEAR((H[0] * (poster.cols - 0.5) + H[1] * -0.5 + H[2]) / w, result->corners[1].x, 0.01);

    // Out of sight: held for a while (extended), then lost once, then not found.
    const cv::Mat empty(FrameHeight, FrameWidth, CV_8U, cv::Scalar(128));
    std::vector<TargetStatus> statuses;
    // Feeds 22 blank frames, so the hold must end within them for Lost to show up at all.
    for (std::uint64_t id = 3; id < 25; ++id) {
        tracker.Feed(Frame(empty, id));
        statuses.push_back(ResultFor(tracker, "poster")->status);
    }
    EXPECT_EQ(statuses.front(), TargetStatus::Extended);
    const auto lost = std::find(statuses.begin(), statuses.end(), TargetStatus::Lost);
    ASSERT_NE(lost, statuses.end());
    // Together with the checks above, this allows only one or more Extended, a single Lost, and
    // then NotFound to the end. If Lost came last, the final check would hold on an empty range.
    EXPECT_TRUE(
        std::all_of(statuses.begin(), lost, [](TargetStatus s) { return s == TargetStatus::Extended; }));
    EXPECT_TRUE(
        std::all_of(lost + 1, statuses.end(), [](TargetStatus s) { return s == TargetStatus::NotFound; }));
}

TEST_F(TrackerTest, ADetectionLostAtOnceStillReportsTrackedBeforeLost) {
    Tracker tracker({Tracker::Mode::Synchronous});
    ASSERT_TRUE(tracker.Load(folder / "prints.xml"));
    ASSERT_TRUE(tracker.Activate("prints"));
    // The rendered picture is a temporary that lasts until the end of this statement, which covers
    // the whole Feed call that reads its pixels.
    tracker.Feed(Frame(RenderPrint(poster, 0.2f, Facing(0.4f, 10, 0)), 1));
    ASSERT_EQ(ResultFor(tracker, "poster")->status, TargetStatus::Detected);
    const cv::Mat empty(FrameHeight, FrameWidth, CV_8U, cv::Scalar(128));
    tracker.Feed(Frame(empty, 2));
    // The target is already gone in this frame, yet the status expected is Tracked and not
    // Extended: the step after Detected is reported even when the sighting was that short.
    EXPECT_EQ(ResultFor(tracker, "poster")->status, TargetStatus::Tracked);
}

TEST_F(TrackerTest, AQuicklyPanningCameraIsFollowedRatherThanSearchedForEachFrame) {
    Tracker tracker({Tracker::Mode::Synchronous});
    ASSERT_TRUE(tracker.Load(folder / "prints.xml"));
    ASSERT_TRUE(tracker.Activate("prints"));
    // The print crosses the view at 30 pixels a frame, more than following reaches from the
    // last pose alone.
    constexpr int Frames = 16;
    constexpr float Step = 0.02f;
    for (int i = 0; i < Frames; ++i) {
        // The offset runs from -0.16 to 0.14 m. At 0.4 m away with a focal length of 600, each
        // 0.02 m step is 600 * 0.02 / 0.4 = 30 pixels, and the print is cut off by the frame's
        // edge at both ends of the pan.
        const Pose pose = Facing(0.4f, 10, 0, Vector3(Step * static_cast<float>(i - Frames / 2), 0, 0));
        tracker.Feed(Frame(RenderPrint(poster, 0.2f, pose), static_cast<std::uint64_t>(i + 1)));
        const std::optional<TargetResult> result = ResultFor(tracker, "poster");
        ASSERT_TRUE(result);
        ASSERT_TRUE(result->status == TargetStatus::Detected || result->status == TargetStatus::Tracked)
            << "frame " << i;
        ExpectPose(*result, pose);
    }
    // At most 4 of the 16 frames may need a search; a tracker that found the print afresh in each
    // frame would pass the pose checks but fail here.
    EXPECT_LE(tracker.SearchedFrames(), 2u + Frames / 8);
}

TEST_F(TrackerTest, TheWorkerFindsTargetsInTheBackground) {
    Tracker tracker;
    ASSERT_TRUE(tracker.Load(folder / "prints.xml"));
    ASSERT_TRUE(tracker.Activate("prints"));
    const Pose pose = Facing(0.4f, 20, -30);
    const cv::Mat frame = RenderPrint(poster, 0.2f, pose);
    tracker.Feed(Frame(frame, 1));
    // Waiting here keeps the test independent of the worker's speed. The search begun by frame 1
    // shows up with the next Feed, which is why Detected is expected with frame id 2.
    tracker.WaitForSearch();
    tracker.Feed(Frame(frame, 2));
    std::optional<TargetResult> result = ResultFor(tracker, "poster");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, TargetStatus::Detected);
    EXPECT_EQ(result->frameId, 2u);
    ExpectPose(*result, pose);
    tracker.Feed(Frame(frame, 3));
    EXPECT_EQ(ResultFor(tracker, "poster")->status, TargetStatus::Tracked);
}

TEST_F(TrackerTest, RecoversAMarkersPoseAndInstance) {
    WriteText(folder / "markers.xml",
              R"(<dataset><marker name="tag" family="tag36h11" width="0.08"/></dataset>)");
    Tracker tracker({Tracker::Mode::Synchronous});
    ASSERT_TRUE(tracker.Load(folder / "markers.xml"));
    ASSERT_TRUE(tracker.Activate("markers"));

    apriltag_family_t* family = tag36h11_create();
    image_u8_t* drawn = apriltag_to_image(family, 7);
    // Wraps the drawn tag without copying it, and needs the stride because rows may be padded. It
    // must not be used once the buffer is freed below.
    const cv::Mat bits(drawn->height, drawn->width, CV_8U, drawn->buf, drawn->stride);
    cv::Mat tag;
    // Nearest-neighbour scaling by 20 keeps the cell edges sharp, and the result owns its pixels,
    // so it outlives the buffer.
    cv::resize(bits, tag, cv::Size(), 20, 20, cv::INTER_NEAREST);
    // Read before the family is destroyed. For this family the black square spans 8 of 10 cells, a
    // share of 0.8, so the whole picture is rendered 0.08 / 0.8 = 0.1 m wide.
    const float blackShare = static_cast<float>(family->width_at_border) / family->total_width;
    std::free(drawn->buf);
    std::free(drawn);
    tag36h11_destroy(family);

    const Pose pose = Facing(0.35f, 30, 15);
    // The picture includes the white border around the black square that `width` measures.
    tracker.Feed(Frame(RenderPrint(tag, 0.08f / blackShare, pose), 1));
    const std::optional<TargetResult> result = ResultFor(tracker, "tag", 7);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, TargetStatus::Detected);
    EXPECT_EQ(result->kind, TargetKind::Marker);
    ExpectPose(*result, pose);
    // Half the marker's 0.08 m width, so these are the corners of the black square and not of the
    // picture with its white border.
    const float h = 0.04f;
    const std::array<cv::Point2d, 4> corners{Project(pose.Apply({-h, 0, h})), Project(pose.Apply({h, 0, h})),
                                             Project(pose.Apply({h, 0, -h})),
                                             Project(pose.Apply({-h, 0, -h}))};
    ExpectCorners(*result, corners, 0.5);
    EXPECT_FALSE(ResultFor(tracker, "tag", -1)) << "no empty entry while an instance is in sight";
}

TEST_F(TrackerTest, RecoversACylindersPose) {
    // A label that goes once round a can 0.12 m tall and 0.066 m across.
    const cv::Mat label = Texture(518, 300, 5);
    WritePng(folder / "label.png", label);
    WriteText(folder / "cans.xml", R"(<dataset><cylinder name="can" file="label.png" side="0.12" )"
                                   R"(topDiameter="0.066" bottomDiameter="0.066"/></dataset>)");
    // From the front, and turned about its axis so that another part of the label faces the camera.
    std::uint64_t id = 0;
    for (const float turn : {0.0f, 100.0f, -150.0f}) {
        Pose pose = Facing(0.3f, 20, 10);
        // Multiplying on the right turns the can in its own space before it is placed, so its axis
        // stays put in the view and only the visible part of the label changes.
        pose.rotation = pose.rotation * glm::angleAxis(turn * Deg2Rad, Vector3(0, 0, 1));
        // A new tracker for each turn has no earlier pose to follow, so each view must be found
        // from nothing and reported as Detected.
        Tracker cold({Tracker::Mode::Synchronous, true});
        ASSERT_TRUE(cold.Load(folder / "cans.xml"));
        ASSERT_TRUE(cold.Activate("cans"));
        cold.Feed(Frame(RenderCylinder(label, 0.12f, 0.066f, pose), ++id));
        const std::optional<TargetResult> result = ResultFor(cold, "can");
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, TargetStatus::Detected) << "turned " << turn;
        EXPECT_EQ(result->kind, TargetKind::Cylinder);
        ExpectPose(*result, pose);
        // The corners: the ends of the top and bottom diameters across the target's XZ plane.
        ExpectCorners(*result,
                      {Project(pose.Apply({-0.033f, 0, 0.06f})), Project(pose.Apply({0.033f, 0, 0.06f})),
                       Project(pose.Apply({0.033f, 0, -0.06f})), Project(pose.Apply({-0.033f, 0, -0.06f}))},
                      1.0);
    }
}

TEST_F(TrackerTest, FindsNothingInFeaturelessFramesOrInAnUnregisteredPicture) {
    Tracker tracker({Tracker::Mode::Synchronous, true});
    ASSERT_TRUE(tracker.Load(folder / "prints.xml"));
    ASSERT_TRUE(tracker.Activate("prints"));
    cv::Mat noise(FrameHeight, FrameWidth, CV_8U);
    cv::randu(noise, 0, 255);
    // A black frame, pure noise, and a print that differs from the poster in its seed only, with
    // the same size and width, so that nothing but the content can tell them apart.
    const std::vector<cv::Mat> frames{cv::Mat(FrameHeight, FrameWidth, CV_8U, cv::Scalar(0)), noise,
                                      RenderPrint(Texture(400, 300, 99), 0.2f, Facing(0.4f, 10, 0))};
    std::uint64_t id = 0;
    for (const cv::Mat& frame : frames) {
        tracker.Feed(Frame(frame, ++id));
        EXPECT_EQ(ResultFor(tracker, "poster")->status, TargetStatus::NotFound) << "frame " << id;
    }
}

TEST_F(TrackerTest, BadDatasetsAndTargetsFailWithTheirReasonWhileOthersWork) {
    // At this size Texture draws no shapes, so the picture is plain as well as small; the reason
    // expected below is still its size.
    WritePng(folder / "tiny.png", Texture(20, 20, 3));
    WritePng(folder / "flat.png", cv::Mat(300, 300, CV_8U, cv::Scalar(90)));
    // The same picture as the valid poster, placed beside the test's folder, so its location is
    // the only ground for refusing it.
    WritePng(folder / ".." / "korvel-vision-outside.png", poster);
    // The image element is never closed, which makes the XML itself malformed.
    WriteText(folder / "damaged.xml", R"(<dataset><image name="a" file="poster.png" width="0.2"></dataset>)");
    WriteText(folder / "unusable.xml",
              R"(<dataset><image name="flat" file="flat.png" width="0.2"/></dataset>)");
    WriteText(folder / "mixed.xml", R"(<dataset>
        <image name="missing" file="nowhere.png" width="0.2"/>
        <image name="tiny" file="tiny.png" width="0.2"/>
        <image name="flat" file="flat.png" width="0.2"/>
        <image name="escape" file="../korvel-vision-outside.png" width="0.2"/>
        <image name="unsized" file="poster.png"/>
        <marker name="odd" family="tag99h1" width="0.05"/>
        <cylinder name="wide" file="poster.png" side="0.2" topDiameter="0.05" bottomDiameter="0.05"/>
        <image name="good" file="poster.png" width="0.2"/>
    </dataset>)");

    Tracker tracker({Tracker::Mode::Synchronous});
    const Result<DatasetReport> damaged = tracker.Load(folder / "damaged.xml");
    ASSERT_FALSE(damaged);
    EXPECT_NE(damaged.Error().find("not a dataset description"), std::string::npos) << damaged.Error();
    EXPECT_FALSE(tracker.Load(folder / "absent.xml"));
    // Its only target cannot be used, so the whole load fails, whereas the mixed dataset below
    // loads because one target is good.
    const Result<DatasetReport> unusable = tracker.Load(folder / "unusable.xml");
    ASSERT_FALSE(unusable);
    EXPECT_NE(unusable.Error().find("featureless"), std::string::npos) << unusable.Error();

    const Result<DatasetReport> mixed = tracker.Load(folder / "mixed.xml");
    ASSERT_TRUE(mixed) << mixed.Error();
    EXPECT_EQ(mixed->targets, std::vector<std::string>{"good"});
    // Each bad target has one reason of its own. For "wide", a 400 by 300 picture 0.2 m tall would
    // be 0.267 m long, but a can 0.05 m across is only 0.157 m round.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"missing", "nowhere.png"}, {"tiny", "too small"},        {"flat", "featureless"},
        {"escape", "outside"},      {"unsized", "missing width"}, {"odd", "unknown marker family"},
        {"wide", "circumference"}};
    ASSERT_EQ(mixed->failures.size(), expected.size());
    for (const auto& [name, reason] : expected) {
        EXPECT_TRUE(std::any_of(mixed->failures.begin(), mixed->failures.end(),
                                [&](const std::string& failure) {
                                    // Searching for the name with its quotes avoids a match on the
                                    // same word elsewhere in the message. With the equal counts
                                    // checked above, there is one failure for each bad target.
                                    return failure.find('"' + name + '"') != std::string::npos &&
                                           failure.find(reason) != std::string::npos;
                                }))
            << name << ": " << reason;
    }

    ASSERT_TRUE(tracker.Load(folder / "prints.xml"));
    ASSERT_TRUE(tracker.Activate("prints"));
    // Both active datasets contain the same poster picture, under the names "poster" and "good";
    // only the first is checked after the frame.
    ASSERT_TRUE(tracker.Activate("mixed"));
    EXPECT_FALSE(tracker.Activate("damaged"));
    tracker.Feed(Frame(RenderPrint(poster, 0.2f, Facing(0.4f, 10, 0)), 1));
    EXPECT_EQ(ResultFor(tracker, "poster")->status, TargetStatus::Detected);
    // This file lies outside the test's folder, so TearDown does not remove it.
    std::filesystem::remove(folder / ".." / "korvel-vision-outside.png");
}

TEST_F(TrackerTest, RecognisesAPictureWithoutKnowingTheCamera) {
    Recogniser recogniser;
    // With the poster registered too, the recogniser has to choose between two pictures and not
    // merely find the only one.
    ASSERT_TRUE(recogniser.AddDataset(folder / "prints.xml"));
    const cv::Mat other = Texture(400, 300, 42);
    WritePng(folder / "other.png", other);
    std::ifstream in(folder / "other.png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_TRUE(recogniser.Add("other", bytes, 0.2f));

    const Pose pose = Facing(0.4f, 40, 30);
    const cv::Mat frame = RenderPrint(other, 0.2f, pose);
    // Only the encoded picture is handed over, so no intrinsics reach the recogniser.
    WritePng(folder / "query.png", frame);
    std::ifstream query(folder / "query.png", std::ios::binary);
    const Result<std::optional<Recognition>> found =
        recogniser.Recognise(std::string((std::istreambuf_iterator<char>(query)), {}));
    ASSERT_TRUE(found) << found.Error();
    // Two levels are checked: the outer result says whether the query could be processed, the
    // inner one whether a picture was recognised.
    ASSERT_TRUE(found->has_value());
    EXPECT_EQ((*found)->target, "other");
    const auto expected = PrintCorners(other, 0.2f, pose);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR((*found)->corners[i].x, expected[i].x, 1.5);
        EXPECT_NEAR((*found)->corners[i].y, expected[i].y, 1.5);
    }
    // Bytes that cannot be decoded must give an error, not a successful answer with nothing
    // recognised.
    EXPECT_FALSE(recogniser.Recognise("not a picture"));
}

} // namespace
} // namespace korvel::vision
