/*
 * Exercises event dispatch and scoped statics. The dispatch tests let the listeners write to
 * locals captured by reference and compare those once the raise has returned. The statics test
 * nests scopes and reads the value of one type at each level.
 */
#include "base/Event.h"
#include "base/Log.h"
#include "base/Statics.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace korvel {
namespace {

struct Listener : Mortal {
    void Kill() { Die(); }
};

TEST(Event, ARaiseCallsThoseSubscribedWhenItBegan) {
    Event<int> event;
    std::vector<std::string> calls;
    Listener first, second, late;
    // The listener pointer ties the handler to that object's life as well as serving as the key
    // for Unsubscribe, so killing `second` in here is enough to keep its handler from running
    // later in this raise.
    event.Subscribe(&first, [&](int) {
        calls.push_back("first");
        event.Subscribe(&late, [&](int) { calls.push_back("late"); });
        second.Kill();
    });
    event.Subscribe(&second, [&](int) { calls.push_back("second"); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}))
        << "added during a raise: next time; killed: skipped";
    calls.clear();
    event.Unsubscribe(&first);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(Event, AnEscapingExceptionIsLoggedAndTheRaiseGoesOn) {
    StaticScope scope;
    Log::SetEcho(false);
    std::vector<LogMessage> logged;
    Log::Received().Subscribe([&](const LogMessage& message) { logged.push_back(message); });
    Event<> event;
    int reached = 0;
    event.Subscribe([] { throw std::runtime_error("listener broke"); });
    event.Subscribe([&] { ++reached; });
    event.Raise();
    EXPECT_EQ(reached, 1);
    // The exception does not reach the caller of Raise: it turns into one message of type
    // Exception.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].type, LogType::Exception);
}

TEST(Statics, EachScopeStartsClean) {
    struct Counter {
        int value = 0;
    };
    {
        StaticScope scope;
        Static<Counter>().value = 5;
        {
            // The inner scope hides the outer 5 behind a default Counter, and its end brings the 5
            // back.
            StaticScope inner;
            EXPECT_EQ(Static<Counter>().value, 0);
        }
        EXPECT_EQ(Static<Counter>().value, 5);
    }
    StaticScope fresh;
    EXPECT_EQ(Static<Counter>().value, 0);
}

} // namespace
} // namespace korvel
