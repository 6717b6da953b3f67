#include "services/storage/PictureWrites.h"

#include "base/Statics.h"
#include "engine/assets/AssetSystem.h"
#include "platform/Files.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

namespace Korvel {
namespace {

/// One write, run by whichever comes first: a worker, or a reader that cannot wait for one.
struct PendingWrite {
    korvel::Image picture;
    std::filesystem::path path;
    std::atomic<bool> claimed = false;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    korvel::Result<std::string> result = korvel::Failure{"not written"};

    void RunOrWait() {
        if (!claimed.exchange(true)) {
            auto png = korvel::ImageCodec::EncodePng(picture);
            if (png) {
                if (korvel::Status replaced = korvel::Files::Replace(path, *png); !replaced) {
                    png = korvel::Failure{replaced.Error()};
                }
            }
            picture = {};
            std::lock_guard lock(mutex);
            result = std::move(png);
            done = true;
            finished.notify_all();
            return;
        }
        std::unique_lock lock(mutex);
        finished.wait(lock, [this] { return done; });
    }
};

/// The writes not yet handed back, by path. Main thread. Those still unwritten when the app
/// ends are written before it does: a capture is never lost.
struct PendingWrites {
    std::map<std::filesystem::path, std::shared_ptr<PendingWrite>> byPath;
    void WaitAll() const {
        for (const auto& [path, write] : byPath) {
            write->RunOrWait();
        }
    }
    ~PendingWrites() { WaitAll(); }
};

} // namespace

void PictureWrites::Write(korvel::Image picture, const std::filesystem::path& path, Written written) {
    auto write = std::make_shared<PendingWrite>();
    write->picture = std::move(picture);
    write->path = path;
    korvel::AssetSystem* assets = korvel::AssetSystem::Current();
    if (!assets) {
        write->RunOrWait();
        written(std::move(write->result));
        return;
    }
    korvel::Static<PendingWrites>().byPath[path.lexically_normal()] = write;
    assets->Run<bool>(
        nullptr,
        [write] {
            write->RunOrWait();
            return true;
        },
        [write, written = std::move(written)](bool) {
            auto& byPath = korvel::Static<PendingWrites>().byPath;
            if (const auto found = byPath.find(write->path.lexically_normal());
                found != byPath.end() && found->second == write) {
                byPath.erase(found);
            }
            written(std::move(write->result));
        });
}

void PictureWrites::Wait(const std::filesystem::path& path) {
    auto& byPath = korvel::Static<PendingWrites>().byPath;
    if (const auto found = byPath.find(path.lexically_normal()); found != byPath.end()) {
        // Held here: the worker's delivery may drop the entry meanwhile.
        const std::shared_ptr<PendingWrite> write = found->second;
        write->RunOrWait();
    }
}

void PictureWrites::WaitAll() {
    korvel::Static<PendingWrites>().WaitAll();
}

} // namespace Korvel
