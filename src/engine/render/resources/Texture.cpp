/*
 * Keeps a picture's pixels in CPU memory and normally mirrors them into GL when the texture is
 * bound or its handle is asked for. Pixel edits change the CPU copy alone; Apply raises the dirty
 * flags, and a later Bind or NativeHandle runs Upload, which makes the storage, sends the pixels
 * and clears the flags. Wrap and filter changes wait in the same way until ApplySampling runs on
 * the bound texture. UploadFrame and ApplyRegion go to GL at once. A texture that wraps a foreign
 * GL handle skips the pixel path, and that handle is not deleted here.
 */
#include "engine/render/resources/Texture.h"

#include "base/Log.h"
#include "engine/render/device/Gl.h"
#include "engine/render/resources/MipmapChain.h"
#include "engine/render/resources/RenderTexture.h"
#include "platform/Image.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace korvel {
namespace {

// Halves the longer side down to 1: 8x4 goes 8, 4, 2, 1 and so has 4 levels. Upload both sizes the
// storage and checks the prepared mipmaps with this count.
int MipLevels(int width, int height) {
    int levels = 1;
    for (int size = std::max(width, height); size > 1; size /= 2) {
        ++levels;
    }
    return levels;
}

GLint GlWrap(TextureWrapMode mode) {
    switch (mode) {
    case TextureWrapMode::Clamp:
        return GL_CLAMP_TO_EDGE;
    case TextureWrapMode::Mirror:
        return GL_MIRRORED_REPEAT;
    default:
        return GL_REPEAT;
    }
}

} // namespace

// ---- Texture ----

Texture::~Texture() {
    ReleaseHandle();
}

void Texture::ReleaseHandle() {
    // A wrapped handle belongs to someone else, so it is forgotten but not deleted.
    if (handle != 0 && ownsHandle) {
        glDeleteTextures(1, &handle);
    }
    // Zero makes the next Upload create a new texture name.
    handle = 0;
}

void Texture::SetWrapMode(TextureWrapMode mode) {
    wrapMode = mode;
    // Only noted here, since glTexParameteri acts on the bound texture; the next Bind passes it
    // on.
    samplingDirty = true;
}

void Texture::SetFilterMode(FilterMode mode) {
    filterMode = mode;
    samplingDirty = true;
}

// Writes to whatever is bound to GL_TEXTURE_2D on the active unit, so the caller binds this
// texture first. Without a handle the flag stays raised and the work waits.
void Texture::ApplySampling() {
    if (!samplingDirty || handle == 0) {
        return;
    }
    const GLint wrap = GlWrap(wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Magnification has no mipmap variants, so hasMipmaps affects minFilter alone. Without
    // mipmaps, Bilinear and Trilinear come out the same.
    GLint minFilter = GL_LINEAR;
    GLint magFilter = GL_LINEAR;
    if (filterMode == FilterMode::Point) {
        minFilter = hasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
        magFilter = GL_NEAREST;
    } else if (hasMipmaps) {
        minFilter = filterMode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    samplingDirty = false;
}

void Texture::Bind(int unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, NativeHandle());
    ApplySampling();
}

unsigned Texture::NativeHandle() {
    return handle;
}

// ---- Texture2D ----

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps, bool linear) {
    this->linear = linear;
    Reinitialize(width, height, format, mipmaps);
    if (BytesPerPixel() == 4) {
        // Reinitialize zeroed the pixels; raising each fourth byte turns transparent black into
        // opaque black. One-byte formats stay at zero.
        for (std::size_t i = 3; i < data.size(); i += 4) {
            data[i] = 255;
        }
    }
}

Texture2D::~Texture2D() = default;

std::shared_ptr<Texture2D> Texture2D::FromImage(const Image& image, bool mipmaps, bool linear) {
    auto texture = std::make_shared<Texture2D>(0, 0, TextureFormat::RGBA32, mipmaps, linear);
    texture->width = image.width;
    texture->height = image.height;
    texture->data.resize(image.pixels.size());
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        // Image rows run from the top, texture rows from the bottom: with 4 rows, row 0 goes to 3
        // and row 3 to 0.
        std::memcpy(texture->data.data() + row * (image.height - 1 - y), image.Row(y), row);
    }
    texture->Apply(mipmaps);
    return texture;
}

Result<std::shared_ptr<Texture2D>> Texture2D::Decode(std::string_view bytes, std::string_view source,
                                                     bool mipmaps, bool linear) {
    auto image = ImageCodec::Decode(bytes, source);
    if (!image) {
        return Failure{image.Error()};
    }
    return FromImage(*image, mipmaps, linear);
}

std::shared_ptr<Texture2D> Texture2D::CreateExternal(int width, int height, unsigned nativeHandle,
                                                     bool linear) {
    auto texture = std::make_shared<Texture2D>(0, 0, TextureFormat::RGBA32, false, linear);
    texture->external = true;
    texture->ownsHandle = false;
    texture->UpdateExternal(nativeHandle, width, height);
    return texture;
}

void Texture2D::UpdateExternal(unsigned nativeHandle, int newWidth, int newHeight) {
    if (!external) {
        // The texture's own GL name must go while ownsHandle is still true; after the flag
        // changes, ReleaseHandle would forget it without deleting it.
        ReleaseHandle();
        external = true;
        ownsHandle = false;
    }
    handle = nativeHandle;
    width = newWidth;
    height = newHeight;
    data.clear();
    hasMipmaps = false;
    // The new GL texture carries its own parameters, so wrap and filter must be written again.
    samplingDirty = true;
    pixelsDirty = false;
    storageMade = true;
}

// RGB24 takes four bytes like RGBA32, which leaves the rest of the code just two layouts: one
// byte, or r, g, b, a.
int Texture2D::BytesPerPixel() const {
    return format == TextureFormat::R8 || format == TextureFormat::Alpha8 ? 1 : 4;
}

int Texture2D::MipmapCount() const {
    return hasMipmaps ? MipLevels(width, height) : 1;
}

void Texture2D::Reinitialize(int newWidth, int newHeight) {
    Reinitialize(newWidth, newHeight, format, hasMipmaps);
}

// Storage from glTexStorage2D cannot be resized, so the old GL name is given up and the next
// Upload makes another. Until then the new pixels exist on the CPU only.
void Texture2D::Reinitialize(int newWidth, int newHeight, TextureFormat newFormat, bool mipmaps) {
    if (external) {
        external = false;
        ownsHandle = true;
        // ownsHandle is true again by now, so the foreign handle has to be dropped before
        // ReleaseHandle, which would otherwise delete it.
        handle = 0;
    }
    ReleaseHandle();
    width = std::max(0, newWidth);
    height = std::max(0, newHeight);
    format = newFormat;
    hasMipmaps = mipmaps;
    data.assign(static_cast<std::size_t>(width) * height * BytesPerPixel(), 0);
    preparedMipmaps.clear();
    readable = true;
    freeAfterUpload = false;
    storageMade = false;
    pixelsDirty = true;
    mipmapsDirty = mipmaps;
    samplingDirty = true;
}

Status Texture2D::LoadImage(std::string_view bytes, std::string_view source) {
    // Decoding comes first, so a failure returns before the texture has been touched.
    auto image = ImageCodec::Decode(bytes, source);
    if (!image) {
        return Failure{image.Error()};
    }
    Reinitialize(image->width, image->height, TextureFormat::RGBA32, hasMipmaps);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::memcpy(data.data() + row * (height - 1 - y), image->Row(y), row);
    }
    Apply(hasMipmaps);
    return {};
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (width == 0 || height == 0 || data.empty()) {
        return {};
    }
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * BytesPerPixel();
    if (BytesPerPixel() == 1) {
        const std::uint8_t value = data[at];
        // Matches what a shader samples: Alpha8 is white with the value as alpha, R8 has the value
        // in red and an alpha of one.
        return format == TextureFormat::Alpha8 ? Color32{255, 255, 255, value} : Color32{value, 0, 0, 255};
    }
    return {data[at], data[at + 1], data[at + 2], data[at + 3]};
}

Color Texture2D::GetPixel(int x, int y) const {
    return ToColor(GetPixel32(x, y));
}

void Texture2D::SetPixel(int x, int y, Color color) {
    // Coordinates outside are ignored here, whereas GetPixel32 clamps them to the edge. The write
    // does not raise pixelsDirty, so a texture that was already sent needs Apply to show it.
    if (x < 0 || y < 0 || x >= width || y >= height || data.empty()) {
        return;
    }
    // The prepared levels were computed from the old pixels.
    preparedMipmaps.clear();
    const Color32 value = ToColor32(color);
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * BytesPerPixel();
    if (BytesPerPixel() == 1) {
        data[at] = format == TextureFormat::Alpha8 ? value.a : value.r;
        return;
    }
    data[at] = value.r;
    data[at + 1] = value.g;
    data[at + 2] = value.b;
    data[at + 3] = format == TextureFormat::RGB24 ? 255 : value.a;
}

std::vector<Color32> Texture2D::GetPixels32() const {
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * height);
    // The stored bytes are laid out like Color32 and can be copied whole. Once the pixels are
    // freed the sizes differ, and the loop below collects GetPixel32's default colour instead.
    if (BytesPerPixel() == 4 && data.size() == pixels.size() * 4) {
        std::memcpy(pixels.data(), data.data(), data.size());
        return pixels;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[static_cast<std::size_t>(y) * width + x] = GetPixel32(x, y);
        }
    }
    return pixels;
}

std::vector<Color> Texture2D::GetPixels() const {
    const auto pixels = GetPixels32();
    std::vector<Color> colors(pixels.size());
    std::transform(pixels.begin(), pixels.end(), colors.begin(), ToColor);
    return colors;
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != static_cast<std::size_t>(width) * height) {
        Log::Error("Texture2D::SetPixels32: {} pixels for a {}x{} texture", pixels.size(), width, height);
        return;
    }
    preparedMipmaps.clear();
    if (BytesPerPixel() == 4) {
        std::memcpy(data.data(), pixels.data(), data.size());
        if (format == TextureFormat::RGB24) {
            for (std::size_t i = 3; i < data.size(); i += 4) {
                data[i] = 255;
            }
        }
        return;
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        data[i] = format == TextureFormat::Alpha8 ? pixels[i].a : pixels[i].r;
    }
}

void Texture2D::SetPixels(const std::vector<Color>& pixels) {
    std::vector<Color32> converted(pixels.size());
    std::transform(pixels.begin(), pixels.end(), converted.begin(), ToColor32);
    SetPixels32(converted);
}

// Sets flags and makes no GL call, so it can run on a worker. It drops prepared mipmaps, so
// PrepareMipmaps has to come after Apply, not before it.
void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    if (external) {
        return;
    }
    if (!readable) {
        Log::Warning("Texture2D::Apply: the texture's pixels were freed after upload; nothing to send");
        return;
    }
    // The pixels must survive until Upload has read them, so the request is only remembered;
    // another Apply before that replaces it.
    freeAfterUpload = makeNoLongerReadable;
    pixelsDirty = true;
    mipmapsDirty = hasMipmaps && updateMipmaps;
    preparedMipmaps.clear();
}

void Texture2D::PrepareMipmaps() {
    if (external || !hasMipmaps || !readable) {
        return;
    }
    // The last argument is true only for sRGB colour; linear data and one-byte formats hold plain
    // values that need no conversion before averaging.
    preparedMipmaps = BuildMipmapChain(data, width, height, BytesPerPixel(), !linear && BytesPerPixel() == 4);
}

// Needs the GL context and leaves the texture bound on the active unit. An empty texture returns
// early with its flags still raised.
void Texture2D::Upload() {
    if (width == 0 || height == 0) {
        return;
    }
    if (handle == 0) {
        glGenTextures(1, &handle);
        storageMade = false;
        samplingDirty = true;
    }
    glBindTexture(GL_TEXTURE_2D, handle);
    GLenum internalFormat = linear ? GL_RGBA8 : GL_SRGB8_ALPHA8;
    GLenum pixelFormat = GL_RGBA;
    if (BytesPerPixel() == 1) {
        internalFormat = GL_R8;
        pixelFormat = GL_RED;
    }
    // glTexStorage2D fixes size, format and level count for the life of the name, so this runs
    // once per handle.
    if (!storageMade) {
        glTexStorage2D(GL_TEXTURE_2D, hasMipmaps ? MipLevels(width, height) : 1, internalFormat, width,
                       height);
        if (format == TextureFormat::Alpha8) {
            // The single byte is stored in red; the swizzle makes shaders read it as alpha with
            // white colour. It belongs to the texture object, so setting it once is enough.
            const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
        }
        storageMade = true;
        // New levels have undefined contents, so they are filled even when Apply was told to leave
        // mipmaps alone.
        mipmapsDirty = hasMipmaps;
    }
    // GL expects rows padded to 4 bytes by default; tightly packed one-byte rows, say 5 texels
    // wide, would be read skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (!data.empty()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, pixelFormat, GL_UNSIGNED_BYTE, data.data());
    }
    if (hasMipmaps && mipmapsDirty) {
        // Prepared levels must complete the chain: 8x4 has 4 levels, so 3 are needed (4x2, 2x1,
        // 1x1). Otherwise the driver derives them from level 0.
        if (!data.empty() && static_cast<int>(preparedMipmaps.size()) + 1 == MipLevels(width, height)) {
            int levelWidth = width, levelHeight = height;
            for (std::size_t level = 0; level < preparedMipmaps.size(); ++level) {
                levelWidth = std::max(1, levelWidth / 2);
                levelHeight = std::max(1, levelHeight / 2);
                glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level + 1), 0, 0, levelWidth, levelHeight,
                                pixelFormat, GL_UNSIGNED_BYTE, preparedMipmaps[level].data());
            }
        } else {
            glGenerateMipmap(GL_TEXTURE_2D);
        }
    }
    std::vector<std::vector<std::uint8_t>>().swap(preparedMipmaps);
    pixelsDirty = false;
    mipmapsDirty = false;
    if (freeAfterUpload) {
        // Swapping with an empty vector returns the memory, which clear() need not do. Apply then
        // refuses until Reinitialize provides new pixels.
        std::vector<std::uint8_t>().swap(data);
        readable = false;
        freeAfterUpload = false;
    }
}

void Texture2D::ApplyRegion(int x, int y, int w, int h) {
    if (external || w <= 0 || h <= 0) {
        return;
    }
    // A partial update needs existing storage that is otherwise current; if not, the whole picture
    // is sent.
    if (handle == 0 || !storageMade || pixelsDirty) {
        Upload();
        return;
    }
    glBindTexture(GL_TEXTURE_2D, handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The region's rows lie a full texture width apart in data, so GL must step by width, not w.
    // The caller keeps the rectangle inside the texture, as nothing clips it here.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, width);
    const int bytes = BytesPerPixel();
    const std::uint8_t* start = data.data() + (static_cast<std::size_t>(y) * width + x) * bytes;
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, bytes == 1 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, start);
    // Back to the default, so that later uploads of tightly packed rows are not misread.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    preparedMipmaps.clear();
    if (hasMipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

void Texture2D::ReadPixels(Rect source, int destX, int destY, bool recalculateMipmaps) {
    RenderTexture* target = RenderTexture::ActiveOrScreen();
    if (!target || external) {
        Log::Error("Texture2D::ReadPixels: nothing to read from");
        return;
    }
    int x = static_cast<int>(source.x);
    int y = static_cast<int>(source.y);
    int w = static_cast<int>(source.width);
    int h = static_cast<int>(source.height);
    // Clip to the source target and to this texture.
    if (x < 0) {
        // With x = -3 and w = 10, w becomes 7, destX moves right by 3 and x becomes 0, so the
        // remaining pixels keep their places.
        w += x;
        destX -= x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        destY -= y;
        y = 0;
    }
    w = std::min({w, target->Width() - x, width - destX});
    h = std::min({h, target->Height() - y, height - destY});
    // A destination that is still negative copies nothing; it is not clipped.
    if (w <= 0 || h <= 0 || destX < 0 || destY < 0) {
        return;
    }
    const std::vector<std::uint8_t> rgba = target->ReadRgba(x, y, w, h);
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            const std::uint8_t* in = rgba.data() + (static_cast<std::size_t>(row) * w + column) * 4;
            const Color32 pixel{in[0], in[1], in[2], in[3]};
            const std::size_t at =
                (static_cast<std::size_t>(destY + row) * width + destX + column) * BytesPerPixel();
            if (BytesPerPixel() == 1) {
                data[at] = format == TextureFormat::Alpha8 ? pixel.a : pixel.r;
            } else {
                std::memcpy(&data[at], in, 4);
                if (format == TextureFormat::RGB24) {
                    data[at + 3] = 255;
                }
            }
        }
    }
    mipmapsDirty = hasMipmaps && recalculateMipmaps;
    preparedMipmaps.clear();
}

Image Texture2D::ToImage() const {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    const auto pixels = GetPixels32();
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // Flips back to rows from the top, the reverse of FromImage.
        std::memcpy(image.Row(height - 1 - y), pixels.data() + static_cast<std::size_t>(y) * width, row);
    }
    return image;
}

Result<std::string> Texture2D::EncodeToPng() const {
    return ImageCodec::EncodePng(ToImage());
}

Result<std::string> Texture2D::EncodeToJpg(int quality) const {
    return ImageCodec::EncodeJpeg(ToImage(), quality);
}

void Texture2D::UploadFrame(const std::uint8_t* rgba, int frameWidth, int frameHeight, std::size_t stride) {
    // Frames of an unchanged size skip this and reuse both the buffer and the GL storage.
    if (external || frameWidth != width || frameHeight != height || format != TextureFormat::RGBA32 ||
        hasMipmaps) {
        Reinitialize(frameWidth, frameHeight, TextureFormat::RGBA32, false);
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // Only row bytes are taken from each source line: at width 100 and stride 448, 400 are
        // copied and 48 bytes of padding skipped.
        std::memcpy(data.data() + row * (height - 1 - y), rgba + stride * y, row);
    }
    Upload();
}

void Texture2D::Bind(int unit) {
    // The unit is chosen before Upload, which binds to the active one and would otherwise displace
    // another unit's texture.
    glActiveTexture(GL_TEXTURE0 + unit);
    if (!external && (pixelsDirty || handle == 0)) {
        Upload();
    } else if (!external && mipmapsDirty && hasMipmaps) {
        // Mipmaps can be due while pixelsDirty is clear, as after ReadPixels; Upload then sends
        // level 0 again too.
        glBindTexture(GL_TEXTURE_2D, handle);
        Upload();
    }
    glBindTexture(GL_TEXTURE_2D, handle);
    ApplySampling();
}

unsigned Texture2D::NativeHandle() {
    // Serves callers that bypass Bind. Sampling parameters are not written here; they wait for
    // Bind.
    if (!external && (pixelsDirty || handle == 0)) {
        Upload();
    }
    return handle;
}

} // namespace korvel
