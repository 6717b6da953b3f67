/*
 * Collects calls from other threads under a mutex and runs them, in posting order, on whichever
 * thread calls RunPosted.
 */
#include "platform/MainThread.h"

#include "base/Event.h"
#include "base/Statics.h"

namespace korvel {

void MainThreadPoster::Post(std::function<void()> call) {
    std::lock_guard lock(mutex);
    calls.push_back(std::move(call));
}

void MainThreadPoster::RunPosted() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex);
        // Swapping lets the calls run with the mutex free. A call may therefore post again without
        // deadlock; its new call waits for the next RunPosted.
        due.swap(calls);
    }
    for (auto& call : due) {
        try {
            call();
        } catch (...) {
            ReportEscapedException(std::current_exception(), "main-thread call");
        }
    }
}

std::size_t MainThreadPoster::PendingCount() const {
    std::lock_guard lock(mutex);
    return calls.size();
}

namespace {
struct PosterSlot {
    std::shared_ptr<MainThreadPoster> poster = std::make_shared<MainThreadPoster>();
};
} // namespace

namespace MainThread {
std::shared_ptr<MainThreadPoster> Poster() {
    return Static<PosterSlot>().poster;
}
void RunPosted() {
    Static<PosterSlot>().poster->RunPosted();
}
} // namespace MainThread

} // namespace korvel
