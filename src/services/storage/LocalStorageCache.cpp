/*
 * Keeps downloaded pictures as PNG files in one cache folder and holds that folder under a byte
 * limit. An address is reduced to a key, the key names the file, and loading a picture renews its
 * access time, which both eviction and expiry go by. A save writes the file, measures the folder
 * and hands that size to the eviction step, which deletes the least recently used files first. The
 * limit lives in shared state set from a preference fraction, so a new limit takes effect at the
 * next check, not when it is set.
 */
#include "services/storage/LocalStorage.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Statics.h"
#include "platform/Files.h"
#include "services/ServicesConfig.h"
#include "services/localization/LanguageHelper.h"
#include "services/utils/StringTools.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace Korvel {
namespace {

// Shared through korvel::Static; the default limit holds until SetCacheLimit stores another.
struct CacheState {
    std::int64_t maxCacheBytes = LocalStorage::DefaultMaxCacheBytes;
};

bool Debug() {
    return Services().DebugBuild;
}

// Does not check the key, so callers do that first: joining an absolute path with operator/ would
// discard the cache folder.
std::filesystem::path CacheFile(const std::string& key, const char* extension) {
    return LocalStorage::Folder(LocalStorage::CacheFolder) / (key + extension);
}

/// Whether a key may name a cache file: the address gave a plain file name without a scheme.
bool UsableKey(const std::string& key) {
    return !key.empty() && key.find(':') == std::string::npos && korvel::Files::IsPlainName(key);
}

} // namespace

// The address's own extension is dropped because CacheFile appends ".png". Addresses that reduce
// to the same key share one cache file, and the later save replaces the earlier.
std::string LocalStorage::CacheKey(std::string_view url) {
    return Utils::StringTools::RemoveExtension(Utils::StringTools::GetParentFolderSubstring(url));
}

// Returns null for an unusable key, a missing file, a failed read or a failed decode. A missing
// file is an ordinary miss and is not reported; a read failure is shown to the user and a decode
// failure is logged.
std::shared_ptr<korvel::Image> LocalStorage::LoadImageFromCache(std::string_view url) {
    const std::string key = CacheKey(url);
    if (!UsableKey(key)) {
        return nullptr;
    }
    const std::filesystem::path path = CacheFile(key, ".png");
    std::error_code missing;
    if (!std::filesystem::is_regular_file(path, missing)) {
        return nullptr;
    }
    auto bytes = korvel::Files::ReadBytes(path);
    if (!bytes) {
        ShowIOExceptionToUser(bytes.Error());
        return nullptr;
    }
    auto image = korvel::ImageCodec::Decode(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), path.string());
    if (!image) {
        korvel::Log::Warning("Cached picture not used: {}", image.Error());
        return nullptr;
    }
    // Eviction orders by last access; file systems mounted without access times would never move it.
    (void)korvel::Files::Touch(path, korvel::Clock::Current().UtcNow());
    return std::make_shared<korvel::Image>(std::move(*image));
}

void LocalStorage::SaveImageToCache(const korvel::Image& image, std::string_view url) {
    auto png = korvel::ImageCodec::EncodePng(image);
    if (!png) {
        ShowIOExceptionToUser(png.Error());
        return;
    }
    SaveEncodedImageToCache(*png, url);
}

void LocalStorage::SaveEncodedImageToCache(std::string_view png, std::string_view url) {
    if (const auto file = CachedImageFile(url)) {
        FinishCacheWrite(WriteCachedImage(*file, png));
    }
}

std::optional<std::filesystem::path> LocalStorage::CachedImageFile(std::string_view url) {
    const std::string key = CacheKey(url);
    if (!UsableKey(key) || !CheckPlainName(key, "picture name")) {
        return std::nullopt;
    }
    return CacheFile(key, ".png");
}

// Reports nothing itself: the outcome travels in the returned CacheWrite, which FinishCacheWrite
// then shows or acts on. The folder is measured after the replace, so the size includes the new
// picture.
LocalStorage::CacheWrite LocalStorage::WriteCachedImage(const std::filesystem::path& file,
                                                        std::string_view png) {
    CacheWrite write{korvel::Files::Replace(file, png), file.parent_path()};
    if (write.written) {
        auto size = korvel::Files::FolderSize(write.folder);
        if (!size) {
            // The picture is on disk by now, but without a size there is nothing to compare with
            // the limit. Marking the write as failed makes FinishCacheWrite report the error and
            // skip eviction.
            write.written = korvel::Failure{size.Error()};
        } else {
            write.cacheSize = static_cast<std::int64_t>(*size);
        }
    }
    return write;
}

void LocalStorage::FinishCacheWrite(const CacheWrite& write) {
    if (!write.written) {
        ShowIOExceptionToUser(write.written.Error());
        return;
    }
    LimitCache(write.cacheSize);
}

// Maps the fraction linearly between the two setting bounds: 0 gives CacheSettingMin, 1 gives
// CacheSettingMax and 0.5 the midpoint. Deletes nothing; LimitCache applies the new value when it
// next runs.
void LocalStorage::SetCacheLimit(float fraction) {
    const float limit = (static_cast<float>(CacheSettingMax - CacheSettingMin)) * fraction +
                        static_cast<float>(CacheSettingMin);
    // The fraction comes from the preference file, which may be damaged: a value that is no number
    // keeps the limit in force, and one beyond 64 bits saturates (converting it is undefined).
    if (std::isnan(limit)) {
        korvel::Log::Warning("Cache limit fraction {} ignored", fraction);
        return;
    }
    constexpr float bound = 0x1p63f;
    // The largest float below 2^63 is 2^63 - 2^39, so the clamp keeps the conversion defined but
    // falls short of the integer maximum. A limit of 2^64, for example, becomes 2^63 - 2^39 here
    // and is then raised to 2^63 - 1 below.
    std::int64_t bytes = static_cast<std::int64_t>(std::clamp(limit, -bound, std::nextafter(bound, 0.0f)));
    if (limit >= bound) {
        bytes = std::numeric_limits<std::int64_t>::max();
    }
    korvel::Static<CacheState>().maxCacheBytes = bytes;
}

std::int64_t LocalStorage::MaxCacheBytes() {
    return korvel::Static<CacheState>().maxCacheBytes;
}

// A failed measurement is shown and counts as 0, so LimitCache() then deletes nothing as long as
// the limit is not negative.
std::int64_t LocalStorage::GetCacheSize() {
    auto size = korvel::Files::FolderSize(Folder(CacheFolder));
    if (!size) {
        ShowIOExceptionToUser(size.Error());
        return 0;
    }
    return static_cast<std::int64_t>(*size);
}

void LocalStorage::LimitCache() {
    LimitCache(GetCacheSize());
}

// Expects the current size of the cache folder and deletes from the oldest access onward until the
// total fits. With a limit of 100 and files of 40, 50 and 30 from oldest to newest, the total of
// 120 drops to 80 after the first delete and the other two stay.
void LocalStorage::LimitCache(std::int64_t size) {
    // The size is measured once and then kept as a running total: re-measuring the whole cache
    // after each delete would make eviction quadratic in the number of files.
    if (Debug()) {
        korvel::Log::Info("Check cache limit, CurrentCacheSize = " + ByteLengthToString(size));
    }
    const std::int64_t limit = MaxCacheBytes();
    if (size <= limit) {
        return;
    }
    auto entries = korvel::Files::List(Folder(CacheFolder));
    if (!entries) {
        ShowIOExceptionToUser(entries.Error());
        return;
    }
    std::vector<korvel::Files::FileInfo> files;
    for (auto& entry : *entries) {
        if (!entry.isFolder) {
            files.push_back(std::move(entry));
        }
    }
    std::stable_sort(files.begin(), files.end(),
                     [](const auto& a, const auto& b) { return a.lastAccess < b.lastAccess; });
    for (const auto& file : files) {
        if (size <= limit) {
            break;
        }
        if (korvel::Status removed = korvel::Files::Remove(file.path); !removed) {
            ShowIOExceptionToUser(removed.Error());
            // The file still takes up its space, so the total is left alone and the next oldest is
            // tried.
            continue;
        }
        if (Debug()) {
            korvel::Log::Info("Deleted file " + file.path.filename().string() +
                              " from cache. CurrentSize = " + ByteLengthToString(size));
        }
        size -= static_cast<std::int64_t>(file.size);
    }
}

// Deletes pictures last used more than CacheExpiryDays ago, but spares those from the most recent
// day of use found in the folder. After a long break, the pictures of the last session therefore
// survive even though they are past the expiry.
void LocalStorage::ClearUnusedImagesFromCache() {
    auto entries = korvel::Files::List(Folder(CacheFolder));
    if (!entries) {
        ShowIOExceptionToUser(entries.Error());
        return;
    }
    const auto day = [](const korvel::DateTime& time) { return time.ToLocal().Date(); };
    // A starting value older than real access times, so the first file found replaces it.
    korvel::DateTime latest = *korvel::DateTime::FromCivil(1000, 1, 1);
    for (const auto& entry : *entries) {
        if (!entry.isFolder) {
            latest = std::max(latest, day(entry.lastAccess));
        }
    }
    const korvel::DateTime today = day(korvel::Clock::Current().UtcNow());
    for (const auto& entry : *entries) {
        if (entry.isFolder) {
            continue;
        }
        const korvel::DateTime accessed = day(entry.lastAccess);
        // Both sides are cut to local dates, so the age counts calendar days and ignores the hour.
        // An age equal to CacheExpiryDays is still kept, and an access date in the future gives a
        // negative age and is kept too.
        const std::int64_t ageDays = (today.ticks - accessed.ticks) / korvel::DateTime::TicksPerDay;
        if (accessed == latest || ageDays <= CacheExpiryDays) {
            continue;
        }
        if (Debug()) {
            korvel::Log::Info("Deleting cached image: " + entry.path.string());
        }
        if (korvel::Status removed = korvel::Files::Remove(entry.path); !removed) {
            ShowIOExceptionToUser(removed.Error());
        }
    }
}

void LocalStorage::ClearCache() {
    if (korvel::Status removed = korvel::Files::Remove(Folder(CacheFolder)); !removed) {
        ShowIOExceptionToUser(removed.Error());
    }
}

// Formats a size with one decimal in the largest fitting unit: 1536 bytes gives "1.5 KB". Ties
// round to the even digit, so 1280 bytes, exactly 1.25 KB, gives "1.2 KB".
std::string LocalStorage::ByteLengthToString(std::int64_t bytes) {
    static const char* const suffixes[] = {"bytes", "KB", "MB", "GB", "TB"};
    if (bytes <= 0) {
        return "0 KB";
    }
    int magnitude = 0;
    while (magnitude < 4 && bytes >> (10 * (magnitude + 1)) > 0) {
        ++magnitude;
    }
    // Dividing by powers of two is exact, so the value is the exact decimal the text shows.
    long double value = std::ldexp(static_cast<long double>(bytes), -10 * magnitude);
    const auto tenths = [](long double v) { return std::nearbyint(v * 10); }; // ties to even
    // Tests the rounded value, so four digits before the separator move on to the next unit: 1000
    // bytes becomes 0.9765625 KB and prints as "1.0 KB".
    if (tenths(value) >= 10000) {
        value /= 1024;
        magnitude += 1;
    }
    magnitude = std::min(magnitude, 4);
    const auto rounded = static_cast<long long>(tenths(value));
    static const std::set<std::string> commaLanguages = {"fi", "sv", "de", "fr", "es", "it", "nl", "pt",
                                                         "ru", "pl", "cs", "da", "nb", "tr", "et"};
    const char separator =
        commaLanguages.contains(Utils::LanguageHelper::Get2LetterISOCodeFromSystemLanguage()) ? ',' : '.';
    return fmt::format("{}{}{} {}", rounded / 10, separator, rounded % 10, suffixes[magnitude]);
}

} // namespace Korvel
