/*
 * Turns UTF-8 text into placed glyph quads in two stages. Each paragraph between newlines is first
 * shaped and cut into lines measured in ems, which fixes the widths and the size of the block. The
 * block is then anchored in the box, and every line's glyphs are scaled by the font size and set
 * along its baseline, with y up. Fetching a glyph can render it and change the atlas, so texture
 * coordinates are read again once all are placed. The result can then be appended to vertex and
 * index lists as quads.
 */
#include "engine/render/text/TextLayout.h"

#include "engine/render/SpriteBatch.h"
#include "engine/render/text/Font.h"

#include <hb.h>

namespace korvel {
namespace {

// `index` is a glyph in the face, not a character; `cluster` is a byte offset into the whole text;
// the other fields are in ems.
struct ShapedGlyph {
    std::uint32_t index;
    std::uint32_t cluster;
    float advance;
    float offsetX;
    float offsetY;
};

/// Shapes one paragraph (no line breaks inside) in ems.
std::vector<ShapedGlyph> Shape(Font& font, std::string_view text, std::uint32_t offset) {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    // Script, direction and language are guessed once from the paragraph's content, so the whole
    // paragraph is shaped with a single direction.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(static_cast<hb_font_t*>(font.ShapingFont()), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    // HarfBuzz positions are 26.6 fixed point at the atlas's pixel size.
    const float scale = 1.0f / (64.0f * Font::AtlasPixelSize);
    std::vector<ShapedGlyph> shaped;
    shaped.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, `codepoint` holds a glyph index. Adding the paragraph's offset makes
        // clusters index the full text. An advance of 1536 becomes 1536 / (64 * 48) = 0.5 em.
        shaped.push_back({infos[i].codepoint, infos[i].cluster + offset, positions[i].x_advance * scale,
                          positions[i].x_offset * scale, positions[i].y_offset * scale});
    }
    // The infos and positions point into the buffer, so it may go only after they have been copied
    // out.
    hb_buffer_destroy(buffer);
    return shaped;
}

// The left column falls to the default case.
TextAlignment AlignmentOf(TextAnchor anchor) {
    switch (anchor) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return TextAlignment::Center;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return TextAlignment::Right;
    default:
        return TextAlignment::Left;
    }
}

} // namespace

TextLayoutResult LayoutText(Font& font, std::string_view text, const TextSettings& settings) {
    TextLayoutResult result;
    const float size = settings.size;
    // Compared with advances in ems, so a box 320 wide at size 16 wraps at 20. Zero means no
    // wrapping.
    const float wrapWidth = settings.wrap && settings.box.width > 0 ? settings.box.width / size : 0;

    // Lines of shaped glyphs, in ems, each starting at pen 0.
    struct Line {
        std::vector<ShapedGlyph> glyphs;
        float width = 0;
        std::uint32_t start = 0;
        std::uint32_t end = 0;
    };
    std::vector<Line> lines;
    std::uint32_t paragraphStart = 0;
    // The `<=` lets an empty paragraph at the very end through: "a\n" gives two lines and empty
    // text gives one. `lines` is therefore never empty, which the block height below relies on.
    while (paragraphStart <= text.size()) {
        std::size_t paragraphEnd = text.find('\n', paragraphStart);
        if (paragraphEnd == std::string_view::npos) {
            paragraphEnd = text.size();
        }
        std::string_view paragraph = text.substr(paragraphStart, paragraphEnd - paragraphStart);
        // Drops the carriage return of a "\r\n" pair so that it is not shaped as a glyph.
        if (!paragraph.empty() && paragraph.back() == '\r') {
            paragraph.remove_suffix(1);
        }
        std::vector<ShapedGlyph> shaped = Shape(font, paragraph, paragraphStart);
        Line line;
        line.start = paragraphStart;
        float pen = 0;
        // The glyph after the last space seen on this line, where it may break.
        std::size_t breakAt = 0;
        for (std::size_t i = 0; i < shaped.size(); ++i) {
            const ShapedGlyph& glyph = shaped[i];
            const bool isSpace = text[glyph.cluster] == ' ';
            // Spaces never cause a break; they hang past the edge. Requiring a glyph on the line
            // lets one that is wider than the box still be placed instead of leaving an empty line
            // before it.
            if (wrapWidth > 0 && !isSpace && pen + glyph.advance > wrapWidth && !line.glyphs.empty()) {
                std::vector<ShapedGlyph> carried;
                // With "ab c" on the line and "d" overflowing, `breakAt` is 3, so "c" is carried
                // to the next line, where "d" joins it. At 0 there was no space, and the word is
                // split before this glyph. At the line's size the last glyph was a space, and
                // nothing needs carrying.
                if (breakAt > 0 && breakAt < line.glyphs.size()) {
                    carried.assign(line.glyphs.begin() + static_cast<std::ptrdiff_t>(breakAt),
                                   line.glyphs.end());
                    line.glyphs.resize(breakAt);
                }
                // Trailing spaces do not count towards the width.
                float width = 0;
                for (const ShapedGlyph& kept : line.glyphs) {
                    width += kept.advance;
                }
                for (auto it = line.glyphs.rbegin(); it != line.glyphs.rend() && text[it->cluster] == ' ';
                     ++it) {
                    width -= it->advance;
                }
                line.width = width;
                // The next line starts at this same offset, so the spaces at the break belong to
                // the range of the line that ends here.
                line.end = carried.empty() ? glyph.cluster : carried.front().cluster;
                lines.push_back(std::move(line));
                line = Line();
                line.start = carried.empty() ? glyph.cluster : carried.front().cluster;
                line.glyphs = std::move(carried);
                pen = 0;
                for (const ShapedGlyph& kept : line.glyphs) {
                    pen += kept.advance;
                }
                // The carried glyphs all came after the last space, so the new line has no place
                // to break yet.
                breakAt = 0;
            }
            line.glyphs.push_back(glyph);
            pen += glyph.advance;
            if (isSpace) {
                breakAt = line.glyphs.size();
            }
        }
        // The last line of the paragraph, or its only one, has not been stored by a wrap; an empty
        // paragraph stores a line of width 0.
        float width = pen;
        for (auto it = line.glyphs.rbegin(); it != line.glyphs.rend() && text[it->cluster] == ' '; ++it) {
            width -= it->advance;
        }
        line.width = width;
        line.end = static_cast<std::uint32_t>(paragraphEnd);
        lines.push_back(std::move(line));
        // The end equals the text's size only when no newline was found. A newline as the last
        // byte goes round once more for the empty line after it.
        if (paragraphEnd == text.size()) {
            break;
        }
        paragraphStart = static_cast<std::uint32_t>(paragraphEnd + 1);
    }

    // Place the block: lines spaced by the line height, first baseline an ascender below the top.
    const float lineStep = font.LineHeight() * settings.lineSpacing * size;
    const float ascent = font.Ascender() * size;
    const float descent = -font.Descender() * size;
    // With ascender 0.8, descender -0.2, line height 1.2, spacing 1 and size 10, two lines take 8
    // + 2 + 12 = 22.
    const float blockHeight = ascent + descent + lineStep * static_cast<float>(lines.size() - 1);
    float blockWidth = 0;
    for (const Line& line : lines) {
        blockWidth = std::max(blockWidth, line.width * size);
    }
    result.size = {blockWidth, blockHeight};
    const Rect& box = settings.box;
    // The anchors are numbered row by row, three to a row, so MiddleRight (5) gives row 1. Row 0
    // keeps the top at the box's upper edge.
    const int row = static_cast<int>(settings.anchor) / 3;
    float top = box.y + box.height;
    if (row == 1) {
        top = box.y + box.height / 2 + blockHeight / 2;
    } else if (row == 2) {
        top = box.y + blockHeight;
    }
    // The anchor's column places the block in the box; the alignment places lines in the block.
    const TextAlignment column = AlignmentOf(settings.anchor);
    const TextAlignment alignment = settings.alignment.value_or(column);
    float blockLeft = box.x;
    if (column == TextAlignment::Center) {
        blockLeft = box.x + box.width / 2 - blockWidth / 2;
    } else if (column == TextAlignment::Right) {
        blockLeft = box.x + box.width - blockWidth;
    }
    for (std::size_t number = 0; number < lines.size(); ++number) {
        const Line& line = lines[number];
        // Lines go down while y goes up: with the numbers above and a top of 100, the baselines
        // are 92 and 80.
        const float baseline = top - ascent - lineStep * static_cast<float>(number);
        float left = blockLeft;
        if (alignment == TextAlignment::Center) {
            left = blockLeft + (blockWidth - line.width * size) / 2;
        } else if (alignment == TextAlignment::Right) {
            left = blockLeft + blockWidth - line.width * size;
        }
        // Stored for empty lines too, so that `PlacedGlyph::line` is an index into these lines.
        result.lines.push_back({line.width * size, baseline, line.start, line.end});
        float pen = 0;
        for (const ShapedGlyph& shaped : line.glyphs) {
            const Font::Glyph& glyph = font.GetGlyph(shaped.index);
            // An empty glyph gets no quad, but its advance still moves the pen below.
            if (!glyph.empty) {
                PlacedGlyph placed;
                placed.quad = {left + (pen + shaped.offsetX + glyph.quad.x) * size,
                               baseline + (shaped.offsetY + glyph.quad.y) * size, glyph.quad.width * size,
                               glyph.quad.height * size};
                placed.uv = glyph.uv;
                placed.cluster = shaped.cluster;
                placed.line = static_cast<int>(number);
                result.glyphs.push_back(placed);
            }
            pen += shaped.advance;
        }
    }
    // Atlas growth moves coordinates: read them again now that every glyph exists.
    std::size_t at = 0;
    // Walks the glyphs in placement order and skips the same empty ones, so `at` stays in step
    // with the placed glyphs.
    for (const Line& line : lines) {
        for (const ShapedGlyph& shaped : line.glyphs) {
            const Font::Glyph& glyph = font.GetGlyph(shaped.index);
            if (!glyph.empty && at < result.glyphs.size()) {
                result.glyphs[at++].uv = glyph.uv;
            }
        }
    }
    return result;
}

// Both lists may already hold quads, since indices count from the current vertex total. Corners go
// bottom left, top left, top right, bottom right; after 8 existing vertices the two triangles are
// 8, 9, 10 and 8, 10, 11.
void AppendGlyphQuads(const TextLayoutResult& layout, Color32 color, float z, std::vector<UiVertex>& vertices,
                      std::vector<std::uint32_t>& indices) {
    for (const PlacedGlyph& glyph : layout.glyphs) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        const Rect& q = glyph.quad;
        const Rect& uv = glyph.uv;
        vertices.push_back({{q.x, q.y, z}, {uv.x, uv.y}, color});
        vertices.push_back({{q.x, q.y + q.height, z}, {uv.x, uv.y + uv.height}, color});
        vertices.push_back({{q.x + q.width, q.y + q.height, z}, {uv.x + uv.width, uv.y + uv.height}, color});
        vertices.push_back({{q.x + q.width, q.y, z}, {uv.x + uv.width, uv.y}, color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

} // namespace korvel
