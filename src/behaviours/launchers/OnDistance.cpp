/*
 * Measures the distance from the main camera to the content in each update and fires on the
 * crossing that Launcher selects. Two flags remember which side the camera was last on, so staying
 * on one side fires nothing more.
 */
#include "behaviours/launchers/OnDistance.h"

#include "contracts/BehaviourUtility.h"
#include "contracts/IView.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <glm/geometric.hpp>

#include <limits>

namespace Korvel::Behaviours {

void OnDistance::Init() {
    inited = true;
    view = GetView();
}

void OnDistance::OnUpdate(float) {
    // The view lives on this object, so it outlives this component's updates.
    if (!inited || !view || !view->VisibilityState) {
        return;
    }
    const korvel::Transform& content = transform();
    const korvel::Camera* camera = korvel::Camera::Main();
    const float distance = camera ? glm::distance(camera->transform().Position(), content.Position())
                                  : std::numeric_limits<float>::max();
    const korvel::Transform* parent = content.Parent();
    // A Distance of 2 under a parent with an x scale of 0.5 gives a limit of 1.
    const float limit = Distance * (parent ? parent->LocalScale().x : 1.0f);
    if (distance <= limit) {
        if (inEnterRange) {
            return;
        }
        // Recorded for both launcher kinds, since an exit only counts after an enter.
        inEnterRange = true;
        inExitRange = false;
        if (Launcher == OnDistanceLauncherType::OnEnter) {
            fire();
        }
    } else if (inEnterRange && !inExitRange) {
        // Content that starts out of range never gets here, so its first update reports no exit.
        inEnterRange = false;
        inExitRange = true;
        if (Launcher == OnDistanceLauncherType::OnExit) {
            fire();
        }
    }
}

void OnDistance::fire() {
    BehaviourUtility::InitTargetBehaviour(&gameObject(), Target);
    if (!Repeating) {
        gameObject().GetScene().Destroy(this);
    }
}

} // namespace Korvel::Behaviours
