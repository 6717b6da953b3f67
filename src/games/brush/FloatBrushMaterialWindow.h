#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

namespace korvel {
class Button;
class Label;
class Slider;
} // namespace korvel

namespace Korvel {

/// The metallic and smoothness sliders; they start at 0.01 and 0.5 the first time it is shown.
class FloatBrushMaterialWindow final : public korvel::Component {
public:
    static void Describe(korvel::Properties<FloatBrushMaterialWindow>& properties);

    korvel::Event<> BackClicked;
    korvel::Event<float> MetallicChanged;
    korvel::Event<float> SmoothnessChanged;

    korvel::Handle<korvel::Button> BackButton;
    korvel::Handle<korvel::Slider> MetallicSlider, SmoothnessSlider;
    korvel::Handle<korvel::Label> MetallicTitle, SmoothnessTitle;

protected:
    void OnStart() override;
};

} // namespace Korvel
