/*
 * Enters the widget classes in the registry it is given, each under a text name that starts with
 * "Korvel.". The names are written out by hand and not derived from the classes, so renaming a
 * class leaves its registered name as it was, while changing a string breaks the templates that
 * use it. A new widget needs both its include and a line in this function before templates can
 * find it by name through this registration.
 */
#include "widgets/WidgetTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "widgets/ConfirmationPopup.h"
#include "widgets/LoaderAnimation.h"
#include "widgets/MediaSlider.h"
#include "widgets/NotificationPopup.h"
#include "widgets/PopupController.h"
#include "widgets/Pulse.h"
#include "widgets/ScreenOrientationHandler.h"
#include "widgets/ScreenSafeAreaHandler.h"
#include "widgets/SliderHandler.h"
#include "widgets/SlidingButtonPanel.h"
#include "widgets/Spinner.h"
#include "widgets/UIButton.h"
#include "widgets/UICarousel.h"
#include "widgets/UIColor.h"

namespace Korvel {

void RegisterWidgetTypes(korvel::TypeRegistry& types) {
    types.Register<UIButton>("Korvel.UIButton");
    types.Register<ConfirmationPopup>("Korvel.ConfirmationPopup");
    types.Register<ConfirmationPopupButton>("Korvel.ConfirmationPopupButton");
    types.Register<PopupController>("Korvel.PopupController");
    types.Register<NotificationPopup>("Korvel.NotificationPopup");
    types.Register<LoaderAnimation>("Korvel.LoaderAnimation");
    types.Register<Spinner>("Korvel.Spinner");
    types.Register<Pulse>("Korvel.Pulse");
    types.Register<UIColor>("Korvel.UIColor");
    types.Register<SlidingButtonPanel>("Korvel.SlidingButtonPanel");
    types.Register<SliderHandler>("Korvel.SliderHandler");
    types.Register<MediaSlider>("Korvel.MediaSlider");
    types.Register<ScreenOrientationHandler>("Korvel.ScreenOrientationHandler");
    types.Register<ScreenSafeAreaHandler>("Korvel.ScreenSafeAreaHandler");
    types.Register<UICarousel>("Korvel.UICarousel");
}

} // namespace Korvel
