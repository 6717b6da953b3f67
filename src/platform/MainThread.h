#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace korvel {

/// Calls from other threads (the platform's thread, sockets, Java-side workers) to the main thread.
/// A poster may be kept and used from any thread; what is posted runs on the main thread at the
/// start of the next frame, in the order it was posted. Posts to an engine that has ended are dropped.
class MainThreadPoster {
public:
    void Post(std::function<void()> call);
    /// Runs and forgets what was posted so far. Main thread only: the host calls it at frame start.
    void RunPosted();
    std::size_t PendingCount() const;

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> calls;
};

namespace MainThread {
/// The running engine's poster (main thread only; keep the pointer to post from elsewhere).
std::shared_ptr<MainThreadPoster> Poster();
/// Runs what was posted to the running engine's poster.
void RunPosted();
} // namespace MainThread

} // namespace korvel
