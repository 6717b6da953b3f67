#pragma once

#include "base/Result.h"
#include "platform/Image.h"

#include <filesystem>
#include <functional>
#include <string>

namespace Korvel {

/// Encodes pictures as PNG and writes them on an asset worker, so that a capture costs the frame
/// that takes it nothing. Whatever reads or removes such a file first waits for its write, so it
/// is as if the file had been written at once.
class PictureWrites {
public:
    /// The PNG bytes written, or why they were not.
    using Written = std::function<void(korvel::Result<std::string>)>;

    /// Writes `picture` to `path` on a worker and hands the outcome to `written` on the main thread
    /// at a later frame; without an asset system, at once.
    static void Write(korvel::Image picture, const std::filesystem::path& path, Written written);
    /// Returns once a write to `path` under way, if any, has reached the disk; when no worker has
    /// taken it up yet, it is written here and now.
    static void Wait(const std::filesystem::path& path);
    /// The same for every write under way.
    static void WaitAll();
};

} // namespace Korvel
