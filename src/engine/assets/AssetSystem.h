#pragma once

#include "base/Lifeline.h"
#include "engine/scene/Engine.h"

#include <functional>
#include <memory>

namespace korvel {

/// Runs asset work (decoding models, pictures, packages) on worker threads and hands each result
/// back on the main thread at the start of a frame or after its drawing, like HTTP results. One per engine,
/// added with Engine::AddSystem; its destructor waits for the work in hand and drops what was not delivered.
class AssetSystem final : public EngineSystem {
public:
    explicit AssetSystem(int threads = 2);
    ~AssetSystem() override;
    AssetSystem(const AssetSystem&) = delete;
    AssetSystem& operator=(const AssetSystem&) = delete;

    /// The running engine's asset system; null when it has none.
    static AssetSystem* Current();

    /// Runs `work` on a worker; `done` gets its result on the main thread at the start of a later
    /// frame or after a frame's drawing, unless `owner` (when given) has died by then.
    template <class T>
    void Run(const Mortal* owner, std::function<T()> work, std::function<void(T)> done) {
        Post(owner ? owner->GetLifeline() : Lifeline(), Wrap(std::move(work), std::move(done)), false);
    }
    /// Run on the running engine's asset system, or here and now when it has none.
    template <class T>
    static void RunOrDoNow(const Mortal* owner, std::function<T()> work, std::function<void(T)> done) {
        if (AssetSystem* assets = Current()) {
            assets->Run<T>(owner, std::move(work), std::move(done));
        } else {
            done(work());
        }
    }
    /// The same for work that nothing on the screen waits for (writing caches): it runs after all
    /// other work posted, and on one worker at a time, so that pictures still to be shown never
    /// queue behind it.
    template <class T>
    void RunInBackground(const Mortal* owner, std::function<T()> work, std::function<void(T)> done) {
        Post(owner ? owner->GetLifeline() : Lifeline(), Wrap(std::move(work), std::move(done)), true);
    }

    /// Work posted and not yet delivered.
    std::size_t PendingCount() const;
    /// Deliver what is finished.
    void FrameStart() override { Deliver(); }
    void Drawn() override { Deliver(); }
    /// Delivers results until nothing is pending or `seconds` of real time pass; for tools and tests.
    bool WaitAll(double seconds);

private:
    struct Pool;
    template <class T>
    static std::function<std::function<void()>()> Wrap(std::function<T()> work, std::function<void(T)> done) {
        return [work = std::move(work), done = std::move(done)]() mutable {
            auto result = std::make_shared<T>(work());
            return std::function<void()>(
                [done = std::move(done), result]() mutable { done(std::move(*result)); });
        };
    }
    void Deliver();
    void Post(Lifeline owner, std::function<std::function<void()>()> job, bool background);
    std::unique_ptr<Pool> pool;
};

} // namespace korvel
