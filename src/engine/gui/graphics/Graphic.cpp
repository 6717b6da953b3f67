/*
 * Keeps a graphic's mesh cached and its tint fading. Mesh hashes what the graphic and its enabled
 * effects are built from and rebuilds only when that key changes or a rebuild was forced. The tint
 * stays out of the key: it is worked out from the clock whenever asked for, so a fade costs no
 * rebuild.
 */
#include "engine/gui/graphics/Graphic.h"

#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/ChangeKey.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/resources/Material.h"
#include "engine/scene/Engine.h"

namespace korvel {

void Graphic::Describe(Properties<Graphic>& properties) {
    properties.Field("Color", &Graphic::Color).Hint("Color");
    properties.Field("RaycastTarget", &Graphic::RaycastTarget);
    properties.Field("Material", &Graphic::Material);
}

void Graphic::OnCreate() {
    RequireRect(gameObject());
}

RectTransform& Graphic::rectTransform() const {
    return RequireRect(gameObject());
}

Canvas* Graphic::canvas() const {
    return FindCanvas(gameObject());
}

std::shared_ptr<korvel::Material> Graphic::MaterialForRendering() const {
    return Material ? Material : SpriteBatch::DefaultMaterial();
}

void Graphic::AddMeshInputs(ChangeKey& key) const {
    key.Add(Color).Add(rectTransform().GetRect());
}

const UiMesh& Graphic::Mesh() {
    ChangeKey key;
    AddMeshInputs(key);
    const auto effects = gameObject().GetComponents<MeshEffect>();
    for (const MeshEffect* effect : effects) {
        if (effect->Enabled()) {
            // The address goes into the key as well, so that adding, removing, enabling or
            // swapping an effect rebuilds the mesh even when the settings are equal.
            key.Add(static_cast<const void*>(effect));
            effect->AddMeshInputs(key);
        }
    }
    if (forceRebuild || key.Value() != meshKey) {
        for (UiMeshPart& part : mesh) {
            part.Clear();
        }
        mesh.clear();
        PopulateMesh(mesh);
        // Effects run in component order, each on the result of the one before, so a shadow after
        // an outline also copies the outline.
        for (MeshEffect* effect : effects) {
            if (effect->Enabled()) {
                effect->ModifyMesh(mesh);
            }
        }
        meshKey = key.Value();
        forceRebuild = false;
    }
    return mesh;
}

double Graphic::FadeClock(bool unscaled) const {
    if (!Engine::Exists()) {
        return 0;
    }
    return unscaled ? Time::UnscaledTime() : Time::TimeSinceStart();
}

korvel::Color Graphic::Tint() const {
    // Also keeps the division below from dividing by zero.
    if (fade.duration <= 0) {
        return fade.to;
    }
    // Subtracted as doubles and narrowed afterwards, which keeps short fades smooth when the clock
    // is large.
    const auto t = static_cast<float>((FadeClock(fade.unscaled) - fade.start) / fade.duration);
    return Lerp(fade.from, fade.to, t);
}

void Graphic::CrossFadeColor(korvel::Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Starting from the tint as it stands lets a new fade take over from one under way without a
    // jump.
    const korvel::Color now = Tint();
    if (!useAlpha) {
        // Must come before the comparison, which looks at alpha too.
        target.a = now.a;
    }
    if (target == fade.to) {
        return; // already there, or on the way
    }
    fade.from = now;
    fade.to = target;
    fade.unscaled = ignoreTimeScale;
    fade.start = FadeClock(ignoreTimeScale);
    fade.duration = std::max(0.0f, duration);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    korvel::Color target = Tint();
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true);
}

} // namespace korvel
