/*
 * Run appends calls to a queue under the mutex, and Loop, on the thread this class owns, takes
 * them off the front one at a time. The mutex is released around each call, so a call may itself
 * use Run.
 */
#include "host/PlatformThread.h"

#include "base/Event.h"

namespace korvel {

PlatformThread::PlatformThread() : thread([this] { Loop(); }) {}

PlatformThread::~PlatformThread() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

void PlatformThread::Run(std::function<void()> call) {
    {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
    }
    wake.notify_all();
}

void PlatformThread::Loop() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stopping || !calls.empty(); });
        // Tested rather than stopping, so that calls still queued at destruction run before the
        // thread ends.
        if (calls.empty()) {
            return;
        }
        auto call = std::move(calls.front());
        calls.pop_front();
        lock.unlock();
        try {
            call();
        } catch (...) {
            ReportEscapedException(std::current_exception(), "platform thread");
        }
        lock.lock();
    }
}

} // namespace korvel
