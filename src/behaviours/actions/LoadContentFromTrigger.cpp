/*
 * Asks the ContentController to load another trigger, at once or as a replacement. When replacing,
 * a task on the controller first notes which children of the parent are to go, starts the load one
 * frame end later, and onCampaignLoaded removes the noted objects after the load has been
 * reported. The old content therefore stays visible while the new one loads.
 */
#include "behaviours/actions/LoadContentFromTrigger.h"

#include "base/Log.h"
#include "behaviours/NameList.h"
#include "core/content/ContentController.h"
#include "core/content/ContentParent.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Task.h"

#include <algorithm>

namespace Korvel::Behaviours {

/// The replacement's two steps, at the ends of two frames, on the controller's component.
struct Replacement {
    static korvel::Task Run(korvel::Handle<LoadContentFromTrigger> self,
                            korvel::Handle<ContentController> controller,
                            korvel::Handle<ContentParent> parent) {
        auto firstEnd = korvel::EndOfFrame();
        co_await firstEnd;
        // Any of the three can be destroyed during a wait, so the handles are checked again after
        // each one.
        if (!controller || !parent || !self) {
            co_return;
        }
        auto names = ParseNameList(self->DontReplace);
        if (!names) {
            korvel::Log::Warning("Caught exception parsing dont remove list: {}", names.Error());
        }
        // An unreadable list counts as empty, so all children are then replaced.
        const std::vector<std::string> kept = names ? *names : std::vector<std::string>{};
        for (korvel::Transform* child : parent->transform().Children()) {
            const std::string& name = child->gameObject().Name();
            if (std::find(kept.begin(), kept.end(), name) == kept.end()) {
                // Noted before the load starts, so the new content can't end up in the list.
                self->removeList.emplace_back(&child->gameObject());
            }
        }
        auto secondEnd = korvel::EndOfFrame();
        co_await secondEnd;
        if (controller && self) {
            self->loadTrigger(*controller);
        }
    }
};

void LoadContentFromTrigger::Init() {
    controller = gameObject().GetScene().FindObjectOfType<ContentController>();
    if (!controller) {
        Done();
        return;
    }
    auto* parent = gameObject().GetComponentInParent<ContentParent>();
    if (parent && parent->Loader) {
        // A load into this parent is under way.
        return;
    }
    removeList.clear();
    if (!ReplaceContent) {
        loadTrigger(*controller);
    } else {
        controller->StartTask(Replacement::Run(korvel::Handle<LoadContentFromTrigger>(this), controller,
                                               korvel::Handle<ContentParent>(parent)));
        // Subscribed in the same call that starts the task, well before its second frame end, so
        // the load can't finish unheard.
        controller->CampaignLoaded.Subscribe(this, [this](ContentParent*) { onCampaignLoaded(); });
    }
    Done();
}

void LoadContentFromTrigger::loadTrigger(ContentController& target) const {
    // The controller takes the trigger type as text, so the enum value is turned into its name.
    const std::string type = DescribeEnum(TriggerType).Name(static_cast<int>(TriggerType));
    target.LoadTrigger(TriggerId, type, false, !HideAnimation);
}

void LoadContentFromTrigger::onCampaignLoaded() {
    if (!controller) {
        return;
    }
    // One event is enough: staying subscribed would run the removal again on later loads.
    controller->CampaignLoaded.Unsubscribe(this);
    std::vector<korvel::GameObject*> objects;
    for (const auto& object : removeList) {
        if (object) {
            objects.push_back(object.Get());
        }
    }
    controller->RemoveObjectsFromScene(objects, true);
}

} // namespace Korvel::Behaviours
