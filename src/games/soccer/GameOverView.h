#pragma once

#include "engine/gui/GuiForward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <string>

namespace PlunSoccer {

class HighScoreList;

/// Shown when a game ends: the score, the best score or the rank on the top list, and the ways on
/// (play again, the props; or the name entry when the score reaches the top five). The top list is
/// fixed: the send button closes the view and nothing is stored or sent.
class GameOverView final : public korvel::Component {
public:
    static void Describe(korvel::Properties<GameOverView>& properties);

    static inline const std::string local_storage_user_name_key = "korvel_plun_soccer_user_name";
    static inline const std::string local_storage_user_email_key = "korvel_plun_soccer_user_email";

    korvel::Handle<korvel::Label> header;
    korvel::Handle<korvel::Label> scoreText;
    korvel::Handle<korvel::Label> highscoreText;
    korvel::Handle<korvel::UiImage> highScoreEffect;
    korvel::Handle<korvel::GameObject> userNameItems;
    korvel::Handle<korvel::GameObject> emailItems;
    korvel::Handle<korvel::InputField> userNameField;
    int maxCharsInName = 12;
    korvel::Handle<korvel::InputField> emailField;
    korvel::Handle<korvel::Button> sendHighScoreButton;
    korvel::Handle<HighScoreList> highScoreList;
    korvel::Handle<korvel::Button> privacyPolicy;
    korvel::Handle<korvel::RectTransform> commonElements;
    korvel::Handle<korvel::Button> ReplayButton;
    korvel::Handle<korvel::Button> HighScoreCancelButton;
    korvel::Handle<korvel::Button> InventoryButton;

    std::string yourRankingText = "Sijoituksesi on ";
    std::string bestScoreText = "Paras tuloksesi: ";
    std::string highScoreText = "Teit ennätyksen!";
    std::string gameOverText = "Peli loppui";
    std::string highScoreListReachedText = "Pääsit huippulistalle!";

    /// Fills and shows the view; `highScore` is the best score from before this game.
    void Show(int score, int highScore);
    int CurrentScore() const { return currentScore; }

private:
    void OnStart() override;
    void OnUpdate(float deltaTime) override;

    void onEntryChanged();
    void onSend();
    void onPrivacyPolicy();

    int currentScore = 0;
};

} // namespace PlunSoccer
