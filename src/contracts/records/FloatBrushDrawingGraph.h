#pragma once

#include "base/Result.h"
#include "contracts/records/FloatBrushDrawing.h"
#include "platform/NrbfGraph.h"

#include <vector>

// A drawing as the object graph kept in FloatBrushSaves/{Name}.fbd: classes of the app's library
// in the Korvel namespace, lists as the system's generic lists. A section held by two strokes is
// written once.
namespace Korvel {

/// The drawing as an object graph, rooted at a "Korvel.FloatBrushDrawing".
korvel::Nrbf::Value ToGraph(const FloatBrushDrawing& drawing);
/// The drawing in a graph; fails when the root is something else.
korvel::Result<FloatBrushDrawing> FloatBrushDrawingFromGraph(const korvel::Nrbf::Value& root);
/// The classes a drawing's graph may hold.
const std::vector<korvel::Nrbf::ClassSchema>& FloatBrushDrawingClasses();

} // namespace Korvel
