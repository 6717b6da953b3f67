/*
 * Runs Zip through real archives in a scratch folder: writing, listing, reading one entry and
 * unpacking. Sound archives come from Zip::Write, while BuildRaw uses libzip directly to make ones
 * that Zip::Write would refuse. The refusal tests first put an earlier version in the target, then
 * check that a failed unpacking left it alone and added nothing beside it. Fixed random seeds keep
 * the contents the same from run to run.
 */
#include "platform/Zip.h"

#include "ScratchFolder.h"
#include "platform/Files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <sys/stat.h>
#include <zip.h>

namespace korvel {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::ScratchFolder;

// The same seed gives the same bytes on every run. The low byte of each draw is kept, which yields
// data that hardly compresses; tests rely on that to stay under the ratio limit and to find stored
// bytes again.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    return bytes;
}

// Lists folders as well as files, relative to the given folder. Directory iteration has no fixed
// order, so the names are sorted to let tests compare them with ElementsAre.
std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.push_back(entry.path().lexically_relative(folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// An entry as a hostile or careless tool might write it.
struct RawEntry {
    std::string name;
    std::string contents;
    // When empty, BuildRaw sets no attributes and the entry keeps libzip's defaults.
    std::optional<mode_t> unixMode;
};

// Builds an archive with libzip directly, without the checks that Zip::Write makes.
void BuildRaw(const fs::path& path, const std::vector<RawEntry>& entries) {
    int code = 0;
    // Truncating matters because the refusal test builds one archive after another at the same
    // path; without it, entries of the previous case would remain.
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(zip, nullptr);
    for (const RawEntry& entry : entries) {
        // The last argument, 0, leaves the buffer with the caller. libzip reads it only in
        // zip_close, so the entries must stay alive and unchanged until then.
        zip_source_t* data = zip_source_buffer(zip, entry.contents.data(), entry.contents.size(), 0);
        const zip_int64_t index = zip_file_add(zip, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << entry.name;
        if (entry.unixMode) {
            // Unix modes sit in the upper 16 bits of the external attributes: S_IFREG | 0644 is
            // 0x81A4 and is stored as 0x81A40000.
            zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(*entry.unixMode) << 16);
        }
    }
    ASSERT_EQ(zip_close(zip), 0);
}

// The scratch folder must be declared first, since the initializers of the two paths below use it
// and members are built in order of declaration.
class ZipTest : public ::testing::Test {
protected:
    ScratchFolder scratch;
    fs::path archive = scratch / "package.zip";
    fs::path target = scratch / "unpacked";

    // A target that already holds an earlier version, which a refused archive must not touch.
    void PlaceEarlierVersion() { ASSERT_TRUE(Files::Replace(target / "earlier.txt", "earlier")); }
    // Looks at the target and at the whole scratch folder, so leftovers next to the target are
    // caught too. It expects package.zip to exist, so call it only after an archive has been
    // placed.
    void ExpectEarlierVersionOnly() {
        EXPECT_THAT(NamesIn(target), ElementsAre("earlier.txt"));
        EXPECT_THAT(NamesIn(scratch.Path()), ElementsAre("package.zip", "unpacked", "unpacked/earlier.txt"))
            << "no staging folder left behind";
    }
};

TEST_F(ZipTest, WrittenArchiveListsReadsAndUnpacks) {
    // The explicit length of 5 keeps the leading zero byte; without it the string would end there.
    // This way the contents cover an embedded zero.
    const std::string binary = RandomBytes(100'000, 1) + std::string("\0tail", 5);
    ASSERT_TRUE(Zip::Write(archive, {{"scene.json", "{\"objects\": []}"},
                                     {"models/", ""},
                                     {"models/t\xc3\xa4hti.glb", binary},
                                     {"empty.txt", ""}}));
    const Result<std::vector<std::string>> names = Zip::ListEntries(archive);
    ASSERT_TRUE(names) << names.Error();
    // Entries are listed in the order they were written, and a folder keeps its trailing slash.
    EXPECT_THAT(*names, ElementsAre("scene.json", "models/", "models/t\xc3\xa4hti.glb", "empty.txt"));

    EXPECT_EQ(*Zip::ReadEntry(archive, "models/t\xc3\xa4hti.glb"), binary);
    const std::string bytes = *Files::ReadText(archive);
    EXPECT_EQ(*Zip::ReadEntryFromMemory(bytes, "scene.json"), "{\"objects\": []}");
    EXPECT_THAT(Zip::ReadEntry(archive, "missing.json").Error(), HasSubstr("no entry \"missing.json\""));
    EXPECT_THAT(Zip::ReadEntry(archive, "models/").Error(), HasSubstr("is a folder"));

    PlaceEarlierVersion();
    const Status unpacked = Zip::ExtractInto(archive, target);
    ASSERT_TRUE(unpacked) << unpacked.Error();
    EXPECT_THAT(NamesIn(target), ElementsAre("empty.txt", "models", "models/t\xc3\xa4hti.glb", "scene.json"))
        << "the earlier version is replaced whole";
    EXPECT_EQ(*Files::ReadText(target / "models/t\xc3\xa4hti.glb"), binary);
    EXPECT_THAT(NamesIn(scratch.Path()), ::testing::Contains("package.zip"));
    // Six names: package.zip, unpacked, and the four listed above inside unpacked.
    EXPECT_EQ(NamesIn(scratch.Path()).size(), 6u) << "no staging folder left behind";
}

TEST_F(ZipTest, WindowsSeparatorsAndUnsetModesAreAccepted) {
    BuildRaw(archive, {{"textures\\wall.png", "png"}, {"plain.txt", "text", S_IFREG | 0644}});
    // Backslashes in stored names are read as separators, so listing, reading and unpacking agree
    // on "textures/wall.png".
    EXPECT_THAT(*Zip::ListEntries(archive), ElementsAre("textures/wall.png", "plain.txt"));
    EXPECT_EQ(*Zip::ReadEntry(archive, "textures/wall.png"), "png");
    ASSERT_TRUE(Zip::ExtractInto(archive, target));
    EXPECT_EQ(*Files::ReadText(target / "textures/wall.png"), "png");
}

TEST_F(ZipTest, HostileArchivesAreRefusedAndTouchNothing) {
    struct Case {
        std::string what;
        std::vector<RawEntry> entries;
        ZipLimits limits;
        std::string reason;
    };
    // Eight MiB of zeros deflate to roughly a thousandth of their size, far beyond the ratio of
    // 200.
    const std::string zeros(8 << 20, '\0');
    ZipLimits fewBytes;
    // The limit applies to the sum: two entries of 600 bytes each stay under 1000, but together
    // they make 1200.
    fewBytes.maxTotalBytes = 1000;
    ZipLimits fewEntries;
    fewEntries.maxEntries = 3;
    // Each case names the reason it expects, so a refusal on other grounds fails the test. Some
    // cases start with a good entry to show that it is not left behind. In "twice", "a.txt" and
    // "a.txt/" are different names in the archive but the same path on disk.
    const std::vector<Case> cases = {
        {"absolute", {{"ok.txt", "x"}, {"/etc/cron.d/evil", "x"}}, {}, "an absolute name"},
        {"drive", {{"C:/Windows/evil.dll", "x"}}, {}, "an absolute name"},
        {"climbing", {{"a/../../evil", "x"}}, {}, "climbs out"},
        {"climbing backslashes", {{"..\\..\\evil", "x"}}, {}, "climbs out"},
        {"dot part", {{"a/./b", "x"}}, {}, "unprintable part"},
        {"empty part", {{"a//b", "x"}}, {}, "unprintable part"},
        {"control character", {{"a\nb", "x"}}, {}, "unprintable part"},
        {"link", {{"ok.txt", "x"}, {"link", "/etc/passwd", S_IFLNK | 0777}}, {}, "a link"},
        {"device", {{"dev", "", S_IFCHR | 0666}}, {}, "neither a file nor a folder"},
        {"twice", {{"a.txt", "x"}, {"a.txt/", ""}}, {}, "named twice"},
        {"bomb", {{"zeros.bin", zeros}}, {}, "beyond a ratio of 200"},
        {"too large",
         {{"a.bin", RandomBytes(600, 2)}, {"b.bin", RandomBytes(600, 3)}},
         fewBytes,
         "over the limit of 1000"},
        {"too many",
         {{"1", ""}, {"2", ""}, {"3", ""}, {"4", ""}},
         fewEntries,
         "4 entries, over the limit of 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts every case from an empty target, so what one case might leave cannot affect the
        // next.
        ASSERT_TRUE(Files::Remove(target));
        PlaceEarlierVersion();
        BuildRaw(archive, c.entries);
        const Status status = Zip::ExtractInto(archive, target, c.limits);
        ASSERT_FALSE(status);
        EXPECT_THAT(status.Error(), HasSubstr(archive.string()));
        EXPECT_THAT(status.Error(), HasSubstr(c.reason));
        ExpectEarlierVersionOnly();
    }
}

TEST_F(ZipTest, ReadingOneEntryChecksThatEntry) {
    BuildRaw(archive, {{"link", "/etc/passwd", S_IFLNK | 0777}, {"zeros.bin", std::string(8 << 20, '\0')}});
    EXPECT_THAT(Zip::ReadEntry(archive, "link").Error(), HasSubstr("a link"));
    EXPECT_THAT(Zip::ReadEntry(archive, "zeros.bin").Error(), HasSubstr("beyond a ratio"));
    ZipLimits generous;
    generous.maxRatio = 10'000;
    // Succeeds although the same archive holds a link: reading checks the requested entry alone.
    // Listing, below, refuses the whole archive because of that link.
    EXPECT_EQ(Zip::ReadEntry(archive, "zeros.bin", generous)->size(), 8u << 20);
    EXPECT_THAT(Zip::ListEntries(archive).Error(), HasSubstr("a link"));
}

TEST_F(ZipTest, DamagedArchivesFailCleanly) {
    ASSERT_TRUE(Zip::Write(archive, {{"first.txt", "first"}, {"second.bin", RandomBytes(50'000, 4)}}));
    const std::string good = *Files::ReadText(archive);
    // A ZIP file keeps its directory at the end, so cutting it in half loses the directory. The
    // text case begins with the right two letters and nothing more.
    const std::pair<std::string, std::string> damaged[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"garbage", RandomBytes(4096, 5)},
        {"empty", ""},
        {"text", "PK but not really"},
    };
    // Placed once for the whole loop, because each refused archive must leave it as it was.
    PlaceEarlierVersion();
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(Files::Replace(archive, bytes));
        const Status status = Zip::ExtractInto(archive, target);
        EXPECT_THAT(status.Error(), HasSubstr(archive.string()));
        EXPECT_THAT(status.Error(), HasSubstr("cannot open as a ZIP archive"));
        EXPECT_FALSE(Zip::ReadEntryFromMemory(bytes, "first.txt"));
        ExpectEarlierVersionOnly();
    }
    EXPECT_THAT(Zip::ListEntries(scratch / "missing.zip").Error(), HasSubstr("missing.zip"));
}

TEST_F(ZipTest, AnEntryDamagedInsideIsCaughtWhileUnpacking) {
    // The second entry's bytes are stored as they are (random data does not compress), so one of
    // them can be flipped without touching the archive's directory.
    std::string second = RandomBytes(50'000, 6);
    // The marker is 12 bytes long, as is the stretch it replaces, so the size stays at 50'000.
    second.replace(25'000, 12, "FLIP-ME-HERE");
    ASSERT_TRUE(Zip::Write(archive, {{"first.txt", "first"}, {"second.bin", second}}));
    std::string bytes = *Files::ReadText(archive);
    const std::size_t at = bytes.find("FLIP-ME-HERE");
    ASSERT_NE(at, std::string::npos);
    // Flips one bit, turning the F into f. Sizes and directory still match, so only the entry's
    // checksum can reveal it.
    bytes[at] ^= 0x20;
    ASSERT_TRUE(Files::Replace(archive, bytes));

    PlaceEarlierVersion();
    const Status status = Zip::ExtractInto(archive, target);
    EXPECT_THAT(status.Error(), HasSubstr("damaged entry \"second.bin\""));
    // first.txt is intact and comes before the damaged entry, yet it must not appear in the target
    // either.
    ExpectEarlierVersionOnly();
    EXPECT_THAT(Zip::ReadEntryFromMemory(bytes, "second.bin").Error(), HasSubstr("damaged entry"));
    EXPECT_EQ(*Zip::ReadEntryFromMemory(bytes, "first.txt"), "first");
}

TEST_F(ZipTest, WriteRefusesNamesItWouldNotUnpack) {
    EXPECT_THAT(Zip::Write(archive, {{"../out.txt", "x"}}).Error(), HasSubstr("climbs out"));
    // Writing is stricter than reading here: a backslash is refused instead of being taken as a
    // separator.
    EXPECT_THAT(Zip::Write(archive, {{"a\\b.txt", "x"}}).Error(), HasSubstr("\"\\\" in the name"));
    EXPECT_THAT(Zip::Write(archive, {{"a.txt", "x"}, {"a.txt", "y"}}).Error(), HasSubstr("a.txt"));
    EXPECT_FALSE(fs::exists(archive));
    // An archive without entries is valid: it lists nothing, and unpacking it still creates the
    // target folder.
    ASSERT_TRUE(Zip::Write(archive, {}));
    EXPECT_TRUE(Zip::ListEntries(archive)->empty());
    ASSERT_TRUE(Zip::ExtractInto(archive, target));
    EXPECT_TRUE(fs::is_directory(target));
}

} // namespace
} // namespace korvel
