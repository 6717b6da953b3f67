#pragma once

namespace korvel {

class RectTransform;

/// The sizes an object's layout elements ask for, combined by priority (ILayoutElement). Axis 0 is
/// horizontal, 1 vertical. The preferred size is never below the minimum.
namespace LayoutUtility {

float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
inline float GetMinWidth(const RectTransform& rect) {
    return GetMinSize(rect, 0);
}
inline float GetPreferredWidth(const RectTransform& rect) {
    return GetPreferredSize(rect, 0);
}
inline float GetMinHeight(const RectTransform& rect) {
    return GetMinSize(rect, 1);
}
inline float GetPreferredHeight(const RectTransform& rect) {
    return GetPreferredSize(rect, 1);
}

} // namespace LayoutUtility
} // namespace korvel
