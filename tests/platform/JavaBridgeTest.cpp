#include "platform/phone/JavaBridge.h"
#include "base/Statics.h"
#include "platform/MainThread.h"
#include "platform/PendingWork.h"
#include "platform/phone/Application.h"

#include <gmock/gmock.h>

#include <thread>

namespace korvel {
namespace {

using ::testing::HasSubstr;

/// A Java class with a static method, a static field, a constructor and an object that remembers
/// a text and calls a callback proxy.
class Greeter final : public JavaClass {
public:
    class Instance final : public JavaObject {
    public:
        // The class name given to the base is what ClassName returns and what the unknown-method
        // error shows.
        explicit Instance(std::string name) : JavaObject("test.Greeter"), name(std::move(name)) {}
        Result<JavaValue> Call(std::string_view method, std::span<const JavaValue> args) override {
            if (method == "greet") {
                return JavaValue("hello " + name);
            }
            if (method == "notify") {
                // Indexes start at 0 here, but the error messages count from 1. A missing argument
                // or one of another type gives a failure, which is passed on rather than thrown.
                auto callback = Java::Argument<JavaRef>(args, 0, method);
                if (!callback) {
                    return Failure{callback.Error()};
                }
                // Calls back into the proxy before returning, so the caller of notify gets the
                // callback's result as its own.
                return Java::Call(*callback, "onGreeted", name, std::int32_t{3});
            }
            // Names not handled above go to the base class, which produces the "has no method"
            // failure.
            return JavaObject::Call(method, args);
        }
        std::string name;
    };

    Result<JavaValue> CallStatic(std::string_view method, std::span<const JavaValue> args) override {
        if (method == "add") {
            auto a = Java::Argument<std::int32_t>(args, 0, method);
            auto b = Java::Argument<std::int32_t>(args, 1, method);
            if (!a || !b) {
                // Reports the first bad argument: if a is good the fault must be in b, otherwise
                // a's error wins even when both are bad.
                return Failure{a ? b.Error() : a.Error()};
            }
            return JavaValue(*a + *b);
        }
        return JavaClass::CallStatic(method, args);
    }
    Result<JavaValue> GetStatic(std::string_view field) override {
        return field == "VERSION" ? Result<JavaValue>(JavaValue(std::int64_t{7}))
                                  : JavaClass::GetStatic(field);
    }
    Result<JavaRef> New(std::span<const JavaValue> args) override {
        // "<init>" is the JVM's name for a constructor and stands in for the method name in error
        // messages.
        auto name = Java::Argument<std::string>(args, 0, "<init>");
        if (!name) {
            return Failure{name.Error()};
        }
        return JavaRef(std::make_shared<Instance>(*name));
    }
};

TEST(JavaBridgeTest, CallsClassesAndObjectsByName) {
    StaticScope scope;
    Java::RegisterClass("test.Greeter", std::make_shared<Greeter>());
    auto sum = Java::CallStatic("test.Greeter", "add", std::int32_t{2}, std::int32_t{40});
    ASSERT_TRUE(sum) << sum.Error();
    // std::get throws if the value holds another type, so this checks the int result type as well
    // as the sum.
    EXPECT_EQ(std::get<std::int32_t>(*sum), 42);
    auto version = Java::GetStatic("test.Greeter", "VERSION");
    ASSERT_TRUE(version);
    EXPECT_EQ(std::get<std::int64_t>(*version), 7);

    auto greeter = Java::New("test.Greeter", "Ada");
    ASSERT_TRUE(greeter) << greeter.Error();
    EXPECT_EQ((*greeter)->ClassName(), "test.Greeter");
    auto greeting = Java::Call(*greeter, "greet");
    ASSERT_TRUE(greeting);
    EXPECT_EQ(std::get<std::string>(*greeting), "hello Ada");

    // The Java side calls back through a proxy of the app's.
    std::string called;
    // The lambda writes to a local by reference, so the proxy must not be called after this test
    // ends.
    auto proxy =
        Java::MakeProxy("test.Callback", [&](std::string_view method, std::span<const JavaValue> args) {
            called = std::string(method) + "(" + std::get<std::string>(args[0]) + ", " +
                     std::to_string(std::get<std::int32_t>(args[1])) + ")";
            return Result<JavaValue>(JavaValue{});
        });
    // One call crosses the bridge twice: notify runs in the Greeter instance, which calls
    // onGreeted on the proxy with the name and 3. The text is therefore set by the time this
    // returns.
    ASSERT_TRUE(Java::Call(*greeter, "notify", proxy));
    EXPECT_EQ(called, "onGreeted(Ada, 3)");
}

TEST(JavaBridgeTest, MistakesFailWithTheirReason) {
    StaticScope scope;
    Java::RegisterClass("test.Greeter", std::make_shared<Greeter>());
    // Each failed call is paired with a part of the message it must give. In the third case 1 is a
    // valid first argument, so the error moves on to "two", reported as argument 2.
    const std::pair<Result<JavaValue>, const char*> cases[] = {
        {Java::CallStatic("test.Missing", "add"), "Java class test.Missing not found"},
        {Java::CallStatic("test.Greeter", "subtract"), "test.Greeter: no static method subtract"},
        {Java::CallStatic("test.Greeter", "add", std::int32_t{1}, "two"), "add: argument 2 is String"},
        {Java::CallStatic("test.Greeter", "add", std::int32_t{1}), "add: argument 2 is missing"},
        {Java::GetStatic("test.Greeter", "NAME"), "no static field NAME"},
        {Java::Call(nullptr, "greet"), "greet called on a null object"},
    };
    for (const auto& [result, reason] : cases) {
        ASSERT_FALSE(result) << reason;
        EXPECT_THAT(result.Error(), HasSubstr(reason));
    }
    // The constructor takes a string, so the int 5 makes New itself fail and no object is created.
    auto badNew = Java::New("test.Greeter", 5);
    ASSERT_FALSE(badNew);
    EXPECT_THAT(badNew.Error(), HasSubstr("<init>: argument 1 is int"));
    auto greeter = Java::New("test.Greeter", "Bo");
    auto unknown = Java::Call(*greeter, "wave");
    ASSERT_FALSE(unknown);
    EXPECT_THAT(unknown.Error(), HasSubstr("test.Greeter has no method wave"));
}

TEST(JavaBridgeTest, MessagesAndDeepLinksPostedFromOtherThreadsArriveOnTheMainThread) {
    StaticScope scope;
    std::vector<std::string> received;
    Java::MessageReceived().Subscribe([&](const JavaMessage& message) {
        received.push_back(message.receiver + "." + message.method + ":" + message.text);
    });
    Application::DeepLinkActivated().Subscribe(
        [&](const std::string& link) { received.push_back("link:" + link); });
    // Obtained on the main thread and copied into the worker, which posts through it.
    auto poster = MainThread::Poster();
    // Joining at once means both posts have been made before the checks below, so an empty list
    // shows that they are waiting and not merely late.
    std::thread([poster] {
        poster->Post([] { Java::DeliverMessage({"Root", "OnRecorder", "started"}); });
        poster->Post([] { Application::ActivateDeepLink("korvel://presentation/7"); });
    }).join();
    EXPECT_TRUE(received.empty()) << "nothing runs until the main thread asks";
    MainThread::RunPosted();
    // The posted functions run in the order they were posted, message first and link second.
    EXPECT_THAT(received, ::testing::ElementsAre("Root.OnRecorder:started", "link:korvel://presentation/7"));
    // The activated link is also kept, and can be read after the event has passed.
    EXPECT_EQ(Application::AbsoluteUrl(), "korvel://presentation/7");
}

TEST(ApplicationTest, OpensOnlyWebAndStoreAddresses) {
    StaticScope scope;
    std::vector<std::string> opened;
    // Replaces the real opener with one that records the address and reports success. A false
    // result below therefore comes from OpenUrl's own filter.
    Application::State().openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    EXPECT_TRUE(Application::OpenUrl("https://example.com/a?b=c"));
    EXPECT_TRUE(Application::OpenUrl("market://details?id=fi.Ferrowind.Korvel"));
    EXPECT_FALSE(Application::OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(Application::OpenUrl("-h"));
    EXPECT_FALSE(Application::OpenUrl("not an address"));
    // Only the two accepted addresses reached the opener; the refused ones were stopped before it.
    EXPECT_THAT(opened, ::testing::ElementsAre("https://example.com/a?b=c",
                                               "market://details?id=fi.Ferrowind.Korvel"));
}

TEST(PendingWorkTest, CountsTheProbesOfEverySystem) {
    StaticScope scope;
    std::size_t videos = 2;
    // The probe captures the variable by reference, so each count reads its current value rather
    // than the 2 it had when added.
    const int id = PendingWork::AddProbe("video decodings", [&] { return videos; });
    EXPECT_EQ(PendingWork::Count(), 2u);
    EXPECT_EQ(PendingWork::Describe(), "2 video decodings");
    videos = 0;
    EXPECT_EQ(PendingWork::Count(), 0u);
    // A probe that reports zero is left out of the description altogether, instead of appearing as
    // "0 video decodings".
    EXPECT_EQ(PendingWork::Describe(), "");
    PendingWork::RemoveProbe(id);
    // Raised after the removal, so a probe still being asked would show up as 5.
    videos = 5;
    EXPECT_EQ(PendingWork::Count(), 0u);
}

} // namespace
} // namespace korvel
