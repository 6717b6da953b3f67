#pragma once

#include "base/Maths.h"
#include "engine/gui/graphics/UiMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"

#include <memory>

namespace korvel {

class Canvas;
class ChangeKey;
class Material;
class RectTransform;

/// Base of what a canvas draws: a mesh in the object's rectangle, in a colour (sRGB, as authored),
/// hit by pointers when `RaycastTarget` is set. The mesh is built again only when what it is built
/// from changes (each graphic says what that is); colour changes by controls (tints) and canvas
/// groups are applied as it is drawn. An object holds at most one graphic.
class Graphic : public Component {
public:
    static void Describe(Properties<Graphic>& properties);

    korvel::Color Color = korvel::Color::White();
    bool RaycastTarget = true;
    /// Replaces the default material ("UI/Default", or "UI/Text" for text).
    std::shared_ptr<korvel::Material> Material;

    RectTransform& rectTransform() const;
    /// The nearest enabled canvas above; null when there is none.
    Canvas* canvas() const;

    /// The mesh as it stands now, rebuilt first when its inputs changed.
    const UiMesh& Mesh();
    /// Rebuilds the mesh at the next draw even if nothing seems changed.
    void SetVerticesDirty() { forceRebuild = true; }
    /// The material parts without their own are drawn with.
    virtual std::shared_ptr<korvel::Material> MaterialForRendering() const;

    /// Fades the tint that controls lay over the colour towards `target` in `duration` seconds
    /// (unscaled time when `ignoreTimeScale`); with `useAlpha` false the tint's alpha is kept.
    void CrossFadeColor(korvel::Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    /// Fades only the tint's alpha.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    /// The tint now, mid-fade included.
    korvel::Color Tint() const;

    /// Whether a pointer at `localPoint` (in the rectangle's space, already inside it) hits.
    virtual bool IsRaycastLocationValid(Vector2 /*localPoint*/) const { return true; }

    /// Position in its canvas's drawing order at the last draw; -1 when it was not drawn.
    int Depth() const { return depth; }
    void SetDepth(int value) { depth = value; }

protected:
    /// Fills the mesh in the rectangle's space.
    virtual void PopulateMesh(UiMesh& mesh) = 0;
    /// Adds everything the mesh is built from; the base adds the colour and the rectangle.
    virtual void AddMeshInputs(ChangeKey& key) const;

    void OnCreate() override;
    void OnDisable() override { depth = -1; }

private:
    struct Fade {
        korvel::Color from = korvel::Color::White();
        korvel::Color to = korvel::Color::White();
        double start = 0;
        float duration = 0;
        bool unscaled = true;
    };
    double FadeClock(bool unscaled) const;

    UiMesh mesh;
    std::uint64_t meshKey = 0;
    bool forceRebuild = true;
    Fade fade;
    int depth = -1;
};

/// Changes the mesh of the graphic on its object after it is built: shadows, outlines.
class MeshEffect : public Component {
public:
    virtual void ModifyMesh(UiMesh& mesh) = 0;
    virtual void AddMeshInputs(ChangeKey& key) const = 0;
};

} // namespace korvel
