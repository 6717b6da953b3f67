/*
 * Connects a tap to the target in one of two ways, chosen by ListenCollider. An empty name listens
 * to the hit event of the content's own view; a name listens to the global tap event and filters
 * it by collider. Both ways end in fire, which starts the target and then reports to analytics.
 */
#include "behaviours/launchers/OnClick.h"

#include "behaviours/ContentSearch.h"
#include "contracts/BehaviourUtility.h"
#include "contracts/IView.h"
#include "core/content/ContentParent.h"
#include "core/touch/TouchController.h"
#include "engine/physics/Collider.h"
#include "services/analytics/AnalyticsEvents.h"

namespace Korvel::Behaviours {

void OnClick::Init() {
    korvel::GameObject& content = gameObject();
    if (ListenCollider.empty()) {
        BehaviourUtility::EnsureCollider(&content, false);
        if (IView* view = GetView()) {
            view->GotHitByRaycast.Subscribe(this, [this](korvel::Vector2) { fire(); });
        }
        return;
    }
    korvel::GameObject* part = FindByName(content, ListenCollider, true);
    if (!part) {
        return;
    }
    if (!part->GetComponent<korvel::Collider>()) {
        BehaviourUtility::EnsureCollider(part, true);
    }
    // Fetched after the step above, so a collider added there is found as well.
    selectedCollider = part->GetComponent<korvel::Collider>();
    Touch::TouchController::Tapped().Subscribe(
        this, [this](korvel::Vector2, const korvel::RaycastHit& hit) { onTapped(hit); });
}

void OnClick::onTapped(const korvel::RaycastHit& hit) {
    // Tapped reports hits on other objects too. The null check keeps a hit without a collider from
    // matching an empty handle.
    if (selectedCollider && hit.collider.Get() == selectedCollider.Get()) {
        fire();
    }
}

void OnClick::fire() {
    BehaviourUtility::InitTargetBehaviour(&gameObject(), target);
    IView* view = GetView();
    auto* parent = gameObject().GetComponentInParent<ContentParent>();
    if (view && view->Content && parent) {
        AnalyticsEvents::BehaviorInitialized(parent->Campaign, parent->Trigger, "OnClick",
                                             view->Content->Id.value_or(""));
    }
}

} // namespace Korvel::Behaviours
