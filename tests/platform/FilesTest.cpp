#include "platform/Files.h"

#include "FileSizeLimit.h"
#include "ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace korvel {
namespace {

namespace fs = std::filesystem;
using Files::FileInfo;
using ::testing::HasSubstr;
using testing::ScratchFolder;

std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void WriteFile(const fs::path& path, const std::string& contents) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

using testing::FileSizeLimit;

TEST(Files, ReplaceWritesWholeFilesAndCreatesFolders) {
    ScratchFolder scratch;
    const fs::path file = scratch / "a/b/store.bin";
    const std::string binary("one\0two\xff", 8);
    ASSERT_TRUE(Files::Replace(file, binary)) << "first write";
    ASSERT_TRUE(Files::Replace(file, "shorter")) << "replacement";
    EXPECT_EQ(*Files::ReadText(file), "shorter");
    ASSERT_TRUE(Files::Replace(file, binary));
    EXPECT_EQ(*Files::ReadBytes(file), std::vector<std::uint8_t>(binary.begin(), binary.end()));
    EXPECT_THAT(NamesIn(file.parent_path()), ::testing::ElementsAre("store.bin"));
}

TEST(Files, WriteThatFailsMidwayLeavesTheOldFileWhole) {
    ScratchFolder scratch;
    const fs::path file = scratch / "prefs.json";
    WriteFile(file, "old contents");
    Status status;
    {
        FileSizeLimit limit(4096);
        status = Files::Replace(file, std::string(1 << 20, 'x'));
    }
    ASSERT_FALSE(status);
    EXPECT_THAT(status.Error(), HasSubstr(scratch.Path().string()));
    EXPECT_THAT(status.Error(), HasSubstr("File too large"));
    EXPECT_EQ(*Files::ReadText(file), "old contents");
    EXPECT_THAT(NamesIn(scratch.Path()), ::testing::ElementsAre("prefs.json")) << "no temporary file left";
}

TEST(Files, ReplaceThatCannotRenameLeavesNoTemporary) {
    ScratchFolder scratch;
    const fs::path inTheWay = scratch / "cache";
    WriteFile(inTheWay / "kept", "kept");
    const Status status = Files::Replace(inTheWay, "new");
    ASSERT_FALSE(status);
    EXPECT_THAT(status.Error(), HasSubstr(inTheWay.string()));
    EXPECT_EQ(*Files::ReadText(inTheWay / "kept"), "kept");
    EXPECT_THAT(NamesIn(scratch.Path()), ::testing::ElementsAre("cache"));
}

TEST(Files, FailuresNameTheFileAndTheReason) {
    ScratchFolder scratch;
    WriteFile(scratch / "plain", "x");
    const Status underAFile = Files::Replace(scratch / "plain/inner.json", "{}");
    EXPECT_THAT(underAFile.Error(), HasSubstr((scratch / "plain").string()));
    EXPECT_THAT(underAFile.Error(), HasSubstr("Not a directory"));

    const Result<std::string> missing = Files::ReadText(scratch / "missing.txt");
    EXPECT_THAT(missing.Error(), HasSubstr((scratch / "missing.txt").string()));
    EXPECT_THAT(missing.Error(), HasSubstr("No such file or directory"));
    EXPECT_THAT(Files::ReadText(scratch.Path()).Error(), HasSubstr("Is a directory"));
    EXPECT_THAT(Files::Info(scratch / "missing.txt").Error(), HasSubstr("No such file or directory"));
    EXPECT_THAT(Files::Touch(scratch / "missing.txt", DateTime{}).Error(), HasSubstr("missing.txt"));
    EXPECT_THAT(Files::Move(scratch / "missing.txt", scratch / "to").Error(), HasSubstr("missing.txt"));
}

TEST(Files, IsPlainNameAcceptsOnlyOneOrdinaryComponent) {
    struct Case {
        std::string name;
        bool plain;
    };
    const Case cases[] = {
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"/a", false},
        {"a/", false},
        {"a\\b", false},
        {std::string("a\0b", 3), false},
        {"tab\there", false},
        {"line\nbreak", false},
        {"bell\x07", false},
        {"del\x7f", false},
        {"c1\xc2\x85", false}, // U+0085, next line
        {"bad\xff utf8", false},
        {std::string(256, 'a'), false},
        {std::string(255, 'a'), true},
        {"poster.jpg", true},
        {"...", true},
        {".hidden", true},
        {"a b-c_d(1)", true},
        {"7f3a9c2e-1d4b-4e8a-9b6f-2c1d0e9f8a7b", true},
        {"p\xc3\xa4iv\xc3\xa4", true},      // päivä
        {"\xe6\x9d\xb1\xe4\xba\xac", true}, // 東京
        {"\xf0\x9f\x98\x80.png", true},     // an emoji
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Files::IsPlainName(c.name), c.plain) << '"' << c.name << '"';
    }
}

TEST(Files, InfoAndTouchReadAndSetTimes) {
    ScratchFolder scratch;
    const fs::path file = scratch / "entry";
    WriteFile(file, "12345");
    const DateTime accessed = *DateTime::FromCivil(2024, 5, 6, 7, 8, 9, 123, DateTimeKind::Utc);
    ASSERT_TRUE(Files::Touch(file, accessed));
    const Result<FileInfo> info = Files::Info(file);
    ASSERT_TRUE(info) << info.Error();
    EXPECT_EQ(info->size, 5u);
    EXPECT_FALSE(info->isFolder);
    EXPECT_EQ(info->lastAccess, accessed);
    EXPECT_EQ(info->lastAccess.kind, DateTimeKind::Utc);
    // Last write set by the system call itself, to a moment with a fraction of a second.
    const timespec times[2] = {timespec{0, UTIME_OMIT}, timespec{1'700'000'000, 250'000'000}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    EXPECT_EQ(Files::Info(file)->lastWrite, DateTime::FromUnixSeconds(1'700'000'000.25));
    EXPECT_TRUE(Files::Info(scratch.Path())->isFolder);
}

TEST(Files, ListAndFolderSize) {
    ScratchFolder scratch;
    WriteFile(scratch / "b.bin", std::string(10, 'b'));
    WriteFile(scratch / "a.bin", std::string(5, 'a'));
    WriteFile(scratch / "c/d/e.bin", std::string(100, 'e'));
    fs::create_symlink(scratch / "b.bin", scratch / "link");
    fs::create_symlink(scratch / "nowhere", scratch / "dangling");

    const Result<std::vector<FileInfo>> entries = Files::List(scratch.Path());
    ASSERT_TRUE(entries) << entries.Error();
    std::vector<std::string> names;
    for (const FileInfo& entry : *entries) {
        names.push_back(entry.path.filename().string());
    }
    EXPECT_THAT(names, ::testing::ElementsAre("a.bin", "b.bin", "c", "dangling", "link"));
    EXPECT_TRUE((*entries)[2].isFolder);
    EXPECT_EQ((*entries)[4].size, 10u) << "a link is described by its target";

    EXPECT_EQ(*Files::FolderSize(scratch.Path()), 115u) << "links are not counted twice";
    EXPECT_EQ(*Files::FolderSize(scratch / "missing"), 0u);
    EXPECT_TRUE(Files::List(scratch / "missing")->empty());
    EXPECT_THAT(Files::List(scratch / "a.bin").Error(), HasSubstr("Not a directory"));
}

TEST(Files, RemoveAndMove) {
    ScratchFolder scratch;
    WriteFile(scratch / "old/stale.txt", "stale");
    WriteFile(scratch / "new/fresh.txt", "fresh");
    ASSERT_TRUE(Files::Move(scratch / "new", scratch / "old")) << "replaces the folder in the way";
    EXPECT_THAT(NamesIn(scratch.Path()), ::testing::ElementsAre("old"));
    EXPECT_THAT(NamesIn(scratch / "old"), ::testing::ElementsAre("fresh.txt"));

    ASSERT_TRUE(Files::Move(scratch / "old/fresh.txt", scratch / "deeper/down/fresh.txt"));
    EXPECT_EQ(*Files::ReadText(scratch / "deeper/down/fresh.txt"), "fresh");

    ASSERT_TRUE(Files::Remove(scratch / "deeper"));
    ASSERT_TRUE(Files::Remove(scratch / "deeper")) << "a missing one is no error";
    ASSERT_TRUE(Files::CreateFolders(scratch / "x/y"));
    EXPECT_THAT(NamesIn(scratch.Path()), ::testing::ElementsAre("old", "x"));
}

TEST(Files, IsInsideResolvesLinksAndClimbing) {
    ScratchFolder scratch;
    const fs::path root = scratch / "root";
    fs::create_directories(root / "sub");
    fs::create_directories(scratch / "rootless");
    fs::create_directories(scratch / "outside");
    fs::create_symlink(scratch / "outside", root / "escape");
    fs::create_symlink(root / "sub", scratch / "way-in");

    EXPECT_TRUE(Files::IsInside(root / "sub", root));
    EXPECT_TRUE(Files::IsInside(root / "sub/not-yet/file.bin", root));
    EXPECT_TRUE(Files::IsInside(root / "sub/../file.bin", root));
    EXPECT_TRUE(Files::IsInside(scratch / "way-in/file.bin", root));
    EXPECT_TRUE(Files::IsInside(root / "sub", root.string() + "/"));
    EXPECT_FALSE(Files::IsInside(root, root)) << "the root itself";
    EXPECT_FALSE(Files::IsInside(root / ".", root));
    EXPECT_FALSE(Files::IsInside(root / "..", root));
    EXPECT_FALSE(Files::IsInside(root / "sub/../../outside", root));
    EXPECT_FALSE(Files::IsInside(root / "escape/file.bin", root)) << "a link that leads out";
    EXPECT_FALSE(Files::IsInside(scratch / "rootless/file.bin", root)) << "a name that only starts the same";
}

} // namespace
} // namespace korvel
