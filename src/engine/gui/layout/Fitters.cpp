/*
 * Two components that resize their own rectangle during layout. The content fitter works one axis
 * per pass, asking LayoutUtility for the size. The aspect fitter does all its work in the
 * horizontal pass and on enabling, whichever side it changes, and its vertical pass is empty.
 */
#include "engine/gui/layout/Fitters.h"

#include "engine/gui/core/ChangeKey.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/layout/LayoutUtility.h"

namespace korvel {

void ContentSizeFitter::Describe(Properties<ContentSizeFitter>& properties) {
    properties.Field("HorizontalFit", &ContentSizeFitter::HorizontalFit);
    properties.Field("VerticalFit", &ContentSizeFitter::VerticalFit);
}

void ContentSizeFitter::OnCreate() {
    RequireRect(gameObject());
}

void ContentSizeFitter::AddLayoutInputs(ChangeKey& key) const {
    key.Add(HorizontalFit).Add(VerticalFit);
}

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? HorizontalFit : VerticalFit;
    // Leaves the axis untouched, so a size set by hand or by another component stays.
    if (mode == FitMode::Unconstrained) {
        return;
    }
    RectTransform& rect = RequireRect(gameObject());
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                : LayoutUtility::GetPreferredSize(rect, axis);
    rect.SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    Fit(0);
}

void ContentSizeFitter::SetLayoutVertical() {
    Fit(1);
}

void AspectRatioFitter::Describe(Properties<AspectRatioFitter>& properties) {
    properties.Field("AspectMode", &AspectRatioFitter::AspectMode);
    properties.Field("AspectRatio", &AspectRatioFitter::AspectRatio).Range(0.001, 1000);
}

void AspectRatioFitter::OnCreate() {
    RequireRect(gameObject());
}

void AspectRatioFitter::AddLayoutInputs(ChangeKey& key) const {
    key.Add(AspectMode).Add(AspectRatio);
    // UpdateRect derives the size from the own and the parent rectangle, so both belong in the key
    // beside the fields; the parent is optional.
    const RectTransform& rect = RequireRect(gameObject());
    key.Add(rect.GetRect());
    if (const RectTransform* parent = rect.ParentRect()) {
        key.Add(parent->GetRect());
    }
}

void AspectRatioFitter::UpdateRect() {
    // The ratio is a divisor below, so zero and negative values leave the rectangle alone.
    if (!IsActiveAndEnabled() || AspectRatio <= 0) {
        return;
    }
    RectTransform& rect = RequireRect(gameObject());
    switch (AspectMode) {
    case AspectMode::None:
        return;
    case AspectMode::HeightControlsWidth:
        rect.SetSizeWithCurrentAnchors(RectAxis::Horizontal, rect.GetRect().height * AspectRatio);
        return;
    case AspectMode::WidthControlsHeight:
        rect.SetSizeWithCurrentAnchors(RectAxis::Vertical, rect.GetRect().width / AspectRatio);
        return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        const RectTransform* parent = rect.ParentRect();
        const Rect parentRect = parent ? parent->GetRect() : Rect{};
        // With the anchors stretched over the parent, the size delta is the difference from the
        // parent's size, so a zero delta on an axis fills it.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetAnchoredPosition({0, 0});
        Vector2 delta(0, 0);
        const bool fit = AspectMode == AspectMode::FitInParent;
        // Picks the axis that departs from the parent. For a 200 x 100 parent and ratio 1, 100 <
        // 200 holds: fitting takes the else branch, delta.x = 100 - 200 = -100, giving 100 x 100;
        // enveloping takes delta.y = 200 - 100 = 100, giving 200 x 200.
        if ((parentRect.height * AspectRatio < parentRect.width) != fit) {
            delta.y = parentRect.width / AspectRatio - parentRect.height;
        } else {
            delta.x = parentRect.height * AspectRatio - parentRect.width;
        }
        rect.SetSizeDelta(delta);
        return;
    }
    }
}

} // namespace korvel
