#include "Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace korvel::testing {
namespace {

/// A trigger whose picture, video, sound, model and scene package are each a file that is not
/// what it claims to be, followed by a good picture.
void ServeCorruptTrigger(Journey& journey) {
    const std::filesystem::path files = journey.CampaignFolder() / "files" / "broken";
    std::filesystem::create_directories(files);
    for (const char* name : {"picture.png", "clip__640.mp4", "sound.wav", "model.glb", "package.zip"}) {
        std::ofstream(files / name, std::ios::binary) << "Not what the name says, only these words.";
    }
    const auto item = [](const std::string& type, const std::string& id, Json fields) {
        fields["type"] = type;
        fields["Id"] = id;
        fields["Name"] = id;
        fields["Transform"] = Json::parse(R"({"Position": {"X": 0, "Y": 0, "Z": 0},
            "Rotation": {"X": 0, "Y": 0, "Z": 0}, "Scale": {"X": 1, "Y": 1, "Z": 1}})");
        return fields;
    };
    Json contents = Json::array();
    contents.push_back(item("SimpleImage", "broken-picture", {{"ImageUrl", "{files}broken/picture.png"}}));
    contents.push_back(item("SimpleVideo", "broken-video", {{"VideoUrl", "{files}broken/clip"}}));
    contents.push_back(item("Audio", "broken-sound", {{"AudioUrl", "{files}broken/sound.wav"}}));
    contents.push_back(
        item("AssetModel", "broken-model",
             {{"AssetUrls", Json::array({{{"Format", "gltf"}, {"Url", "{files}broken/model.glb"}}})}}));
    contents.push_back(
        item("AssetBundle", "broken-package",
             {{"DeviceUrls", Json::array({{{"Device", "android"}, {"Url", "{files}broken/package.zip"}}})}}));
    contents.push_back(item("SimpleImage", "after-the-broken", {{"ImageUrl", "{files}media/welcome.png"}}));
    for (std::size_t order = 0; order < contents.size(); ++order) {
        contents[order]["Order"] = order + 1;
    }
    ASSERT_TRUE(journey.ServeCampaign("broken", {{"broken", contents}}));
}

/// A broken file of each kind fails alone: the good picture after them still loads and shows,
/// and the model and the package that failed stand as cubes.
TEST(CorruptContentJourney, ABrokenFileOfEachKindLetsTheNextItemLoad) {
    // A still picture with no print in it: the linked content goes on the screen.
    Journey::Options options;
    options.camera = std::string(KORVEL_SAMPLES) + "/backend/files/media/poster-cover.png";
    Journey journey(options);
    ServeCorruptTrigger(journey);
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    const Image camera = journey.Shot("broken-camera");
    ASSERT_TRUE(journey.Do("link korvel://Addressable/broken").value("ok", false)) << journey.Errors();
    ASSERT_TRUE(journey.StepUntil(
        [](const Json& objects) { return Journey::ScreenOf(objects, "after-the-broken").has_value(); }, 900))
        << "the good picture never came: " << journey.Errors();
    journey.Settle();
    journey.Do("step 30");
    const Image shown = journey.Shot("broken-then-good");
    const auto at = Journey::ScreenOf(journey.Objects(), "after-the-broken");
    ASSERT_TRUE(at);
    const auto picture = MeanColour(shown, at->first, at->second, 6);
    const auto before = MeanColour(camera, at->first, at->second, 6);
    EXPECT_GT(std::abs(picture[0] - before[0]) + std::abs(picture[1] - before[1]) +
                  std::abs(picture[2] - before[2]),
              60)
        << "the good picture is drawn over the camera's: " <<
        [&] {
            std::string parts;
            for (const Json& object : journey.Objects()) {
                if (object.value("path", std::string()).find("ContentParent") != std::string::npos) {
                    parts += object.dump() + "\n";
                }
            }
            return parts;
        }()
        << journey.Errors();
    // The views load one after another, each at its own pace: the cubes may come after the picture.
    const auto standsAsACube = [](const Json& objects, const std::string& failed) {
        for (const Json& object : objects) {
            if (object.value("path", std::string()).find(failed) != std::string::npos &&
                object.value("name", std::string()) != failed) {
                return true;
            }
        }
        return false;
    };
    journey.StepUntil([&](const Json& objects) {
        return standsAsACube(objects, "broken-model") && standsAsACube(objects, "broken-package");
    });
    const Json objects = journey.Objects();
    for (const char* failed : {"broken-model", "broken-package"}) {
        EXPECT_TRUE(standsAsACube(objects, failed)) << failed << " stands as a cube";
    }
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
