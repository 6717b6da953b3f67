#include "engine/assets/AssetSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace korvel {
namespace {

/// Cache writing in the background must never hold up a picture still to be shown: while slow
/// background work holds a worker, other work goes on on the other, and background work never
/// takes more than one worker.
TEST(AssetSystem, BackgroundWorkLeavesTheOtherWorkersFree) {
    Engine engine;
    AssetSystem& assets = engine.AddSystem<AssetSystem>(2);
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<int> running{0}, mostAtOnce{0};
    int backgroundDone = 0;
    for (int i = 0; i < 3; ++i) {
        assets.RunInBackground<int>(
            nullptr,
            [&] {
                const int now = ++running;
                int most = mostAtOnce;
                while (now > most && !mostAtOnce.compare_exchange_weak(most, now)) {
                }
                released.wait();
                --running;
                return 0;
            },
            [&](int) { ++backgroundDone; });
    }
    int shown = 0;
    for (int i = 0; i < 3; ++i) {
        assets.Run<int>(
            nullptr, [] { return 1; }, [&](int one) { shown += one; });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (shown < 3 && std::chrono::steady_clock::now() < deadline) {
        assets.FrameStart();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(shown, 3) << "the other work waited for the background";
    EXPECT_EQ(backgroundDone, 0);

    release.set_value();
    EXPECT_TRUE(assets.WaitAll(5));
    EXPECT_EQ(backgroundDone, 3);
    EXPECT_EQ(mostAtOnce.load(), 1);
}

} // namespace
} // namespace korvel
