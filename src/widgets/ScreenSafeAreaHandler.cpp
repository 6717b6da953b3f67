/*
 * Turns the screen's safe area from pixels into anchor fractions, once at the start, and gives the
 * same anchors to each listed panel.
 */
#include "widgets/ScreenSafeAreaHandler.h"

#include "engine/gui/core/RectTransform.h"
#include "platform/phone/Screen.h"

namespace Korvel {

void ScreenSafeAreaHandler::Describe(korvel::Properties<ScreenSafeAreaHandler>& properties) {
    properties.Field("SafeAreaPanels", &ScreenSafeAreaHandler::SafeAreaPanels);
}

void ScreenSafeAreaHandler::OnStart() {
    const korvel::Rect area = korvel::Screen::SafeArea();
    const float width = static_cast<float>(korvel::Screen::Width());
    const float height = static_cast<float>(korvel::Screen::Height());
    // Guards the divisions below; a screen without a size leaves the panels as they were.
    if (width <= 0 || height <= 0) {
        return;
    }
    for (const auto& panel : SafeAreaPanels) {
        if (panel) {
            // On a screen 2000 pixels high, an area at y 100 and 1800 high gives anchors from 0.05
            // to 0.95.
            panel->SetAnchors({area.x / width, area.y / height},
                              {(area.x + area.width) / width, (area.y + area.height) / height});
        }
    }
}

} // namespace Korvel
