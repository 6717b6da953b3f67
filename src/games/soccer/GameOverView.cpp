/*
 * Lays out the end-of-game panel in one of two ways: with name entry when the score makes the top
 * list, or with the replay and inventory buttons when it doesn't. Show decides this from the
 * score, the earlier best and HighScoreList, then sets texts and visibility. OnStart wires the
 * controls and fills the entry fields from the stored preferences. A stored name afterwards
 * overrides part of the layout, so the order of the steps in Show matters.
 */
#include "games/soccer/GameOverView.h"

#include "client/Config.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/controls/InputField.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/UiImage.h"
#include "games/soccer/HighScoreList.h"
#include "games/soccer/PlunAnalytics.h"
#include "platform/Preferences.h"
#include "platform/phone/Application.h"

namespace PlunSoccer {
namespace {

// A missing object is skipped, so a package may leave out parts of the panel.
void SetShown(korvel::GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// Switches the whole object that carries the component. Handles to plain objects are passed with
// Get() so that they reach the pointer overload above instead of this template.
template <class T>
void SetShown(const korvel::Handle<T>& component, bool shown) {
    if (component) {
        component->gameObject().SetActive(shown);
    }
}

} // namespace

void GameOverView::Describe(korvel::Properties<GameOverView>& properties) {
    properties.Field("header", &GameOverView::header);
    properties.Field("scoreText", &GameOverView::scoreText);
    properties.Field("highscoreText", &GameOverView::highscoreText);
    properties.Field("highScoreEffect", &GameOverView::highScoreEffect);
    properties.Field("userNameItems", &GameOverView::userNameItems);
    properties.Field("emailItems", &GameOverView::emailItems);
    properties.Field("userNameField", &GameOverView::userNameField);
    properties.Field("maxCharsInName", &GameOverView::maxCharsInName).Range(1, 64);
    properties.Field("emailField", &GameOverView::emailField);
    properties.Field("sendHighScoreButton", &GameOverView::sendHighScoreButton);
    properties.Field("highScoreList", &GameOverView::highScoreList);
    properties.Field("privacyPolicy", &GameOverView::privacyPolicy);
    properties.Field("commonElements", &GameOverView::commonElements);
    properties.Field("ReplayButton", &GameOverView::ReplayButton);
    properties.Field("HighScoreCancelButton", &GameOverView::HighScoreCancelButton);
    properties.Field("InventoryButton", &GameOverView::InventoryButton);
    properties.Field("yourRankingText", &GameOverView::yourRankingText);
    properties.Field("bestScoreText", &GameOverView::bestScoreText);
    properties.Field("highScoreText", &GameOverView::highScoreText);
    properties.Field("gameOverText", &GameOverView::gameOverText);
    properties.Field("highScoreListReachedText", &GameOverView::highScoreListReachedText);
}

void GameOverView::OnStart() {
    if (sendHighScoreButton) {
        sendHighScoreButton->OnClick.Subscribe(this, [this] { onSend(); });
        sendHighScoreButton->SetInteractable(false);
    }
    if (userNameField) {
        userNameField->OnValueChanged.Subscribe(this, [this](const std::string&) { onEntryChanged(); });
        userNameField->CharacterLimit = maxCharsInName;
    }
    if (emailField) {
        emailField->OnValueChanged.Subscribe(this, [this](const std::string&) { onEntryChanged(); });
    }
    if (privacyPolicy) {
        privacyPolicy->OnClick.Subscribe(this, [this] { onPrivacyPolicy(); });
    }
    if (userNameField) {
        userNameField->SetText(korvel::Preferences::GetString(local_storage_user_name_key));
    }
    if (emailField) {
        emailField->SetText(korvel::Preferences::GetString(local_storage_user_email_key));
    }
    // Sets the send button from the name just filled in, without relying on SetText to raise
    // OnValueChanged.
    onEntryChanged();
}

void GameOverView::Show(int score, int highScore) {
    gameObject().SetActive(true);
    // Strictly greater: repeating an earlier best of 7 with another 7 is no new best.
    const bool newBest = score > highScore;
    SetShown(highScoreEffect, newBest);
    if (scoreText) {
        scoreText->SetText(std::to_string(score));
    }
    currentScore = score;
    if (newBest) {
        PlunAnalytics::GotPersonalBest(score);
    }
    const std::string userName = userNameField ? userNameField->GetText() : std::string();
    // Without a list the position is 1000, which fails the test for the top five and gives the
    // plain layout.
    const int position = highScoreList ? highScoreList->GetScorePosition(score) : 1000;
    // The rank alone isn't enough: the score must also beat the player's own best on the list.
    // Rank 3 with 8 points gives the plain layout if that name already has 8. The name is taken
    // from the entry field as it stands.
    const bool topList =
        position <= 5 && (highScoreList ? highScoreList->GetOwnBestHighScore(userName) : 0) < score;
    if (topList) {
        PlunAnalytics::TopListReached(score);
    }
    // The two groups exclude each other: send and cancel belong to the top list layout, replay and
    // inventory to the plain one.
    SetShown(userNameItems.Get(), topList);
    SetShown(emailItems.Get(), topList);
    SetShown(sendHighScoreButton, topList);
    SetShown(HighScoreCancelButton, topList);
    SetShown(ReplayButton, !topList);
    SetShown(InventoryButton, !topList);
    if (commonElements) {
        commonElements->SetAnchoredPosition(topList ? korvel::Vector2(0, 0) : korvel::Vector2(0, -125));
    }
    if (highscoreText) {
        // With the default texts, rank 2 reads "Sijoituksesi on 2!".
        highscoreText->SetText(topList ? yourRankingText + std::to_string(position) + "!"
                                       : bestScoreText + std::to_string(highScore));
    }
    if (header) {
        // The top list outranks a personal best: a score that is both gets the list's header,
        // while highScoreEffect still shows for the best.
        header->SetText(topList ? highScoreListReachedText : newBest ? highScoreText : gameOverText);
    }
    // A player whose name is stored isn't asked again. This has to follow the calls above, which
    // would otherwise show the entry once more; the send button keeps the state they gave it.
    if (!korvel::Preferences::GetString(local_storage_user_name_key).empty()) {
        SetShown(userNameItems.Get(), false);
        SetShown(emailItems.Get(), false);
        SetShown(HighScoreCancelButton, false);
    }
    // Comes last, so the e-mail entry is hidden in both layouts.
    SetShown(emailItems.Get(), false);
}

void GameOverView::OnUpdate(float /*deltaTime*/) {
    if (highScoreEffect && highScoreEffect->gameObject().ActiveInHierarchy()) {
        // The step is per frame: at 60 frames a second, 0.4 adds up to 24 a second.
        highScoreEffect->transform().Rotate({0, 0, 0.4f});
    }
}

// The name alone decides; the e-mail may stay empty. Without a name field the button stays
// disabled.
void GameOverView::onEntryChanged() {
    if (sendHighScoreButton) {
        sendHighScoreButton->SetInteractable(userNameField && !userNameField->GetText().empty());
    }
}

void GameOverView::onSend() {
    gameObject().SetActive(false);
}

void GameOverView::onPrivacyPolicy() {
    const std::string& host = ::Config::Current().ScoreHostURL;
    if (!host.empty()) {
        // The path is appended as it is, so the configured host has to end with a slash. Without a
        // host the click does nothing.
        korvel::Application::OpenUrl(host + "plun/");
    }
}

} // namespace PlunSoccer
