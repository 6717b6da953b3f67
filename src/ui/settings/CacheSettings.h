#pragma once

#include "base/Event.h"
#include "engine/gui/events/EventHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "widgets/UIButton.h"

namespace korvel {
class Button;
class Label;
class Slider;
} // namespace korvel

namespace Korvel {

/// Tells when the finger leaves the slider on its object.
class CacheLimitSlider final : public korvel::Component, public korvel::IPointerUpHandler {
public:
    korvel::Event<> SliderReleased;
    void OnPointerUp(korvel::PointerEventData& /*eventData*/) override { SliderReleased.Raise(); }
};

/// The settings' cache section: what the download cache holds, its size limit (a slider over
/// 10 to 200 MiB, applied while it moves and stored when it is let go) and clearing it.
class CacheSettings final : public korvel::Component {
public:
    static void Describe(korvel::Properties<CacheSettings>& properties);

    korvel::Handle<korvel::Button> ClearButton;
    /// Fractions of the limit range, 0 to 1.
    korvel::Handle<korvel::Slider> CacheSlider;
    korvel::Handle<korvel::Label> CacheUsageText, CacheLimitText, HeaderText;

    float LimitValue() const { return limitValue; }

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    void RefreshTexts();
    void OnSliderMoved(float value);
    void OnClicked(UIButton& sender, const ClickArgs& args);

    bool started = false;
    float limitValue = 0.5f;
};

} // namespace Korvel
