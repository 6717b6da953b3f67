/*
 * Passes the movements of two sliders on as events, without keeping the values itself. Its
 * start-up wires the back button, then the sliders, then the localised titles. Any control that is
 * not wired is skipped, so the window works with part of its template.
 */
#include "games/brush/FloatBrushMaterialWindow.h"

#include "engine/gui/controls/Button.h"
#include "engine/gui/controls/Slider.h"
#include "engine/gui/graphics/Label.h"
#include "games/brush/WindowButtons.h"
#include "services/localization/Localization.h"

namespace Korvel {

void FloatBrushMaterialWindow::Describe(korvel::Properties<FloatBrushMaterialWindow>& properties) {
    properties.Field("BackButton", &FloatBrushMaterialWindow::BackButton);
    properties.Field("MetallicSlider", &FloatBrushMaterialWindow::MetallicSlider);
    properties.Field("SmoothnessSlider", &FloatBrushMaterialWindow::SmoothnessSlider);
    properties.Field("MetallicTitle", &FloatBrushMaterialWindow::MetallicTitle);
    properties.Field("SmoothnessTitle", &FloatBrushMaterialWindow::SmoothnessTitle);
}

void FloatBrushMaterialWindow::OnStart() {
    ForwardClicks(this, BackButton, BackClicked);
    if (MetallicSlider) {
        // Subscribed before the start value is set, so that a change raised by SetValue reaches
        // the window's listeners too.
        MetallicSlider->OnValueChanged.Subscribe(this, [this](float value) { MetallicChanged.Raise(value); });
        MetallicSlider->SetValue(0.01f);
    }
    if (SmoothnessSlider) {
        SmoothnessSlider->OnValueChanged.Subscribe(this,
                                                   [this](float value) { SmoothnessChanged.Raise(value); });
        // The same 0.5 that FloatBrushUI holds in currentSmoothness before it hears from this
        // slider.
        SmoothnessSlider->SetValue(0.5f);
    }
    if (MetallicTitle) {
        MetallicTitle->SetText(Utils::Localization::GetString("FloatBrush.MetallicTitle"));
    }
    if (SmoothnessTitle) {
        SmoothnessTitle->SetText(Utils::Localization::GetString("FloatBrush.SmoothnessTitle"));
    }
}

} // namespace Korvel
