#pragma once

#include "engine/render/components/Renderer.h"
#include "engine/render/text/TextLayout.h"

#include <string>

namespace korvel {

class Font;

/// Text in the scene, in the object's XY plane facing -Z (readable from a camera looking along
/// +Z), drawn from a distance-field atlas so that it stays sharp at any distance. One em is
/// CharacterSize x FontSize / 10 units (FontSize 0 means 13). Drawn with the "Text" shader unless
/// a material is set; the font's atlas becomes its "_MainTex".
class TextMesh final : public Renderer {
public:
    static void Describe(Properties<TextMesh>& properties);

    std::string Text;
    /// Null means the default font.
    std::shared_ptr<korvel::Font> Font;
    int FontSize = 0;
    float CharacterSize = 1;
    float LineSpacing = 1;
    TextAnchor Anchor = TextAnchor::UpperLeft;
    TextAlignment Alignment = TextAlignment::Left;
    /// sRGB, as authored.
    Color TextColor = Color::White();

    Bounds LocalBounds() const override;
    void Collect(DrawCollector& collector) override;
    /// Bounds exist from the first build on; until then the text is never culled.
    bool HasBounds() const override { return mesh != nullptr; }

    /// The mesh as last built (for tests and bounds).
    const std::shared_ptr<Mesh>& BuiltMesh() const { return mesh; }

private:
    void Rebuild();

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> fontMaterial;
    std::string builtText;
    std::shared_ptr<korvel::Font> builtFont;
    std::uint64_t builtAtlasVersion = ~0ULL;
    float builtEm = -1;
    float builtSpacing = -1;
    TextAnchor builtAnchor = TextAnchor::UpperLeft;
    TextAlignment builtAlignment = TextAlignment::Left;
    Color builtColor;
};

} // namespace korvel
