/*
 * Folds the enabled canvas groups from an object up to the top of its hierarchy into one state,
 * starting from opaque, interactable and blocking.
 */
#include "engine/gui/core/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace korvel {

void CanvasGroup::Describe(Properties<CanvasGroup>& properties) {
    properties.Field("Alpha", &CanvasGroup::Alpha).Range(0, 1);
    properties.Field("Interactable", &CanvasGroup::Interactable);
    properties.Field("BlocksRaycasts", &CanvasGroup::BlocksRaycasts);
    properties.Field("IgnoreParentGroups", &CanvasGroup::IgnoreParentGroups);
}

GroupState GroupStateOf(const GameObject& object) {
    GroupState state;
    for (const Transform* at = &object.transform(); at; at = at->Parent()) {
        const GameObject& here = at->gameObject();
        bool stop = false;
        for (const CanvasGroup* group : here.GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) {
                continue;
            }
            state.alpha *= Mathf::Clamp01(group->Alpha);
            state.interactable = state.interactable && group->Interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts;
            // Read to the end of the object before stopping, so that several groups on it count
            // together and the stopping group's own values stay: 0.5 here under a 0.2 above gives
            // 0.5, not 0.1.
            stop = stop || group->IgnoreParentGroups;
        }
        if (stop) {
            break;
        }
    }
    return state;
}

} // namespace korvel
