/*
 * Checks how JSON text becomes a device profile: keys that are given, keys that are left out, and
 * texts that must be refused. ParseDeviceProfile is fed literal strings plus the file name its
 * errors should carry, while LoadDeviceProfile reads real files from a temporary folder. Both
 * return a result that is tested for success before its value or its Error() is read.
 */
#include "host/DeviceProfile.h"

#include "platform/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <fstream>

namespace korvel {
namespace {

using ::testing::HasSubstr;

TEST(DeviceProfileTest, ReadsEveryKey) {
    auto profile =
        ParseDeviceProfile(R"({"screen": [1080, 720], "language": "Finnish", "permissions": "denied",
        "arService": false, "gyroscope": false, "location": [-33.9, 151.2]})",
                           "phone.json");
    ASSERT_TRUE(profile) << profile.Error();
    // The text gives 1080 by 720, a phone on its side, and the profile holds 720 by 1080.
    EXPECT_EQ(profile->screen, Vector2Int(720, 1080)) << "described upright";
    EXPECT_EQ(profile->language, "Finnish");
    EXPECT_EQ(profile->permissions, PermissionPolicy::Denied);
    EXPECT_FALSE(profile->arService);
    EXPECT_FALSE(profile->gyroscope);
    ASSERT_TRUE(profile->location);
    EXPECT_DOUBLE_EQ(profile->location->latitude, -33.9);

    // An empty object is valid, and the values below are what keys fall back to when left out.
    auto defaults = ParseDeviceProfile("{}", "empty.json");
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->screen, Vector2Int(540, 960));
    EXPECT_EQ(defaults->permissions, PermissionPolicy::Ask);
    EXPECT_TRUE(defaults->arService && defaults->gyroscope);
    ASSERT_TRUE(defaults->location);
    EXPECT_DOUBLE_EQ(defaults->location->latitude, 60.17);

    // Null differs from a missing key: without the key the default place is used, with null the
    // optional stays empty.
    auto off = ParseDeviceProfile(R"({"location": null})", "off.json");
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->location) << "null switches location services off";
}

TEST(DeviceProfileTest, BadFilesNameTheFileAndTheFault) {
    // Each text is paired with a piece of the message it must cause. 540.5 is refused rather than
    // rounded, and the last text breaks off inside the object, so just the file name is expected
    // of its message.
    const std::pair<const char*, const char*> cases[] = {
        {"[1, 2]", "a JSON object"},
        {R"({"screen": [540]})", "\"screen\" must be [width, height]"},
        {R"({"screen": [540.5, 960]})", "\"screen\" must be [width, height]"},
        {R"({"screen": [0, 960]})", "64 to 8192"},
        {R"({"language": "Klingonese"})", "\"language\" names no known language"},
        {R"({"language": 3})", "\"language\""},
        {R"({"permissions": "maybe"})", "\"ask\", \"granted\" or \"denied\""},
        {R"({"gyroscope": "yes"})", "\"gyroscope\" must be true or false"},
        {R"({"location": [95, 0]})", "within [-90, 90]"},
        {R"({"location": "Helsinki"})", "[latitude, longitude]"},
        {R"({"screem": [540, 960]})", "unknown key \"screem\""},
        {R"({"screen": [540, 960],)", "bad.json"},
    };
    for (const auto& [text, reason] : cases) {
        auto profile = ParseDeviceProfile(text, "bad.json");
        ASSERT_FALSE(profile) << text;
        EXPECT_THAT(profile.Error(), HasSubstr("bad.json")) << text;
        EXPECT_THAT(profile.Error(), HasSubstr(reason)) << text;
    }
}

TEST(DeviceProfileTest, AMissingFileIsAFailure) {
    TemporaryFolder folder;
    auto missing = LoadDeviceProfile(folder / "none.json");
    ASSERT_FALSE(missing);
    EXPECT_THAT(missing.Error(), HasSubstr("none.json"));
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before it is loaded.
    std::ofstream(folder / "phone.json") << R"({"gyroscope": false})";
    auto loaded = LoadDeviceProfile(folder / "phone.json");
    ASSERT_TRUE(loaded) << loaded.Error();
    EXPECT_FALSE(loaded->gyroscope);
}

} // namespace
} // namespace korvel
