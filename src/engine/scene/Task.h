#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace korvel {

class Component;

/// What a suspended task waits for; read by the scene's scheduler.
struct TaskWait {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Condition, Delivery };
    Kind kind = Kind::None;
    /// Frame number after which NextFrame resumes.
    std::int64_t frame = 0;
    /// Time at or after which a seconds wait resumes.
    double until = 0;
    /// For Condition: resume once it returns true.
    std::function<bool()> condition;
};

/// The scheduler's record of one started task (the outermost coroutine and any it awaits).
struct TaskRecord {
    std::coroutine_handle<> outermost;
    /// The innermost coroutine, the one to resume.
    std::coroutine_handle<> innermost;
    TaskWait wait;
    Component* owner = nullptr;
    std::uint64_t id = 0;
    bool running = false;
    bool finished = false;
    bool stopped = false;
};

/// A coroutine owned by a component, started with Component::StartTask. Inside, wait with
/// `co_await NextFrame()`, `co_await WaitSeconds(s)`, `co_await WaitUntil(...)`, and so on; await
/// another Task by naming it first (`auto step = Fetch(); co_await step;`): awaiting a temporary
/// is refused, since g++ 12 miscompiles temporaries inside co_await expressions.
class [[nodiscard]] Task {
public:
    struct promise_type {
        TaskRecord* record = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                promise_type& promise = self.promise();
                if (promise.continuation) {
                    if (promise.record) {
                        promise.record->innermost = promise.continuation;
                    }
                    return promise.continuation;
                }
                if (promise.record) {
                    promise.record->finished = true;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    bool Done() const { return !handle || handle.done(); }

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> parent) noexcept {
            child.promise().record = parent.promise().record;
            child.promise().continuation = parent;
            if (child.promise().record) {
                child.promise().record->innermost = child;
            }
            return child;
        }
        void await_resume() const {
            if (child && child.promise().error) {
                std::rethrow_exception(child.promise().error);
            }
        }
    };
    Awaiter operator co_await() & noexcept { return Awaiter{handle}; }
    Awaiter operator co_await() && = delete;

    /// Hands the coroutine to the scheduler.
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Task(Handle handle) : handle(handle) {}
    void Destroy() {
        if (handle) {
            handle.destroy();
            handle = {};
        }
    }
    Handle handle;
};

namespace detail {
/// Frame number and times the awaiters stamp into their wait.
std::int64_t CurrentFrame();
double CurrentGameTime();
double CurrentRealTime();

struct WaitAwaiter {
    TaskWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> self) noexcept {
        if (self.promise().record) {
            self.promise().record->wait = std::move(wait);
        }
    }
    void await_resume() const noexcept {}
};
} // namespace detail

/// Resumes in the next frame's task stage.
inline detail::WaitAwaiter NextFrame() {
    return {{TaskWait::Kind::NextFrame, detail::CurrentFrame(), 0, {}}};
}
/// Resumes once `seconds` of game time (scaled) have passed.
inline detail::WaitAwaiter WaitSeconds(double seconds) {
    return {{TaskWait::Kind::GameSeconds, 0, detail::CurrentGameTime() + seconds, {}}};
}
/// Resumes once `seconds` of real time have passed, whatever the time scale.
inline detail::WaitAwaiter WaitRealSeconds(double seconds) {
    return {{TaskWait::Kind::RealSeconds, 0, detail::CurrentRealTime() + seconds, {}}};
}
/// Resumes after this frame has been drawn.
inline detail::WaitAwaiter EndOfFrame() {
    return {{TaskWait::Kind::EndOfFrame, detail::CurrentFrame(), 0, {}}};
}
/// Resumes in the first task stage, from the next frame on, in which `condition` holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{TaskWait::Kind::Condition, detail::CurrentFrame(), 0, std::move(condition)}};
}
/// Resumes at the first stage, the task stage or after drawing, from this one on, in which
/// `condition` holds: for results handed on at both (HTTP answers, asset workers' results), so
/// that the next step of a load starts as soon as one comes rather than a frame later.
inline detail::WaitAwaiter WaitForDelivery(std::function<bool()> condition) {
    return {{TaskWait::Kind::Delivery, detail::CurrentFrame(), 0, std::move(condition)}};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([condition = std::move(condition)] { return !condition(); });
}
/// Resumes once `work` (a transfer, a package: anything with IsDone) is done; holds it meanwhile.
template <class Work>
detail::WaitAwaiter WaitUntilDone(std::shared_ptr<Work> work) {
    return WaitUntil([work = std::move(work)] { return work->IsDone(); });
}

} // namespace korvel
