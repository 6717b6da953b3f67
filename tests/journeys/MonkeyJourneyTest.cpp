#include "Journey.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <optional>
#include <random>
#include <string>

namespace korvel::testing {
namespace {

/// What the app logs when it asks to quit (the exit question, a forced update).
constexpr const char* QuitAsked = "The app asks to quit";

int FromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

/// One random thing a user (or the network) does.
class Monkey {
public:
    Monkey(Journey& journey, unsigned seed) : journey(journey), random(seed) {}

    /// Does something, then lets a few frames pass; the frames stepped.
    int Act() {
        const int pick = Uniform(0, 99);
        if (pick < 35) {
            Do(fmt::format("tap {} {}", Uniform(0, Width - 1), Uniform(0, Height - 1)));
        } else if (pick < 50) {
            Swipe();
        } else if (pick < 57) {
            Do("back");
        } else if (pick < 62) {
            Do("pause");
            Do(fmt::format("step {}", Uniform(1, 20)));
            Do("resume");
        } else if (pick < 68) {
            const char* const links[] = {"korvel://presentation/c-poster", "korvel://presentation/c-showcase",
                                         "korvel://CloudImage/poster",     "korvel://presentation/missing",
                                         "korvel://Addressable/nothing",   "korvel://a/b/c"};
            Do(std::string("link ") + links[Uniform(0, std::size(links) - 1)]);
        } else if (pick < 85) {
            const char* const views[] = {"poster", "marker", "can",   "cloud",
                                         "farm",   "soccer", "tasks", "floor"};
            Do(std::string("look ") + views[Uniform(0, std::size(views) - 1)]);
        } else {
            Network();
        }
        const int frames = Uniform(1, 30);
        Do(fmt::format("step {}", frames));
        return frames + 1;
    }

    /// What it did last, oldest first, one command a line: what a failure follows from.
    std::string History() const {
        std::string lines;
        for (const std::string& command : history) {
            lines += "  " + command + "\n";
        }
        return lines;
    }

    /// The backend answers again and lets go of what it held.
    void Calm() {
        journey.Backend().ClearFaults();
        journey.Backend().ReleaseStalled();
    }

private:
    static constexpr int Width = 540, Height = 960;

    void Do(const std::string& command) {
        const Json answer = journey.Do(command);
        history.push_back(answer.value("ok", false)
                              ? command
                              : command + "  (" + answer.value("error", std::string()).substr(0, 60) + ")");
        if (history.size() > 30) {
            history.pop_front();
        }
    }

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    void Swipe() {
        int x = Uniform(0, Width - 1), y = Uniform(0, Height - 1);
        const int dx = Uniform(-40, 40), dy = Uniform(-60, 60);
        for (int i = 0; i < 8; ++i) {
            Do(fmt::format("touch {} {}", std::clamp(x, 0, Width - 1), std::clamp(y, 0, Height - 1)));
            x += dx;
            y += dy;
        }
        Do("release");
    }

    void Network() {
        const char* const routes[] = {"/api/v3/", "/files/", "/api/analytics/", "/v1/query", ""};
        const int pick = Uniform(0, 9);
        if (pick < 3) {
            Calm();
            return;
        }
        sample::Fault fault;
        fault.kind = pick < 6   ? sample::FaultKind::Fail
                     : pick < 9 ? sample::FaultKind::Garbage
                                : sample::FaultKind::Stall;
        fault.status = fault.kind == sample::FaultKind::Fail ? (Uniform(0, 1) ? 500 : 404) : 200;
        fault.pathPrefix = routes[Uniform(0, std::size(routes) - 1)];
        fault.count = Uniform(1, 6);
        journey.Backend().AddFault(fault);
        history.push_back(fmt::format("(the backend: fault {} on \"{}\" x{})", static_cast<int>(fault.kind),
                                      fault.pathPrefix, fault.count));
    }

    Journey& journey;
    std::mt19937 random;
    std::deque<std::string> history;
};

/// A seeded monkey taps, swipes, presses Back, pauses, follows links and looks at the prints while
/// the backend fails, garbles and stalls at random; the app answers throughout and, the backend
/// well again, still finds the poster's content. When the monkey says yes to the exit question,
/// the app must have asked to quit and ended well; it is started again and the monkey goes on.
/// KORVEL_MONKEY_FRAMES (1,500 here) and KORVEL_MONKEY_SEED set the run; scripts/monkey runs a
/// long one under the sanitizers.
TEST(MonkeyJourney, RandomUseWhileTheBackendFailsAtRandomNeverBreaksTheApp) {
    const int frames = FromEnvironment("KORVEL_MONKEY_FRAMES", 1500);
    const unsigned seed = static_cast<unsigned>(FromEnvironment("KORVEL_MONKEY_SEED", 1));
    Journey journey;
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    Monkey monkey(journey, seed);
    int restarts = 0;
    for (int stepped = 0, actions = 0; stepped < frames; ++actions) {
        stepped += monkey.Act();
        std::optional<int> ended = journey.Ended();
        if (!ended && actions % 25 == 0 && !journey.Do("step 1").value("ok", false)) {
            // An app that has just quit may still be letting go of its resources.
            ended = journey.Ended(30'000);
            ASSERT_TRUE(ended) << "the app stopped answering after " << stepped << " frames (seed " << seed
                               << "); the monkey did last:\n"
                               << monkey.History() << journey.Errors();
        }
        if (ended) {
            ASSERT_EQ(*ended, 0) << "the app ended badly after " << stepped << " frames (seed " << seed
                                 << "); the monkey did last:\n"
                                 << monkey.History() << journey.Errors();
            ASSERT_EQ(journey.LogMentions(QuitAsked), ++restarts)
                << "the app ended unasked after " << stepped << " frames (seed " << seed
                << "); the monkey did last:\n"
                << monkey.History() << journey.Errors();
            ASSERT_TRUE(journey.Start()) << journey.Errors();
            ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
        }
    }
    ::testing::Test::RecordProperty("restarts", restarts);
    monkey.Calm();
    ASSERT_TRUE(journey.Settle()) << journey.Errors();
    // Whatever it was left showing, Back leads home and the scanner still works.
    for (int i = 0; i < 4; ++i) {
        journey.Do("back");
        journey.Do("step 20");
    }
    EXPECT_TRUE(journey.LookUntilShown("poster", "poster-text")) << journey.Errors();
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
