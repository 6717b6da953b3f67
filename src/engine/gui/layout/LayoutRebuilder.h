#pragma once

namespace korvel {

class RectTransform;

/// Runs layout below a rectangle: every layout element's sizes bottom-up, then every controller
/// top-down (fitters before the groups of the same object), horizontally and then vertically, so
/// that heights can depend on widths. Canvases lay out at the end of each frame, and only when
/// something their layout is built from changed: an element's sizes or settings, a controller's
/// settings or space, which children are active.
namespace LayoutRebuilder {

/// Lays out below `root` now.
void ForceRebuildLayoutImmediate(RectTransform& root);
/// Lays out below `root` (a canvas's rectangle) when its layout inputs changed since the last
/// time; true when it did.
bool RebuildIfChanged(RectTransform& root);
/// Makes the canvas of `rect` lay out at its next update whatever it finds.
void MarkLayoutForRebuild(RectTransform& rect);

} // namespace LayoutRebuilder
} // namespace korvel
