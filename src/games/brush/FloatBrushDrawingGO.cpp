/*
 * Keeps a drawing's scene objects and its saveable record in step. StrokeGOs and Drawing.Strokes
 * are parallel lists, oldest stroke first, so adding, removing and clearing change both.
 */
#include "games/brush/FloatBrushDrawingGO.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Korvel {

void FloatBrushDrawingGO::AddStroke(korvel::GameObject& stroke, korvel::Color color, float brushSize,
                                    int brushType, float metallic, float smoothness,
                                    const std::vector<std::shared_ptr<FloatBrushSection>>& sections) {
    StrokeGOs.emplace_back(&stroke);
    // Position and angles are read at this moment, so the object must already be in its final
    // place.
    Drawing.Strokes.push_back(std::make_shared<FloatBrushStroke>(
        glm::vec4(color.r, color.g, color.b, color.a), brushSize, brushType, metallic, smoothness,
        stroke.transform().LocalPosition(), stroke.transform().LocalEulerAngles(), sections));
}

korvel::GameObject* FloatBrushDrawingGO::GetLatestStrokeGO() const {
    return StrokeGOs.empty() ? nullptr : StrokeGOs.back().Get();
}

void FloatBrushDrawingGO::RemoveStroke(korvel::GameObject* stroke) {
    auto found = std::find_if(StrokeGOs.begin(), StrokeGOs.end(),
                              [stroke](const auto& handle) { return stroke && handle.Get() == stroke; });
    if (found == StrokeGOs.end()) {
        return;
    }
    // Taken before anything is erased, since it also finds the matching record in the other list.
    const auto index = found - StrokeGOs.begin();
    if (index < static_cast<std::ptrdiff_t>(Drawing.Strokes.size())) {
        Drawing.Strokes.erase(Drawing.Strokes.begin() + index);
    }
    StrokeGOs.erase(found);
    GetScene().Destroy(stroke);
}

void FloatBrushDrawingGO::Clear() {
    for (const auto& stroke : StrokeGOs) {
        if (stroke) {
            GetScene().Destroy(stroke.Get());
        }
    }
    StrokeGOs.clear();
    Drawing.Strokes.clear();
}

} // namespace Korvel
