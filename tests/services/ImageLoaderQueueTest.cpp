/*
 * Runs the image download queue against a loopback media server and checks what it loads, keeps
 * and caches. A test queues addresses, steps the engine until the ImageLoaded handler has
 * collected enough results in `loaded`, then compares them with the server's list of requests and
 * the cache folder. The start of a requested name selects the answer: a good picture, a 404 or
 * bytes that are no picture.
 */
#include "ServicesFixture.h"

#include "engine/scene/Resources.h"
#include "platform/LoopbackServer.h"
#include "services/storage/ImageLoaderQueue.h"
#include "services/storage/LocalStorage.h"

#include <gmock/gmock.h>

#include <atomic>
#include <mutex>

namespace Korvel::testing {
namespace {
using ::testing::ElementsAre;

struct MediaServer {
    MediaServer() {
        korvel::Image picture;
        picture.width = 4;
        picture.height = 3;
        picture.pixels.assign(4 * 3 * 4, 77);
        png = *korvel::ImageCodec::EncodePng(picture);
        server.Routes().Get(
            R"(/media/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
                // The pattern captures everything after /media/, folders included, so this is
                // "a/one.jpg" for the first picture.
                const std::string name = request.matches[1].str();
                {
                    // Locked only to record the name, so a delayed answer does not block
                    // Requested() or another request.
                    std::lock_guard lock(mutex);
                    requested.push_back(name);
                }
                server.WaitUntilStopped(std::chrono::milliseconds(delayMs));
                if (name.starts_with("missing")) {
                    // The body would decode without trouble, so the status alone has to make the
                    // queue reject it.
                    response.status = 404;
                    response.set_content(png, "image/png"); // an error page that happens to be a picture
                } else if (name.starts_with("garbage")) {
                    // The reverse case: status 200 and an image content type, so the failure shows
                    // only when the bytes are decoded.
                    response.set_content("<html>not a picture</html>", "image/png");
                } else {
                    response.set_content(png, "image/png");
                }
            });
        server.Start();
    }
    std::vector<std::string> Requested() {
        std::lock_guard lock(mutex);
        return requested;
    }
    // Filled before the server starts and not changed afterwards, so the handlers read it without
    // the lock.
    std::string png;
    std::mutex mutex;
    std::vector<std::string> requested;
    // Atomic because a test changes it from its own thread while handlers may read it.
    std::atomic<int> delayMs = 0;
    // Last member, so it goes first on destruction, while the names, mutex and picture its
    // handlers use still exist.
    korvel::LoopbackServer server;
};

// Listed as the first base below, so the server is up before the engine exists and outlasts it; a
// download still running at the end of a test has a live server behind it.
struct WithMediaServer {
    MediaServer media;
};

class ImageLoaderQueueTest : public WithMediaServer, public ServicesTest {
public:
    ImageLoaderQueueTest() {
        korvel::Resources::AddRoot(KORVEL_SOURCE_ASSETS);
        queue = engine.GetScene().CreateObject("Menu")->AddComponent<ImageLoaderQueue>();
        // Collects results in the order they are reported; the tests wait on the size of this
        // list.
        queue->ImageLoaded.Subscribe([this](const std::string& url, const ImageLoaderQueue::Sprite& sprite) {
            loaded.push_back({url, sprite});
        });
        Step();
    }
    std::string Url(const std::string& name) const { return media.server.Url("/media/" + name); }

    ImageLoaderQueue* queue = nullptr;
    std::vector<std::pair<std::string, ImageLoaderQueue::Sprite>> loaded;
};

TEST_F(ImageLoaderQueueTest, DownloadsOneAtATimeAndKeepsWhatItMade) {
    EXPECT_EQ(ImageLoaderQueue::Instance(), queue);
    media.delayMs = 20;
    queue->AddUrlToQueue(Url("a/one.jpg"));
    queue->AddUrlToQueue(Url("b/two.jpg"));
    queue->AddUrlToQueue(Url("b/two.jpg")); // already waiting
    // one.jpg has already left the waiting list to be downloaded, and the second request for
    // two.jpg was merged with the first.
    EXPECT_EQ(queue->WaitingCount(), 1u);
    ASSERT_TRUE(StepUntil([&] { return loaded.size() == 2; }));
    // Exactly two requests in queue order; a repeated download of two.jpg would appear here as a
    // third.
    EXPECT_THAT(media.Requested(), ElementsAre("a/one.jpg", "b/two.jpg"));
    EXPECT_EQ(loaded[0].second->width, 4);
    EXPECT_EQ(queue->CheckDownloadedSprite(Url("a/one.jpg")), loaded[0].second) << "kept for the run";
    // The cached name comes from the last folder and the file name, with the extension replaced:
    // a/one.jpg becomes a_one.png.
    EXPECT_TRUE(std::filesystem::exists(data / "CustomCache/a_one.png")) << "and cached";

    // A later run finds it in the cache without a download.
    auto* next = engine.GetScene().CreateObject("Menu 2")->AddComponent<ImageLoaderQueue>();
    const auto cached = next->CheckDownloadedSprite(Url("a/one.jpg"));
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->height, 3);
    EXPECT_FALSE(next->CheckDownloadedSprite(Url("c/never.jpg")));
}

TEST_F(ImageLoaderQueueTest, FailedDownloadsShowTheIconAndAreNeverCached) {
    for (const char* name : {"missing/x.jpg", "garbage/y.jpg"}) {
        queue->AddUrlToQueue(Url(name));
    }
    ASSERT_TRUE(StepUntil([&] { return loaded.size() == 2; }));
    // Both failures are still reported through ImageLoaded, with the 64-pixel icon in place of the
    // 4-pixel picture. The icon is not remembered under the address, or the lookup would return it
    // as if it were the content.
    for (const auto& [url, sprite] : loaded) {
        ASSERT_TRUE(sprite) << url;
        EXPECT_EQ(sprite->width, 64) << "the failed-download icon";
        EXPECT_FALSE(queue->CheckDownloadedSprite(url)) << url;
    }
    EXPECT_FALSE(std::filesystem::exists(data / "CustomCache")) << "an error answer is never content";

    // Since nothing was kept, the same address may be queued again and is reported a third time.
    queue->AddUrlToQueue(Url("missing/x.jpg"));
    ASSERT_TRUE(StepUntil([&] { return loaded.size() == 3; })) << "the next request downloads again";
}

} // namespace
} // namespace Korvel::testing
