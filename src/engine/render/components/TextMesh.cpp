/*
 * Turns a string into a mesh of glyph quads and draws it. Collect calls Rebuild, which lays the
 * text out again only when an input differs from the built* fields, then picks the material and
 * submits the mesh in the object's space. LocalBounds reads the same mesh and is empty until a
 * build has happened.
 */
#include "engine/render/components/TextMesh.h"

#include "engine/render/SpriteBatch.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Mesh.h"
#include "engine/render/resources/Texture.h"
#include "engine/render/text/Font.h"

namespace korvel {

void TextMesh::Describe(Properties<TextMesh>& properties) {
    properties.Include<Renderer>();
    properties.Field("Text", &TextMesh::Text);
    properties.Field("Font", &TextMesh::Font);
    properties.Field("FontSize", &TextMesh::FontSize);
    properties.Field("CharacterSize", &TextMesh::CharacterSize);
    properties.Field("LineSpacing", &TextMesh::LineSpacing);
    properties.Field("Anchor", &TextMesh::Anchor);
    properties.Field("Alignment", &TextMesh::Alignment);
    properties.Field("Color", &TextMesh::TextColor).Hint("Color");
}

Bounds TextMesh::LocalBounds() const {
    return mesh ? mesh->GetBounds() : Bounds{};
}

void TextMesh::Rebuild() {
    // The member Font hides the class of that name here, hence the qualified korvel::Font.
    std::shared_ptr<korvel::Font> font = Font ? Font : korvel::Font::Default();
    // With CharacterSize 1 and FontSize 0 this gives 1 * 13 / 10 = 1.3 units; negative sizes also
    // fall back to 13.
    const float em = CharacterSize * static_cast<float>(FontSize > 0 ? FontSize : 13) / 10;
    if (!font) {
        return;
    }
    if (mesh && builtText == Text && builtFont == font && builtAtlasVersion == font->AtlasVersion() &&
        builtEm == em && builtSpacing == LineSpacing && builtAnchor == Anchor &&
        builtAlignment == Alignment && builtColor == TextColor) {
        return;
    }
    TextSettings settings;
    settings.size = em;
    settings.lineSpacing = LineSpacing;
    settings.anchor = Anchor;
    settings.alignment = Alignment;
    const TextLayoutResult layout = LayoutText(*font, Text, settings);
    std::vector<UiVertex> quads;
    std::vector<std::uint32_t> indices;
    AppendGlyphQuads(layout, ToColor32(TextColor), 0, quads, indices);
    if (!mesh) {
        mesh = std::make_shared<Mesh>();
        mesh->SetName("Text");
        mesh->MarkDynamic();
    }
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    positions.reserve(quads.size());
    for (const UiVertex& vertex : quads) {
        positions.push_back(vertex.position);
        uvs.push_back(vertex.uv);
        // The mesh takes TextColor at full precision instead of the 8-bit colour stored in the
        // quads.
        colors.push_back(TextColor);
    }
    mesh->Clear();
    mesh->SetVertices(std::move(positions));
    mesh->SetUV(std::move(uvs));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(indices));
    builtText = Text;
    builtFont = font;
    // Read after the layout, so that a version change during layout does not by itself cause
    // another rebuild on the next call.
    builtAtlasVersion = font->AtlasVersion();
    builtEm = em;
    builtSpacing = LineSpacing;
    builtAnchor = Anchor;
    builtAlignment = Alignment;
    builtColor = TextColor;
    // The material is kept across text changes and replaced only when the font's atlas is a
    // different texture object.
    if (!fontMaterial || fontMaterial->MainTexture() != font->Atlas()) {
        fontMaterial = std::make_shared<Material>("Text");
        fontMaterial->SetName(font->Name());
        fontMaterial->SetMainTexture(font->Atlas());
    }
}

void TextMesh::Collect(DrawCollector& collector) {
    Rebuild();
    if (!mesh || mesh->VertexCount() == 0) {
        return;
    }
    // An empty first slot counts as no material set, and the built-in font material is used.
    Material* material = SharedMaterials.empty() || !SharedMaterials.front() ? fontMaterial.get()
                                                                             : SharedMaterials.front().get();
    if (!material) {
        return;
    }
    if (material != fontMaterial.get() && builtFont && material->MainTexture() != builtFont->Atlas()) {
        // The glyph UVs refer to the atlas of the font last built, so a material set by the user
        // gets that atlas. This writes to the shared material, so its other users see the texture
        // too.
        material->SetMainTexture(builtFont->Atlas());
    }
    collector.Add(*mesh, 0, *material, transform().LocalToWorld(), *this);
}

} // namespace korvel
