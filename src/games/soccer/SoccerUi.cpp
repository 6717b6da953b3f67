/*
 * Shows the game's state through labels, images and a popup that are handed in as handles. Values
 * are pushed in through the setters, and nothing is polled each frame. In the other direction the
 * menu button's click is passed on as an event, and the ball's Shot event ends the first-time
 * hint, which a stored preference then keeps hidden.
 */
#include "games/soccer/SoccerUi.h"

#include "games/soccer/GameOverView.h"

#include "engine/gui/graphics/Sprite.h"

#include "base/Log.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/UiImage.h"
#include "games/soccer/AchievementController.h"
#include "games/soccer/PlunSoccerBall.h"
#include "games/soccer/PlunSoccerPopup.h"
#include "games/soccer/WearableItem.h"
#include "platform/Preferences.h"

namespace PlunSoccer {

void SoccerUi::Describe(korvel::Properties<SoccerUi>& properties) {
    properties.Field("shotCount", &SoccerUi::shotCount);
    properties.Field("goalCount", &SoccerUi::goalCount);
    properties.Field("menuButton", &SoccerUi::menuButton);
    properties.Field("popup", &SoccerUi::popup);
    properties.Field("gameOver", &SoccerUi::gameOver);
    properties.Field("missImages", &SoccerUi::missImages);
    properties.Field("missGrey", &SoccerUi::missGrey);
    properties.Field("missActive", &SoccerUi::missActive);
    properties.Field("onBoarding", &SoccerUi::onBoarding);
    properties.Field("ball", &SoccerUi::ball);
    properties.Field("onBoardingKey", &SoccerUi::onBoardingKey);
}

void SoccerUi::OnStart() {
    if (menuButton) {
        menuButton->OnClick.Subscribe(this, [this] {
            korvel::Log::Info("menu cli");
            MenuButtonClick.Raise();
        });
    }
    if (popup) {
        popup->gameObject().SetActive(false);
    }
    if (ball) {
        ball->Shot.Subscribe(this, [this](korvel::Vector3) {
            // Later shots find the hint inactive and so do not write the preference again.
            if (onBoarding && onBoarding->ActiveInHierarchy()) {
                korvel::Preferences::SetInt(onBoardingKey, 1);
                onBoarding->SetActive(false);
            }
        });
    }
    if (onBoarding) {
        // Any stored value but 1 shows the hint, so it comes back at each start until a shot has
        // been taken with it visible.
        onBoarding->SetActive(korvel::Preferences::GetInt(onBoardingKey) != 1);
    }
}

void SoccerUi::OnDestroy() {
    if (ball) {
        // The callback captures this component, so it must not stay with the ball after the
        // component is gone.
        ball->Shot.Unsubscribe(this);
    }
}

void SoccerUi::SetGoals(int goals) {
    if (goalCount) {
        goalCount->SetText(std::to_string(goals));
    }
}

void SoccerUi::SetOwnHighScore(int score) {
    if (shotCount) {
        shotCount->SetText("Paras: " + std::to_string(score));
    }
}

void SoccerUi::SetMisses(int misses) {
    for (std::size_t i = 0; i < missImages.size(); ++i) {
        if (missImages[i]) {
            // With three images and two misses, images 0 and 1 get missActive and image 2 gets
            // missGrey. The index is cast to int so that a negative count compares as signed and
            // leaves all of them grey; a count above the number of images marks them all.
            missImages[i]->Sprite = static_cast<int>(i) < misses ? missActive : missGrey;
        }
    }
}

void SoccerUi::SetAchievement(const AchievementData& data) {
    if (!popup) {
        return;
    }
    popup->gameObject().SetActive(true);
    popup->SetText(data.description);
    // An achievement without a prop passes null, which replaces the picture of the one shown
    // before.
    popup->SetImage(data.itemDrop ? data.itemDrop->GetSprite() : nullptr);
    popup->Data = data;
}

} // namespace PlunSoccer
