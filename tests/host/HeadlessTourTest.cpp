// korvel without a display plays its first-start tour and says where the screenshots are.

#include "Process.h"

#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <csignal>

namespace korvel::testing {
namespace {

using ::testing::HasSubstr;

TEST(HeadlessTourTest, PlaysTheTourKeepsItsScreenshotsAndRunsOnUntilStopped) {
    TemporaryFolder folder;
    const std::filesystem::path data = folder / "data";
    // Empty values for both display variables force the headless path even when the test runs on a
    // desktop.
    Process korvel({KORVEL_BUILD_DIR "/korvel", "--data-dir", data.string()}, "", folder.path,
                   {"DISPLAY=", "WAYLAND_DISPLAY="});
    // Waits for a log line rather than for the program's end, because it keeps running after the
    // tour. The line names the finished screenshots, so the files can be read from here on.
    ASSERT_TRUE(WaitFor([&] { return korvel.Errors().find("screenshots are in") != std::string::npos; }, 560))
        << korvel.Errors();
    EXPECT_THAT(korvel.Errors(), HasSubstr("running headless, playing the first-start tour"));
    // The number has to agree with the list of names below.
    EXPECT_THAT(korvel.Errors(), HasSubstr("the tour's 12 screenshots are in " + (data / "Tour").string()));
    for (const char* name :
         {"1-onboarding", "2-poster", "3-scanning", "4-marker", "5-can", "6-cloud", "7-farm", "8-soccer",
          "9-tasks", "10-colouring", "11-dashboard", "12-air-drawing"}) {
        auto bytes = Files::ReadBytes(data / "Tour" / (std::string(name) + ".png"));
        ASSERT_TRUE(bytes) << name;
        // Decoding proves that the file holds a whole picture, which its mere existence would not.
        auto image = ImageCodec::Decode(std::string(bytes->begin(), bytes->end()), name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->width, 540) << name;
        EXPECT_EQ(image->height, 960) << name;
    }
    // Left alone, SIGTERM would kill the process, so an exit code of 0 shows that the program
    // handled it and shut down by itself.
    korvel.Signal(SIGTERM);
    EXPECT_EQ(korvel.Wait(20), 0) << "it ran on after the tour, and a signal ends it normally";
}

} // namespace
} // namespace korvel::testing
