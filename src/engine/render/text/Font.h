#pragma once

#include "base/Maths.h"
#include "base/Result.h"
#include "engine/scene/Resources.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace korvel {

class Texture2D;

/// A font face (TrueType or OpenType, on FreeType) whose glyphs are rendered on demand into a
/// signed-distance atlas, so text drawn from it stays sharp at any size. Shaped with HarfBuzz by
/// TextLayout. Metrics are in ems: multiply by the font size. Main thread.
class Font : public Asset {
public:
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// A face from font file bytes; `name` names it in failures.
    static Result<std::shared_ptr<Font>> FromBytes(std::string bytes, std::string name);
    static Result<std::shared_ptr<Font>> FromFile(const std::filesystem::path& file);
    /// Open Sans Regular (one per engine).
    static std::shared_ptr<Font> Default();
    /// A font installed on the system by its file name without extension ("OpenSans-Bold",
    /// "MaterialIcons-Regular"); nothing when none is installed.
    static std::optional<std::filesystem::path> FindSystemFont(std::string_view name);

    const std::string& Name() const { return name; }
    /// Above the baseline, in ems.
    float Ascender() const { return ascender; }
    /// Below the baseline, in ems (negative).
    float Descender() const { return descender; }
    /// From one baseline to the next, in ems.
    float LineHeight() const { return lineHeight; }

    /// Where a glyph sits in the atlas and around the pen position.
    struct Glyph {
        /// Texture coordinates in the atlas (bottom-left origin).
        Rect uv;
        /// The quad relative to the pen on the baseline, in ems, y up.
        Rect quad;
        bool empty = true;
    };
    /// A glyph by its index in the face (as shaping gives them), rendered on first use.
    const Glyph& GetGlyph(std::uint32_t glyphIndex);
    /// The glyph index of a character, 0 when the face has none.
    std::uint32_t GlyphIndex(char32_t character) const;

    /// The distance-field atlas (one channel; 0.5 is the outline).
    std::shared_ptr<Texture2D> Atlas() const { return atlas; }
    /// Grows each time a glyph is added; text built before can be kept while it is unchanged.
    std::uint64_t AtlasVersion() const { return atlasVersion; }

    /// For TextLayout: the HarfBuzz font (hb_font_t*) at the atlas's pixel size.
    void* ShapingFont() const;
    /// The size in pixels at which glyphs are rendered into the atlas.
    static constexpr int AtlasPixelSize = 48;
    /// How far, in atlas pixels, the distance field reaches beyond the outline.
    static constexpr int Spread = 6;

private:
    Font() = default;
    bool Pack(int width, int height, int& x, int& y);

    struct Native;
    std::unique_ptr<Native> native;
    std::string name;
    std::string bytes;
    float ascender = 0.8f;
    float descender = -0.2f;
    float lineHeight = 1.2f;
    std::shared_ptr<Texture2D> atlas;
    std::unordered_map<std::uint32_t, Glyph> glyphs;
    std::uint64_t atlasVersion = 0;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
};

} // namespace korvel
