/*
 * Checks when tasks started on a component run, wait, fail and end. The tests append words to a
 * list from inside a coroutine and step the engine by hand, so the list shows in which frame each
 * part ran. A task belongs to the component that started it: deactivating or destroying its object
 * ends it at its next wait, while delayed calls end only with the component itself.
 */
#include "SceneFixture.h"

#include "base/Log.h"

#include <stdexcept>

namespace korvel::testing {
namespace {

class Worker : public Component {};

class TaskTest : public SceneTest {
public:
    // Members are built in the order they are declared, so the object exists before the worker is
    // added to it.
    GameObject* object = scene.CreateObject("worker");
    Worker* worker = object->AddComponent<Worker>();
    std::vector<std::string> steps;
};

TEST_F(TaskTest, RunsToFirstWaitAtOnceThenByFrameAndTime) {
    // The list comes in as a parameter because a coroutine keeps its parameters in its own frame,
    // while captures would stay behind in the lambda object.
    auto body = [](std::vector<std::string>& steps) -> Task {
        steps.push_back("begin");
        co_await NextFrame();
        steps.push_back("frame");
        co_await WaitSeconds(0.1);
        steps.push_back("seconds");
        co_await EndOfFrame();
        steps.push_back("end of frame");
    };
    worker->StartTask(body(steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
    Step();
    EXPECT_EQ(steps.back(), "frame");
    // The wait began in the first frame. Five more frames make 5/60 = 0.083 s, short of 0.1 s, and
    // the sixth reaches it. The end of that same frame then resumes the task again, so a single
    // Step adds both last words.
    Step(5); // 0.083 s
    EXPECT_EQ(steps.back(), "frame");
    Step();
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "frame", "seconds", "end of frame"}));
    EXPECT_EQ(worker->RunningTaskCount(), 0u);
}

Task Inner(std::vector<std::string>& steps, bool fail) {
    steps.push_back("inner");
    co_await NextFrame();
    if (fail) {
        throw std::runtime_error("inner failed");
    }
    steps.push_back("inner done");
}

Task Outer(std::vector<std::string>& steps, bool fail) {
    auto inner = Inner(steps, fail);
    try {
        // An exception thrown in Inner comes out of this co_await, so the handler below sees it
        // and "outer done" is skipped.
        co_await inner;
        steps.push_back("outer done");
    } catch (const std::exception& error) {
        steps.push_back(std::string("caught ") + error.what());
    }
}

TEST_F(TaskTest, AwaitsAnotherTaskAndSeesItsException) {
    worker->StartTask(Outer(steps, false));
    // One frame is enough for both tasks: Inner finishes its wait and Outer carries on without
    // waiting for another frame.
    Step();
    EXPECT_EQ(steps, (std::vector<std::string>{"inner", "inner done", "outer done"}));
    steps.clear();
    worker->StartTask(Outer(steps, true));
    Step();
    EXPECT_EQ(steps, (std::vector<std::string>{"inner", "caught inner failed"}));
}

TEST_F(TaskTest, EndsWithDeactivationButDelayedCallsSurviveIt) {
    auto forever = [](std::vector<std::string>& steps) -> Task {
        while (true) {
            co_await NextFrame();
            steps.push_back("tick");
        }
    };
    worker->StartTask(forever(steps));
    // 0.05 s is three frames of 1/60 s. Only one has run when the object is deactivated, so the
    // call falls due while it is inactive.
    worker->Invoke("later", 0.05f, [&] { steps.push_back("invoked"); });
    Step();
    object->SetActive(false);
    EXPECT_EQ(worker->RunningTaskCount(), 0u);
    Step(4);
    EXPECT_EQ(steps, (std::vector<std::string>{"tick", "invoked"}));
    // The component is destroyed before another frame runs, so not even the first call, due at
    // once, may happen.
    worker->InvokeRepeating("again", 0, 0.02f, [&] { steps.push_back("again"); });
    scene.DestroyImmediate(worker);
    Step(3);
    EXPECT_EQ(steps.back(), "invoked") << "delayed calls end with their component";
}

TEST_F(TaskTest, TaskThatDestroysItsOwnObject) {
    auto selfDestruct = [](TaskTest& test) -> Task {
        co_await NextFrame();
        test.scene.DestroyImmediate(test.object);
        // Still runs, because a coroutine can only be stopped where it suspends. The next wait is
        // that place, and the task is not resumed from it.
        test.steps.push_back("destroyed");
        co_await NextFrame();
        test.steps.push_back("never");
    };
    Handle<GameObject> handle(object);
    worker->StartTask(selfDestruct(*this));
    Step(3);
    EXPECT_FALSE(handle);
    EXPECT_EQ(steps, (std::vector<std::string>{"destroyed"}));
}

TEST_F(TaskTest, ExceptionInATaskIsLoggedAndTheFrameGoesOn) {
    std::vector<std::string> errors;
    Log::SetEcho(false);
    Log::Received().Subscribe([&](const LogMessage& message) { errors.push_back(message.text); });
    auto failing = []() -> Task {
        co_await NextFrame();
        throw std::runtime_error("broken");
    };
    worker->StartTask(failing());
    // The first frame throws; the second shows that frames go on and that the error is logged just
    // once.
    Step(2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken"), std::string::npos);
}

TEST_F(TaskTest, WaitUntilPollsEachFrame) {
    bool ready = false;
    auto waiter = [](bool& ready, std::vector<std::string>& steps) -> Task {
        co_await WaitUntil([&ready] { return ready; });
        steps.push_back("ready");
    };
    worker->StartTask(waiter(ready, steps));
    // Three frames with the condition false leave the task waiting; the first frame after it turns
    // true resumes it.
    Step(3);
    EXPECT_TRUE(steps.empty());
    ready = true;
    Step();
    EXPECT_EQ(steps, (std::vector<std::string>{"ready"}));
}

/// Hands a result on at the start of a frame or after its drawing, as HTTP and the asset
/// workers do, and notes when the frame draws.
class Courier final : public EngineSystem {
public:
    Courier(bool& ready, std::vector<std::string>& steps) : ready(ready), steps(steps) {}
    // Once set, ready stays set until the test resets it. Nothing is delivered until the courier
    // is armed.
    void FrameStart() override { ready = ready || (armed && atStart); }
    void Draw() override { steps.push_back("draw"); }
    void Drawn() override { ready = ready || (armed && !atStart); }
    bool armed = false;
    bool atStart = false;

private:
    bool& ready;
    std::vector<std::string>& steps;
};

TEST_F(TaskTest, AWaitForDeliveryResumesInTheStageTheResultCameIn) {
    bool ready = false;
    Courier& courier = engine.AddSystem<Courier>(ready, steps);
    auto waiter = [](bool& ready, std::vector<std::string>& steps) -> Task {
        auto delivered = WaitForDelivery([&ready] { return ready; });
        co_await delivered;
        steps.push_back("ready");
    };
    for (const bool atStart : {true, false}) {
        ready = false;
        courier.armed = false;
        worker->StartTask(waiter(ready, steps));
        // Runs a frame with the courier unarmed, so that the task is already waiting when the
        // measured frame begins. Its "draw" is then cleared away.
        Step();
        steps.clear();
        courier.armed = true;
        courier.atStart = atStart;
        Step();
        // At the start: in the task stage, before drawing; after drawing: before the next frame.
        const std::vector<std::string> expected =
            atStart ? std::vector<std::string>{"ready", "draw"} : std::vector<std::string>{"draw", "ready"};
        EXPECT_EQ(steps, expected) << (atStart ? "at the start" : "after drawing");
    }
}

} // namespace
} // namespace korvel::testing
