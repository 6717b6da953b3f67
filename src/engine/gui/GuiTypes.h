#pragma once

namespace korvel {

class TypeRegistry;

/// Registers the UI toolkit's components (canvases, rectangles, graphics, masks, effects, controls,
/// layout, the event system and raycaster), all allowed in scene packages, and the loader of
/// sprites by resource path.
void RegisterGuiTypes(TypeRegistry& types);

} // namespace korvel
