#pragma once

#include "base/Event.h"
#include "base/Maths.h"
#include "contracts/AbstractKorvelBehaviour.h"
#include "engine/scene/Handle.h"
#include "games/brush/BrushStroke.h"

#include <optional>
#include <string>

namespace Korvel {
class FloatBrushDrawingGO;
class FloatBrushUI;
} // namespace Korvel

namespace Korvel::Behaviours::Trigger {

/// Turns the AR view into a drawing surface: a one-finger drag that does not start on the UI
/// draws a tube one unit in front of the camera, along the finger. The strokes form one drawing,
/// which the tool panel (made by the brush in the scanner's bottom area) undoes, clears, saves
/// and loads. One brush is active at a time; starting it again shuts it down.
class ARBrush final : public AbstractKorvelBehaviour {
public:
    /// A stroke whose tube passes this many vertices is committed and goes on as a new stroke.
    static constexpr int VertexLimit = 60000;
    /// Depth of the drawing surface in front of the camera, world units.
    static constexpr float BrushDistance = 1;

    /// Raised with the drawing's stroke count after a commit, an undo or a loaded stroke, and with
    /// 0 after a clear.
    korvel::Event<int> StrokeCountChanged;

    void Init() override;
    void OnTrackingFound() override;
    void OnTrackingLost() override;

    void Undo();
    void Clear();
    /// Stores the drawing as FloatBrushSaves/{name}.fbd, replacing a file of that name.
    void Save(const std::string& name);
    /// Adds the strokes of a saved drawing to the drawing (its name stays).
    void Load(const std::string& filepath);
    void Delete(const std::string& filepath);

    /// The active brush, or null.
    static ARBrush* Instance();
    FloatBrushDrawingGO* Drawing() const { return currentDrawingGO.Get(); }
    FloatBrushUI* Panel() const { return ui.Get(); }
    /// The stroke being drawn, or null.
    korvel::GameObject* StrokeInProgress() const;

protected:
    void OnDestroy() override;

private:
    void onSwipe(korvel::Vector2 position);
    void onTouchEnded();
    void createPanel();
    void startStroke(korvel::Vector3 point);
    void commitStroke();
    void continueAtVertexLimit();
    void setStrokesActive(bool active);

    korvel::Handle<FloatBrushDrawingGO> currentDrawingGO;
    korvel::Handle<FloatBrushUI> ui;
    std::optional<BrushStroke> currentStroke;
    bool held = false;
    bool started = false;
};

} // namespace Korvel::Behaviours::Trigger
