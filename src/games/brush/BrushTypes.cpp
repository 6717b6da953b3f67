/*
 * Gives the type registry a name for the brush, its drawing and the parts of its tool panel. The
 * names are plain strings kept apart from the C++ types, so renaming a class does not change the
 * name it is registered under, and the two have to be kept in step by hand.
 */
#include "games/brush/BrushTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "games/brush/ARBrush.h"
#include "games/brush/FloatBrushBrushWindow.h"
#include "games/brush/FloatBrushDrawingGO.h"
#include "games/brush/FloatBrushLoadWindow.h"
#include "games/brush/FloatBrushMaterialWindow.h"
#include "games/brush/FloatBrushSaveWindow.h"
#include "games/brush/FloatBrushUI.h"

namespace Korvel {

void RegisterBrushTypes(korvel::TypeRegistry& types) {
    types.Register<Behaviours::Trigger::ARBrush>("Korvel.Behaviours.Trigger.ARBrush");
    types.Register<FloatBrushDrawingGO>("Korvel.FloatBrushDrawingGO");
    types.Register<FloatBrushUI>("Korvel.FloatBrushUI");
    types.Register<FloatBrushBrushWindow>("Korvel.FloatBrushBrushWindow");
    types.Register<FloatBrushMaterialWindow>("Korvel.FloatBrushMaterialWindow");
    types.Register<FloatBrushSaveWindow>("Korvel.FloatBrushSaveWindow");
    types.Register<FloatBrushLoadWindow>("Korvel.FloatBrushLoadWindow");
    types.Register<FloatBrushSaveUIElement>("Korvel.FloatBrushSaveUIElement");
}

} // namespace Korvel
