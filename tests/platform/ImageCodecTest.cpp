/*
 * Runs ImageCodec over PNG, JPEG and WebP data made in memory from one synthetic picture,
 * comparing decoded pixels with the originals. Failure cases start from the same valid files and
 * then cut, scramble or patch them at known header offsets, so that a particular check is reached.
 * Crc32 and PutBigEndian serve that patching. WebP input comes straight from libwebp through
 * LosslessWebP.
 */
#include "platform/Image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <webp/encode.h>

#include <cstdlib>
#include <random>

namespace korvel {
namespace {

using ::testing::HasSubstr;

// A smooth picture whose top row is red and bottom row blue, with alpha varying across it, so
// that flips, channel swaps and lost alpha all show.
Image TestPicture(int width = 48, int height = 32) {
    // Both sides must be at least 2, because the gradients divide by width - 1 and height - 1.
    // Widths up to 128 keep alpha from wrapping below zero.
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = image.Row(y) + x * 4;
            // Runs from 0 on the top row to 1 on the bottom one. With 32 rows, row 0 gets red 255
            // and blue 0, and row 31 gets red 0 and blue 255.
            const float down = static_cast<float>(y) / (height - 1);
            pixel[0] = static_cast<std::uint8_t>(255 * (1 - down));
            pixel[1] = static_cast<std::uint8_t>(x * 255 / (width - 1));
            pixel[2] = static_cast<std::uint8_t>(255 * down);
            // At the default width alpha falls from 255 to 161. It never reaches 0, which matters
            // for WebP: libwebp's simple lossless encoder may change the colour of fully
            // transparent pixels, and an exact comparison would then fail.
            pixel[3] = static_cast<std::uint8_t>(255 - x * 2);
        }
    }
    return image;
}

std::string LosslessWebP(const Image& image) {
    std::uint8_t* output = nullptr;
    const std::size_t size =
        WebPEncodeLosslessRGBA(image.pixels.data(), image.width, image.height, image.width * 4, &output);
    std::string bytes(reinterpret_cast<const char*>(output), size);
    // The encoder allocates the buffer and the caller owns it, so it is copied into the string
    // first and then released with libwebp's own function.
    WebPFree(output);
    return bytes;
}

// The largest difference of any channel but alpha.
int LargestColourError(const Image& a, const Image& b) {
    // Both pictures must have the same number of bytes, since b is indexed by the size of a. The
    // subtraction is done in int, so negative differences survive until std::abs.
    int largest = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        if (i % 4 != 3) {
            largest = std::max(largest, std::abs(a.pixels[i] - b.pixels[i]));
        }
    }
    return largest;
}

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const char c : bytes) {
        // The cast stops a char of 0x80 or more from being sign-extended and flipping the upper
        // bits of the checksum.
        crc ^= static_cast<std::uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit) {
            // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied only for a set bit, without a branch.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
        }
    }
    return ~crc;
}

// Overwrites count bytes in place, highest first, and never grows the string, so the range must
// already exist. 60'000 is 0xEA60: with a count of 4 it becomes 00 00 EA 60, with 2 just EA 60.
void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes[at + i] = static_cast<char>(value >> (8 * (count - 1 - i)));
    }
}

TEST(ImageCodec, PngRoundTripIsExact) {
    const Image original = TestPicture();
    const Result<std::string> png = ImageCodec::EncodePng(original);
    ASSERT_TRUE(png) << png.Error();
    EXPECT_EQ(ImageCodec::Sniff(*png), ImageFormat::Png);
    EXPECT_EQ(*ImageCodec::Measure(*png, "test.png"), std::pair(48, 32));
    const Result<Image> decoded = ImageCodec::Decode(*png, "test.png");
    ASSERT_TRUE(decoded) << decoded.Error();
    EXPECT_EQ(decoded->width, 48);
    EXPECT_EQ(decoded->height, 32);
    EXPECT_EQ(decoded->pixels, original.pixels);
}

TEST(ImageCodec, JpegRoundTripKeepsThePictureUpright) {
    const Image original = TestPicture(64, 48);
    const Result<std::string> jpeg = ImageCodec::EncodeJpeg(original, 95);
    ASSERT_TRUE(jpeg) << jpeg.Error();
    EXPECT_EQ(ImageCodec::Sniff(*jpeg), ImageFormat::Jpeg);
    EXPECT_EQ(*ImageCodec::Measure(*jpeg, "test.jpg"), std::pair(64, 48));
    const Result<Image> decoded = ImageCodec::Decode(*jpeg, "test.jpg");
    ASSERT_TRUE(decoded) << decoded.Error();
    // Checked before the comparison below, which reads both pictures by the same index.
    ASSERT_EQ(decoded->pixels.size(), original.pixels.size());
    // JPEG is lossy, so each colour channel may be off by up to 24. Alpha is left out because it
    // does not survive the format.
    EXPECT_LE(LargestColourError(*decoded, original), 24);
    const std::uint8_t* topLeft = decoded->Row(0);
    const std::uint8_t* bottomLeft = decoded->Row(47);
    EXPECT_GT(topLeft[0], 230) << "the top row is red";
    EXPECT_LT(topLeft[2], 25);
    EXPECT_GT(bottomLeft[2], 230) << "the bottom row is blue";
    EXPECT_EQ(topLeft[3], 255) << "JPEG has no alpha";

    const std::size_t small = ImageCodec::EncodeJpeg(original, 10)->size();
    EXPECT_LT(small, jpeg->size()) << "quality is applied";
    EXPECT_TRUE(ImageCodec::EncodeJpeg(original, 500)) << "quality is clamped";
}

TEST(ImageCodec, WebPDecodes) {
    const Image original = TestPicture();
    const std::string webp = LosslessWebP(original);
    EXPECT_EQ(ImageCodec::Sniff(webp), ImageFormat::WebP);
    EXPECT_EQ(*ImageCodec::Measure(webp, "test.webp"), std::pair(48, 32));
    const Result<Image> decoded = ImageCodec::Decode(webp, "test.webp");
    ASSERT_TRUE(decoded) << decoded.Error();
    EXPECT_EQ(decoded->pixels, original.pixels) << "lossless, top row first";
}

TEST(ImageCodec, DamagedDataFailsNamingTheSource) {
    const Image picture = TestPicture();
    const std::string png = *ImageCodec::EncodePng(picture);
    const std::string jpeg = *ImageCodec::EncodeJpeg(picture);
    const std::string webp = LosslessWebP(picture);
    // A fixed seed makes the garbage the same on every run, so a failure can be repeated.
    std::mt19937 random(7);
    // Keeps the first bytes and fills up to the original length, so the data is wrong in content
    // but not in size.
    auto garbageAfter = [&](const std::string& good, std::size_t keep) {
        std::string bytes = good.substr(0, keep);
        while (bytes.size() < good.size()) {
            bytes.push_back(static_cast<char>(random()));
        }
        return bytes;
    };
    // The cuts follow the formats. A PNG has an 8-byte signature and a 25-byte header chunk, so 33
    // is where the header ends and 40 stops inside the start of the next chunk. In WebP, 12 bytes
    // hold the RIFF header and 20 also take in the first chunk's tag and length.
    const std::pair<std::string, std::string> damaged[] = {
        {"png cut in half", png.substr(0, png.size() / 2)},
        {"png cut after its header", png.substr(0, 40)},
        {"png signature only", png.substr(0, 8)},
        {"png garbage after the signature", garbageAfter(png, 8)},
        {"png garbage after the header", garbageAfter(png, 33)},
        {"jpeg cut in half", jpeg.substr(0, jpeg.size() / 2)},
        {"jpeg cut near the end", jpeg.substr(0, jpeg.size() - 10)},
        {"jpeg marker only", jpeg.substr(0, 3)},
        {"jpeg garbage after the marker", garbageAfter(jpeg, 3)},
        {"jpeg garbage after the tables", garbageAfter(jpeg, jpeg.size() / 3)},
        {"webp cut in half", webp.substr(0, webp.size() / 2)},
        {"webp header only", webp.substr(0, 12)},
        {"webp garbage after the header", garbageAfter(webp, 20)},
        {"unknown", "GIF89a and so on"},
        {"empty", ""},
    };
    for (const auto& [what, bytes] : damaged) {
        const Result<Image> decoded = ImageCodec::Decode(bytes, "pictures/" + what);
        ASSERT_FALSE(decoded) << what;
        EXPECT_THAT(decoded.Error(), HasSubstr("pictures/" + what + ": "));
    }
    EXPECT_THAT(ImageCodec::Decode("GIF89a", "a.gif").Error(), HasSubstr("not a PNG, JPEG or WebP"));
    // In a PNG the width fills bytes 16 to 19 and the height 20 to 23, so 20 bytes end just before
    // the height.
    EXPECT_THAT(ImageCodec::Measure(png.substr(0, 20), "cut.png").Error(), HasSubstr("cut.png: damaged PNG"));
}

TEST(ImageCodec, OversizedPicturesAreRefusedBeforeDecoding) {
    const Image picture = TestPicture();
    for (const std::string& bytes :
         {*ImageCodec::EncodePng(picture), *ImageCodec::EncodeJpeg(picture), LosslessWebP(picture)}) {
        // 48 x 32 is 1536 pixels, which is over the limit of 1000 passed here.
        EXPECT_THAT(ImageCodec::Decode(bytes, "big", 1000).Error(),
                    HasSubstr("big: 48 x 32 pixels is over the limit of 1000 pixels"));
    }

    // Headers that claim far more pixels than the data holds: allocating them first would need
    // gigabytes, which a sanitized build refuses outright.
    std::string png = *ImageCodec::EncodePng(picture);
    PutBigEndian(png, 16, 60'000, 4);
    PutBigEndian(png, 20, 60'000, 4);
    // The checksum covers the 4-byte chunk type and 13 bytes of header data, starting at 12. It
    // must be renewed after both sizes are written, or the file could be refused as damaged
    // instead of oversized.
    PutBigEndian(png, 29, Crc32(std::string_view(png).substr(12, 17)), 4);
    EXPECT_THAT(ImageCodec::Decode(png, "huge.png").Error(),
                HasSubstr("60000 x 60000 pixels is over the limit"));
    // Measuring reports the claimed size without applying the limit.
    EXPECT_EQ(*ImageCodec::Measure(png, "huge.png"), std::pair(60'000, 60'000));

    std::string jpeg = *ImageCodec::EncodeJpeg(picture);
    // Finds the baseline frame marker. After its 2 bytes come a 2-byte length and 1 byte of
    // precision, which puts the height at 5 and the width at 7.
    const std::size_t frame = jpeg.find("\xff\xc0");
    ASSERT_NE(frame, std::string::npos);
    PutBigEndian(jpeg, frame + 5, 60'000, 2);
    PutBigEndian(jpeg, frame + 7, 60'000, 2);
    EXPECT_THAT(ImageCodec::Decode(jpeg, "huge.jpg").Error(),
                HasSubstr("60000 x 60000 pixels is over the limit"));

    std::string webp = LosslessWebP(picture);
    ASSERT_EQ(webp.substr(12, 4), "VP8L");
    // 14 bits of width - 1 and 14 of height - 1, least significant first, after the signature.
    webp[21] = '\xff';
    // All 28 size bits become ones, so each side reads as 16383 + 1 = 16384. They end in the low
    // half of byte 24, where the OR keeps the upper four bits as they were.
    webp[22] = '\xff';
    webp[23] = '\xff';
    webp[24] = static_cast<char>(webp[24] | 0x0f);
    EXPECT_THAT(ImageCodec::Decode(webp, "huge.webp").Error(),
                HasSubstr("16384 x 16384 pixels is over the limit"));
}

TEST(ImageCodec, EncodersRefuseMismatchedPixels) {
    Image image = TestPicture();
    // Leaves 6143 bytes where 48 x 32 x 4 = 6144 are needed.
    image.pixels.pop_back();
    EXPECT_THAT(ImageCodec::EncodePng(image).Error(), HasSubstr("do not match"));
    EXPECT_THAT(ImageCodec::EncodeJpeg(Image{}).Error(), HasSubstr("do not match"));
}

} // namespace
} // namespace korvel
