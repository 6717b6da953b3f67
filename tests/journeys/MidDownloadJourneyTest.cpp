/*
 * Checks that a download may outlive the content that asked for it. The helper copies sample files
 * into a folder of their own and serves one trigger for each kind of content; a single stall fault
 * on that folder's path then holds back their transfers. For each kind the test opens the trigger,
 * waits until the backend holds its request, replaces the content through another link and only
 * then releases the transfer. One app process goes through all the kinds, so its exit code at the
 * end covers them together.
 */
#include "Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace korvel::testing {
namespace {

/// One trigger a kind, each of a single item whose file the backend holds back: "stalled-image",
/// "stalled-video", ...
void ServeStalledTriggers(Journey& journey, const std::vector<std::pair<std::string, Json>>& kinds) {
    const std::filesystem::path media = journey.CampaignFolder() / "files" / "media";
    const std::filesystem::path stalled = journey.CampaignFolder() / "files" / "stall";
    std::filesystem::create_directories(stalled);
    // The first pair spells out its type because the loop deduces the list's element type from it;
    // bare braces alone would not compile.
    for (const auto& [from, to] : {std::pair<const char*, const char*>{"welcome.png", "picture.png"},
                                   {"intro__640.mp4", "clip__640.mp4"},
                                   {"ambience.wav", "sound.wav"}}) {
        std::filesystem::copy_file(media / from, stalled / to);
    }
    std::filesystem::copy_file(journey.CampaignFolder() / "files" / "models" / "cube.glb",
                               stalled / "model.glb");
    std::filesystem::copy_file(journey.CampaignFolder() / "files" / "packages" / "swings-android.zip",
                               stalled / "package.zip");
    std::vector<std::pair<std::string, Json>> triggers;
    for (const auto& [kind, item] : kinds) {
        Json content = item;
        // The kind "image" gives the trigger "stalled-image" and the object "stalled-image-item".
        // The test builds the same names for its links and lookups, so the two must change
        // together.
        content["Id"] = "stalled-" + kind + "-item";
        content["Name"] = kind;
        content["Order"] = 1;
        content["Transform"] = Json::parse(R"({"Position": {"X": 0, "Y": 0, "Z": 0},
            "Rotation": {"X": 0, "Y": 0, "Z": 0}, "Scale": {"X": 1, "Y": 1, "Z": 1}})");
        triggers.emplace_back("stalled-" + kind, Json::array({content}));
    }
    ASSERT_TRUE(journey.ServeCampaign("stalled", triggers));
}

/// Content of each kind is taken off the screen while its file is still coming: another link
/// replaces it. The transfer that then ends finds its content gone, and the app carries on.
TEST(MidDownloadJourney, ContentDestroyedWhileItsFileDownloadsLeavesTheAppWhole) {
    const std::vector<std::pair<std::string, Json>> kinds = {
        {"image", {{"type", "SimpleImage"}, {"ImageUrl", "{files}stall/picture.png"}}},
        {"video", {{"type", "SimpleVideo"}, {"VideoUrl", "{files}stall/clip"}}},
        {"audio", {{"type", "Audio"}, {"AudioUrl", "{files}stall/sound.wav"}}},
        {"model",
         {{"type", "AssetModel"},
          {"AssetUrls", Json::array({{{"Format", "gltf"}, {"Url", "{files}stall/model.glb"}}})}}},
        {"package",
         {{"type", "AssetBundle"},
          {"DeviceUrls", Json::array({{{"Device", "android"}, {"Url", "{files}stall/package.zip"}}})}}},
    };
    Journey::Options options;
    options.camera = std::string(KORVEL_SAMPLES) + "/backend/files/media/poster-cover.png";
    Journey journey(options);
    ServeStalledTriggers(journey, kinds);
    // Added once, before the app starts, and relied on by every kind in the loop below.
    journey.Backend().AddFault({sample::FaultKind::Stall, 200, "/files/stall/", -1});
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    for (const auto& [kind, item] : kinds) {
        ASSERT_TRUE(journey.Do("link korvel://Addressable/stalled-" + kind).value("ok", false))
            << journey.Errors();
        bool held = false;
        // Stepping alternates with short waits, since the app has to advance before its request
        // can reach the backend. At 5 frames a round this gives up after 120 rounds.
        for (int frame = 0; frame < 600 && !held; frame += 5) {
            journey.Do("step 5");
            held = journey.Backend().WaitForStalled(1, 0.01);
        }
        ASSERT_TRUE(held) << kind << ": its file was never asked for: " << journey.Errors();
        ASSERT_TRUE(journey.Do("link korvel://Addressable/showcase-countdown").value("ok", false));
        // Both conditions are read from one snapshot: the countdown is there and the stalled item
        // is gone. This has to hold before the release below, or the transfer could end while its
        // content still exists and the case would not be tested.
        ASSERT_TRUE(journey.StepUntil(
            [&](const Json& objects) {
                return Journey::Find(objects, "showcase-countdown").has_value() &&
                       !Journey::Find(objects, "stalled-" + kind + "-item").has_value();
            },
            600))
            << kind << ": the other link did not replace it: " << journey.Errors();
        // Ends the held transfer, and lets the next kind's wait be met by its own request and not
        // by this one.
        journey.Backend().ReleaseStalled();
        journey.Do("step 30");
        journey.Settle();
        EXPECT_TRUE(Journey::Find(journey.Objects(), "showcase-countdown").has_value())
            << kind << ": the content in its place stays";
    }
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
