/*
 * Decodes PNG, JPEG and WebP bytes to RGBA pixels through libspng, TurboJPEG and libwebp, and
 * encodes such pixels as PNG or JPEG. Decode and Measure choose the codec by the leading bytes
 * alone; `source` only goes into failure texts. The decoders share one order: read the header,
 * check its size, allocate the pixels, then decode into them. Library handles belong to the call
 * that made them, and this code keeps no state between calls.
 */
#include "platform/Image.h"

#include <algorithm>
#include <fmt/format.h>
#include <spng.h>
#include <turbojpeg.h>
#include <webp/decode.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace korvel::ImageCodec {
namespace {

// Memory that a PNG's side chunks (text, profiles) may hold, in bytes: enough for any real
// picture, and a bound on what a hostile one can make the decoder keep.
constexpr std::size_t PngChunkLimit = 16 << 20;
// Bounds the sum of the chunks a context keeps, while PngChunkLimit bounds a single one. It must
// not be the smaller of the two, since libspng rejects such a pair.
constexpr std::size_t PngCacheLimit = 64 << 20;

struct FreeSpng {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using SpngContext = std::unique_ptr<spng_ctx, FreeSpng>;

// Serves compressors and decompressors alike: TurboJPEG's handle is a plain void pointer and
// tjDestroy takes either kind.
struct DestroyTurbo {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TurboHandle = std::unique_ptr<void, DestroyTurbo>;

const std::uint8_t* Bytes(std::string_view bytes) {
    return reinterpret_cast<const std::uint8_t*>(bytes.data());
}

Failure Damaged(std::string_view source, std::string_view format, std::string_view reason) {
    return Failure{fmt::format("{}: damaged {} ({})", source, format, reason)};
}

// Refuses a picture before its pixels are allocated.
Status CheckSize(long long width, long long height, std::uint64_t maxPixels, std::string_view source) {
    if (width <= 0 || height <= 0) {
        return Failure{
            fmt::format("{}: a picture of {} x {} pixels has nothing to show", source, width, height)};
    }
    // Both sides are positive here, so the casts keep their values, and the 64-bit product cannot
    // wrap where an int would (65535 x 65535 is 4294836225). The limit itself is allowed: with the
    // default of 67108864, 8192 x 8192 passes and 8193 x 8192 fails.
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > maxPixels) {
        return Failure{fmt::format("{}: {} x {} pixels is over the limit of {} pixels", source, width, height,
                                   maxPixels)};
    }
    return {};
}

// Rows are packed without padding, which is why the decoders pass width * 4 as the stride. The
// sizes come from a file's header, so CheckSize has to pass first.
Image Allocate(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return image;
}

// Guards both encoders. TurboJPEG is given only a pointer and the dimensions, so a short vector
// would be read past its end. A 2 x 3 picture must hold exactly 24 bytes.
Status CheckPixels(const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        return Failure{fmt::format("picture to encode: {} x {} pixels do not match {} bytes of RGBA",
                                   image.width, image.height, image.pixels.size())};
    }
    return {};
}

// Leaves a context that has read the header and can go on to decode. libspng keeps a pointer to
// `bytes` instead of a copy, so the data must outlive the returned context.
Result<SpngContext> OpenPng(std::string_view bytes, std::string_view source, spng_ihdr& header) {
    SpngContext context(spng_ctx_new(0));
    if (!context) {
        return Failure{fmt::format("{}: cannot start the PNG decoder", source)};
    }
    // Set before any input is read, so that the limits hold for every chunk.
    spng_set_chunk_limits(context.get(), PngChunkLimit, PngCacheLimit);
    int error = spng_set_png_buffer(context.get(), bytes.data(), bytes.size());
    if (error == 0) {
        error = spng_get_ihdr(context.get(), &header);
    }
    if (error != 0) {
        return Damaged(source, "PNG", spng_strerror(error));
    }
    return context;
}

Result<Image> DecodePng(std::string_view bytes, std::string_view source, std::uint64_t maxPixels) {
    spng_ihdr header{};
    Result<SpngContext> context = OpenPng(bytes, source, header);
    if (!context) {
        return Failure{context.Error()};
    }
    if (Status size = CheckSize(header.width, header.height, maxPixels, source); !size) {
        return Failure{size.Error()};
    }
    std::size_t length = 0;
    int error = spng_decoded_image_size(context->get(), SPNG_FMT_RGBA8, &length);
    Image image = Allocate(static_cast<int>(header.width), static_cast<int>(header.height));
    // The size libspng will write and the size allocated are worked out separately; a difference
    // becomes an error instead of a decode into a buffer that does not fit.
    if (error == 0 && length != image.pixels.size()) {
        error = SPNG_EOVERFLOW;
    }
    if (error == 0) {
        // SPNG_DECODE_TRNS applies the tRNS chunk; without it, pictures that keep their
        // transparency there would come out opaque.
        error = spng_decode_image(context->get(), image.pixels.data(), image.pixels.size(), SPNG_FMT_RGBA8,
                                  SPNG_DECODE_TRNS);
    }
    if (error != 0) {
        return Damaged(source, "PNG", spng_strerror(error));
    }
    return image;
}

struct JpegHeader {
    int width = 0;
    int height = 0;
};

// The subsampling and colour space are read only because the call demands somewhere to put them.
// The handle stays usable, so DecodeJpeg decodes with the same one.
Result<JpegHeader> ReadJpegHeader(void* handle, std::string_view bytes, std::string_view source) {
    JpegHeader header;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(handle, Bytes(bytes), bytes.size(), &header.width, &header.height, &subsampling,
                            &colorspace) != 0) {
        return Damaged(source, "JPEG", tjGetErrorStr2(handle));
    }
    return header;
}

Result<Image> DecodeJpeg(std::string_view bytes, std::string_view source, std::uint64_t maxPixels) {
    TurboHandle handle(tjInitDecompress());
    if (!handle) {
        return Failure{
            fmt::format("{}: cannot start the JPEG decoder ({})", source, tjGetErrorStr2(nullptr))};
    }
    Result<JpegHeader> header = ReadJpegHeader(handle.get(), bytes, source);
    if (!header) {
        return Failure{header.Error()};
    }
    if (Status size = CheckSize(header->width, header->height, maxPixels, source); !size) {
        return Failure{size.Error()};
    }
    // tjDecompress2 is not told how large the buffer is, so the allocation must use the same width
    // and height that are passed to it. Equal to the header's, they also mean no scaling.
    Image image = Allocate(header->width, header->height);
    // A warning (data cut short, bad markers) counts as damage: better no picture than a grey one.
    // The scan limit bounds the work a hostile progressive file can cause.
    if (tjDecompress2(handle.get(), Bytes(bytes), bytes.size(), image.pixels.data(), image.width,
                      image.width * 4, image.height, TJPF_RGBA,
                      TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0) {
        return Damaged(source, "JPEG", tjGetErrorStr2(handle.get()));
    }
    return image;
}

const char* WebPStatusText(VP8StatusCode status) {
    switch (status) {
    case VP8_STATUS_OK:
        return "no error";
    case VP8_STATUS_OUT_OF_MEMORY:
        return "out of memory";
    case VP8_STATUS_INVALID_PARAM:
        return "invalid parameter";
    case VP8_STATUS_BITSTREAM_ERROR:
        return "bad bitstream";
    case VP8_STATUS_UNSUPPORTED_FEATURE:
        return "unsupported feature";
    case VP8_STATUS_SUSPENDED:
        return "suspended";
    case VP8_STATUS_USER_ABORT:
        return "aborted";
    case VP8_STATUS_NOT_ENOUGH_DATA:
        return "data cut short";
    }
    // Reached only by a value outside the cases above.
    return "unknown error";
}

Result<WebPBitstreamFeatures> ReadWebPFeatures(std::string_view bytes, std::string_view source) {
    WebPBitstreamFeatures features{};
    const VP8StatusCode status = WebPGetFeatures(Bytes(bytes), bytes.size(), &features);
    if (status != VP8_STATUS_OK) {
        return Damaged(source, "WebP", WebPStatusText(status));
    }
    return features;
}

Result<Image> DecodeWebP(std::string_view bytes, std::string_view source, std::uint64_t maxPixels) {
    Result<WebPBitstreamFeatures> features = ReadWebPFeatures(bytes, source);
    if (!features) {
        return Failure{features.Error()};
    }
    // The decode call below handles still pictures only; testing here gives a clearer reason than
    // a failed decode would.
    if (features->has_animation) {
        return Failure{fmt::format("{}: animated WebP is not supported", source)};
    }
    if (Status size = CheckSize(features->width, features->height, maxPixels, source); !size) {
        return Failure{size.Error()};
    }
    Image image = Allocate(features->width, features->height);
    // Reports failure only as null, without a status, hence the fixed reason.
    if (!WebPDecodeRGBAInto(Bytes(bytes), bytes.size(), image.pixels.data(), image.pixels.size(),
                            image.width * 4)) {
        return Damaged(source, "WebP", "cannot decode the picture data");
    }
    return image;
}

} // namespace

ImageFormat Sniff(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) {
        return ImageFormat::Png;
    }
    if (bytes.starts_with("\xff\xd8\xff")) {
        return ImageFormat::Jpeg;
    }
    // Bytes 4 to 7 hold the RIFF length and are skipped. The size test comes first because substr
    // throws when it starts past the end, as it would for a 6-byte input.
    if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP") {
        return ImageFormat::WebP;
    }
    return ImageFormat::Unknown;
}

Result<Image> Decode(std::string_view bytes, std::string_view source, std::uint64_t maxPixels) {
    switch (Sniff(bytes)) {
    case ImageFormat::Png:
        return DecodePng(bytes, source, maxPixels);
    case ImageFormat::Jpeg:
        return DecodeJpeg(bytes, source, maxPixels);
    case ImageFormat::WebP:
        return DecodeWebP(bytes, source, maxPixels);
    case ImageFormat::Unknown:
        break;
    }
    return Failure{fmt::format("{}: not a PNG, JPEG or WebP picture", source)};
}

// Applies neither CheckSize nor the animation test, so a size returned here does not promise that
// Decode accepts the picture: a 20000 x 20000 PNG is measured, yet is over Decode's default limit.
Result<std::pair<int, int>> Measure(std::string_view bytes, std::string_view source) {
    switch (Sniff(bytes)) {
    case ImageFormat::Png: {
        spng_ihdr header{};
        Result<SpngContext> context = OpenPng(bytes, source, header);
        if (!context) {
            return Failure{context.Error()};
        }
        return std::pair{static_cast<int>(header.width), static_cast<int>(header.height)};
    }
    case ImageFormat::Jpeg: {
        TurboHandle handle(tjInitDecompress());
        if (!handle) {
            return Failure{fmt::format("{}: cannot start the JPEG decoder", source)};
        }
        Result<JpegHeader> header = ReadJpegHeader(handle.get(), bytes, source);
        if (!header) {
            return Failure{header.Error()};
        }
        return std::pair{header->width, header->height};
    }
    case ImageFormat::WebP: {
        Result<WebPBitstreamFeatures> features = ReadWebPFeatures(bytes, source);
        if (!features) {
            return Failure{features.Error()};
        }
        return std::pair{features->width, features->height};
    }
    case ImageFormat::Unknown:
        break;
    }
    return Failure{fmt::format("{}: not a PNG, JPEG or WebP picture", source)};
}

Result<std::string> EncodePng(const Image& image) {
    if (Status valid = CheckPixels(image); !valid) {
        return Failure{valid.Error()};
    }
    SpngContext context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context) {
        return Failure{"PNG encoder: cannot start"};
    }
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(image.width);
    header.height = static_cast<std::uint32_t>(image.height);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    // Makes libspng collect the output in memory of its own; spng_get_png_buffer below depends on
    // it.
    int error = spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    if (error == 0) {
        error = spng_set_ihdr(context.get(), &header);
    }
    if (error == 0) {
        // SPNG_FMT_PNG means the pixels already have the layout the header declares, so nothing is
        // converted. SPNG_ENCODE_FINALIZE writes the closing chunk, without which the file is
        // incomplete.
        error = spng_encode_image(context.get(), image.pixels.data(), image.pixels.size(), SPNG_FMT_PNG,
                                  SPNG_ENCODE_FINALIZE);
    }
    std::size_t length = 0;
    // Skipped after an earlier error, so that its code survives for the message. The call stores
    // its own error otherwise, and a null buffer covers both cases.
    void* buffer = error == 0 ? spng_get_png_buffer(context.get(), &length, &error) : nullptr;
    if (!buffer) {
        return Failure{fmt::format("PNG encoder: {}", spng_strerror(error))};
    }
    std::string png(static_cast<const char*>(buffer), length);
    // The buffer passed to the caller with spng_get_png_buffer and does not go away with the
    // context.
    std::free(buffer);
    return png;
}

Result<std::string> EncodeJpeg(const Image& image, int quality) {
    if (Status valid = CheckPixels(image); !valid) {
        return Failure{valid.Error()};
    }
    TurboHandle handle(tjInitCompress());
    if (!handle) {
        return Failure{"JPEG encoder: cannot start"};
    }
    // A null pointer asks TurboJPEG to allocate the output itself, so both ways out below must
    // release it with tjFree.
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    const int clamped = std::clamp(quality, 1, 100);
    // TJSAMP_420 halves the colour resolution in both directions: a 16 x 16 block keeps 8 x 8
    // samples of each colour channel, but full brightness detail.
    if (tjCompress2(handle.get(), image.pixels.data(), image.width, image.width * 4, image.height, TJPF_RGBA,
                    &buffer, &length, TJSAMP_420, clamped, 0) != 0) {
        // The text is copied out while the handle that holds it is still alive.
        Failure failure{fmt::format("JPEG encoder: {}", tjGetErrorStr2(handle.get()))};
        tjFree(buffer);
        return failure;
    }
    std::string jpeg(reinterpret_cast<const char*>(buffer), length);
    tjFree(buffer);
    return jpeg;
}

} // namespace korvel::ImageCodec
