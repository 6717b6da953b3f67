/*
 * Checks the countdown's text and the moment it fires. A local HTTP server answers with a fixed
 * Date header, so the time left is known in advance, and stepped frames then stand for the seconds
 * that pass. Each test calls Init, waits in real time until the answer has replaced the waiting
 * text, and from there on moves only by frames. The format itself is tested separately, without a
 * scene.
 */
#include "behaviours/BehavioursFixture.h"

#include "behaviours/launchers/OnCountdown.h"
#include "client/Config.h"
#include "engine/gui/graphics/Label.h"
#include "platform/Http.h"
#include "platform/LoopbackServer.h"

#include <chrono>

namespace Korvel::testing {
namespace {

using Behaviours::OnCountdown;

// FormatRemaining takes ticks, so the cases below can be written in milliseconds and multiplied by
// this.
constexpr std::int64_t Millisecond = korvel::DateTime::TicksPerSecond / 1000;

TEST(OnCountdownFormat, ShowsTheTimeLeftWithoutLeadingZeroFields) {
    struct Case {
        std::int64_t milliseconds;
        const char* text;
    };
    // Days and hours are dropped while they are zero, but minutes stay, as in "00:30:00". The last
    // field is hundredths and is cut, not rounded: 567 ms gives 56, and one millisecond below an
    // hour gives "59:59:99". 123 days are 10,627,200,000 ms, more than a 32-bit int holds, hence
    // the std::int64_t.
    const Case cases[] = {
        {((26 * 60 + 3) * 60 + 4) * 1000 + 567, "01:02:03:04:56"},
        {(2 * 3600 + 5) * 1000 + 70, "02:00:05:07"},
        {3600 * 1000 - 1, "59:59:99"},
        {30 * 1000, "00:30:00"},
        {std::int64_t{123} * 86'400'000, "123:00:00:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OnCountdown::FormatRemaining(c.milliseconds * Millisecond), c.text);
    }
}

/// A content item with a text, counting down to 10:00:30 GMT while the time service says 10:00:00.
class OnCountdownTest : public BehavioursTest {
public:
    OnCountdownTest() {
        server.Routes().Get("/time", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("Date", "Tue, 29 Dec 2026 10:00:00 GMT");
            response.set_header("Connection", "close"); // so that the server stops at once
        });
        server.Start();
        Config config;
        config.TimeServiceURL = server.Url("/time");
        Config::Install(config);
        label = scene.CreateObject("text", &content->transform())->AddComponent<korvel::Label>();
        countdown = Add<OnCountdown>();
        countdown->Target = "hit";
        countdown->Time = *korvel::DateTime::FromCivil(2026, 12, 29, 10, 0, 30);
    }

    /// Steps until the service has answered and the count shows.
    void WaitForTheTime() {
        // The answer comes over a real socket, so this limit is real time. If it runs out, the
        // label still shows the waiting text and the caller's check fails.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (label->GetText() == OnCountdown::WaitingText && std::chrono::steady_clock::now() < deadline) {
            korvel::Http::WaitAll(0.002);
            Step();
        }
    }

    korvel::LoopbackServer server;
    korvel::Label* label = nullptr;
    OnCountdown* countdown = nullptr;
};

TEST_F(OnCountdownTest, CountsFromTheServicesTimeAndFiresOnceWhenTheMomentComes) {
    int done = 0;
    countdown->BehaviourDone.Subscribe([&done] { ++done; });
    countdown->Init();
    EXPECT_EQ(label->GetText(), OnCountdown::WaitingText);
    WaitForTheTime();
    // The count may already have moved by one frame: 30 s less 1/60 s is 29.983 s, which is cut to
    // "00:29:98".
    EXPECT_TRUE(label->GetText() == "00:30:00" || label->GetText() == "00:29:98") << label->GetText();
    Step(60 * 29);
    EXPECT_EQ(counter->started, 0);
    EXPECT_EQ(label->GetText().substr(0, 5), "00:00");
    // The last second plus two frames of slack. The further two seconds below show that it does
    // not fire again.
    Step(62);
    EXPECT_EQ(counter->started, 1);
    EXPECT_EQ(label->GetText(), OnCountdown::FiredText);
    Step(120);
    EXPECT_EQ(counter->started, 1);
    EXPECT_EQ(done, 1);
}

TEST_F(OnCountdownTest, TimeSpentHiddenStillCounts) {
    countdown->Init();
    WaitForTheTime();
    content->SetActive(false);
    // 20 of the 30 seconds pass while the content is inactive. The next frame shows a little under
    // 10 s, hence "09", because the rest is worked out from the moment and not from frames counted
    // while visible.
    Step(60 * 20);
    content->SetActive(true);
    Step();
    EXPECT_EQ(label->GetText().substr(0, 3), "00:"); // 10 s left, not 30
    EXPECT_EQ(label->GetText().substr(3, 2), "09");
    Step(60 * 10 + 2);
    EXPECT_EQ(counter->started, 1);

    // A moment already past: the first counting frame fires.
    countdown->Time = *korvel::DateTime::FromCivil(2026, 12, 29, 9, 59, 0);
    countdown->Init();
    WaitForTheTime();
    EXPECT_EQ(counter->started, 2);
}

TEST_F(OnCountdownTest, WithoutTheServiceTheDevicesClockIsUsed) {
    Config config;
    // Replaces the config the fixture installed, and with it the address of the time server.
    Config::Install(config);
    // Five seconds ahead of the engine's own clock. One frame later slightly less is left, so the
    // text begins with "00:04".
    countdown->Time = korvel::Clock::Current().UtcNow().AddSeconds(5);
    countdown->Init();
    WaitForTheTime();
    EXPECT_EQ(label->GetText().substr(0, 5), "00:04");
    Step(60 * 5 + 2);
    EXPECT_EQ(counter->started, 1);
}

} // namespace
} // namespace Korvel::testing
