#pragma once

#include "base/Maths.h"
#include "base/Result.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Resources.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

struct Image;

KORVEL_ENUM(TextureWrapMode, Repeat = 0, Clamp = 1, Mirror = 2)
KORVEL_ENUM(FilterMode, Point = 0, Bilinear = 1, Trilinear = 2)
/// What a 2-D texture's pixels hold. Every colour format keeps four bytes a pixel on the CPU side;
/// RGB24 keeps its alpha at 255. R8 and Alpha8 keep one.
KORVEL_ENUM(TextureFormat, Alpha8 = 1, RGB24 = 3, RGBA32 = 4, R8 = 63)

/// A GPU picture: a 2-D texture or a render texture. GL work happens lazily on the main thread, when
/// the texture is first drawn, so a texture may be built on a worker and handed over.
class Texture : public Asset {
public:
    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture() override;

    int Width() const { return width; }
    int Height() const { return height; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    TextureWrapMode WrapMode() const { return wrapMode; }
    void SetWrapMode(TextureWrapMode mode);
    FilterMode Filter() const { return filterMode; }
    void SetFilterMode(FilterMode mode);
    /// Linear data (normal maps, masks) rather than sRGB colours.
    bool IsLinear() const { return linear; }

    /// Binds the texture to texture unit `unit`, uploading first when needed. Main thread.
    virtual void Bind(int unit);
    /// The GL texture name, made if need be (0 when the texture has no pixels).
    virtual unsigned NativeHandle();

protected:
    void ApplySampling();
    void ReleaseHandle();

    int width = 0;
    int height = 0;
    std::string name;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;
    bool linear = false;
    bool hasMipmaps = false;
    bool samplingDirty = true;
    /// GL texture name; ownsHandle is false for a wrapped external texture.
    unsigned handle = 0;
    bool ownsHandle = true;
};

/// A 2-D texture with readable pixels. Pixels are kept rows from the bottom (texture coordinates
/// start bottom-left), as GetPixels gives and SetPixels takes them; Image conversions flip rows.
class Texture2D final : public Texture {
public:
    /// A texture of `width` x `height` opaque black pixels; `mipmaps` gives it a full mipmap chain.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = true,
              bool linear = false);
    ~Texture2D() override;

    /// A texture of a decoded picture.
    static std::shared_ptr<Texture2D> FromImage(const Image& image, bool mipmaps = true, bool linear = false);
    /// Decodes PNG, JPEG or WebP bytes; `source` names them in the failure.
    static Result<std::shared_ptr<Texture2D>> Decode(std::string_view bytes, std::string_view source,
                                                     bool mipmaps = true, bool linear = false);
    /// Wraps a GL texture made elsewhere (a video decoder's); the texture stays its owner's. No mipmaps.
    static std::shared_ptr<Texture2D> CreateExternal(int width, int height, unsigned nativeHandle,
                                                     bool linear = false);
    /// Points a wrapped texture at another GL texture of another size; renderers showing it follow.
    void UpdateExternal(unsigned nativeHandle, int width, int height);

    TextureFormat Format() const { return format; }
    int MipmapCount() const;

    /// Replaces size and contents by a decoded PNG, JPEG or WebP and uploads it; the format becomes
    /// RGBA32. On failure nothing changes.
    Status LoadImage(std::string_view bytes, std::string_view source = "picture");

    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    /// Rows from the bottom.
    std::vector<Color32> GetPixels32() const;
    std::vector<Color> GetPixels() const;
    /// `pixels` must hold Width() x Height() entries, rows from the bottom.
    void SetPixels32(const std::vector<Color32>& pixels);
    void SetPixels(const std::vector<Color>& pixels);
    /// The raw bytes, one or four a pixel, rows from the bottom.
    std::vector<std::uint8_t>& RawData() { return data; }
    const std::vector<std::uint8_t>& RawData() const { return data; }

    /// Sends the pixels to the GPU (at the next draw), recomputing mipmaps when asked. With
    /// `makeNoLongerReadable` the pixels are freed once sent: the texture draws as before, but its
    /// pixels read as black and can no longer be changed (it saves a picture's memory twice over).
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    /// Makes the mipmaps from the pixels now (in linear light for colour), so that the upload at
    /// the next draw sends them instead of the driver making them on the main thread: for textures
    /// made on a worker. Apply or any new pixels drop them again.
    void PrepareMipmaps();
    /// False once Apply(..., true) has sent and freed the pixels.
    bool IsReadable() const { return readable; }
    /// Sends only the rectangle (x, y, w, h) of the pixels at once; for atlases that grow.
    void ApplyRegion(int x, int y, int w, int h);
    /// New size, contents cleared to transparent black.
    void Reinitialize(int newWidth, int newHeight);
    void Reinitialize(int newWidth, int newHeight, TextureFormat newFormat, bool mipmaps);

    /// Copies the rectangle `source` (pixels, from the bottom-left) of the active render target
    /// (RenderTexture::Active(), or the screen) into these pixels at (destX, destY). Call Apply to
    /// upload; `recalculateMipmaps` is kept for that call.
    void ReadPixels(Rect source, int destX, int destY, bool recalculateMipmaps = true);

    /// The pixels as a picture, rows from the top.
    Image ToImage() const;
    Result<std::string> EncodeToPng() const;
    Result<std::string> EncodeToJpg(int quality = 75) const;

    /// Replaces the whole picture by `rgba` (rows from the top, as decoders give them, `stride` bytes
    /// apart) and uploads it at once: the fast path for video frames. Resizes when the size differs.
    void UploadFrame(const std::uint8_t* rgba, int frameWidth, int frameHeight, std::size_t stride);

    void Bind(int unit) override;
    unsigned NativeHandle() override;

private:
    int BytesPerPixel() const;
    void Upload();

    TextureFormat format = TextureFormat::RGBA32;
    std::vector<std::uint8_t> data;
    /// Mipmap levels 1 and down, made by PrepareMipmaps; empty when the driver makes them.
    std::vector<std::vector<std::uint8_t>> preparedMipmaps;
    bool pixelsDirty = true;
    bool readable = true;
    bool freeAfterUpload = false;
    bool mipmapsDirty = true;
    bool storageMade = false;
    bool external = false;
};

} // namespace korvel
