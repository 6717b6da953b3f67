#pragma once

#include "base/Maths.h"
#include "contracts/IScannerStateListener.h"
#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "games/brush/BrushSettings.h"
#include "games/brush/FloatBrushType.h"

namespace korvel {
class Button;
class GameObject;
class RectTransform;
class Slider;
} // namespace korvel

namespace Korvel {

namespace Behaviours::Trigger {
class ARBrush;
}
class FloatBrushBrushWindow;
class FloatBrushLoadWindow;
class FloatBrushMaterialWindow;
class FloatBrushSaveWindow;

/// The brush's tool panel in the scanner's bottom area: scale and colour sliders, undo and clear,
/// and a tools window leading to the shape, material, save and load windows. At most one window
/// is open; the panel is 220 units tall while one is, else 0. It holds the settings of new strokes.
class FloatBrushUI final : public korvel::Component, public IScannerStateListener {
public:
    KORVEL_MEMBER_ENUM(RGB, R = 0, G = 1, B = 2)

    static void Describe(korvel::Properties<FloatBrushUI>& properties);

    static constexpr float OpenHeight = 220;

    // Wired in the template.
    korvel::Handle<FloatBrushSaveWindow> SaveWindow;
    korvel::Handle<FloatBrushLoadWindow> LoadWindow;
    korvel::Handle<FloatBrushBrushWindow> BrushWindow;
    korvel::Handle<FloatBrushMaterialWindow> MaterialWindow;
    korvel::Handle<korvel::Slider> ScaleSlider, RedSlider, GreenSlider, BlueSlider;
    korvel::Handle<korvel::Button> MaterialButton, UndoButton, ClearButton, DeleteConfirmationButton,
        SaveWindowButton, LoadWindowButton, BrushWindowButton, ToolsButton;
    korvel::Handle<korvel::GameObject> ToolsWindow;
    /// What DeleteConfirmationButton shows: the ClearButton's place, hidden again by a clear.
    korvel::Handle<korvel::GameObject> ClearConfirmation;

    korvel::Color currentColor{0, 1, 1, 1};
    float currentScale = 1;
    float currentSmoothness = 0.5f;
    float currentMetallic = 0;
    FloatBrushType currentBrush = FloatBrushType::Capsule;

    /// Called once by the brush that made the panel.
    void Init(Behaviours::Trigger::ARBrush& brush);
    /// Closes every window; the Tools button shows only while scanning (state 0).
    void SetUIState(int state) override;

    korvel::Color GetCurrentColor() const { return currentColor; }
    float GetCurrentScale() const { return currentScale; }
    FloatBrushType GetCurrentBrush() const { return currentBrush; }
    float GetCurrentMetallic() const { return currentMetallic; }
    float GetCurrentSmoothness() const { return currentSmoothness; }
    BrushSettings CurrentSettings() const;

    /// The panel's height now: 0 or OpenHeight.
    float Height() const;

private:
    void onStrokeCountChanged(int count);
    void onScaleChanged(float value);
    void changeColor(RGB channel, float value);
    void hideAll();
    void setHeight(bool maximised);
    void open(korvel::GameObject* window);
    void backToTools();
    void toggleTools();

    korvel::Handle<Behaviours::Trigger::ARBrush> arBrush;
    korvel::Handle<korvel::RectTransform> rect;
};

} // namespace Korvel
