/*
 * Exposes the element's size overrides as properties and adds them to the layout change key. The
 * setters only store their value and start no layout themselves.
 */
#include "engine/gui/layout/LayoutElement.h"

#include "engine/gui/core/ChangeKey.h"
#include "engine/gui/core/RectTransform.h"

namespace korvel {

void LayoutElement::Describe(Properties<LayoutElement>& properties) {
    properties.Field("IgnoreLayout", &LayoutElement::ignoreLayout);
    properties.Field("MinWidth", &LayoutElement::minWidth);
    properties.Field("MinHeight", &LayoutElement::minHeight);
    properties.Field("PreferredWidth", &LayoutElement::preferredWidth);
    properties.Field("PreferredHeight", &LayoutElement::preferredHeight);
    properties.Field("FlexibleWidth", &LayoutElement::flexibleWidth);
    properties.Field("FlexibleHeight", &LayoutElement::flexibleHeight);
    properties.Field("LayoutPriority", &LayoutElement::priority);
}

void LayoutElement::OnCreate() {
    RequireRect(gameObject());
}

// Lists every field the ILayoutElement and ILayoutIgnorer getters return. A new field that affects
// layout has to be added here too, or the key would not reflect a change to it.
void LayoutElement::AddLayoutInputs(ChangeKey& key) const {
    key.Add(ignoreLayout)
        .Add(minWidth)
        .Add(minHeight)
        .Add(preferredWidth)
        .Add(preferredHeight)
        .Add(flexibleWidth)
        .Add(flexibleHeight)
        .Add(priority);
}

} // namespace korvel
