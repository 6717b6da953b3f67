/*
 * Both components register their fields and call RequireRect on their object when created; the
 * clip rectangle is worked out afresh from the current rectangle at each call.
 */
#include "engine/gui/graphics/Mask.h"

#include "engine/gui/core/RectTransform.h"

namespace korvel {

void Mask::Describe(Properties<Mask>& properties) {
    properties.Field("ShowMaskGraphic", &Mask::ShowMaskGraphic);
}

void Mask::OnCreate() {
    RequireRect(gameObject());
}

void RectMask2D::Describe(Properties<RectMask2D>& properties) {
    properties.Field("Padding", &RectMask2D::Padding);
}

void RectMask2D::OnCreate() {
    RequireRect(gameObject());
}

Rect RectMask2D::ClipRect() const {
    const Rect rect = RequireRect(gameObject()).GetRect();
    // Padding wider than the rectangle gives a size of zero, not a negative one: width 100 with 60
    // on both sides ends at 0.
    return {rect.x + Padding.x, rect.y + Padding.y, std::max(0.0f, rect.width - Padding.x - Padding.z),
            std::max(0.0f, rect.height - Padding.y - Padding.w)};
}

} // namespace korvel
