#include "Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace korvel::testing {
namespace {

constexpr const char* ContentError = "This content could not be shown.";

/// Two videos asked for in their best quality: one whose best version is broken and whose middle
/// one is missing, so that it falls back to the smallest, which plays looping from 2 s to 4 s
/// with the seek bar; and one whose every version is broken.
void ServeFallbackTrigger(Journey& journey) {
    const std::filesystem::path media = journey.CampaignFolder() / "files" / "media";
    const std::filesystem::path broken = journey.CampaignFolder() / "files" / "broken";
    std::filesystem::create_directories(broken);
    std::filesystem::copy_file(media / "intro__640.mp4", broken / "good__640.mp4");
    for (const char* name : {"good__1920.mp4", "bad__1920.mp4", "bad__1280.mp4", "bad__640.mp4"}) {
        std::ofstream(broken / name, std::ios::binary) << "Not a video, only these words.";
    }
    const Json place = Json::parse(R"({"Position": {"X": 0, "Y": 0, "Z": 0},
        "Rotation": {"X": 0, "Y": 0, "Z": 0}, "Scale": {"X": 0.5, "Y": 0.5, "Z": 0.5}})");
    Json good = {{"type", "SimpleVideo"},
                 {"Id", "fallback-good"},
                 {"Name", "Falls back"},
                 {"Order", 1},
                 {"VideoUrl", "{files}broken/good"},
                 {"Resolution", "quality"},
                 {"Loop", true},
                 {"LoopStartTime", "2.00"},
                 {"LoopEndTime", "4.00"},
                 {"Transform", place}};
    good["Behaviors"] = Json::parse(R"([{"Name": "TimeSlider", "Arguments": [
        {"Name": "InitInStart", "Value": "true"}]}])");
    Json bad = {
        {"type", "SimpleVideo"},           {"Id", "fallback-bad"},    {"Name", "Fails"},   {"Order", 2},
        {"VideoUrl", "{files}broken/bad"}, {"Resolution", "quality"}, {"Transform", place}};
    ASSERT_TRUE(journey.ServeCampaign("fallback", {{"fallback", Json::array({good, bad})}}));
}

/// The text an active object shows that contains `part`, or empty.
std::string ShownText(const Json& objects, const std::string& part) {
    for (const Json& object : objects) {
        const std::string text = object.value("text", std::string());
        if (object.value("active", false) && text.find(part) != std::string::npos) {
            return text;
        }
    }
    return {};
}

/// A video falls back through its qualities to one that plays, without telling the user; a video
/// whose every version fails says so once. The one that plays keeps to its loop window.
TEST(VideoFallbackJourney, QualitiesFallBackWithOneNoticeAtMostAndTheLoopWindowHolds) {
    Journey::Options options;
    options.camera = std::string(KORVEL_SAMPLES) + "/backend/files/media/poster-cover.png";
    Journey journey(options);
    ServeFallbackTrigger(journey);
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    ASSERT_TRUE(journey.Do("link korvel://Addressable/fallback").value("ok", false)) << journey.Errors();
    ASSERT_TRUE(journey.StepUntil(
        [](const Json& objects) { return Journey::Find(objects, "TimeText").has_value(); }, 900))
        << "the falling-back video never played: " << journey.Errors();

    // Ten seconds of the video, twice its length: the time stays in the window and comes round.
    int noticeFrames = 0;
    int notices = 0;
    bool noticeShown = false;
    std::vector<std::string> times;
    for (int chunk = 0; chunk < 60; ++chunk) {
        journey.Do("step 10");
        const Json objects = journey.Objects();
        const bool shown = !ShownText(objects, ContentError).empty();
        notices += shown && !noticeShown ? 1 : 0;
        noticeFrames += shown ? 10 : 0;
        noticeShown = shown;
        if (const auto time = Journey::Find(objects, "TimeText")) {
            const std::string text = time->value("text", std::string());
            if (times.empty() || times.back() != text) {
                times.push_back(text);
            }
        }
    }
    EXPECT_EQ(notices, 1) << "one notice, for the video that has no version left";
    // A notice lasts four seconds: a second one would keep the text up for eight.
    EXPECT_LE(noticeFrames, 300);
    std::string seen;
    for (const std::string& time : times) {
        seen += time + " ";
        EXPECT_LE(time, "0:04") << "past the loop window's end";
    }
    int wraps = 0;
    for (std::size_t i = 1; i < times.size(); ++i) {
        wraps += times[i] < times[i - 1] ? 1 : 0;
    }
    EXPECT_GE(wraps, 2) << "the window comes round: " << seen;
    EXPECT_GT(journey.Do("sound").value("rms", 0.0), 0.005) << "the video that plays is heard";
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
