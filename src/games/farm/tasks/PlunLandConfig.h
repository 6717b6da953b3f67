#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"

#include <string>

namespace Korvel::Farm {

/// The texts of the task flow's popups; the scene package may replace them. The newest config is
/// the one in use: an older one makes way for it.
class PlunLandConfig final : public korvel::Component {
public:
    static void Describe(korvel::Properties<PlunLandConfig>& properties);

    /// The config in use, or null.
    static PlunLandConfig* Instance();

    std::string InfoTitle = "Info";
    std::string InfoText = "Infoa pelistä yms.";
    std::string InfoLinkURL;
    std::string InfoLinkText;
    std::string IntroTitle = "Hei Kamu!";
    std::string IntroText = "Tule mukaan Tumblebineihin!";
    std::string Intro2Text = "Tehdään siistejä juttuja yhdessä!";
    std::string Intro3Text = "Pienilläkin teoilla on suuri vaikutus!";
    std::string Intro4Text = "Tehtävän jälkeen saat avata aarrearkun!";
    std::string TaskDoneQueryTitle = "Hei Kamu!";
    std::string TaskDoneQueryText = "Joko sait tehtävän tehtyä?";
    std::string TaskTooSoonTitle = "Nopeeta Toimintaa";
    std::string TaskTooSoonText = "Saitko tosiaan tehtävän jo tehtyä?";
    std::string RewardTitle = "Hyvä kamu!";
    std::string RewardText = "Täytetään aarrearkkua aarteilla, odota hetki...";
    std::string TaskNotDoneTitle = "Yritä uudestaan!";
    std::string TaskNotDoneText = "Tule takaisin kun olet suorittanut tehtävän.";
    std::string NoTaskAvailableTitle = "Ei tehtävää";
    std::string NoTaskAvailableText = "Huomenna meiltä löytyy uusi tehtävä suoritettavaksi.";

private:
    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace Korvel::Farm
