#pragma once

#include "engine/gui/layout/LayoutInterfaces.h"
#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Properties.h"

namespace korvel {

class RectTransform;

KORVEL_ENUM(FitMode, Unconstrained = 0, MinSize = 1, PreferredSize = 2)

/// Sizes its own rectangle, per axis, to what its object's layout elements ask for (a label's
/// text, a layout group's children).
class ContentSizeFitter final : public Component, public ILayoutSelfController {
public:
    static void Describe(Properties<ContentSizeFitter>& properties);

    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void AddLayoutInputs(ChangeKey& key) const override;

protected:
    void OnCreate() override;

private:
    void Fit(int axis);
};

KORVEL_ENUM(AspectMode, None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2, FitInParent = 3,
            EnvelopeParent = 4)

/// Keeps its rectangle at `AspectRatio` (width / height): one side follows the other, or the
/// rectangle fits inside (or covers) its parent, centred.
class AspectRatioFitter final : public Component, public ILayoutSelfController {
public:
    static void Describe(Properties<AspectRatioFitter>& properties);

    korvel::AspectMode AspectMode = korvel::AspectMode::None;
    float AspectRatio = 1;

    /// Applies the ratio now.
    void UpdateRect();

    void SetLayoutHorizontal() override { UpdateRect(); }
    void SetLayoutVertical() override {}
    void AddLayoutInputs(ChangeKey& key) const override;

protected:
    void OnCreate() override;
    void OnEnable() override { UpdateRect(); }
};

} // namespace korvel
