#pragma once

#include "base/Maths.h"
#include "engine/scene/Enum.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace korvel {

class Font;
struct UiVertex;

KORVEL_ENUM(TextAnchor, UpperLeft = 0, UpperCenter = 1, UpperRight = 2, MiddleLeft = 3, MiddleCenter = 4,
            MiddleRight = 5, LowerLeft = 6, LowerCenter = 7, LowerRight = 8)
KORVEL_ENUM(TextAlignment, Left = 0, Center = 1, Right = 2)

struct TextSettings {
    /// The em size in output units (pixels for UI, world units for 3-D text).
    float size = 16;
    /// Multiplies the font's line height.
    float lineSpacing = 1;
    /// The box the text is placed in, y up; its size may be zero (text placed around a point).
    Rect box{0, 0, 0, 0};
    /// Where in the box the block of text sits.
    TextAnchor anchor = TextAnchor::UpperLeft;
    /// How lines sit against each other; by default the anchor's column.
    std::optional<TextAlignment> alignment;
    /// Breaks lines at spaces (or inside words longer than a line) to fit the box's width.
    bool wrap = false;
};

/// One glyph placed in output units.
struct PlacedGlyph {
    Rect quad;
    Rect uv;
    /// Byte offset of its character in the text.
    std::uint32_t cluster = 0;
    int line = 0;
};

struct TextLine {
    /// The line's advance width and where its baseline lies, in output units.
    float width = 0;
    float baseline = 0;
    /// Byte offsets: the line holds text[start, end).
    std::uint32_t start = 0;
    std::uint32_t end = 0;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    /// The size of the block of lines: the widest line, and the lines' total height.
    Vector2 size{0};
};

/// Shapes UTF-8 `text` with HarfBuzz (kerning, ligatures, any script the font has) into lines
/// with glyphs from `font`'s distance-field atlas. "\n" breaks lines.
TextLayoutResult LayoutText(Font& font, std::string_view text, const TextSettings& settings);

/// Appends one quad per glyph to `vertices` and `indices` for a SpriteBatch or a mesh, at depth
/// `z`, in `color` (sRGB).
void AppendGlyphQuads(const TextLayoutResult& layout, Color32 color, float z, std::vector<UiVertex>& vertices,
                      std::vector<std::uint32_t>& indices);

} // namespace korvel
