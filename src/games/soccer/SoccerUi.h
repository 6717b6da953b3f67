#pragma once

#include "base/Event.h"
#include "engine/gui/GuiForward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <memory>
#include <string>
#include <vector>

namespace PlunSoccer {

class GameOverView;
class PlunSoccerBall;
class PlunSoccerPopup;
struct AchievementData;

/// The display during a game: goals, the best score, the misses left, a first-time hint and a
/// menu button.
class SoccerUi final : public korvel::Component {
public:
    static void Describe(korvel::Properties<SoccerUi>& properties);

    /// The menu button was pressed.
    korvel::Event<> MenuButtonClick;

    /// Shows the best score.
    korvel::Handle<korvel::Label> shotCount;
    /// Shows the goals of this game.
    korvel::Handle<korvel::Label> goalCount;
    korvel::Handle<korvel::Button> menuButton;
    korvel::Handle<PlunSoccerPopup> popup;
    korvel::Handle<GameOverView> gameOver;
    /// One a miss allowed.
    std::vector<korvel::Handle<korvel::UiImage>> missImages;
    /// A miss still left, and one spent.
    std::shared_ptr<korvel::Sprite> missGrey;
    std::shared_ptr<korvel::Sprite> missActive;
    korvel::Handle<korvel::GameObject> onBoarding;
    korvel::Handle<PlunSoccerBall> ball;
    std::string onBoardingKey = "PlunSoccerOnBoarding";

    void SetGoals(int goals);
    void SetOwnHighScore(int score);
    void SetMisses(int misses);
    void SetAchievement(const AchievementData& data);

private:
    void OnStart() override;
    void OnDestroy() override;
};

} // namespace PlunSoccer
