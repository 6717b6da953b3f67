#pragma once

#include "ui/missions/ListedMission.h"
#include "widgets/UIButton.h"

namespace Korvel {

/// A button of a missions-page entry: its tap broadcasts [Data].
class MissionUIButton final : public UIButton {
public:
    static void Describe(korvel::Properties<MissionUIButton>& properties);

    ListedMissionRef Data;

    void OnClick() override;
};

} // namespace Korvel
