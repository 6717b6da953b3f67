#pragma once

#include "engine/gui/graphics/Graphic.h"

namespace korvel {

/// A copy of the graphic's mesh drawn behind it, moved by `EffectDistance` (canvas units) and
/// tinted `EffectColor` (times the graphic's alpha when `UseGraphicAlpha`).
class Shadow : public MeshEffect {
public:
    static void Describe(Properties<Shadow>& properties);

    korvel::Color EffectColor{0, 0, 0, 0.5f};
    Vector2 EffectDistance{1, -1};
    bool UseGraphicAlpha = true;

    void ModifyMesh(UiMesh& mesh) override;
    void AddMeshInputs(ChangeKey& key) const override;

protected:
    /// Puts copies at `offsets` behind each part's triangles.
    void AddCopies(UiMesh& mesh, const std::vector<Vector2>& offsets) const;
};

/// Four shadows, one to each diagonal: an outline.
class Outline final : public Shadow {
public:
    static void Describe(Properties<Outline>& properties);

    void ModifyMesh(UiMesh& mesh) override;
};

} // namespace korvel
