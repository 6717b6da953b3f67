/*
 * Pins down the edge cases of the string, picture and time helpers with small inputs whose results
 * can be worked out by hand. The picture tests build a gradient whose bytes name their own
 * coordinates, so one output pixel tells which source pixel it came from. The same crop and scale
 * rules are then checked on textures, where it also matters whether a new object or the source
 * comes back.
 */
#include "services/utils/StringTools.h"
#include "services/utils/TextureTools.h"
#include "services/utils/TimeUtils.h"

#include "base/Clock.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Korvel::Utils {
namespace {

TEST(StringTools, PathPartsAndCacheKeys) {
    using namespace StringTools;
    EXPECT_EQ(GetFilenameFromPath("a/b/c.png"), "c.png");
    EXPECT_EQ(GetFilenameFromPath("c.png"), "c.png");
    // A trailing slash leaves an empty name.
    EXPECT_EQ(GetFilenameFromPath("a/"), "");
    EXPECT_EQ(GetPathFromFilename("a/b/c.png"), "a/b");
    // Without a slash the whole input comes back, not an empty folder.
    EXPECT_EQ(GetPathFromFilename("c.png"), "c.png");

    // The folder is joined on only when there are two slashes with text between them and after the
    // last one. Otherwise the input returns unchanged, as with the empty folder in "x//photo.png"
    // or the empty name in "x/y/".
    EXPECT_EQ(GetParentFolderSubstring("photo.png"), "photo.png");
    EXPECT_EQ(GetParentFolderSubstring("x/photo.png"), "x/photo.png");
    EXPECT_EQ(GetParentFolderSubstring("x/y/photo.png"), "y_photo.png");
    EXPECT_EQ(GetParentFolderSubstring("x//photo.png"), "x//photo.png");
    EXPECT_EQ(GetParentFolderSubstring("x/y/"), "x/y/");

    // The two functions treat a dot in a folder name differently: `RemoveExtension` ignores it,
    // while `GetExtension` takes all that follows the last dot, slash included. Neither the case
    // of the extension nor an earlier dot, as in ".tar.gz", is touched.
    EXPECT_EQ(RemoveExtension("a.b/c"), "a.b/c");
    EXPECT_EQ(RemoveExtension("a/c.tar.gz"), "a/c.tar");
    EXPECT_EQ(GetExtension("a.b/c"), "b/c");
    EXPECT_EQ(GetExtension("X.MISSION"), "MISSION");
    EXPECT_EQ(GetExtension("none"), "");
    EXPECT_EQ(GetExtension(""), "");

    EXPECT_EQ(RemoveExtension(GetParentFolderSubstring("https://host/contents/42/photo.jpg")), "42_photo");
    // The key drops host, upper folders and extension, so both addresses become "a_pic" and share
    // one key.
    EXPECT_EQ(RemoveExtension(GetParentFolderSubstring("https://h/a/pic.jpg")),
              RemoveExtension(GetParentFolderSubstring("https://h/a/pic.png")));
}

TEST(StringTools, LinesAndCapitals) {
    using namespace StringTools;
    // Each line break separates two entries, so three breaks give four, the last one empty. Empty
    // text still gives one entry.
    EXPECT_EQ(LineBreakedStringToArray("a\n\nb\n"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(LineBreakedStringToArray(""), (std::vector<std::string>{""}));
    EXPECT_EQ(AddSpacesFrontOfCapitals("AddSpacesFront"), "Add Spaces Front");
    // A run of capitals is not split, and a capital that already follows a space gets no second
    // one.
    EXPECT_EQ(AddSpacesFrontOfCapitals("ABCTest"), "ABCTest");
    EXPECT_EQ(AddSpacesFrontOfCapitals("Already Spaced"), "Already Spaced");
    EXPECT_EQ(AddSpacesFrontOfCapitals(""), "");
}

// Byte 0 of each pixel holds its column and byte 1 its row. Both wrap after 255, so sides up to
// 256 keep the values unique; the largest used here is 200.
korvel::Image Gradient(int width, int height) {
    korvel::Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = image.Row(y) + x * 4;
            pixel[0] = static_cast<std::uint8_t>(x);
            pixel[1] = static_cast<std::uint8_t>(y);
            pixel[2] = 0;
            pixel[3] = 255;
        }
    }
    return image;
}

TEST(TextureTools, CropToFillCutsTheCentre) {
    // A square target keeps the full height of 100 and as much width, starting at (200 - 100) / 2
    // = 50. Byte 0 of the first pixel therefore reads 50.
    const korvel::Image wide = TextureTools::CropToFill(Gradient(200, 100), 100, 100);
    EXPECT_EQ(wide.width, 100);
    EXPECT_EQ(wide.height, 100);
    EXPECT_EQ(wide.Row(0)[0], 50) << "the crop starts at x = 50";

    const korvel::Image tall = TextureTools::CropToFill(Gradient(100, 200), 100, 100);
    EXPECT_EQ(tall.width, 100);
    EXPECT_EQ(tall.height, 100);
    EXPECT_EQ(tall.Row(0)[1], 50) << "the crop starts at y = 50";

    // Only the aspect of the target counts: 40 x 20 and 4 x 2 are both 2:1, so nothing is cut, and
    // nothing is scaled either.
    const korvel::Image same = TextureTools::CropToFill(Gradient(40, 20), 4, 2);
    EXPECT_EQ(same.width, 40);
}

TEST(TextureTools, ScaleTextureResamplesInPlace) {
    korvel::Image image = Gradient(100, 50);
    TextureTools::ScaleTexture(image, 10, 5);
    ASSERT_EQ(image.width, 10);
    ASSERT_EQ(image.height, 5);
    ASSERT_EQ(image.pixels.size(), 10u * 5u * 4u);
    // Pixel centres map back to the source's: column 0 samples x = 4.5, column 9 x = 94.5.
    EXPECT_NEAR(image.Row(0)[0], 4.5, 0.51);
    // Column 9 begins at byte 9 * 4. The tolerance of 0.51 accepts 94.5 rounded either way.
    EXPECT_NEAR(image.Row(0)[9 * 4], 94.5, 0.51);
    EXPECT_NEAR(image.Row(4)[1], 44.5, 0.51);
    EXPECT_EQ(image.Row(2)[3], 255);
}

TEST(TextureTools, ShrinkTextureAveragesRatherThanPicksPixels) {
    // Stripes a pixel wide: picking pixels shows stripes again, averaging shows grey.
    korvel::Image stripes;
    stripes.width = 96;
    stripes.height = 40;
    stripes.pixels.resize(96u * 40u * 4u);
    for (int y = 0; y < stripes.height; ++y) {
        for (int x = 0; x < stripes.width; ++x) {
            std::fill_n(stripes.Row(y) + x * 4, 4, x % 2 ? 255 : 0);
        }
    }
    // Each target column covers 96 / 15 = 6.4 stripes, which is not a whole number. A bare mean
    // over the first 6.4 would hold three white stripes and give about 120, outside the tolerance
    // of 2, so the filter has to be smoother than that.
    TextureTools::ShrinkTexture(stripes, 15, 6);
    ASSERT_EQ(stripes.width, 15);
    ASSERT_EQ(stripes.height, 6);
    for (int x = 0; x < 15; ++x) {
        EXPECT_NEAR(stripes.Row(3)[x * 4], 128, 2) << "column " << x;
    }
    korvel::Image small = Gradient(10, 5);
    TextureTools::ShrinkTexture(small, 20, 10);
    EXPECT_EQ(small.width, 10) << "never enlarged";
}

TEST(TimeUtils, UnixTimeDropsTheFraction) {
    korvel::Engine engine;
    // The clock starts 1.9 s after the epoch, so cutting gives 1 where rounding would give 2. One
    // day later, 86,401.9 becomes 86,401.
    auto clock = std::make_shared<korvel::ManualClock>(
        *korvel::DateTime::FromCivil(1970, 1, 1, 0, 0, 1, 900, korvel::DateTimeKind::Utc));
    korvel::Clock::Install(clock);
    EXPECT_EQ(TimeUtils::GetUnixTime(), 1);
    clock->Advance(86'400);
    EXPECT_EQ(TimeUtils::GetUnixTime(), 86'401);
    EXPECT_EQ(TimeUtils::ServerTimeDifferenceMinutes(), 0);
}

} // namespace
} // namespace Korvel::Utils

#include "engine/render/resources/Texture.h"

namespace Korvel::Utils {
namespace {

TEST(TextureTools, TexturesAreCroppedAndScaledLikePictures) {
    const auto wide = korvel::Texture2D::FromImage(Gradient(200, 100), false);
    const auto crop = TextureTools::CropToFill(wide, 1, 1);
    ASSERT_NE(crop, wide);
    EXPECT_EQ(crop->Width(), 100);
    EXPECT_EQ(crop->ToImage().Row(0)[0], 50);
    // Compares pointers. As `ScaleTexture` changes a texture in place, scaling a result like this
    // one would change the source too.
    EXPECT_EQ(TextureTools::CropToFill(wide, 2, 1), wide) << "same aspect: the texture itself";

    TextureTools::ScaleTexture(*crop, 10, 20);
    EXPECT_EQ(crop->Width(), 10);
    EXPECT_EQ(crop->Height(), 20);
    // The crop begins at source column 50, and ten columns shrink into one, whose centre lies at
    // 4.5: 50 + 4.5 = 54.5.
    EXPECT_NEAR(crop->ToImage().Row(0)[0], 54.5, 0.51) << "the picture is resampled, not shifted";
}

} // namespace
} // namespace Korvel::Utils
