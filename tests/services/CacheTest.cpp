/*
 * Checks the picture cache on a real folder under the fixture's data path: its byte limit,
 * eviction by last access, start-up clean-up, keys, failed writes and size texts. Most tests build
 * the folder with Put(), which back-dates files against the test clock, then run one LocalStorage
 * call and compare the names left. The limit is set through static functions, so the tests that
 * depend on it set it first.
 */
#include "ServicesFixture.h"

#include "platform/Files.h"
#include "services/storage/LocalStorage.h"

#include <gmock/gmock.h>

#include <fstream>
#include <limits>

namespace Korvel::testing {
namespace {
namespace fs = std::filesystem;
using korvel::DateTime;
using korvel::Files::Touch;

// Names() throws if the cache folder does not exist, so a test has to Put() or save something
// first.
class CacheTest : public ServicesTest {
public:
    fs::path Cache() const { return data / LocalStorage::CacheFolder; }

    /// A cache file of `size` bytes last accessed `daysAgo` days before the clock's now.
    void Put(const std::string& name, std::size_t size, double daysAgo) {
        fs::create_directories(Cache());
        // The temporary stream closes at the end of this statement. The access time has to be set
        // after that, because the write itself would change the file's times.
        std::ofstream(Cache() / name, std::ios::binary) << std::string(size, 'c');
        ASSERT_TRUE(Touch(Cache() / name, clock->UtcNow().AddDays(-daysAgo)));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Cache())) {
            names.push_back(entry.path().filename().string());
        }
        // Directory order is unspecified; sorting lets the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }
};

korvel::Image Picture(int width, int height, std::uint8_t shade) {
    korvel::Image image;
    image.width = width;
    image.height = height;
    // Four bytes a pixel, all channels alike: 3 by 2 gives 24 bytes. The cast comes first so that
    // the product is computed as size_t.
    image.pixels.assign(static_cast<std::size_t>(width) * height * 4, shade);
    return image;
}

TEST_F(CacheTest, LimitFollowsTheFractionInSinglePrecision) {
    EXPECT_EQ(LocalStorage::MaxCacheBytes(), 104'857'600) << "100 MiB until set";
    LocalStorage::SetCacheLimit(0.5f);
    // The limit runs in a straight line from 10 MiB at 0 to 200 MiB at 1, so one half gives 10 +
    // 0.5 * 190 = 105 MiB.
    EXPECT_EQ(LocalStorage::MaxCacheBytes(), 110'100'480);
    LocalStorage::SetCacheLimit(0);
    EXPECT_EQ(LocalStorage::MaxCacheBytes(), 10'485'760);
    LocalStorage::SetCacheLimit(1);
    EXPECT_EQ(LocalStorage::MaxCacheBytes(), 209'715'200);
    // Not clamped: below 0 the limit is below 10 MiB.
    LocalStorage::SetCacheLimit(-0.25f);
    // 10 - 0.25 * 190 = -37.5 MiB.
    EXPECT_EQ(LocalStorage::MaxCacheBytes(), -39'321'600);

    // A damaged preference file: no number keeps the limit, and one past 64 bits saturates.
    LocalStorage::SetCacheLimit(0.5f);
    LocalStorage::SetCacheLimit(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(LocalStorage::MaxCacheBytes(), 110'100'480);
    LocalStorage::SetCacheLimit(std::numeric_limits<float>::infinity());
    EXPECT_EQ(LocalStorage::MaxCacheBytes(), std::numeric_limits<std::int64_t>::max());
    LocalStorage::SetCacheLimit(-1e30f);
    EXPECT_EQ(LocalStorage::MaxCacheBytes(), std::numeric_limits<std::int64_t>::min());
}

TEST_F(CacheTest, EvictsTheLeastRecentlyAccessedUntilItFits) {
    LocalStorage::SetCacheLimit(0); // 10 MiB
    const std::size_t limit = 10'485'760;
    // One half and two quarters add up to the limit to the byte.
    Put("newest.png", limit / 2, 1);
    Put("oldest.png", limit / 4, 3);
    Put("middle.png", limit / 4, 2);
    LocalStorage::LimitCache();
    EXPECT_EQ(Names().size(), 3u) << "exactly at the limit loses nothing";

    // One byte over the limit costs the whole oldest file, leaving 7,864,321 bytes.
    Put("extra.png", 1, 0);
    LocalStorage::LimitCache();
    EXPECT_THAT(Names(), ::testing::ElementsAre("extra.png", "middle.png", "newest.png"));

    // A sub-folder counts towards the size but is never evicted itself.
    fs::create_directories(Cache() / "videos");
    // The total is now 13,107,201 bytes. Dropping middle.png leaves 10,485,761, still one byte
    // over because of extra.png, so newest.png has to go as well.
    std::ofstream(Cache() / "videos/big.mp4", std::ios::binary) << std::string(limit / 2, 'v');
    LocalStorage::LimitCache();
    EXPECT_THAT(Names(), ::testing::ElementsAre("extra.png", "videos"));
    EXPECT_LE(LocalStorage::GetCacheSize(), static_cast<std::int64_t>(limit));
}

TEST_F(CacheTest, RunningTotalMatchesMeasuringAgain) {
    LocalStorage::SetCacheLimit(0);
    for (int i = 0; i < 40; ++i) {
        // Sizes grow and ages shrink with i, so f0 is the oldest and smallest. All forty take
        // 16,780,000 bytes; the first sixteen, 6,520,000 together, must go to get under
        // 10,485,760.
        Put("f" + std::to_string(i) + ".png", 400'000 + i * 1'000, 40 - i);
    }
    Services().DebugBuild = true;
    LogCapture log;
    LocalStorage::LimitCache();
    // Each "Deleted file" line carries the size before that delete; the next measured size must
    // agree with the total the eviction kept.
    std::vector<std::string> reported;
    for (const auto& line : log.lines) {
        if (line.text.starts_with("Deleted file ")) {
            reported.push_back(line.text.substr(line.text.find("CurrentSize = ")));
        }
    }
    ASSERT_FALSE(reported.empty());
    const std::int64_t remaining = LocalStorage::GetCacheSize();
    EXPECT_LE(remaining, LocalStorage::MaxCacheBytes());
    // Rebuilds the size before the last delete. With sixteen deletes the last file was f15 at
    // 415,000 bytes, so 10,260,000 remaining gives 10,675,000.
    std::int64_t before = remaining + 400'000 + static_cast<std::int64_t>(reported.size() - 1) * 1'000;
    EXPECT_EQ(reported.back(), "CurrentSize = " + LocalStorage::ByteLengthToString(before));
    // Names sort as text, so this works because at least ten files went: the rest all have two
    // digits, and f16 comes first after sixteen deletes.
    EXPECT_EQ(Names().front(), "f" + std::to_string(reported.size()) + ".png") << "oldest went first";
}

TEST_F(CacheTest, StartUpCleanUpKeepsTheLatestDayAndThirtyDays) {
    // Thirty days is inclusive: this file stays and the one a day older goes.
    Put("thirty.png", 10, 30);
    Put("thirtyone.png", 10, 31);
    Put("forty.png", 10, 40);
    Put("today.png", 10, 0);
    LocalStorage::ClearUnusedImagesFromCache();
    EXPECT_THAT(Names(), ::testing::ElementsAre("thirty.png", "today.png"));

    // A cache left unused for months keeps what was accessed on its last day of use.
    fs::remove_all(Cache());
    Put("lastday-a.png", 10, 90);
    // A hundredth of a day is about 14 minutes, so this file shares its last day of use with the
    // one above. Both are far past thirty days and stay only for that reason.
    Put("lastday-b.png", 10, 90.01);
    Put("before.png", 10, 120);
    LocalStorage::ClearUnusedImagesFromCache();
    EXPECT_THAT(Names(), ::testing::ElementsAre("lastday-a.png", "lastday-b.png"));
}

TEST_F(CacheTest, PicturesRoundTripByKeyAndBadKeysAreNotCached) {
    // The key joins the last folder and the file name without its extension. Host, earlier folders
    // and extension play no part, which is why the other address below finds the same picture.
    EXPECT_EQ(LocalStorage::CacheKey("https://cdn/media/ab12/poster.jpg"), "ab12_poster");
    LocalStorage::SaveImageToCache(Picture(3, 2, 200), "https://cdn/media/ab12/poster.jpg");
    const auto again = LocalStorage::LoadImageFromCache("https://cdn/other/ab12/poster.png");
    ASSERT_TRUE(again) << "same key, another extension";
    EXPECT_EQ(again->width, 3);
    EXPECT_EQ(again->pixels[0], 200);
    EXPECT_EQ(Names(), std::vector<std::string>{"ab12_poster.png"});

    LocalStorage::SaveImageToCache(Picture(1, 1, 1), "https://poster.jpg"); // key keeps the scheme
    LocalStorage::SaveImageToCache(Picture(1, 1, 1), "x/../b\\c.png");      // not a plain name
    EXPECT_EQ(Names(), std::vector<std::string>{"ab12_poster.png"});
    EXPECT_FALSE(LocalStorage::LoadImageFromCache("https://cdn/media/none/poster.jpg"));
    // A refused key is silent: no popup tells the user.
    EXPECT_TRUE(popups->shown.empty());
}

TEST_F(CacheTest, AFailedWriteKeepsTheCachedPicture) {
    LocalStorage::SaveImageToCache(Picture(2, 2, 9), "https://cdn/a/pic.jpg");
    {
        // The limit ends with this block, so only the save inside it is affected.
        FileSizeLimit limit(4096);
        korvel::Image noisy = Picture(200, 200, 0);
        for (auto& byte : noisy.pixels) {
            // Random bytes hardly compress: 200 * 200 * 4 is 160,000 bytes, so the PNG is sure to
            // pass 4096. A flat picture could fit and the write would succeed.
            byte = static_cast<std::uint8_t>(korvel::Random::Current().NextBits());
        }
        LocalStorage::SaveImageToCache(noisy, "https://cdn/a/pic.jpg");
    }
    const auto kept = LocalStorage::LoadImageFromCache("https://cdn/a/pic.jpg");
    ASSERT_TRUE(kept);
    // The width tells the two pictures apart: 2 is the earlier one, 200 would be the noisy one.
    EXPECT_EQ(kept->width, 2);
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].text, "The file could not be saved. Check that your device has free space.")
        << "the English table's text";
    EXPECT_EQ(popups->shown[0].seconds, 4);
}

TEST_F(CacheTest, SizeTexts) {
    // Zero and negative sizes share one text without decimals. Just below a power of 1024 the
    // larger unit is already used: 1,023 bytes reads 1.0 KB, not 1023.0 bytes. 1,280 bytes is
    // exactly 1.25 KB and prints as 1.2.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 KB"},
        {-5, "0 KB"},
        {500, "500.0 bytes"},
        {1'023, "1.0 KB"},
        {1'024, "1.0 KB"},
        {1'280, "1.2 KB"},
        {1'536, "1.5 KB"},
        {1'048'575, "1.0 MB"},
        {110'100'480, "105.0 MB"},
        {5'368'709'120, "5.0 GB"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(LocalStorage::ByteLengthToString(bytes), text) << bytes;
    }
    // The decimal mark follows the device language, so this comes after the cases that expect a
    // point.
    korvel::Device::State().language = "Finnish";
    EXPECT_EQ(LocalStorage::ByteLengthToString(1'536), "1,5 KB");
}

} // namespace
} // namespace Korvel::testing
