#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace korvel {

/// The phone's platform thread: where the Java side answers asynchronous requests (permission
/// results, for one), never the main thread. Runs calls in order; the destructor finishes those
/// queued and joins.
class PlatformThread {
public:
    PlatformThread();
    ~PlatformThread();
    PlatformThread(const PlatformThread&) = delete;
    PlatformThread& operator=(const PlatformThread&) = delete;

    void Run(std::function<void()> call);

private:
    void Loop();

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> calls;
    bool stopping = false;
    std::thread thread;
};

} // namespace korvel
