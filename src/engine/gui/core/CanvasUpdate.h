#pragma once

// The work a canvas does each frame before it is drawn, and its drawing. Internal to the toolkit:
// the GuiSystem calls it, and Canvas::ForceUpdateCanvases.

#include <vector>

namespace korvel {

class Canvas;
class SpriteBatch;

namespace CanvasUpdate {

/// Sizes screen-space canvases to the screen, places every rectangle, lays out what changed and
/// brings controls' looks up to date.
void UpdateAll();
/// The canvases drawn on their own (roots, and nested ones that override sorting) that are on
/// active objects and enabled, in drawing order: screen-space ones by sorting order, then by
/// their place in the hierarchy.
std::vector<Canvas*> DrawRoots(bool screenSpace);
/// Draws the graphics of `drawRoot` (not those of nested draw roots) into `batch`: for a screen
/// canvas a batch over the screen in pixels, for a world canvas one in world space.
void Draw(Canvas& drawRoot, SpriteBatch& batch);
/// Draws every screen-space canvas into a batch over the screen.
void DrawOverlay(SpriteBatch& batch);

struct Counters {
    int graphicsDrawn = 0;
    int meshRebuilds = 0;
    int layoutPasses = 0;
};
/// Counts since the engine started (tests and benchmarks).
Counters& Stats();

} // namespace CanvasUpdate
} // namespace korvel
