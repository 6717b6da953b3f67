#pragma once

#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"

namespace korvel {

/// Shows what lies below its object only where the object's graphic covers (its shape, through the
/// stencil buffer: a round image masks round). Pointers outside its rectangle miss the graphics below.
class Mask final : public Component {
public:
    static void Describe(Properties<Mask>& properties);

    /// Whether the masking graphic itself is drawn too.
    bool ShowMaskGraphic = true;

protected:
    void OnCreate() override;
};

/// Shows what lies below its object only inside its rectangle (minus `Padding`: left, bottom,
/// right, top), by clipping, which costs less than a Mask; graphics wholly outside are not drawn at
/// all. Pointers outside miss the graphics below.
class RectMask2D final : public Component {
public:
    static void Describe(Properties<RectMask2D>& properties);

    Vector4 Padding{0};

    /// The clipping rectangle in the object's own space.
    Rect ClipRect() const;

protected:
    void OnCreate() override;
};

} // namespace korvel
