/*
 * Reads, unpacks and builds ZIP archives with libzip, holding entries to checks on name, type and
 * size. Describe vets one entry from what the archive declares, and CheckAll vets the whole
 * directory. Extraction and listing go through CheckAll, while the two single-entry readers vet
 * just the entry they were asked for. Unpacking fills a staging folder beside the target, flushes
 * it and then moves it into place. Write applies the same name checks, builds the archive in
 * memory and passes the finished bytes to Files::Replace.
 */
#include "platform/Zip.h"

#include "base/Text.h"
#include "platform/Files.h"

#include <algorithm>
#include <fmt/format.h>
#include <zip.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace korvel::Zip {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t ChunkBytes = 64 * 1024;

// The archives held this way are opened read-only, so they are dropped with zip_discard, which
// writes nothing back.
struct Discard {
    void operator()(zip_t* zip) const { zip_discard(zip); }
};
using Archive = std::unique_ptr<zip_t, Discard>;

struct CloseFile {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using EntryReader = std::unique_ptr<zip_file_t, CloseFile>;

std::string ErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to `error`, so it is copied before zip_error_fini releases it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// One entry, checked: a safe relative name and a plain file or folder.
struct Entry {
    // Contents are opened by index, because the normalised name may differ from the one stored in
    // the archive.
    zip_uint64_t index = 0;
    std::string name;
    // Set by a trailing "/" or by the Unix mode, so a folder's name may lack the slash.
    bool folder = false;
    // As declared, or 0 when the archive gives no size; ReadInChunks then refuses the entry if any
    // bytes come out.
    std::uint64_t size = 0;
    std::uint64_t compressedSize = 0;
};

// The checks that follow look for "/" alone, so "..\x" has to become "../x" before they can catch
// it.
std::string Normalised(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// Why a (normalised) name may not be unpacked, or nothing when it may.
std::optional<std::string> NameProblem(std::string_view name) {
    if (name.empty()) {
        return "an empty name";
    }
    // Refuses "C:x" as well as "C:/x". The cast is needed because isalpha is undefined for
    // negative char values.
    const bool drive =
        name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
    if (name.front() == '/' || drive) {
        return "an absolute name";
    }
    // One trailing slash marks a folder and would otherwise leave an empty last part: "a/" is
    // checked as "a", while "a//" still has an empty part and is refused.
    if (name.back() == '/') {
        name.remove_suffix(1);
    }
    const std::vector<std::string> parts = Text::Split(name, '/');
    // A pass of its own, so that ".." is reported as climbing out even when an earlier part is
    // also bad, as in "a//..".
    for (const std::string& part : parts) {
        if (part == "..") {
            return "a name that climbs out of the folder";
        }
    }
    for (const std::string& part : parts) {
        if (!Files::IsPlainName(part)) {
            return "a name with an empty, \".\" or unprintable part";
        }
    }
    return std::nullopt;
}

Failure Refused(std::string_view source, std::string_view name, std::string_view why) {
    // The {:?} format quotes the name and escapes control characters, so a line break in a name
    // cannot split the message.
    return Failure{fmt::format("{}: refused entry {:?}: {}", source, name, why)};
}

// With the default limits, 2,097,152 bytes from 10,000 exceed the allowed 2,000,000, while
// anything below 1,048,576 bytes passes at whatever ratio. A compressed size of 0, which Describe
// also uses for an unknown one, counts as 1.
bool Exceeds(std::uint64_t size, std::uint64_t compressedSize, const ZipLimits& limits) {
    return size >= limits.ratioFreeBytes &&
           static_cast<double>(size) >
               limits.maxRatio * static_cast<double>(std::max<std::uint64_t>(compressedSize, 1));
}

// Works from the archive's directory without reading contents, and fails at the first check that
// is not met. The order matters: the name is vetted before anything else is judged.
Result<Entry> Describe(zip_t* zip, zip_uint64_t index, std::string_view source, const ZipLimits& limits) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
        return Failure{fmt::format("{}: cannot read entry {} ({})", source, index, zip_strerror(zip))};
    }
    Entry entry;
    entry.index = index;
    entry.name = Normalised(stat.name);
    entry.folder = !entry.name.empty() && entry.name.back() == '/';
    // libzip marks in `valid` which fields it filled in; the others must not be relied on.
    entry.size = stat.valid & ZIP_STAT_SIZE ? stat.size : 0;
    entry.compressedSize = stat.valid & ZIP_STAT_COMP_SIZE ? stat.comp_size : 0;
    if (std::optional<std::string> problem = NameProblem(entry.name)) {
        // Quotes the name as stored; the refusals further down show the normalised one.
        return Refused(source, stat.name, *problem);
    }
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Entries made on other systems carry no Unix mode here. For those, or when the attributes
    // cannot be read, the trailing slash alone decides what is a folder.
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) == 0 &&
        (system == ZIP_OPSYS_UNIX || system == ZIP_OPSYS_OS_X)) {
        // The high half holds the Unix mode; a type of 0 comes from tools that leave it unset.
        const mode_t type = (attributes >> 16) & S_IFMT;
        // A link's contents are the path it points to, which UnpackFile would write out as an
        // ordinary file.
        if (type == S_IFLNK) {
            return Refused(source, entry.name, "a link");
        }
        if (type != 0 && type != S_IFREG && type != S_IFDIR) {
            return Refused(source, entry.name, "neither a file nor a folder");
        }
        // Either sign is enough: "docs" with a folder mode is a folder, and so is "docs/" with no
        // mode.
        entry.folder = entry.folder || type == S_IFDIR;
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
        return Refused(source, entry.name, "encrypted");
    }
    // Bounding each entry also keeps the sum in CheckAll from wrapping: with the default limits it
    // stays at or below 20,000 times 2^30, far under 2^64.
    if (entry.size > limits.maxTotalBytes) {
        return Refused(source, entry.name,
                       fmt::format("{} bytes, over the limit of {}", entry.size, limits.maxTotalBytes));
    }
    if (Exceeds(entry.size, entry.compressedSize, limits)) {
        return Refused(source, entry.name,
                       fmt::format("expands from {} to {} bytes, beyond a ratio of {}", entry.compressedSize,
                                   entry.size, limits.maxRatio));
    }
    return entry;
}

// Every entry, checked one by one and together.
Result<std::vector<Entry>> CheckAll(zip_t* zip, std::string_view source, const ZipLimits& limits) {
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    // Tested before the loop, so an oversized directory is refused without describing its entries.
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries) {
        return Failure{fmt::format("{}: {} entries, over the limit of {}", source, count, limits.maxEntries)};
    }
    std::vector<Entry> entries;
    std::set<std::string, std::less<>> names;
    std::uint64_t totalSize = 0;
    std::uint64_t totalCompressed = 0;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        Result<Entry> entry = Describe(zip, index, source, limits);
        if (!entry) {
            return Failure{entry.Error()};
        }
        // Compared without the trailing slash, so a file "a" and a folder "a/" clash. The
        // comparison is by bytes: "A" and "a" count as different names here.
        std::string key = entry->name;
        if (!key.empty() && key.back() == '/') {
            key.pop_back();
        }
        if (!names.insert(std::move(key)).second) {
            return Refused(source, entry->name, "named twice");
        }
        totalSize += entry->size;
        totalCompressed += entry->compressedSize;
        entries.push_back(std::move(*entry));
    }
    // Entries that pass alone may be too much together: two of 600 MiB each are under the default
    // 1 GiB, but their sum is not.
    if (totalSize > limits.maxTotalBytes) {
        return Failure{fmt::format("{}: expands to {} bytes, over the limit of {}", source, totalSize,
                                   limits.maxTotalBytes)};
    }
    // Catches many small entries that escape the ratio one by one. A hundred of 1,000,000 bytes,
    // each from 1,000, are below `ratioFreeBytes`, but together they expand 1,000 times against
    // the default limit of 200.
    if (Exceeds(totalSize, totalCompressed, limits)) {
        return Failure{fmt::format("{}: expands from {} to {} bytes, beyond a ratio of {}", source,
                                   totalCompressed, totalSize, limits.maxRatio)};
    }
    return entries;
}

Result<Archive> OpenFile(const fs::path& path) {
    int code = 0;
    // ZIP_CHECKCONS makes libzip compare the archive's records with one another and refuse to open
    // on a mismatch.
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip) {
        return Failure{fmt::format("{}: cannot open as a ZIP archive ({})", path.string(), ErrorText(code))};
    }
    return Archive(zip);
}

// libzip reads `bytes` in place, so they must outlive the returned archive.
Result<Archive> OpenMemory(const std::string& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!zip) {
        Failure failure{
            fmt::format("archive in memory: cannot open as a ZIP archive ({})", zip_error_strerror(&error))};
        // A successful open hands the source to the archive; after a failed one it is still ours
        // to free.
        if (source) {
            zip_source_free(source);
        }
        zip_error_fini(&error);
        return failure;
    }
    zip_error_fini(&error);
    return Archive(zip);
}

// Streams an entry's bytes to `sink`, holding the archive to the size it declared.
template <class Sink>
Status ReadInChunks(zip_t* zip, const Entry& entry, std::string_view source, Sink&& sink) {
    EntryReader reader(zip_fopen_index(zip, entry.index, 0));
    if (!reader) {
        return Failure{fmt::format("{}: cannot read entry {:?} ({})", source, entry.name, zip_strerror(zip))};
    }
    std::vector<char> buffer(ChunkBytes);
    std::uint64_t total = 0;
    // Reads on until libzip reports the end, not just until the declared size is reached, because
    // the checksum is compared at the end of the data and a mismatch arrives as a negative count.
    while (true) {
        const zip_int64_t count = zip_fread(reader.get(), buffer.data(), buffer.size());
        if (count < 0) {
            return Failure{fmt::format("{}: damaged entry {:?} ({})", source, entry.name,
                                       zip_error_strerror(zip_file_get_error(reader.get())))};
        }
        if (count == 0) {
            break;
        }
        total += static_cast<std::uint64_t>(count);
        // Checked before the chunk is passed on, so `sink` receives no more than the declared
        // size.
        if (total > entry.size) {
            return Failure{fmt::format("{}: entry {:?} is larger than it claims", source, entry.name)};
        }
        if (Status written = sink(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
            !written) {
            return written;
        }
    }
    if (total != entry.size) {
        return Failure{fmt::format("{}: entry {:?} is shorter than it claims", source, entry.name)};
    }
    return {};
}

Result<std::string> ReadNamed(zip_t* zip, const std::string& name, std::string_view source,
                              const ZipLimits& limits) {
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* raw = zip_get_name(zip, static_cast<zip_uint64_t>(index), 0);
        // Stored names are normalised before comparing, so an entry stored as "a\b" is found as
        // "a/b". The first match decides, and entries with other names are passed over unchecked.
        if (!raw || Normalised(raw) != name) {
            continue;
        }
        Result<Entry> entry = Describe(zip, static_cast<zip_uint64_t>(index), source, limits);
        if (!entry) {
            return Failure{entry.Error()};
        }
        if (entry->folder) {
            return Failure{fmt::format("{}: entry {:?} is a folder", source, name)};
        }
        std::string contents;
        // Describe has already held the size to `maxTotalBytes`, which bounds this reservation.
        contents.reserve(static_cast<std::size_t>(entry->size));
        Status read = ReadInChunks(zip, *entry, source, [&](std::string_view chunk) {
            contents.append(chunk);
            return Status{};
        });
        if (!read) {
            return Failure{read.Error()};
        }
        return contents;
    }
    return Failure{fmt::format("{}: no entry {:?}", source, name)};
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    // Takes ownership of `fd`. A negative one, from a failed open, is allowed and is not closed.
    explicit Descriptor(int fd) : fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    int Get() const { return fd; }
    // Gives up ownership and leaves -1 behind, for a caller that needs the result of close itself.
    int Release() { return std::exchange(fd, -1); }

private:
    int fd;
};

Status Flush(const fs::path& path, int flags) {
    // fsync needs a descriptor, so the path is opened just for this. With the O_DIRECTORY that
    // UnpackAll passes, the open fails on anything but a folder.
    Descriptor fd(::open(path.c_str(), flags | O_CLOEXEC));
    if (fd.Get() < 0 || ::fsync(fd.Get()) != 0) {
        return Failure{fmt::format("{}: cannot flush ({})", path.string(), std::strerror(errno))};
    }
    return {};
}

Status UnpackFile(zip_t* zip, const Entry& entry, const fs::path& target, std::string_view source) {
    // O_EXCL fails if something is already at `target`. Names that CheckAll tells apart but the
    // file system does not, such as "A" and "a" on some volumes, end here without overwriting.
    // Permissions stored in the archive are not applied.
    Descriptor fd(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.Get() < 0) {
        return Failure{fmt::format("{}: cannot create ({})", target.string(), std::strerror(errno))};
    }
    Status status = ReadInChunks(zip, entry, source, [&](std::string_view chunk) -> Status {
        // write may take just part of a chunk, so the rest is offered again; an interrupted call
        // is simply repeated.
        while (!chunk.empty()) {
            const ssize_t written = ::write(fd.Get(), chunk.data(), chunk.size());
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written < 0) {
                return Failure{fmt::format("{}: cannot write ({})", target.string(), std::strerror(errno))};
            }
            chunk.remove_prefix(static_cast<std::size_t>(written));
        }
        return {};
    });
    if (status && ::fsync(fd.Get()) != 0) {
        status = Failure{fmt::format("{}: cannot flush ({})", target.string(), std::strerror(errno))};
    }
    // Closed by hand because a late write error may surface here. Release comes first, so the
    // destructor does not close the number again, and an earlier error is kept over this one.
    if (::close(fd.Release()) != 0 && status) {
        status = Failure{fmt::format("{}: cannot close ({})", target.string(), std::strerror(errno))};
    }
    return status;
}

// A new, empty folder beside `folder`, named after it, for unpacking out of sight.
Result<fs::path> MakeStagingFolder(const fs::path& folder) {
    // Keeps calls within one process apart, while the process id keeps running processes apart.
    static std::atomic<std::uint64_t> counter{0};
    const fs::path parent = folder.parent_path().empty() ? fs::path(".") : folder.parent_path();
    if (Status created = Files::CreateFolders(parent); !created) {
        return Failure{created.Error()};
    }
    // For "out/data", process 41 and a first call this gives "out/.data.unpack-41-0". Being beside
    // the target lets the final move be a rename.
    const fs::path staging =
        parent / fmt::format(".{}.unpack-{}-{}", folder.filename().string(), ::getpid(), counter++);
    // One left by an earlier run of a process with the same id is stale.
    if (Status removed = Files::Remove(staging); !removed) {
        return Failure{removed.Error()};
    }
    // mkdir fails if the folder exists, so a returned folder is known to be new.
    if (::mkdir(staging.c_str(), 0777) != 0) {
        return Failure{fmt::format("{}: cannot create folder ({})", staging.string(), std::strerror(errno))};
    }
    return staging;
}

Status UnpackAll(zip_t* zip, const std::vector<Entry>& entries, const fs::path& staging,
                 std::string_view source) {
    // Gathers the folders to flush once each, however many entries share them.
    std::set<fs::path> folders{staging};
    for (const Entry& entry : entries) {
        const fs::path target = staging / fs::path(entry.name).relative_path();
        // Parents are created for files too, since an archive may hold "a/b.txt" with no entry for
        // "a", or list it later.
        const fs::path folder = entry.folder ? target : target.parent_path();
        if (Status created = Files::CreateFolders(folder); !created) {
            return created;
        }
        // "a/b/c.txt" adds "a/b" and "a" below the staging folder, which is in the set from the
        // start. The second condition ends the walk at a root or an empty path.
        for (fs::path up = folder; up != staging && up.has_relative_path(); up = up.parent_path()) {
            folders.insert(up);
        }
        if (!entry.folder) {
            if (Status unpacked = UnpackFile(zip, entry, target, source); !unpacked) {
                return unpacked;
            }
        }
    }
    // The names of the files reach the disk with their folders.
    for (const fs::path& folder : folders) {
        if (Status flushed = Flush(folder, O_RDONLY | O_DIRECTORY); !flushed) {
            return flushed;
        }
    }
    return {};
}

} // namespace

Status ExtractInto(const fs::path& archive, const fs::path& folder, const ZipLimits& limits) {
    const std::string source = archive.string();
    Result<Archive> zip = OpenFile(archive);
    if (!zip) {
        return Failure{zip.Error()};
    }
    Result<std::vector<Entry>> entries = CheckAll(zip->get(), source, limits);
    if (!entries) {
        return Failure{entries.Error()};
    }
    // Nothing has been written up to here, so an archive that fails the checks leaves the disk
    // untouched.
    Result<fs::path> staging = MakeStagingFolder(folder);
    if (!staging) {
        return Failure{staging.Error()};
    }
    Status status = UnpackAll(zip->get(), *entries, *staging, source);
    if (status) {
        // Comes after UnpackAll has flushed files and folders, so the final name does not appear
        // ahead of the contents.
        status = Files::Move(*staging, folder);
    }
    // Covers a failed unpack and a failed move alike. The result of the cleanup is dropped so that
    // the first error is the one returned.
    if (!status) {
        (void)Files::Remove(*staging);
    }
    return status;
}

Result<std::vector<std::string>> ListEntries(const fs::path& archive) {
    Result<Archive> zip = OpenFile(archive);
    if (!zip) {
        return Failure{zip.Error()};
    }
    // The default limits apply here, so an archive extracted under wider ones may still fail to
    // list.
    Result<std::vector<Entry>> entries = CheckAll(zip->get(), archive.string(), ZipLimits{});
    if (!entries) {
        return Failure{entries.Error()};
    }
    std::vector<std::string> names;
    for (const Entry& entry : *entries) {
        // Adds the slash to folders known by their mode alone. back() is valid because empty names
        // were refused.
        names.push_back(entry.folder && entry.name.back() != '/' ? entry.name + "/" : entry.name);
    }
    return names;
}

Result<std::string> ReadEntry(const fs::path& archive, const std::string& name, const ZipLimits& limits) {
    Result<Archive> zip = OpenFile(archive);
    if (!zip) {
        return Failure{zip.Error()};
    }
    return ReadNamed(zip->get(), name, archive.string(), limits);
}

Result<std::string> ReadEntryFromMemory(const std::string& archiveBytes, const std::string& name,
                                        const ZipLimits& limits) {
    Result<Archive> zip = OpenMemory(archiveBytes);
    if (!zip) {
        return Failure{zip.Error()};
    }
    return ReadNamed(zip->get(), name, "archive in memory", limits);
}

Status Write(const fs::path& archive, const std::vector<std::pair<std::string, std::string>>& entries) {
    const std::string target = archive.string();
    // All names are checked before anything is built, so a bad one leaves an existing file as it
    // was.
    for (const auto& [name, contents] : entries) {
        // Readers on other systems take a backslash as a separator or as a letter: write neither.
        std::optional<std::string> problem = name.find('\\') != std::string::npos
                                                 ? std::optional<std::string>("a \"\\\" in the name")
                                                 : NameProblem(name);
        if (problem) {
            return Refused(target, name, *problem);
        }
    }
    if (entries.empty()) {
        // libzip writes nothing at all for no entries; an empty archive is its end record alone.
        static constexpr char endRecord[22] = {'P', 'K', 5, 6};
        // The signature is followed by 18 zero bytes, which stand for no entries and no comment.
        // The length is passed explicitly because the text would otherwise end at the first zero.
        return Files::Replace(archive, std::string_view(endRecord, sizeof endRecord));
    }

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* zip = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    if (!zip) {
        Failure failure{
            fmt::format("{}: cannot start a ZIP archive ({})", target, zip_error_strerror(&error))};
        if (buffer) {
            zip_source_free(buffer);
        }
        zip_error_fini(&error);
        return failure;
    }
    zip_error_fini(&error);
    // The buffer outlives the archive, which would otherwise free it on closing.
    zip_source_keep(buffer);
    // Holds the extra reference and drops it on every return below.
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> bufferOwner(buffer, zip_source_free);

    // The sources point at the contents without copying them, and libzip reads them in zip_close,
    // so `entries` must stay unchanged until then.
    for (const auto& [name, contents] : entries) {
        // Stays -1 when no source could be made, which leads to the same failure as a refused add.
        zip_int64_t added = -1;
        // The contents paired with a folder name are ignored.
        if (name.back() == '/') {
            added = zip_dir_add(zip, name.c_str(), ZIP_FL_ENC_UTF_8);
        } else if (zip_source_t* data = zip_source_buffer(zip, contents.data(), contents.size(), 0)) {
            // Takes over `data` on success only. Without ZIP_FL_OVERWRITE, a name given twice
            // fails here.
            added = zip_file_add(zip, name.c_str(), data, ZIP_FL_ENC_UTF_8);
            if (added < 0) {
                zip_source_free(data);
            }
        }
        if (added < 0) {
            Failure failure{fmt::format("{}: cannot add {:?} ({})", target, name, zip_strerror(zip))};
            zip_discard(zip);
            return failure;
        }
    }
    if (zip_close(zip) != 0) {
        // A failed zip_close leaves the archive open, so it still has to be discarded, after its
        // error text has been copied.
        Failure failure{fmt::format("{}: cannot write the ZIP archive ({})", target, zip_strerror(zip))};
        zip_discard(zip);
        return failure;
    }

    zip_stat_t stat;
    zip_stat_init(&stat);
    // The kept source now holds the finished archive; it gives the size first and must be opened
    // before it can be read.
    if (zip_source_stat(buffer, &stat) != 0 || zip_source_open(buffer) != 0) {
        return Failure{fmt::format("{}: cannot read the built archive ({})", target,
                                   zip_error_strerror(zip_source_error(buffer)))};
    }
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t read = zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    // A short read counts as a failure, so a partial archive does not replace the file.
    if (read != static_cast<zip_int64_t>(bytes.size())) {
        return Failure{fmt::format("{}: cannot read the built archive", target)};
    }
    return Files::Replace(archive, bytes);
}

} // namespace korvel::Zip
