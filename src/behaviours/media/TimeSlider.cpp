/*
 * Hands the content's media player to the menu's seek bar and switches the bar on and off with the
 * object. Nothing is shown until Init has found both a menu and a player.
 */
#include "behaviours/media/TimeSlider.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "ui/menu/MenuController.h"
#include "views/SimpleVideoPlayer.h"
#include "views/audio/AudioPlayer.h"
#include "views/models/AnimatorPlayer.h"

namespace Korvel::Behaviours {

using namespace korvel;

void TimeSlider::Init() {
    menuController = GetScene().FindObjectOfType<MenuController>();
    if (!menuController) {
        return;
    }
    for (IMediaPlayer* found : {static_cast<IMediaPlayer*>(GetComponent<SimpleVideoPlayer>()),
                                static_cast<IMediaPlayer*>(GetComponent<AudioPlayer>()),
                                static_cast<IMediaPlayer*>(GetComponent<AnimatorPlayer>())}) {
        if (!found) {
            continue;
        }
        player = found;
        menuController->SetMediaSlider(player);
        // Content that is still hidden leaves the bar off; OnEnable shows it later, now that the
        // player is set.
        if (gameObject().ActiveInHierarchy()) {
            menuController->SetMediaSliderVisibility(true);
        }
    }
}

void TimeSlider::OnEnable() {
    if (player && menuController) {
        menuController->SetMediaSliderVisibility(true);
    }
}

void TimeSlider::OnDisable() {
    if (player && menuController) {
        menuController->SetMediaSliderVisibility(false);
    }
}

void TimeSlider::OnDestroy() {
    if (menuController) {
        // The menu must not keep a raw pointer to a player that goes away with the content.
        menuController->SetMediaSlider(nullptr);
    }
}

} // namespace Korvel::Behaviours
