#pragma once

#include "contracts/records/FloatBrushDrawing.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <vector>

namespace Korvel {

/// The brush's drawing in memory: its records and the stroke objects that show them. The two lists
/// stay parallel: entry k of StrokeGOs shows Drawing.Strokes[k].
class FloatBrushDrawingGO final : public korvel::Component {
public:
    FloatBrushDrawing Drawing;
    std::vector<korvel::Handle<korvel::GameObject>> StrokeGOs;

    /// Appends `stroke` and a record of it: the colour without alpha, the settings, a copy of the
    /// section list (sharing the sections) and the object's local pose read now.
    void AddStroke(korvel::GameObject& stroke, korvel::Color color, float brushSize, int brushType,
                   float metallic, float smoothness,
                   const std::vector<std::shared_ptr<FloatBrushSection>>& sections);
    korvel::GameObject* GetLatestStrokeGO() const;
    /// Removes `stroke` and its record and destroys it; nothing when it is not in the drawing.
    void RemoveStroke(korvel::GameObject* stroke);
    /// Destroys every stroke object and empties both lists; the name stays.
    void Clear();
    int StrokeCount() const { return static_cast<int>(StrokeGOs.size()); }
};

} // namespace Korvel
