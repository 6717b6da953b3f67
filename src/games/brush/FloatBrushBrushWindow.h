/*
 * Declares the shape picker of the brush's tool panel, which reports choices through events and
 * reads the current brush from the panel.
 */
#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "games/brush/FloatBrushType.h"

#include <array>

namespace korvel {
class Button;
} // namespace korvel

namespace Korvel {

class FloatBrushUI;

/// The six shape buttons; the current shape's button is the one not interactable.
class FloatBrushBrushWindow final : public korvel::Component {
public:
    static void Describe(korvel::Properties<FloatBrushBrushWindow>& properties);

    // Carries the shape of the clicked button; opening the window does not raise it.
    korvel::Event<FloatBrushType> BrushClicked;
    korvel::Event<> BackClicked;

    korvel::Handle<korvel::Button> BackButton, CapsuleButton, TorusButton, CubeButton, FlowerButton,
        GearButton, StarButton;

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    std::array<korvel::Button*, 6> shapeButtons() const;
    void showChosen(FloatBrushType type);

    // Found among the parents on enable; while it is null, enabling leaves the buttons as they
    // are.
    korvel::Handle<FloatBrushUI> floatBrushUI;
};

} // namespace Korvel
