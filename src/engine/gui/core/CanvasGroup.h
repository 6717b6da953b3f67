#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"

namespace korvel {

/// Fades, disables or makes click-through everything below its object, combined with the groups
/// above it unless `IgnoreParentGroups` is set.
class CanvasGroup final : public Component {
public:
    static void Describe(Properties<CanvasGroup>& properties);

    /// Multiplies the alpha of every graphic below.
    float Alpha = 1;
    /// When false, no control below reacts.
    bool Interactable = true;
    /// When false, pointers pass through the graphics below.
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;
};

/// What the canvas groups at and above `object` allow, up to its canvas.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject& object);

} // namespace korvel
