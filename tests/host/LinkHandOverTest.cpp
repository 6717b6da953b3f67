/*
 * Checks how a later start passes its deep link to the running app through a Unix socket in the
 * file system. The first two tests use LinkHandOver::Send and LinkListener directly, the last one
 * starts two real programs on the same data folder. Send has three outcomes: a failure, a success
 * holding false when nobody listens, and a success holding true when the link was handed over.
 */
#include "Process.h"

#include "host/LinkHandOver.h"
#include "platform/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>
#include <mutex>

namespace korvel::testing {
namespace {

using ::testing::HasSubstr;

TEST(LinkHandOverTest, TheRunningListenerTakesTheLinksOfLaterStarts) {
    TemporaryFolder folder;
    const auto socket = folder / "korvel.sock";
    auto none = LinkHandOver::Send(socket, "korvel://Addressable/1");
    ASSERT_TRUE(none) << none.Error();
    EXPECT_FALSE(*none) << "nobody listens yet";

    std::mutex mutex;
    std::vector<std::string> received;
    auto listener = LinkListener::Start(socket, [&](std::string link) {
        // The callback may run while the test looks at the list, so both sides take the lock.
        std::lock_guard lock(mutex);
        received.push_back(std::move(link));
    });
    ASSERT_TRUE(listener) << listener.Error();
    auto handed = LinkHandOver::Send(socket, "korvel://Addressable/1");
    // The first part says that nothing went wrong, the second that someone took the link.
    ASSERT_TRUE(handed && *handed);
    // An empty link is delivered as well and not dropped, as the list below shows.
    ASSERT_TRUE(LinkHandOver::Send(socket, ""));
    EXPECT_TRUE(WaitFor([&] {
        std::lock_guard lock(mutex);
        return received.size() == 2;
    }));
    EXPECT_THAT(received, ::testing::ElementsAre("korvel://Addressable/1", ""));

    // While the first listener lives, its path can't be taken by another.
    auto second = LinkListener::Start(socket, [](std::string) {});
    ASSERT_FALSE(second);
    EXPECT_THAT(second.Error(), HasSubstr("another Korvel listens"));
    // This tests the result itself: a link with a line break is a failure, not a case of nobody
    // listening.
    EXPECT_FALSE(LinkHandOver::Send(socket, "two\nlines"));
}

TEST(LinkHandOverTest, ASocketLeftBehindIsTakenOver) {
    TemporaryFolder folder;
    const auto socket = folder / "korvel.sock";
    {
        // A socket file whose app has gone.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, socket.c_str());
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Closing the descriptor does not remove the file that bind created, so the path exists
        // with nobody behind it.
        close(fd);
    }
    auto listener = LinkListener::Start(socket, [](std::string) {});
    ASSERT_TRUE(listener) << listener.Error();
    // Destroys the listener, which must also delete its socket file.
    listener->reset();
    EXPECT_FALSE(std::filesystem::exists(socket)) << "removed when the app ends";
}

TEST(LinkHandOverTest, ASecondKorvelHandsItsLinkToTheFirst) {
    TemporaryFolder folder;
    const std::string data = (folder / "data").string();
    // Headless, so that no display is needed.
    const std::vector<std::string> environment{"DISPLAY=", "WAYLAND_DISPLAY="};
    Process first({KORVEL_BUILD_DIR "/korvel", "--data-dir", data}, "", folder.path, environment);
    // The second program may start only once the first is up, or it could find nobody to hand its
    // link to.
    ASSERT_TRUE(WaitFor([&] { return first.Errors().find("Korvel 0.1.0 starts") != std::string::npos; }, 20))
        << first.Errors();
    EXPECT_THAT(first.Errors(), HasSubstr("running headless"));

    Process second({KORVEL_BUILD_DIR "/korvel", "--data-dir", data, "korvel://presentation/42"}, "",
                   folder.path, environment);
    EXPECT_EQ(second.Wait(20), 0) << second.Errors();
    EXPECT_THAT(second.Errors(), HasSubstr("handed korvel://presentation/42"));
    // The second program can end before the first has logged the link, so this polls instead of
    // checking once.
    EXPECT_TRUE(WaitFor([&] {
        return first.Errors().find("Deep link handed over: korvel://presentation/42") != std::string::npos;
    })) << first.Errors();

    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(20), 0) << "a signal ends the app normally\n" << first.Errors();
    EXPECT_THAT(first.Errors(), HasSubstr("Quitting on a signal"));
}

} // namespace
} // namespace korvel::testing
