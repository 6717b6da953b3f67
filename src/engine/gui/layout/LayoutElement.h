#pragma once

#include "engine/gui/layout/LayoutInterfaces.h"
#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"

namespace korvel {

/// Overrides the sizes its object asks of a layout group (priority 1, above graphics' own), or
/// takes it out of the layout. Negative values leave a size to the object's other elements.
/// Flexible sizes share out the space left over after preferred sizes, in proportion.
class LayoutElement final : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    static void Describe(Properties<LayoutElement>& properties);

    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return preferredWidth; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return priority; }
    bool IgnoreLayout() const override { return ignoreLayout; }

    void SetMinWidth(float value) { minWidth = value; }
    void SetPreferredWidth(float value) { preferredWidth = value; }
    void SetFlexibleWidth(float value) { flexibleWidth = value; }
    void SetMinHeight(float value) { minHeight = value; }
    void SetPreferredHeight(float value) { preferredHeight = value; }
    void SetFlexibleHeight(float value) { flexibleHeight = value; }
    void SetLayoutPriority(int value) { priority = value; }
    void SetIgnoreLayout(bool value) { ignoreLayout = value; }

    void AddLayoutInputs(ChangeKey& key) const override;

protected:
    void OnCreate() override;

private:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    int priority = 1;
};

} // namespace korvel
