/*
 * Lays out a label's text, measures it for layout and carets, and builds its mesh. Parse strips
 * the rich text tags into plain text and colour runs, and everything after that works with byte
 * offsets into the plain text. Layout resolves the font, picks the size and arranges the glyphs,
 * caching the result under a key; drawing, caret placement and hit testing all start from it.
 * PreferredWidth and PreferredHeight keep caches of their own, since they measure without the
 * limits of the box's height. AddMeshInputs runs Layout too, so that the mesh follows it.
 */
#include "engine/gui/graphics/Label.h"

#include "base/Statics.h"
#include "base/Text.h"
#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/ChangeKey.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/resources/Texture.h"
#include "engine/render/text/Font.h"

#include <cmath>
#include <unordered_map>

namespace korvel {
namespace {

/// Bold and italic siblings of fonts, found once per engine.
struct StyledFonts {
    std::unordered_map<std::string, std::shared_ptr<Font>> byName;
    // Names that gave no font, kept so that the system is not searched for them again at each
    // call.
    std::unordered_map<std::string, bool> missing;
};

// Matches without regard to ASCII case; an unknown name gives no colour, and the caller then shows
// the tag as text.
std::optional<Color32> NamedColor(std::string_view name) {
    static const std::pair<const char*, Color32> names[] = {
        {"aqua", {0, 255, 255, 255}},        {"black", {0, 0, 0, 255}},      {"blue", {0, 0, 255, 255}},
        {"brown", {165, 42, 42, 255}},       {"cyan", {0, 255, 255, 255}},   {"darkblue", {0, 0, 160, 255}},
        {"fuchsia", {255, 0, 255, 255}},     {"green", {0, 128, 0, 255}},    {"grey", {128, 128, 128, 255}},
        {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},     {"magenta", {255, 0, 255, 255}},
        {"maroon", {128, 0, 0, 255}},        {"navy", {0, 0, 128, 255}},     {"olive", {128, 128, 0, 255}},
        {"orange", {255, 165, 0, 255}},      {"purple", {128, 0, 128, 255}}, {"red", {255, 0, 0, 255}},
        {"silver", {192, 192, 192, 255}},    {"teal", {0, 128, 128, 255}},   {"white", {255, 255, 255, 255}},
        {"yellow", {255, 255, 0, 255}},
    };
    const std::string lower = Text::ToLowerAscii(name);
    for (const auto& [known, color] : names) {
        if (lower == known) {
            return color;
        }
    }
    return std::nullopt;
}

// Accepts a name, or # with six or eight hex digits, optionally in a pair of matching quotes.
// "#FF8000" gives 255, 128, 0 with alpha 255; any other length or a character that is not a hex
// digit gives no colour.
std::optional<Color32> ParseColor(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (value.empty()) {
        return std::nullopt;
    }
    if (value.front() != '#') {
        return NamedColor(value);
    }
    value.remove_prefix(1);
    if (value.size() != 6 && value.size() != 8) {
        return std::nullopt;
    }
    // Alpha starts at 255 and is overwritten only when eight digits are given.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < value.size() / 2; ++i) {
        unsigned byte = 0;
        for (std::size_t j = 0; j < 2; ++j) {
            const char c = value[i * 2 + j];
            // Makes room for the second digit: "8f" becomes 8 * 16 + 15 = 143.
            byte <<= 4;
            if (c >= '0' && c <= '9') {
                byte |= static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                byte |= static_cast<unsigned>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                byte |= static_cast<unsigned>(c - 'A' + 10);
            } else {
                return std::nullopt;
            }
        }
        channels[i] = static_cast<std::uint8_t>(byte);
    }
    return Color32{channels[0], channels[1], channels[2], channels[3]};
}

// The size test comes first so that reading the character after the name stays in range.
// "color=red" matches "color", while "colored" and a bare "color" do not.
bool StartsWithTag(std::string_view tag, std::string_view name) {
    return tag.size() > name.size() && tag.substr(0, name.size()) == name && tag[name.size()] == '=';
}

// In UTF-8 the second and later bytes of a character have 10 as their top bits.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

void Label::Describe(Properties<Label>& properties) {
    properties.Include<Graphic>();
    properties.Field("Text", &Label::text);
    properties.Field("Font", &Label::Font);
    properties.Field("FontSize", &Label::FontSize).Range(1, 500);
    properties.Field("FontStyle", &Label::FontStyle);
    properties.Field("Alignment", &Label::Alignment);
    properties.Field("LineSpacing", &Label::LineSpacing);
    properties.Field("RichText", &Label::RichText);
    properties.Field("HorizontalOverflow", &Label::HorizontalOverflow);
    properties.Field("VerticalOverflow", &Label::VerticalOverflow);
    properties.Field("BestFit", &Label::BestFit);
    properties.Field("MinSize", &Label::MinSize).Range(1, 500);
    properties.Field("MaxSize", &Label::MaxSize).Range(1, 500);
}

std::shared_ptr<korvel::Material> Label::MaterialForRendering() const {
    return Material ? Material : SpriteBatch::TextMaterial();
}

std::shared_ptr<korvel::Font> Label::ResolvedFont() const {
    std::shared_ptr<korvel::Font> base = Font ? Font : korvel::Font::Default();
    if (!base || FontStyle == FontStyle::Normal) {
        return base;
    }
    // Indexed by the value of FontStyle, so the order here must follow that enum.
    static const char* const suffixes[] = {"", "-Bold", "-Italic", "-BoldItalic"};
    std::string family = base->Name();
    // Reduces the font's name to its family: "Some-Regular.ttf" loses the extension, then
    // "-Regular", and with the bold style "Some-Bold" is looked up.
    if (const auto dot = family.rfind('.'); dot != std::string::npos) {
        family.resize(dot);
    }
    if (const auto dash = family.rfind("-Regular"); dash != std::string::npos) {
        family.resize(dash);
    }
    const std::string wanted = family + suffixes[static_cast<int>(FontStyle)];
    auto& styled = Static<StyledFonts>();
    if (const auto found = styled.byName.find(wanted); found != styled.byName.end()) {
        return found->second;
    }
    if (styled.missing.count(wanted)) {
        return base;
    }
    if (const auto file = korvel::Font::FindSystemFont(wanted)) {
        if (auto font = korvel::Font::FromFile(*file)) {
            styled.byName[wanted] = *font;
            return *font;
        }
    }
    // Reached both when no file was found and when the file did not load. The label then draws
    // with the unstyled font.
    styled.missing[wanted] = true;
    return base;
}

// Reparses only when the text or the RichText switch differs from the last call. The returned
// reference points at the cached member, so its contents are replaced by the next call after such
// a change.
const Label::Parsed& Label::Parse() const {
    if (text == parsedFrom && RichText == parsedRich) {
        return parsed;
    }
    parsedFrom = text;
    parsedRich = RichText;
    parsed = {};
    if (!RichText) {
        parsed.plain = text;
        return parsed;
    }
    struct Open {
        std::uint32_t start;
        Color32 color;
    };
    // A stack of the colour tags still open, so that a closing tag ends the innermost one.
    std::vector<Open> open;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                const std::string_view tag(text.data() + i + 1, close - i - 1);
                // Bold, italic and size tags are taken out of the shown text but leave no run
                // behind.
                bool known = tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" ||
                             StartsWithTag(tag, "size");
                // Offsets refer to the plain text, not the source: "a<color=red>bc</color>d"
                // becomes "abcd" with a red run from 1 up to, not including, 3.
                const auto here = static_cast<std::uint32_t>(parsed.plain.size());
                if (StartsWithTag(tag, "color")) {
                    // Skips the six characters of "color=". If the value is no colour, `known`
                    // stays false and the tag appears as written.
                    if (const auto color = ParseColor(tag.substr(6))) {
                        open.push_back({here, *color});
                        known = true;
                    }
                } else if (tag == "/color" && !open.empty()) {
                    parsed.runs.push_back({open.back().start, here, open.back().color});
                    open.pop_back();
                    known = true;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Also takes a '<' that starts no known tag; only that one character is copied, so a real
        // tag further on is still found.
        parsed.plain += text[i];
        ++i;
    }
    const auto end = static_cast<std::uint32_t>(parsed.plain.size());
    // Colours left open run to the end of the text.
    while (!open.empty()) {
        parsed.runs.push_back({open.back().start, end, open.back().color});
        open.pop_back();
    }
    return parsed;
}

std::string Label::ShownText() const {
    return Parse().plain;
}

TextSettings Label::Settings(float size, Rect box, bool wrap) const {
    TextSettings settings;
    settings.size = size;
    settings.lineSpacing = LineSpacing;
    settings.box = box;
    settings.anchor = Alignment;
    settings.wrap = wrap;
    return settings;
}

// Lays out the text and, when it is to be truncated, drops the lines at the end that do not fit
// the box's height.
TextLayoutResult Label::Arrange(korvel::Font& font, const std::string& shown, float size, Rect box) const {
    const TextSettings settings = Settings(size, box, HorizontalOverflow == HorizontalWrapMode::Wrap);
    TextLayoutResult layout = LayoutText(font, shown, settings);
    if (VerticalOverflow != VerticalWrapMode::Truncate || layout.lines.empty()) {
        return layout;
    }
    const float lineHeight = (font.Ascender() - font.Descender()) * size;
    const float step = font.LineHeight() * LineSpacing * size;
    // What remains after the first line, which needs its full ascent and descent; each further
    // line needs only one step. The 0.01 slack below absorbs rounding when a line fits exactly.
    const float room = box.height - lineHeight;
    std::size_t fit = 0;
    if (room >= -0.01f) {
        // With a box 50 high, a line height of 20 and a step of 24, room is 30 and floor(30.01 /
        // 24) is 1, so two lines fit. A step of zero or less puts no limit on the lines.
        fit = 1 +
              (step > 0 ? static_cast<std::size_t>(std::floor((room + 0.01f) / step)) : layout.lines.size());
    }
    if (fit >= layout.lines.size()) {
        return layout;
    }
    if (fit == 0) {
        return LayoutText(font, "", settings);
    }
    // Cuts the text after the last line that fits and lays it out again, so that glyphs, lines and
    // size all describe the kept text alone.
    return LayoutText(font, std::string_view(shown).substr(0, layout.lines[fit - 1].end), settings);
}

// Binary search for the largest whole size whose layout stays inside the box, on the premise that
// if a size fits, the smaller ones do too.
float Label::FitSize(korvel::Font& font, const std::string& shown, Rect box) const {
    // Sorts out odd limits: a MinSize of 30 with a MaxSize of 20 gives 20 for both, and nothing
    // goes below 1.
    int low = std::max(1, std::min(MinSize, MaxSize));
    int high = std::max(low, MaxSize);
    const bool wrap = HorizontalOverflow == HorizontalWrapMode::Wrap;
    auto fits = [&](int size) {
        const TextLayoutResult layout =
            LayoutText(font, shown, Settings(static_cast<float>(size), box, wrap));
        return layout.size.x <= box.width + 0.01f && layout.size.y <= box.height + 0.01f;
    };
    while (low < high) {
        // Rounds up so that the range always shrinks: with 10 and 11 left, rounding down would try
        // 10 again and again. From 10 to 40 the first try is 25.
        const int middle = (low + high + 1) / 2;
        if (fits(middle)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    // When no size fits, this is the lower limit, which was never tried itself.
    return static_cast<float>(low);
}

// Runs Layout first because that is where `drawnSize` is brought up to date.
float Label::ResolvedFontSize() {
    Layout();
    return drawnSize;
}

// Returns the cached layout while its key still matches. The reference points into `drawn`, so a
// later call that lays out again changes what it shows.
const TextLayoutResult& Label::Layout() {
    const std::shared_ptr<korvel::Font> font = ResolvedFont();
    const Parsed& shown = Parse();
    const Rect box = rectTransform().GetRect();
    // Takes the atlas version as a parameter because the key is worked out twice, before and after
    // laying out.
    auto keyFor = [&](std::uint64_t atlasVersion) {
        ChangeKey key;
        key.Add(std::string_view(shown.plain))
            .Add(static_cast<const void*>(font.get()))
            .Add(atlasVersion)
            .Add(FontSize)
            .Add(Alignment)
            .Add(LineSpacing)
            .Add(HorizontalOverflow)
            .Add(VerticalOverflow)
            .Add(BestFit)
            .Add(MinSize)
            .Add(MaxSize)
            .Add(box);
        return key.Value();
    };
    const std::uint64_t atlas = font ? static_cast<std::uint64_t>(font->AtlasVersion()) : 0;
    if (drawnValid && drawn.key == keyFor(atlas)) {
        return drawn.layout;
    }
    drawnValid = true;
    if (!font) {
        // Without a font the empty layout is cached too, under version 0, the same value the check
        // above uses for a missing font.
        drawn = {keyFor(0), {}};
        return drawn.layout;
    }
    drawnSize = BestFit ? FitSize(*font, shown.plain, box) : static_cast<float>(std::max(1, FontSize));
    drawn.layout = Arrange(*font, shown.plain, drawnSize, box);
    // Laying out may have added glyphs to the atlas: key on its version after that.
    drawn.key = keyFor(static_cast<std::uint64_t>(font->AtlasVersion()));
    return drawn.layout;
}

// Width of the text on unwrapped lines at FontSize. BestFit plays no part, as its size depends on
// the box that this width may help to set.
float Label::PreferredWidth() const {
    const std::shared_ptr<korvel::Font> font = ResolvedFont();
    if (!font) {
        return 0;
    }
    const Parsed& shown = Parse();
    ChangeKey key;
    key.Add(std::string_view(shown.plain))
        .Add(static_cast<const void*>(font.get()))
        .Add(FontSize)
        .Add(LineSpacing);
    if (preferredWide.key != key.Value()) {
        preferredWide = {
            key.Value(),
            LayoutText(*font, shown.plain, Settings(static_cast<float>(std::max(1, FontSize)), {}, false))};
    }
    return preferredWide.layout.size.x;
}

// Height of the text at its present width, wrapped if the label wraps. It calls LayoutText
// directly instead of Arrange, so truncation does not shorten the answer.
float Label::PreferredHeight() const {
    const std::shared_ptr<korvel::Font> font = ResolvedFont();
    if (!font) {
        return 0;
    }
    const Parsed& shown = Parse();
    const float width = rectTransform().GetRect().width;
    const bool wrap = HorizontalOverflow == HorizontalWrapMode::Wrap;
    ChangeKey key;
    key.Add(std::string_view(shown.plain))
        .Add(static_cast<const void*>(font.get()))
        .Add(FontSize)
        .Add(LineSpacing)
        .Add(wrap)
        .Add(width);
    // A cache apart from that of PreferredWidth, so that asking for both in turn does not make
    // each throw away the other's result.
    if (preferredTall.key != key.Value()) {
        preferredTall = {key.Value(), LayoutText(*font, shown.plain,
                                                 Settings(static_cast<float>(std::max(1, FontSize)),
                                                          {0, 0, width, 0}, wrap))};
    }
    return preferredTall.layout.size.y;
}

void Label::AddLayoutInputs(ChangeKey& key) const {
    key.Add(std::string_view(Parse().plain))
        .Add(static_cast<const void*>(ResolvedFont().get()))
        .Add(FontSize)
        .Add(LineSpacing)
        .Add(HorizontalOverflow);
}

// Left edge of one line in the rectangle's space: first the whole block is placed in the box, then
// the line within the block. Centred in a box 200 wide starting at 0, a block of 120 starts at 40
// and a line of 80 in it at 60.
float Label::LineLeft(const TextLayoutResult& layout, const TextLine& line) const {
    const Rect box = rectTransform().GetRect();
    // Gives 0 for left, 1 for centre and 2 for right, which needs the anchors to be numbered row
    // by row, three to a row.
    const int column = static_cast<int>(Alignment) % 3;
    const float blockWidth = layout.size.x;
    float blockLeft = box.x;
    if (column == 1) {
        blockLeft = box.x + box.width / 2 - blockWidth / 2;
    } else if (column == 2) {
        blockLeft = box.x + box.width - blockWidth;
    }
    if (column == 1) {
        return blockLeft + (blockWidth - line.width) / 2;
    }
    if (column == 2) {
        return blockLeft + blockWidth - line.width;
    }
    return blockLeft;
}

// Measures a space between two letters, where it must count towards the width, and takes away the
// letters.
float Label::SpaceAdvance(korvel::Font& font, float size) const {
    const TextSettings settings = Settings(size, {}, false);
    return LayoutText(font, "a a", settings).size.x - LayoutText(font, "aa", settings).size.x;
}

// Rectangle of a caret standing before the byte at `offset`, in the label's own space; empty when
// there is no font or no line.
Rect Label::CaretRect(std::size_t offset, float width) {
    const TextLayoutResult& layout = Layout();
    const std::shared_ptr<korvel::Font> font = ResolvedFont();
    const std::string& shown = Parse().plain;
    if (!font || layout.lines.empty()) {
        return {};
    }
    offset = std::min(offset, shown.size());
    std::size_t number = 0;
    // Picks the last line that starts at or before the offset. With lines starting at 0, 6 and 12,
    // offset 6 belongs to the second line, not to the end of the first.
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        if (layout.lines[i].start <= offset) {
            number = i;
        }
    }
    const TextLine& line = layout.lines[number];
    // Keeps the length below from wrapping round if even the first line starts after the offset.
    const std::size_t start = std::min<std::size_t>(line.start, offset);
    std::string_view prefix = std::string_view(shown).substr(start, offset - start);
    // A trailing line break would be measured as the start of another line.
    if (!prefix.empty() && prefix.back() == '\n') {
        prefix.remove_suffix(1);
    }
    // Trailing spaces are counted by hand and added below, so that the caret moves on as spaces
    // are typed at the end.
    std::size_t trailingSpaces = 0;
    while (trailingSpaces < prefix.size() && prefix[prefix.size() - 1 - trailingSpaces] == ' ') {
        ++trailingSpaces;
    }
    float advance = LayoutText(*font, prefix, Settings(drawnSize, {}, false)).size.x;
    if (trailingSpaces > 0) {
        advance += static_cast<float>(trailingSpaces) * SpaceAdvance(*font, drawnSize);
    }
    const float x = LineLeft(layout, line) + advance;
    // The descender is below the baseline and so negative, which puts the bottom under it; y grows
    // upwards.
    const float bottom = line.baseline + font->Descender() * drawnSize;
    const float top = line.baseline + font->Ascender() * drawnSize;
    return {x, bottom, width, top - bottom};
}

// Byte offset of the caret position nearest to the point: first the line whose middle is closest
// in height, then the closest caret along that line. A point outside the text therefore still
// gives an offset, and an empty layout gives 0.
std::size_t Label::OffsetAt(Vector2 localPoint) {
    const TextLayoutResult& layout = Layout();
    const std::string& shown = Parse().plain;
    if (layout.lines.empty()) {
        return 0;
    }
    std::size_t number = 0;
    float nearest = 1e30f;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const Rect caret = CaretRect(layout.lines[i].start, 0);
        const float distance = std::abs(localPoint.y - (caret.y + caret.height / 2));
        if (distance < nearest) {
            nearest = distance;
            number = i;
        }
    }
    const TextLine& line = layout.lines[number];
    std::size_t best = line.start;
    float bestDistance = 1e30f;
    // The line's end is included, so that the caret can be put after its last character.
    for (std::size_t at = line.start; at <= std::min<std::size_t>(line.end, shown.size()); ++at) {
        // Keeps the result on the start of a character, never inside a multi-byte one. The size is
        // tested first because `at` may equal it.
        if (at < shown.size() && IsContinuationByte(shown[at])) {
            continue;
        }
        const float distance = std::abs(CaretRect(at, 0).x - localPoint.x);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = at;
        }
    }
    return best;
}

// Replaces the earlier rectangles. They are part of the mesh key, so the change shows without
// SetVerticesDirty.
void Label::SetOverlay(std::vector<Rect> rects, korvel::Color color, bool behindText) {
    overlay = std::move(rects);
    overlayColor = color;
    overlayBehind = behindText;
}

// Small shift, in the label's space, that puts the start of the first baseline on a whole pixel.
// It is zero outside screen space, where world units are not pixels.
Vector2 Label::SnapOffset(const TextLayoutResult& layout) const {
    if (layout.lines.empty()) {
        return Vector2(0);
    }
    const Canvas* canvas = FindCanvas(gameObject());
    if (!canvas || !const_cast<Canvas*>(canvas)->RootCanvas()->IsScreenSpace()) {
        return Vector2(0);
    }
    const Matrix4& toWorld = transform().LocalToWorld();
    // Only an unturned text lines up with the pixel grid.
    if (std::abs(toWorld[0][1]) > 1e-4f || std::abs(toWorld[1][0]) > 1e-4f || toWorld[0][0] <= 0 ||
        toWorld[1][1] <= 0) {
        return Vector2(0);
    }
    const TextLine& first = layout.lines.front();
    const Vector3 origin = MultiplyPoint(toWorld, {LineLeft(layout, first), first.baseline, 0});
    // An origin at x = 10.3 is to move by -0.3 pixels; at a scale of 2 that is -0.15 in the
    // label's units, hence the division below.
    const Vector2 pixels(std::round(origin.x) - origin.x, std::round(origin.y) - origin.y);
    return {pixels.x / toWorld[0][0], pixels.y / toWorld[1][1]};
}

void Label::AddMeshInputs(ChangeKey& key) const {
    Graphic::AddMeshInputs(key);
    // Layout fills caches and is not const. It has to run before `drawn.key` is read, or the mesh
    // would be keyed on the previous layout.
    auto& self = const_cast<Label&>(*this);
    const TextLayoutResult& layout = self.Layout();
    key.Add(drawn.key).Add(SnapOffset(layout)).Add(overlayColor).Add(overlayBehind);
    for (const Rect& rect : overlay) {
        key.Add(rect);
    }
    if (const auto font = ResolvedFont()) {
        // The mesh holds on to the atlas texture, so another texture object calls for a rebuild.
        key.Add(static_cast<const void*>(font->Atlas().get()));
    }
}

// Emits one part for the glyphs and, when rectangles are set, one for the overlay. Parts are drawn
// in order, so the overlay goes first or last depending on `overlayBehind`.
void Label::PopulateMesh(UiMesh& mesh) {
    const TextLayoutResult& layout = Layout();
    const std::shared_ptr<korvel::Font> font = ResolvedFont();
    const Parsed& shown = Parse();
    auto addOverlay = [&] {
        if (overlay.empty()) {
            return;
        }
        UiMeshPart& part = mesh.emplace_back();
        // The overlay names the plain material for itself; the glyph part sets none and so gets
        // the one from MaterialForRendering.
        part.material = SpriteBatch::DefaultMaterial();
        const Color32 color = ToColor32(overlayColor);
        for (const Rect& rect : overlay) {
            part.AddQuad(rect.Min(), rect.Max(), {0, 0}, {1, 1}, color);
        }
    };
    if (overlayBehind) {
        addOverlay();
    }
    if (font) {
        UiMeshPart& part = mesh.emplace_back();
        part.texture = font->Atlas();
        const Color32 base = ToColor32(Color);
        const Vector2 snap = SnapOffset(layout);
        for (const PlacedGlyph& glyph : layout.glyphs) {
            Color32 color = base;
            // Starts at the largest value so that any run covering the glyph wins over it. Of
            // nested runs the shortest is the innermost: with red over 0 to 10 and blue over 3 to
            // 5, the glyph at 4 is blue.
            std::uint32_t shortest = ~0U;
            for (const ColorRun& run : shown.runs) {
                if (glyph.cluster >= run.start && glyph.cluster < run.end && run.end - run.start < shortest) {
                    shortest = run.end - run.start;
                    color = run.color;
                    // A run replaces the label's colour but is still faded by its alpha: a run
                    // alpha of 255 with a label alpha of 128 gives 128.
                    color.a = static_cast<std::uint8_t>(run.color.a * base.a / 255);
                }
            }
            const Rect q{glyph.quad.x + snap.x, glyph.quad.y + snap.y, glyph.quad.width, glyph.quad.height};
            part.AddQuad(q.Min(), q.Max(), glyph.uv.Min(), glyph.uv.Max(), color);
        }
    }
    if (!overlayBehind) {
        addOverlay();
    }
}

} // namespace korvel
