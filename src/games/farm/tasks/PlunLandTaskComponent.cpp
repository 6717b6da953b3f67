/*
 * Registers the editable fields of a task and of its extra data, and decides whether a calendar
 * date falls inside a task's window. The window holds no year, so it comes round again every year.
 */
#include "games/farm/tasks/PlunLandTaskComponent.h"

#include "engine/gui/graphics/Sprite.h"

namespace Korvel::Farm {

void PlunLandTaskComponent::Describe(korvel::Properties<PlunLandTaskComponent>& properties) {
    properties.Field("TaskIcon", &PlunLandTaskComponent::TaskIcon);
    properties.Field("TitleBGColor", &PlunLandTaskComponent::TitleBGColor);
    properties.Field("BodyBGColor", &PlunLandTaskComponent::BodyBGColor);
    properties.Field("Task", &PlunLandTaskComponent::Task);
}

void PlunLandTaskExtra::Describe(korvel::Properties<PlunLandTaskExtra>& properties) {
    properties.Field("StartDay", &PlunLandTaskExtra::StartDay);
    properties.Field("StartMonth", &PlunLandTaskExtra::StartMonth);
    properties.Field("EndDay", &PlunLandTaskExtra::EndDay);
    properties.Field("EndMonth", &PlunLandTaskExtra::EndMonth);
    properties.Field("VideoURL", &PlunLandTaskExtra::VideoURL);
}

bool PlunLandTaskExtra::InWindow(int month, int day) const {
    if (StartDay <= 0 || StartMonth <= 0 || EndDay <= 0 || EndMonth <= 0) {
        return true;
    }
    // Dates as month * 100 + day compare in calendar order.
    const int date = month * 100 + day;
    const int start = StartMonth * 100 + StartDay;
    const int end = EndMonth * 100 + EndDay;
    // 1 December to 15 January gives start 1201 and end 115, so it takes the wrapped case below:
    // 1220 passes the first test, 110 the second, 601 neither. Both end days count as inside.
    if (start <= end) {
        return date >= start && date <= end;
    }
    // Across the year's end.
    return date >= start || date <= end;
}

} // namespace Korvel::Farm
