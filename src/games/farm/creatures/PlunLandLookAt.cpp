/*
 * Turns a pivot towards an item found once at start, or spins it steadily when no such item was
 * found. SetEnabled switches the turning, the animation and the optional camera together, and
 * OnUpdate moves the pivot only in the Turn state.
 */
#include "games/farm/creatures/PlunLandLookAt.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/components/Camera.h"
#include "games/farm/creatures/CreatureMoves.h"
#include "games/farm/items/PlunLandItemComponent.h"
#include "platform/phone/Screen.h"

#include <glm/geometric.hpp>

namespace Korvel::Farm {

void PlunLandLookAt::Describe(korvel::Properties<PlunLandLookAt>& properties) {
    properties.Field("IdToLookAt", &PlunLandLookAt::IdToLookAt);
    properties.Field("PivotToTurn", &PlunLandLookAt::PivotToTurn);
    properties.Field("TurnSpeed", &PlunLandLookAt::TurnSpeed);
}

void PlunLandLookAt::OnStart() {
    animator = gameObject().GetComponentInChildren<korvel::Animator>(true);
    source = gameObject().GetComponentInChildren<korvel::AudioSource>(true);
    itemToFollow = CreatureMoves::FindItem(transform().Parent(), IdToLookAt);
    cam = gameObject().GetComponentInChildren<korvel::Camera>();
    if (cam) {
        // Height over width makes the view square in pixels: at 1920 by 1080 the width is 0.16875,
        // which is 324 pixels, the same as 0.3 of the height.
        const float width =
            0.3f * static_cast<float>(korvel::Screen::Height()) / static_cast<float>(korvel::Screen::Width());
        cam->ViewportRect = {0, 0.7f, width, 0.3f};
        // Follows the current state, since SetEnabled may have run before the camera was looked
        // up.
        cam->SetEnabled(state == ActionState::Turn);
    }
}

void PlunLandLookAt::SetEnabled(bool enabled) {
    state = enabled ? ActionState::Turn : ActionState::Idle;
    CreatureMoves::Play(animator, enabled ? "move" : "idle");
    if (cam) {
        cam->SetEnabled(enabled);
    }
}

void PlunLandLookAt::ToggleEnabled() {
    SetEnabled(state == ActionState::Idle);
}

void PlunLandLookAt::OnUpdate(float deltaTime) {
    if (state != ActionState::Turn || !PivotToTurn) {
        return;
    }
    korvel::Transform& pivot = PivotToTurn->transform();
    const korvel::Vector3 up = transform().Up();
    // The spin without a target: the default TurnSpeed of 10 gives 200 degrees a second, a full
    // circle in 1.8 s.
    float degrees = TurnSpeed * 20 * deltaTime;
    if (itemToFollow) {
        const korvel::Vector3 towards = itemToFollow->transform().Position() - transform().Position();
        if (glm::length(towards) == 0) {
            return;
        }
        // Closes a share of the remaining angle each frame, so the motion slows near the target:
        // at TurnSpeed 10 and 1/60 s, a sixth of it.
        degrees = korvel::SignedAngle(pivot.Forward(), glm::normalize(towards), up) * TurnSpeed * deltaTime;
    }
    // Rotating about its own position turns the pivot in place, around the figure's up axis rather
    // than its own.
    pivot.RotateAround(pivot.Position(), up, degrees);
}

} // namespace Korvel::Farm
