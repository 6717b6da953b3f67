#include "Journey.h"

#include "engine/video/VideoDecoder.h"
#include "platform/Files.h"
#include "platform/Image.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

namespace korvel::testing {
namespace {

namespace fs = std::filesystem;

/// The files in `folder` whose names start with `prefix`, oldest first by name.
std::vector<fs::path> FilesIn(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(folder, missing)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool Active(const Json& objects, const std::string& name) {
    const auto found = Journey::Find(objects, name);
    return found && found->value("active", false);
}

int CountActive(const Json& objects, const std::string& name) {
    int count = 0;
    for (const Json& object : objects) {
        count += object.value("name", "") == name && object.value("active", false) ? 1 : 0;
    }
    return count;
}

double Distance(const std::array<double, 4>& a, const std::array<double, 4>& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

/// Takes a photo with the capture button; the first one asks for storage access, and the photo
/// comes with the next tap.
void TakePhoto(Journey& journey, std::size_t photosBefore) {
    const fs::path pictures = journey.DataFolder() / "CapturedPictures";
    for (int tap = 0; tap < 3 && FilesIn(pictures, "KorvelScreenShot_").size() == photosBefore; ++tap) {
        ASSERT_TRUE(journey.Do("click Capture").value("ok", false)) << journey.Errors();
        journey.Do("step 10");
        journey.Do("click OK");
        journey.StepUntil(
            [&](const Json&) { return FilesIn(pictures, "KorvelScreenShot_").size() > photosBefore; }, 60);
    }
    ASSERT_EQ(FilesIn(pictures, "KorvelScreenShot_").size(), photosBefore + 1) << journey.Errors();
}

/// A photo leaves out the controls and lands in the gallery, newest first; the viewer swipes
/// between captures, shares the current one through the chooser and deletes it.
TEST(CaptureJourney, PhotoGalleryShareAndDelete) {
    Journey journey;
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();

    // Nothing captured yet: the gallery says how to fill it.
    ASSERT_TRUE(journey.Do("click Gallery").value("ok", false)) << journey.Errors();
    ASSERT_TRUE(journey.StepUntilText("No photos or videos yet", 120)) << journey.Errors();
    journey.Shot("gallery-empty");
    journey.Do("back");
    journey.Do("step 10");

    // The controls are in the screen as the user sees it, and not in the photo.
    ASSERT_TRUE(journey.LookUntilShown("poster", "poster-image")) << journey.Errors();
    journey.Do("step 60");
    const Image before = journey.Shot("capture-before");
    const auto capture = Journey::ScreenOf(journey.Objects(), "Capture");
    ASSERT_TRUE(capture);
    const auto buttonBefore = MeanColour(before, capture->first, capture->second, 8);
    EXPECT_GT(buttonBefore[0] + buttonBefore[1] + buttonBefore[2], 3 * 235.0)
        << "the capture button is white";

    TakePhoto(journey, 0);
    const fs::path photo = FilesIn(journey.DataFolder() / "CapturedPictures", "KorvelScreenShot_").front();
    auto bytes = Files::ReadText(photo);
    ASSERT_TRUE(bytes);
    auto picture = ImageCodec::Decode(*bytes, photo.string());
    ASSERT_TRUE(picture) << picture.Error();
    EXPECT_EQ(picture->width, before.width);
    EXPECT_EQ(picture->height, before.height);
    const auto buttonInPhoto = MeanColour(*picture, capture->first, capture->second, 8);
    EXPECT_GT(Distance(buttonInPhoto, buttonBefore), 60) << "the capture button is not in the photo";
    // The room stands still; the content on the print plays on.
    for (const auto& [x, y] : {std::pair{before.width / 10, before.height / 2},
                               std::pair{before.width * 9 / 10, before.height * 3 / 4}}) {
        EXPECT_LT(Distance(MeanColour(*picture, x, y, 12), MeanColour(before, x, y, 12)), 30)
            << "the photo shows the room as the screen did, at " << x << ", " << y;
    }
    // A copy goes to the device's gallery, beside the data folder when headless.
    const fs::path deviceGallery = journey.DataFolder().parent_path() /
                                   (journey.DataFolder().filename().string() + " media") / "Pictures";
    // Written on a worker: the copy follows the capture's file within a few frames.
    EXPECT_TRUE(
        journey.StepUntil([&](const Json&) { return fs::exists(deviceGallery / photo.filename()); }, 120))
        << journey.Errors();
    ASSERT_TRUE(
        journey.StepUntil([](const Json& objects) { return Active(objects, "ScreenShotThumbnail"); }, 60));
    journey.Do("step 30");
    journey.Shot("capture-thumbnail");

    // A second photo; right after it the gallery holds that one alone, then all, newest first.
    journey.Do("step 30");
    TakePhoto(journey, 1);
    ASSERT_TRUE(journey.Do("click Gallery").value("ok", false));
    ASSERT_TRUE(
        journey.StepUntil([](const Json& objects) { return CountActive(objects, "GalleryThumb") == 1; }, 60));
    journey.Do("back");
    journey.Do("step 5");
    ASSERT_TRUE(journey.Do("click Gallery").value("ok", false));
    ASSERT_TRUE(
        journey.StepUntil([](const Json& objects) { return CountActive(objects, "GalleryThumb") == 2; }, 120))
        << journey.Errors();
    journey.Shot("gallery-two");

    // The newest first: it opens in the viewer, and a swipe brings the older one.
    const auto first = Journey::ScreenOf(journey.Objects(), "GalleryThumb");
    ASSERT_TRUE(first);
    journey.Do(fmt::format("tap {} {}", first->first, first->second));
    ASSERT_TRUE(journey.StepUntil([](const Json& objects) { return Active(objects, "CaptureViewer"); }, 60));
    journey.Do("step 40");
    journey.Shot("viewer-photo");
    const int y = before.height / 2;
    journey.Do(fmt::format("touch {} {}", before.width * 3 / 4, y));
    for (int x = before.width * 3 / 4; x > before.width / 4; x -= 40) {
        journey.Do(fmt::format("touch {} {}", x, y));
    }
    journey.Do("release");
    journey.Do("step 60");
    const Json swiped = journey.Objects();
    std::vector<int> centres;
    for (const Json& object : swiped) {
        if (object.value("name", "") == "PreviewElement" && object.value("active", false)) {
            centres.push_back(object["screen"][0].get<int>());
        }
    }
    ASSERT_EQ(centres.size(), 2u);
    EXPECT_NEAR(centres[1], before.width / 2, 4) << "the older capture is in the middle after the swipe";

    // Share: the chooser gets the older photo's file, and the button rests for three seconds.
    ASSERT_TRUE(journey.Do("click Share").value("ok", false));
    journey.Do("step 2");
    const fs::path older = photo;
    EXPECT_NE(journey.Errors().find("Share chooser (image/*): file \"" + older.string()), std::string::npos)
        << journey.Errors();
    EXPECT_FALSE(Active(journey.Objects(), "Share"));
    journey.Do("step 190");
    EXPECT_TRUE(Active(journey.Objects(), "Share"));

    // Delete asks, then removes the file and goes back to the scanner.
    ASSERT_TRUE(journey.Do("click Delete").value("ok", false));
    journey.Do("step 10");
    journey.Shot("viewer-delete-question");
    ASSERT_TRUE(journey.Do("click Delete").value("ok", false));
    journey.Do("step 10");
    EXPECT_FALSE(fs::exists(older));
    EXPECT_EQ(FilesIn(journey.DataFolder() / "CapturedPictures", "KorvelScreenShot_").size(), 1u);
    const Json after = journey.Objects();
    EXPECT_FALSE(Active(after, "CaptureViewer"));
    EXPECT_TRUE(Active(after, "ScanningView"));
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

/// A recording, started and stopped with the capture button in video mode, is an H.264 MP4 of the
/// screen's size and the recording's length showing what the screen showed; its thumbnail lands
/// in the gallery with the video mark, and a copy in the device's gallery.
TEST(CaptureJourney, RecordingIsAVideoOfTheScreen) {
    Journey journey;
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    ASSERT_TRUE(journey.Do("look poster").value("ok", false));
    journey.Do("step 30");
    // The bars may have gone away since the onboarding's last tap.
    journey.Do("click ShowControls");
    journey.Do("step 30");
    ASSERT_TRUE(journey.Do("click PhotoMode").value("ok", false)) << journey.Errors();
    journey.Do("step 5");

    // The first tap asks for storage and the microphone; the recording starts after the answers.
    ASSERT_TRUE(journey.Do("click Capture").value("ok", false));
    for (int page = 0; page < 3; ++page) {
        journey.Do("step 10");
        journey.Do("click OK");
    }
    ASSERT_TRUE(journey.StepUntil([](const Json& objects) { return !Active(objects, "Dashboard"); }, 600))
        << "recording hides the other controls: " << journey.Errors();
    const fs::path videos = journey.DataFolder() / "CapturedVideos";
    ASSERT_EQ(FilesIn(videos, "KorvelVideoCapture_").size(), 1u) << journey.Errors();
    journey.Do("step 45");
    const Image during = journey.Shot("recording");
    journey.Do("step 45");
    ASSERT_TRUE(journey.Do("click Capture").value("ok", false));
    // The thumbnail follows the stop; the copy to the device gallery follows the finished file.
    const fs::path deviceVideos =
        journey.DataFolder().parent_path() / (journey.DataFolder().filename().string() + " media") / "Videos";
    ASSERT_TRUE(journey.StepUntil(
        [&](const Json& objects) {
            return Active(objects, "ScreenShotThumbnail") &&
                   !FilesIn(deviceVideos, "KorvelVideoCapture_").empty();
        },
        300))
        << journey.Errors();
    const fs::path video = FilesIn(videos, "KorvelVideoCapture_").front();
    EXPECT_TRUE(fs::exists(journey.DataFolder() / "CapturedPictures" / (video.stem().string() + ".png")));
    EXPECT_TRUE(Active(journey.Objects(), "Dashboard")) << "the controls are back";
    journey.Shot("recording-thumbnail");

    VideoDecoder decoder(video, false);
    VideoDecoder::Info info;
    std::string error;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (decoder.GetState(&info, &error) == VideoDecoder::State::Opening &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(decoder.GetState(&info, &error), VideoDecoder::State::Ready) << error;
    EXPECT_EQ(info.width, during.width);
    EXPECT_EQ(info.height, during.height);
    // 90 frames of 1/60 s were recorded between the start and the stop, give or take the frames
    // the start and stop messages take.
    EXPECT_NEAR(info.duration, 1.5, 0.25);
    // The picture at the shot's moment shows what the screen showed.
    std::unique_ptr<VideoDecoder::Picture> nearest;
    for (;;) {
        double time = 0;
        if (decoder.FrontTime(time)) {
            auto picture = decoder.TakeFront();
            if (!nearest || std::abs(picture->time - 0.75) < std::abs(nearest->time - 0.75)) {
                nearest = std::move(picture);
            } else {
                decoder.Recycle(std::move(picture));
            }
            continue;
        }
        if (decoder.AtEnd() || std::chrono::steady_clock::now() > until) {
            break;
        }
        decoder.WaitUntilBuffered(1);
    }
    ASSERT_TRUE(nearest);
    Image frame;
    frame.width = nearest->width;
    frame.height = nearest->height;
    frame.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height * 4);
    for (int row = 0; row < frame.height; ++row) {
        std::memcpy(frame.Row(row), nearest->pixels.data() + static_cast<std::size_t>(row) * nearest->stride,
                    static_cast<std::size_t>(frame.width) * 4);
    }
    for (const auto& [x, y] :
         {std::pair{during.width / 2, during.height / 2}, std::pair{during.width / 4, during.height / 3},
          std::pair{during.width * 3 / 4, during.height * 2 / 3}}) {
        EXPECT_LT(Distance(MeanColour(frame, x, y, 12), MeanColour(during, x, y, 12)), 30)
            << "at " << x << ", " << y;
    }
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
