/*
 * Reduces the wishes of all layout elements on one object to a single number per axis. Each public
 * function hands LayoutProperty a getter for its axis, and LayoutProperty does the scan. Nothing
 * is cached, so a result reflects what the elements report at the time of the call.
 */
#include "engine/gui/layout/LayoutUtility.h"

#include "engine/gui/core/RectTransform.h"
#include "engine/gui/layout/LayoutInterfaces.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace korvel {
namespace {

// Elements of priority 0 asking 50, priority 1 asking -1 and priority 1 asking 30 give 30: the 50
// is taken first, the -1 is passed over, and the 30 replaces the 50 despite being smaller.
float LayoutProperty(const RectTransform& rect, float defaultValue,
                     const std::function<float(const ILayoutElement&)>& read) {
    float value = defaultValue;
    int bestPriority = INT_MIN;
    for (const Component* component : rect.gameObject().Components()) {
        const auto* element = dynamic_cast<const ILayoutElement*>(component);
        if (!element || !component->IsActiveAndEnabled()) {
            continue;
        }
        const int priority = element->LayoutPriority();
        if (priority < bestPriority) {
            continue;
        }
        const float candidate = read(*element);
        // Skipped before bestPriority is raised, so an element without an opinion does not silence
        // those of lower priority. Zero counts as an opinion.
        if (candidate < 0) {
            continue;
        }
        if (priority > bestPriority) {
            value = candidate;
            bestPriority = priority;
        } else if (candidate > value) {
            value = candidate;
        }
    }
    return value;
}

} // namespace

namespace LayoutUtility {

float GetMinSize(const RectTransform& rect, int axis) {
    return LayoutProperty(
        rect, 0, [axis](const ILayoutElement& e) { return axis == 0 ? e.MinWidth() : e.MinHeight(); });
}

float GetPreferredSize(const RectTransform& rect, int axis) {
    // Minimum and preferred are resolved separately and may come from different components; a
    // minimum of 80 with a preferred size of 50 yields 80.
    return std::max(GetMinSize(rect, axis), LayoutProperty(rect, 0, [axis](const ILayoutElement& e) {
                        return axis == 0 ? e.PreferredWidth() : e.PreferredHeight();
                    }));
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
    return LayoutProperty(rect, 0, [axis](const ILayoutElement& e) {
        return axis == 0 ? e.FlexibleWidth() : e.FlexibleHeight();
    });
}

} // namespace LayoutUtility
} // namespace korvel
