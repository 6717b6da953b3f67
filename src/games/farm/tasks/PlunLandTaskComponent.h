#pragma once

#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"
#include "games/farm/save/PlunLandItem.h"

#include <memory>
#include <string>

namespace korvel {
class Sprite;
}

namespace Korvel::Farm {

/// One task of the character: its record and the popup's look while it is on offer. Its object is
/// the task's presentation.
class PlunLandTaskComponent final : public korvel::Component {
public:
    static void Describe(korvel::Properties<PlunLandTaskComponent>& properties);

    std::shared_ptr<korvel::Sprite> TaskIcon;
    korvel::Color TitleBGColor = korvel::Color::White();
    korvel::Color BodyBGColor = korvel::Color::White();
    PlunLandTask Task;
};

/// A task's calendar window and streamed video. The window applies only when all four are above 0;
/// it may run across the year's end (1 December to 15 January).
class PlunLandTaskExtra final : public korvel::Component {
public:
    static void Describe(korvel::Properties<PlunLandTaskExtra>& properties);

    int StartDay = 0;
    int StartMonth = 0;
    int EndDay = 0;
    int EndMonth = 0;
    std::string VideoURL;

    /// Whether a local date lies in the window (always, without one).
    bool InWindow(int month, int day) const;
};

} // namespace Korvel::Farm
