/*
 * Reads, writes, moves and inspects files through POSIX calls and std::filesystem, turning errors
 * into a Status or Result that carries the path and the reason. Replace and Move share one
 * pattern: make the target's folder, work through a uniquely named sibling where needed, rename,
 * then flush the folder so that the new name lasts. List and Info describe entries through InfoOf,
 * and IsInside compares resolved paths component by component. The one piece of shared state is
 * the atomic counter behind the sibling names.
 */
#include "platform/Files.h"

#include "base/Text.h"

#include <algorithm>
#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvel::Files {
namespace {

namespace fs = std::filesystem;

// The longest file name Linux file systems take (NAME_MAX), in bytes.
constexpr std::size_t MaxNameBytes = 255;

// The error number comes in as a value because cleanup calls such as unlink can overwrite errno
// before the message is made.
Failure Fail(const fs::path& path, std::string_view what, int error) {
    return Failure{fmt::format("{}: {} ({})", path.string(), what, std::strerror(error))};
}

Failure Fail(const fs::path& path, std::string_view what, const std::error_code& error) {
    return Failure{fmt::format("{}: {} ({})", path.string(), what, error.message())};
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }
    int Get() const { return fd; }
    bool Valid() const { return fd >= 0; }
    /// 0, or the errno of a failed close (which can report a write that did not reach the disk).
    int Close() {
        // The descriptor is forgotten even when close fails, since Linux has released the number
        // by then and a second close could hit a file opened meanwhile. This also lets the
        // destructor run after an explicit Close.
        int error = 0;
        if (fd >= 0 && ::close(fd) != 0) {
            error = errno;
        }
        fd = -1;
        return error;
    }

private:
    int fd;
};

// A bare name such as "save.dat" has no parent path; "." stands in so that the folder can be
// created and opened.
fs::path FolderOf(const fs::path& path) {
    const fs::path parent = path.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

// A name beside `path` that nothing else uses: ".NAME.<tag>-<pid>-<n>". The base name is cut so
// that the result still fits in a file name.
fs::path UniqueSibling(const fs::path& path, std::string_view tag) {
    // The process id tells processes apart and the atomic counter tells calls and threads apart
    // within one.
    static std::atomic<std::uint64_t> counter{0};
    std::string base = path.filename().string();
    const std::string suffix = fmt::format(".{}-{}-{}", tag, ::getpid(), counter++);
    // The extra 1 is the leading dot. With the suffix ".tmp-1234-0" (11 bytes) a 250-byte name
    // would come to 262, so it is cut to 243 and the result is exactly 255.
    if (base.size() + suffix.size() + 1 > MaxNameBytes) {
        base.resize(MaxNameBytes - suffix.size() - 1);
    }
    return FolderOf(path) / ("." + base + suffix);
}

// A folder can be flushed through a read-only descriptor. This makes its entries durable, that is,
// names added or renamed, not the contents of the files in it.
Status SyncFolder(const fs::path& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid()) {
        return Fail(folder, "cannot open folder", errno);
    }
    if (::fsync(fd.Get()) != 0) {
        return Fail(folder, "cannot flush folder", errno);
    }
    return {};
}

// A single write may take just part of the data. If 4 of 10 bytes go out, the view shrinks to the
// remaining 6 and the loop continues; a signal before anything was written means trying again.
Status WriteAll(int fd, const fs::path& path, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Fail(path, "cannot write", errno);
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// Writes, flushes and closes a new file; on failure nothing of it stays behind.
Status WriteNewFile(const fs::path& path, std::string_view contents) {
    // O_EXCL refuses a name that already exists. The unlink below therefore removes a file this
    // call created, not somebody else's.
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!fd.Valid()) {
        return Fail(path, "cannot create", errno);
    }
    // `status` keeps the first failure. The flush is skipped after a failed write, but the close
    // and the cleanup still happen.
    Status status = WriteAll(fd.Get(), path, contents);
    if (status && ::fsync(fd.Get()) != 0) {
        status = Fail(path, "cannot flush", errno);
    }
    if (const int error = fd.Close(); status && error != 0) {
        status = Fail(path, "cannot close", error);
    }
    if (!status) {
        ::unlink(path.c_str());
    }
    return status;
}

// A tick is 100 ns, so 1599 ns adds 15 ticks and the remaining 99 ns are dropped.
DateTime FromTimespec(const timespec& time) {
    const std::int64_t ticks = DateTime::UnixEpochTicks +
                               static_cast<std::int64_t>(time.tv_sec) * DateTime::TicksPerSecond +
                               time.tv_nsec / 100;
    return DateTime{ticks, DateTimeKind::Utc};
}

timespec ToTimespec(DateTime time) {
    if (time.kind != DateTimeKind::Utc) {
        time = time.ToUniversal();
    }
    const std::int64_t unixTicks = time.ticks - DateTime::UnixEpochTicks;
    std::int64_t seconds = unixTicks / DateTime::TicksPerSecond;
    std::int64_t rest = unixTicks % DateTime::TicksPerSecond;
    // Division rounds towards zero, but tv_nsec may not be negative. One tick before 1970 gives 0
    // seconds and -1 tick, which becomes -1 second and 9999999 ticks, or 999999900 ns.
    if (rest < 0) {
        --seconds;
        rest += DateTime::TicksPerSecond;
    }
    return timespec{static_cast<time_t>(seconds), static_cast<long>(rest * 100)};
}

// With `followLinks` false a link is described as itself, so even a dangling one succeeds.
// Anything but a regular file gets size 0, folders included.
Result<FileInfo> InfoOf(const fs::path& path, bool followLinks) {
    struct stat status {};
    const int result = followLinks ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status);
    if (result != 0) {
        return Fail(path, "cannot read file information", errno);
    }
    FileInfo info;
    info.path = path;
    info.size = S_ISREG(status.st_mode) ? static_cast<std::uint64_t>(status.st_size) : 0;
    info.lastAccess = FromTimespec(status.st_atim);
    info.lastWrite = FromTimespec(status.st_mtim);
    info.isFolder = S_ISDIR(status.st_mode);
    return info;
}

// The path made absolute with links and ".." resolved as far as it exists, as components without
// empty ones (a trailing separator leaves one).
std::vector<fs::path> ResolvedComponents(const fs::path& path, bool& ok) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    fs::path resolved = error ? fs::path() : fs::weakly_canonical(absolute, error);
    // The caller has to look at `ok`: a failure yields no components, and an empty root would
    // otherwise count as the start of every path.
    ok = !error;
    std::vector<fs::path> components;
    for (const fs::path& part : resolved.lexically_normal()) {
        if (!part.empty()) {
            components.push_back(part);
        }
    }
    return components;
}

} // namespace

// The length is counted in bytes, the control characters in decoded code points. The byte 0x85
// alone proves nothing: it ends the letter U+00C5 (C3 85) as well as the control character U+0085
// (C2 85). Validity is checked first, so the decoder gets well-formed text.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > MaxNameBytes ||
        !Text::IsValidUtf8(name)) {
        return false;
    }
    for (const char32_t c : Text::DecodeUtf8(name)) {
        const bool control = c < 0x20 || (c >= 0x7f && c < 0xa0);
        if (control || c == '/' || c == '\\') {
            return false;
        }
    }
    return true;
}

Result<std::string> ReadText(const fs::path& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) {
        return Fail(path, "cannot open", errno);
    }
    struct stat status {};
    // Asks the open descriptor rather than the path, so the answer is about the file being read
    // even if the name is replaced meanwhile.
    if (::fstat(fd.Get(), &status) != 0) {
        return Fail(path, "cannot read file information", errno);
    }
    // Opening a folder read-only succeeds on Linux, so it is turned away here with a clear reason.
    if (S_ISDIR(status.st_mode)) {
        return Fail(path, "cannot read", EISDIR);
    }
    std::string contents;
    // The size just saves reallocations. The loop reads until end of file, so a file that grows,
    // or a pipe without a size, is still read through.
    if (S_ISREG(status.st_mode)) {
        contents.reserve(static_cast<std::size_t>(status.st_size));
    }
    char buffer[64 * 1024];
    while (true) {
        const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Fail(path, "cannot read", errno);
        }
        if (count == 0) {
            break;
        }
        contents.append(buffer, static_cast<std::size_t>(count));
    }
    return contents;
}

// ReadText converts nothing, so its string holds the raw bytes, zeros included; they are copied
// once more into the vector.
Result<std::vector<std::uint8_t>> ReadBytes(const fs::path& path) {
    Result<std::string> text = ReadText(path);
    if (!text) {
        return Failure{text.Error()};
    }
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

Status Replace(const fs::path& path, std::string_view contents) {
    const fs::path folder = FolderOf(path);
    if (Status created = CreateFolders(folder); !created) {
        return created;
    }
    // The temporary file sits in the same folder because rename cannot cross file systems. Readers
    // of `path` see either the old contents or the new, not a half-written file.
    const fs::path temporary = UniqueSibling(path, "tmp");
    if (Status written = WriteNewFile(temporary, contents); !written) {
        return written;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Fail(path, "cannot replace", error);
    }
    // The rename itself reaches the disk only once the folder is flushed.
    return SyncFolder(folder);
}

// Folders that already exist are no error, so callers need not check first.
Status CreateFolders(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) {
        return Fail(path, "cannot create folder", error);
    }
    return {};
}

// A link is deleted itself; what it points at stays.
Status Remove(const fs::path& path) {
    std::error_code error;
    fs::remove_all(path, error);
    if (error && error != std::errc::no_such_file_or_directory) {
        return Fail(path, "cannot delete", error);
    }
    return {};
}

// Tries a plain rename first, which by itself replaces a file with a file or an empty folder with
// a folder. Only a folder with contents at `to` needs the longer way through a sibling.
Status Move(const fs::path& from, const fs::path& to) {
    if (Status created = CreateFolders(FolderOf(to)); !created) {
        return created;
    }
    if (::rename(from.c_str(), to.c_str()) == 0) {
        return SyncFolder(FolderOf(to));
    }
    const int error = errno;
    // File systems may report a folder that is not empty with either of these codes.
    if (error != ENOTEMPTY && error != EEXIST) {
        return Failure{
            fmt::format("{}: cannot move to {} ({})", from.string(), to.string(), std::strerror(error))};
    }
    // A folder is in the way: set it aside, move in, and only then delete it, so that a failure
    // leaves the old folder in place.
    const fs::path aside = UniqueSibling(to, "old");
    if (::rename(to.c_str(), aside.c_str()) != 0) {
        return Fail(to, "cannot set aside", errno);
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        // Saved before the old folder is renamed back, since that call can change errno.
        const int moveError = errno;
        ::rename(aside.c_str(), to.c_str());
        return Failure{
            fmt::format("{}: cannot move to {} ({})", from.string(), to.string(), std::strerror(moveError))};
    }
    // Both renames are flushed before the old folder is deleted, so its contents are not given up
    // while the new name may still be lost in a crash.
    if (Status synced = SyncFolder(FolderOf(to)); !synced) {
        return synced;
    }
    return Remove(aside);
}

Result<FileInfo> Info(const fs::path& path) {
    return InfoOf(path, true);
}

Result<std::vector<FileInfo>> List(const fs::path& folder) {
    std::vector<FileInfo> entries;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error == std::errc::no_such_file_or_directory) {
        return entries;
    }
    if (error) {
        return Fail(folder, "cannot list", error);
    }
    // A failed increment moves the iterator to the end, so the loop stops and the error is looked
    // at afterwards.
    for (; it != fs::directory_iterator(); it.increment(error)) {
        Result<FileInfo> info = InfoOf(it->path(), true);
        if (!info) {
            // A dangling link is still an entry; one deleted meanwhile is not.
            info = InfoOf(it->path(), false);
        }
        if (info) {
            entries.push_back(std::move(*info));
        }
    }
    if (error) {
        return Fail(folder, "cannot list", error);
    }
    // The file system gives entries in no particular order. Names compare by their bytes, so
    // "Z.txt" comes before "a.txt".
    std::sort(entries.begin(), entries.end(),
              [](const FileInfo& a, const FileInfo& b) { return a.path.filename() < b.path.filename(); });
    return entries;
}

Result<std::uint64_t> FolderSize(const fs::path& folder) {
    std::uint64_t total = 0;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, error);
    if (error == std::errc::no_such_file_or_directory) {
        return total;
    }
    if (error) {
        return Fail(folder, "cannot list", error);
    }
    for (; it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code statusError;
        // symlink_status looks at the entry itself, so a link to a file adds nothing; the iterator
        // does not enter linked folders either. A file deleted during the walk is skipped instead
        // of failing the sum.
        if (it->symlink_status(statusError).type() == fs::file_type::regular) {
            const std::uintmax_t size = it->file_size(statusError);
            if (!statusError) {
                total += size;
            }
        }
    }
    if (error) {
        return Fail(folder, "cannot list", error);
    }
    return total;
}

Status Touch(const fs::path& path, DateTime lastAccess) {
    // The first entry is the access time, the second the write time; UTIME_OMIT leaves the write
    // time as it is.
    const timespec times[2] = {ToTimespec(lastAccess), timespec{0, UTIME_OMIT}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
        return Fail(path, "cannot set access time", errno);
    }
    return {};
}

bool IsInside(const fs::path& path, const fs::path& root) {
    bool pathOk = false;
    bool rootOk = false;
    const std::vector<fs::path> inner = ResolvedComponents(path, pathOk);
    const std::vector<fs::path> outer = ResolvedComponents(root, rootOk);
    // An inner path needs at least one more component than the root, which rules out the root
    // itself and keeps std::equal within `inner`. Whole components are compared, so "/data/app2/x"
    // is not inside "/data/app" although the text starts alike.
    if (!pathOk || !rootOk || inner.size() <= outer.size()) {
        return false;
    }
    return std::equal(outer.begin(), outer.end(), inner.begin());
}

} // namespace korvel::Files
