/*
 * Lets the user pick the brush shape and shows which one is chosen. A click updates the buttons
 * and then raises BrushClicked with the type; enabling the window reads the current brush from the
 * panel above it. Buttons that are not assigned are skipped.
 */
#include "games/brush/FloatBrushBrushWindow.h"

#include "engine/gui/controls/Button.h"
#include "engine/scene/GameObject.h"
#include "games/brush/FloatBrushUI.h"
#include "games/brush/WindowButtons.h"

namespace Korvel {

void FloatBrushBrushWindow::Describe(korvel::Properties<FloatBrushBrushWindow>& properties) {
    properties.Field("BackButton", &FloatBrushBrushWindow::BackButton);
    properties.Field("CapsuleButton", &FloatBrushBrushWindow::CapsuleButton);
    properties.Field("TorusButton", &FloatBrushBrushWindow::TorusButton);
    properties.Field("CubeButton", &FloatBrushBrushWindow::CubeButton);
    properties.Field("FlowerButton", &FloatBrushBrushWindow::FlowerButton);
    properties.Field("GearButton", &FloatBrushBrushWindow::GearButton);
    properties.Field("StarButton", &FloatBrushBrushWindow::StarButton);
}

// The position in this array is taken as the FloatBrushType's number by OnStart and showChosen, so
// the order must follow the enum.
std::array<korvel::Button*, 6> FloatBrushBrushWindow::shapeButtons() const {
    return {CapsuleButton.Get(), TorusButton.Get(), CubeButton.Get(),
            FlowerButton.Get(),  GearButton.Get(),  StarButton.Get()};
}

void FloatBrushBrushWindow::OnStart() {
    ForwardClicks(this, BackButton, BackClicked);
    const auto buttons = shapeButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]) {
            const auto type = static_cast<FloatBrushType>(i);
            buttons[i]->OnClick.Subscribe(this, [this, type] {
                // The buttons change before the event goes out, so listeners find the window
                // already showing the new choice.
                showChosen(type);
                BrushClicked.Raise(type);
            });
        }
    }
}

void FloatBrushBrushWindow::OnEnable() {
    // The panel is looked up once and kept, but its brush is read on every enable, so a change
    // made while the window was hidden shows up.
    if (!floatBrushUI) {
        floatBrushUI = gameObject().GetComponentInParent<FloatBrushUI>();
    }
    if (floatBrushUI) {
        showChosen(floatBrushUI->GetCurrentBrush());
    }
}

void FloatBrushBrushWindow::showChosen(FloatBrushType type) {
    const auto buttons = shapeButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]) {
            buttons[i]->SetInteractable(static_cast<int>(i) != static_cast<int>(type));
        }
    }
}

} // namespace Korvel
