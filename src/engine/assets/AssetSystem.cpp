/*
 * Runs jobs on a small pool of worker threads and hands their results back on the thread that
 * calls Deliver. Post puts a job in one of two queues and raises the pending count; a worker in
 * Loop takes it, runs it without the lock and stores the closure it returned in the finished
 * queue. Deliver empties that queue, lowers the count and runs the closures, leaving out those
 * whose owner has died. One mutex guards the queues, the flags and the count, and the destructor
 * stops and joins the workers before the pool goes.
 */
#include "engine/assets/AssetSystem.h"

#include "base/Log.h"
#include "base/Statics.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace korvel {
namespace {

struct CurrentAssets {
    AssetSystem* system = nullptr;
};

} // namespace

struct AssetSystem::Pool {
    struct Job {
        Lifeline owner;
        std::function<std::function<void()>()> work;
    };
    struct Finished {
        Lifeline owner;
        std::function<void()> deliver;
    };
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finishedSignal;
    std::deque<Job> jobs;
    /// Taken when `jobs` is empty and no other worker is on one, so that one worker at most is
    /// ever busy with them.
    std::deque<Job> background;
    bool backgroundRunning = false;
    std::deque<Finished> finished;
    // Counts work from Post until Deliver takes it, so queued, running and finished jobs are all
    // in it.
    std::size_t pending = 0;
    bool stopping = false;
    std::vector<std::thread> threads;

    void Loop() {
        // Below the main thread and the driver's threads: a frame must not wait for decoding.
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
        for (;;) {
            Job job;
            bool inBackground = false;
            {
                std::unique_lock lock(mutex);
                const auto backgroundReady = [&] { return !background.empty() && !backgroundRunning; };
                wake.wait(lock, [&] { return stopping || !jobs.empty() || backgroundReady(); });
                // Tested before the queues are looked at, so jobs still queued at shutdown are
                // never started.
                if (stopping) {
                    return;
                }
                inBackground = jobs.empty();
                std::deque<Job>& queue = inBackground ? background : jobs;
                job = std::move(queue.front());
                queue.pop_front();
                backgroundRunning = backgroundRunning || inBackground;
            }
            std::function<void()> deliver;
            try {
                deliver = job.work();
            } catch (const std::exception& error) {
                // Work reports failures as results; an exception here is a bug, and is dropped.
                deliver = [message = std::string(error.what())] {
                    Log::Error("asset work failed: {}", message);
                };
            }
            {
                std::lock_guard lock(mutex);
                finished.push_back({std::move(job.owner), std::move(deliver)});
                if (inBackground) {
                    backgroundRunning = false;
                }
            }
            // With backgroundRunning cleared the next background job may start. A worker that
            // slept because of the flag has to be told, as no Post does it.
            if (inBackground) {
                wake.notify_one();
            }
            finishedSignal.notify_all();
        }
    }
};

AssetSystem::AssetSystem(int threads) : pool(std::make_unique<Pool>()) {
    for (int i = 0; i < std::max(1, threads); ++i) {
        pool->threads.emplace_back([this] { pool->Loop(); });
    }
    Static<CurrentAssets>().system = this;
}

AssetSystem::~AssetSystem() {
    {
        std::lock_guard lock(pool->mutex);
        pool->stopping = true;
    }
    pool->wake.notify_all();
    for (std::thread& thread : pool->threads) {
        thread.join();
    }
    if (Static<CurrentAssets>().system == this) {
        Static<CurrentAssets>().system = nullptr;
    }
}

AssetSystem* AssetSystem::Current() {
    return Static<CurrentAssets>().system;
}

void AssetSystem::Post(Lifeline owner, std::function<std::function<void()>()> job, bool background) {
    {
        std::lock_guard lock(pool->mutex);
        (background ? pool->background : pool->jobs).push_back({std::move(owner), std::move(job)});
        // Raised under the same lock as the push; otherwise a fast job could be finished and
        // subtracted by Deliver before it was counted.
        ++pool->pending;
    }
    pool->wake.notify_one();
}

std::size_t AssetSystem::PendingCount() const {
    std::lock_guard lock(pool->mutex);
    return pool->pending;
}

void AssetSystem::Deliver() {
    std::deque<Pool::Finished> ready;
    {
        std::lock_guard lock(pool->mutex);
        // Swapped out so that the closures run without the lock; one that posts more work would
        // otherwise lock the mutex twice.
        ready.swap(pool->finished);
        pool->pending -= ready.size();
    }
    for (Pool::Finished& result : ready) {
        if (!result.owner.Empty() && !result.owner.Alive()) {
            continue;
        }
        try {
            result.deliver();
        } catch (...) {
            ReportEscapedException(std::current_exception(), "asset result");
        }
    }
}

bool AssetSystem::WaitAll(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // Delivers before looking at the count, which only falls in Deliver. A closure that posts
        // new work keeps the loop going.
        Deliver();
        std::unique_lock lock(pool->mutex);
        if (pool->pending == 0) {
            return true;
        }
        if (pool->finished.empty() && pool->finishedSignal.wait_until(
                                          lock, deadline, [&] { return !pool->finished.empty(); }) == false) {
            return pool->pending == 0;
        }
    }
}

} // namespace korvel
