/*
 * Loads scalable fonts through FreeType, prepares a HarfBuzz font for shaping and turns glyphs
 * into signed distance fields in a shared atlas texture. FromBytes sets up the face, the em-based
 * metrics and an empty atlas; GetGlyph then renders each glyph on first request, has Pack find
 * room for it, copies it in and caches its place. When the atlas grows, the texture coordinates of
 * cached glyphs change, so atlasVersion tells users that earlier ones may be stale.
 */
#include "engine/render/text/Font.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "engine/render/resources/Texture.h"
#include "platform/Files.h"

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <hb-ft.h>
#include <hb.h>

#include <cstring>

namespace korvel {
namespace {

constexpr int AtlasWidth = 1024;
constexpr int AtlasStartHeight = 512;
constexpr int AtlasMaxHeight = 4096;

/// One FreeType library per engine.
struct FreeTypeLibrary {
    FT_Library library = nullptr;
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            return;
        }
        // Both distance field renderers, the one for outlines and the one for bitmaps, get the
        // same spread.
        FT_UInt spread = Font::Spread;
        FT_Property_Set(library, "sdf", "spread", &spread);
        FT_Property_Set(library, "bsdf", "spread", &spread);
    }
    ~FreeTypeLibrary() {
        if (library) {
            FT_Done_FreeType(library);
        }
    }
};

/// Fonts keep the library alive: they may outlive the engine's static state.
struct LibraryHolder {
    std::shared_ptr<FreeTypeLibrary> library = std::make_shared<FreeTypeLibrary>();
};

struct DefaultFont {
    std::shared_ptr<Font> font;
    bool tried = false;
};

} // namespace

struct Font::Native {
    std::shared_ptr<FreeTypeLibrary> library;
    FT_Face face = nullptr;
    hb_font_t* shaping = nullptr;
    // The HarfBuzz font goes first because it refers to the face. The library member is released
    // after this body, so FT_Done_Face still has a live library.
    ~Native() {
        if (shaping) {
            hb_font_destroy(shaping);
        }
        if (face) {
            FT_Done_Face(face);
        }
    }
};

Font::~Font() = default;

Result<std::shared_ptr<Font>> Font::FromBytes(std::string bytes, std::string name) {
    std::shared_ptr<FreeTypeLibrary> holder = Static<LibraryHolder>().library;
    FT_Library library = holder->library;
    if (!library) {
        return Failure{"FreeType did not start"};
    }
    std::shared_ptr<Font> font(new Font());
    font->name = std::move(name);
    font->bytes = std::move(bytes);
    font->native = std::make_unique<Native>();
    font->native->library = holder;
    // FreeType reads from this buffer without copying it, so font->bytes must stay unchanged for
    // as long as the face exists.
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(font->bytes.data()),
                           static_cast<FT_Long>(font->bytes.size()), 0, &font->native->face) != 0) {
        font->native->face = nullptr;
        return Failure{fmt::format("{}: not a font FreeType can read", font->name)};
    }
    FT_Face face = font->native->face;
    if (!FT_IS_SCALABLE(face)) {
        return Failure{fmt::format("{}: only scalable fonts are supported", font->name)};
    }
    // Must precede the creation of the HarfBuzz font, which takes its scale from the face's
    // current size.
    FT_Set_Pixel_Sizes(face, 0, AtlasPixelSize);
    // Metrics become fractions of the em: an ascender of 1536 at 2048 units gives 0.75.
    const float units = static_cast<float>(face->units_per_EM);
    font->ascender = face->ascender / units;
    font->descender = face->descender / units;
    font->lineHeight = face->height / units;
    font->native->shaping = hb_ft_font_create_referenced(face);
    // Same hinting choice as in GetGlyph, so that advances fit the rendered outlines.
    hb_ft_font_set_load_flags(font->native->shaping, FT_LOAD_NO_HINTING);
    font->atlas = std::make_shared<Texture2D>(AtlasWidth, AtlasStartHeight, TextureFormat::R8, false, true);
    font->atlas->SetName(font->name + " atlas");
    font->atlas->SetWrapMode(TextureWrapMode::Clamp);
    font->atlas->Apply(false);
    return font;
}

Result<std::shared_ptr<Font>> Font::FromFile(const std::filesystem::path& file) {
    auto bytes = Files::ReadBytes(file);
    if (!bytes) {
        return Failure{bytes.Error()};
    }
    return FromBytes(std::string(bytes->begin(), bytes->end()), file.filename().string());
}

std::optional<std::filesystem::path> Font::FindSystemFont(std::string_view fontName) {
    const std::filesystem::path root = "/usr/share/fonts/truetype";
    std::error_code error;
    // Looks exactly one folder below the root, trying .ttf before .otf in each. The error code
    // turns a missing root into an empty loop.
    for (const auto& folder : std::filesystem::directory_iterator(root, error)) {
        for (const char* extension : {".ttf", ".otf"}) {
            const auto candidate = folder.path() / (std::string(fontName) + extension);
            if (std::filesystem::is_regular_file(candidate, error)) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}

std::shared_ptr<Font> Font::Default() {
    auto& slot = Static<DefaultFont>();
    if (!slot.tried) {
        // Set before the attempt, so a missing or broken font is logged once and later calls just
        // return null.
        slot.tried = true;
        if (const auto file = FindSystemFont("OpenSans-Regular")) {
            auto font = FromFile(*file);
            if (font) {
                slot.font = *font;
            } else {
                Log::Error("The default font: {}", font.Error());
            }
        } else {
            Log::Error("The default font OpenSans-Regular is not installed (fonts-open-sans)");
        }
    }
    return slot.font;
}

void* Font::ShapingFont() const {
    return native->shaping;
}

std::uint32_t Font::GlyphIndex(char32_t character) const {
    return FT_Get_Char_Index(native->face, character);
}

// Fills shelves from left to right: glyphs 400 wide and 50 high land at x = 0 and 401; a third
// would end at 1202, past 1024, and opens a shelf at y = 51. The spare texel keeps filtering from
// mixing neighbours. Returns false for a glyph that is too wide or when the atlas may not grow
// further.
bool Font::Pack(int width, int height, int& x, int& y) {
    if (width > AtlasWidth) {
        return false;
    }
    if (shelfX + width > AtlasWidth) {
        shelfY += shelfHeight + 1;
        shelfX = 0;
        shelfHeight = 0;
    }
    while (shelfY + height > atlas->Height()) {
        if (atlas->Height() * 2 > AtlasMaxHeight) {
            return false;
        }
        // Grow the atlas: the old rows stay where they are, so only the coordinates of the
        // glyphs (which depend on the height) change.
        const int oldHeight = atlas->Height();
        // Copied first, because Reinitialize zeroes the buffer.
        std::vector<std::uint8_t> old = atlas->RawData();
        atlas->Reinitialize(AtlasWidth, oldHeight * 2, TextureFormat::R8, false);
        std::memcpy(atlas->RawData().data(), old.data(), old.size());
        for (auto& [index, glyph] : glyphs) {
            // The same texel is now half as far up: y = 128 was 0.25 of 512 and is 0.125 of 1024.
            glyph.uv.y /= 2;
            glyph.uv.height /= 2;
        }
        atlas->Apply(false);
    }
    x = shelfX;
    y = shelfY;
    shelfX += width + 1;
    shelfHeight = std::max(shelfHeight, height);
    return true;
}

const Font::Glyph& Font::GetGlyph(std::uint32_t glyphIndex) {
    if (auto found = glyphs.find(glyphIndex); found != glyphs.end()) {
        return found->second;
    }
    // The entry is stored before anything can fail, so a blank or failed glyph stays cached in its
    // default state and is not tried again.
    Glyph& glyph = glyphs[glyphIndex];
    FT_Face face = native->face;
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_points == 0) {
        return glyph;
    }
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0) {
        return glyph;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    int x = 0, y = 0;
    if (width == 0 || height == 0 || !Pack(width, height, x, y)) {
        return glyph;
    }
    // The atlas's rows run from the bottom; FreeType's from the top.
    std::vector<std::uint8_t>& data = atlas->RawData();
    for (int row = 0; row < height; ++row) {
        // pitch is the distance between rows in bytes and may differ from the width.
        const std::uint8_t* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::memcpy(&data[static_cast<std::size_t>(y + height - 1 - row) * AtlasWidth + x], source,
                    static_cast<std::size_t>(width));
    }
    // Makes GL calls at once, so GetGlyph belongs on the thread with the GL context. Right after a
    // growth this sends the whole atlas.
    atlas->ApplyRegion(x, y, width, height);
    // Read after Pack, which may have doubled it.
    const float atlasHeight = static_cast<float>(atlas->Height());
    glyph.uv = {x / static_cast<float>(AtlasWidth), y / atlasHeight, width / static_cast<float>(AtlasWidth),
                height / atlasHeight};
    const float em = static_cast<float>(AtlasPixelSize);
    // Em units from the baseline: a top of 40 and a height of 48 put the bottom 8 pixels below it.
    glyph.quad = {face->glyph->bitmap_left / em, (face->glyph->bitmap_top - height) / em, width / em,
                  height / em};
    glyph.empty = false;
    ++atlasVersion;
    return glyph;
}

} // namespace korvel
