#pragma once

#include "engine/gui/graphics/Graphic.h"
#include "engine/gui/layout/LayoutInterfaces.h"
#include "engine/render/text/TextLayout.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Inspection.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvel {

class Font;

KORVEL_ENUM(FontStyle, Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3)
KORVEL_ENUM(HorizontalWrapMode, Wrap = 0, Overflow = 1)
KORVEL_ENUM(VerticalWrapMode, Truncate = 0, Overflow = 1)

/// UI text: UTF-8 shaped with HarfBuzz (kerning, ligatures: an icon font's names become icons)
/// from the font's distance-field atlas, so it is sharp at any scale. `FontSize` is the em in
/// canvas units. Lines wrap at spaces to the rectangle's width (HorizontalOverflow Wrap) and lines
/// that do not fit its height are left out (VerticalOverflow Truncate); `BestFit` picks the largest
/// size between `MinSize` and `MaxSize` at which the text fits. `Alignment` places the block and
/// its lines. With `RichText`, <color=#rrggbb> (or #rrggbbaa, or a name) ... </color> colours a
/// run; <b>, <i> and <size=n> tags are taken out and not shown. Its preferred size (as a layout
/// element) is the text's: the width unwrapped, the height wrapped to the current width.
class Label final : public Graphic, public ILayoutElement, public ShowsText {
public:
    static void Describe(Properties<Label>& properties);

    /// Null: the default font (Open Sans).
    std::shared_ptr<korvel::Font> Font;
    int FontSize = 14;
    korvel::FontStyle FontStyle = korvel::FontStyle::Normal;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    float LineSpacing = 1;
    bool RichText = true;
    HorizontalWrapMode HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode VerticalOverflow = VerticalWrapMode::Truncate;
    bool BestFit = false;
    int MinSize = 10;
    int MaxSize = 40;

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    /// The text as shown: rich-text tags taken out.
    std::string ShownText() const override;
    /// The face drawn with: the font's bold or italic sibling when the style asks and one exists.
    std::shared_ptr<korvel::Font> ResolvedFont() const;
    /// The size drawn at (best fit's choice).
    float ResolvedFontSize();
    /// The layout as drawn, in the rectangle's space.
    const TextLayoutResult& Layout();

    /// The caret before byte `offset` of the shown text: a `width` wide bar over the line's height,
    /// in the rectangle's space.
    Rect CaretRect(std::size_t offset, float width);
    /// The byte offset of the shown text nearest to `localPoint`.
    std::size_t OffsetAt(Vector2 localPoint);
    /// Rectangles drawn in one colour with the text (a caret, a selection), in the rectangle's space.
    void SetOverlay(std::vector<Rect> rects, korvel::Color color, bool behindText = false);

    std::shared_ptr<korvel::Material> MaterialForRendering() const override;

    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    void AddLayoutInputs(ChangeKey& key) const override;

protected:
    void PopulateMesh(UiMesh& mesh) override;
    void AddMeshInputs(ChangeKey& key) const override;

private:
    struct ColorRun {
        std::uint32_t start;
        std::uint32_t end;
        Color32 color;
    };
    struct Parsed {
        std::string plain;
        std::vector<ColorRun> runs;
    };
    struct Measured {
        std::uint64_t key = 0;
        TextLayoutResult layout;
    };
    const Parsed& Parse() const;
    TextSettings Settings(float size, Rect box, bool wrap) const;
    /// Lays `shown` out in `box` at `size`, dropping lines that do not fit when truncating.
    TextLayoutResult Arrange(korvel::Font& font, const std::string& shown, float size, Rect box) const;
    float FitSize(korvel::Font& font, const std::string& shown, Rect box) const;
    float LineLeft(const TextLayoutResult& layout, const TextLine& line) const;
    float SpaceAdvance(korvel::Font& font, float size) const;
    /// The pixel offset that puts the first baseline on a whole screen pixel (screen canvases).
    Vector2 SnapOffset(const TextLayoutResult& layout) const;

    std::string text;
    mutable std::string parsedFrom = "\x01";
    mutable bool parsedRich = false;
    mutable Parsed parsed;
    mutable Measured drawn;
    mutable Measured preferredWide;
    mutable Measured preferredTall;
    float drawnSize = 14;
    bool drawnValid = false;
    std::vector<Rect> overlay;
    korvel::Color overlayColor = korvel::Color::Black();
    bool overlayBehind = false;
};

} // namespace korvel
