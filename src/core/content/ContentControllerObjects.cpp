// The content controller's list of created content objects: removal, clearing, the rules that show,
// hide, pause and resume content as targets come and go, and the recount that switches recognition.

#include "base/Log.h"
#include "client/Config.h"
#include "contracts/IView.h"
#include "contracts/MenuControl.h"
#include "core/TheKorvel.h"
#include "core/content/ContentController.h"
#include "core/playground/Playground.h"
#include "core/tracking/CustomTrackableEventHandler.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Scene.h"
#include "services/ServicesConfig.h"

#include <algorithm>

namespace Korvel {

using namespace KorvelLibrary::Models;

namespace {

IView* ViewOf(const korvel::GameObject& object) {
    return object.GetComponent<IView>();
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

} // namespace

bool ContentController::IsInInstantiatedObjects(const korvel::GameObject* go) const {
    // Null is answered up front, since it could otherwise match a record whose object is gone.
    if (!go) {
        return false;
    }
    return std::any_of(instantiatedObjects.begin(), instantiatedObjects.end(),
                       [&](const InstantiatedObject& record) { return record.GO == go; });
}

// Returns the first match in list order, or null. Objects without a view, or whose view has no
// content yet, cannot be found by id.
korvel::GameObject* ContentController::GetFromInstantiatedObjects(const std::string& contentId) const {
    for (const InstantiatedObject& record : instantiatedObjects) {
        if (!record.GO) {
            continue;
        }
        if (IView* view = ViewOf(*record.GO); view && view->Content && view->Content->Id == contentId) {
            return record.GO.Get();
        }
    }
    return nullptr;
}

// Destroys one object and, unless `keepContentParent` is set, its content parent once nothing is
// left under it. An object that is not in the list is still destroyed, but its parent is left
// alone.
void ContentController::RemoveObjectFromScene(korvel::GameObject* go, bool keepContentParent) {
    if (!go || go->IsDestroyed()) {
        korvel::Log::Info("Tried to remove null object from scene");
        return;
    }
    ContentParent* parent = nullptr;
    const auto record = std::find_if(instantiatedObjects.begin(), instantiatedObjects.end(),
                                     [&](const InstantiatedObject& r) { return r.GO == go; });
    if (record != instantiatedObjects.end()) {
        instantiatedObjects.erase(record);
        // Looked up before the object is destroyed, and from the transform above it, so that a
        // content parent on the object itself is not taken for its holder.
        if (korvel::Transform* above = go->transform().Parent()) {
            parent = above->gameObject().GetComponentInParent<ContentParent>();
        }
    }
    GetScene().Destroy(go);
    if (parent && !keepContentParent) {
        RemoveLoader(parent);
        if (!hasContentUnder(*parent)) {
            // Marked as well as destroyed, because RecognitionAllowed skips marked parents. The
            // recount at the end of this method can then already ignore this one.
            parent->ToBeDestroyed = true;
            GetScene().Destroy(&parent->gameObject());
            // Only a placement waiting for this very parent ends with it: removing an earlier
            // load's objects must not cancel the placement of the one that replaced it.
            if (Playground* active = playground.Get()) {
                active->CancelPlacement(parent);
            }
        }
    }
    updateObjectCount();
}

void ContentController::RemoveObjectsFromScene(const std::vector<korvel::GameObject*>& objects,
                                               bool keepContentParent) {
    // Every entry goes through the full removal with its own recount; a null entry is logged and
    // passed over.
    for (korvel::GameObject* object : objects) {
        RemoveObjectFromScene(object, keepContentParent);
    }
}

// Removes the children one by one and leaves the parent to go with its last listed object. A
// parent without children therefore survives this call, and a caller that wants it gone must
// destroy it, as startContentLoadToTrackable does.
void ContentController::RemoveContentParent(ContentParent* parentToRemove) {
    if (!parentToRemove) {
        return;
    }
    // Removal changes the child list, so it is copied first. Handles are used because a child may
    // be gone before its turn comes.
    std::vector<korvel::Handle<korvel::GameObject>> children;
    for (korvel::Transform* child : parentToRemove->transform().Children()) {
        children.emplace_back(&child->gameObject());
    }
    for (const auto& child : children) {
        RemoveObjectFromScene(child.Get(), false);
    }
}

// Empties the scene except for what lies under `kept`; with null nothing is spared.
void ContentController::ClearScene(ContentParent* kept) {
    auto isKept = [kept](const korvel::GameObject* object) {
        return kept && object && object->transform().IsChildOf(&kept->transform());
    };
    // Loops over a copy, because RemoveObjectFromScene erases from the real list.
    for (const InstantiatedObject& record : std::vector<InstantiatedObject>(instantiatedObjects)) {
        if (!isKept(record.GO.Get())) {
            RemoveObjectFromScene(record.GO.Get(), false);
        }
    }
    // Drops the records whose object was already gone: RemoveObjectFromScene returns early for
    // those and leaves the record in place.
    std::erase_if(instantiatedObjects,
                  [&](const InstantiatedObject& record) { return !isKept(record.GO.Get()); });
    // Content parents still waiting for their campaign, or whose load showed nothing, go too: an
    // empty one off its target would keep recognition off for good.
    for (ContentParent* parent : std::vector<ContentParent*>(ContentParent::GetContentParents())) {
        // Parents already marked by the removals above are skipped, so they are not destroyed a
        // second time.
        if (!parent->ToBeDestroyed && parent != kept) {
            parent->ToBeDestroyed = true;
            GetScene().Destroy(&parent->gameObject());
        }
    }
    updateObjectCount();
    if (Playground* active = playground.Get()) {
        active->CancelPlacement();
    }
}

// Shows or hides loaded objects according to the target. With a `parent`, only its direct children
// are considered; with null, the whole list. The decision is made after all records are gathered,
// so of three children with the second still loading, the first is not shown early either.
void ContentController::UpdateInstantiatedObjectsActive(korvel::Transform* parent) {
    // These point into instantiatedObjects, so the list must not grow or shrink until the loop
    // below has finished.
    std::vector<InstantiatedObject*> considered;
    for (InstantiatedObject& record : instantiatedObjects) {
        if (parent && (!record.GO || record.GO->transform().Parent() != parent)) {
            continue;
        }
        if (!record.isLoaded) {
            if (parent) {
                // That content parent's load is still running: it shows its content when done.
                updateObjectCount();
                return;
            }
            // Across the whole list, one unfinished load must not hold back the others, so just
            // its record is skipped.
            continue;
        }
        considered.push_back(&record);
    }
    for (InstantiatedObject* record : considered) {
        korvel::GameObject* object = record->GO.Get();
        IView* view = object ? ViewOf(*object) : nullptr;
        if (!view) {
            continue;
        }
        // Content that does not depend on the target is shown even with none in sight; the rest
        // needs targetTracked. VisibilityState has no say here and appears only in the log.
        const bool show = !view->DependsOnTargetVisibility || targetTracked;
        object->SetActive(show);
        if (Services().DebugBuild) {
            korvel::Log::Info(
                "UpdateVisibility, {} depends on target: {} & TargetTracked: {} & view.Visibility {}",
                object->Name(), TrueFalse(view->DependsOnTargetVisibility), TrueFalse(targetTracked),
                TrueFalse(view->VisibilityState));
        }
    }
    // Comes after the SetActive calls, because the recount reads which objects are active.
    updateObjectCount();
}

// Pauses or resumes the same selection of objects. Call it after UpdateInstantiatedObjectsActive,
// as trackingFound does: objects that are still inactive are skipped and would not be resumed.
void ContentController::UpdateInstantiatedObjectsPlayState(korvel::Transform* parent) {
    std::vector<korvel::Handle<korvel::GameObject>> chosen;
    for (const InstantiatedObject& record : instantiatedObjects) {
        if (parent && (!record.GO || record.GO->transform().Parent() != parent)) {
            continue;
        }
        if (!record.isLoaded) {
            if (parent) {
                return;
            }
            continue;
        }
        chosen.push_back(record.GO);
    }
    IMenuControl* menuControl = menu();
    // Without a menu nothing counts as blocked.
    const bool blockedByUi = menuControl && menuControl->IsPlaystateBlockedByUI();
    for (const auto& handle : chosen) {
        korvel::GameObject* object = handle.Get();
        if (!object || !object->ActiveInHierarchy()) {
            continue;
        }
        IView* view = ViewOf(*object);
        if (!view) {
            continue;
        }
        // One reason is enough to pause. A view tied to a lost target pauses even if its PlayState
        // is true; an independent one with PlayState true resumes unless the UI blocks it.
        const bool pause =
            (view->DependsOnTargetVisibility && !targetTracked) || !view->PlayState || blockedByUi;
        if (pause) {
            view->Pause();
        } else {
            view->Resume();
        }
        if (Services().DebugBuild) {
            korvel::Log::Info(
                "UpdatePlaystate, {} depends on target: {} & TargetTracked: {} & view.Playstate {} Layer: {}",
                object->Name(), TrueFalse(view->DependsOnTargetVisibility), TrueFalse(targetTracked),
                TrueFalse(view->PlayState), object->Layer());
        }
    }
}

// Pauses without regard to loading, activity or PlayState. A later
// UpdateInstantiatedObjectsPlayState resumes whatever qualifies.
void ContentController::PauseInstantiatedObjects(korvel::Transform* parent) {
    for (const InstantiatedObject& record : std::vector<InstantiatedObject>(instantiatedObjects)) {
        korvel::GameObject* object = record.GO.Get();
        if (!object || (parent && object->transform().Parent() != parent)) {
            continue;
        }
        if (IView* view = ViewOf(*object)) {
            view->Pause();
        }
    }
}

void ContentController::AnchorContentParentOnScreen(ContentParent* contentParent) {
    if (!contentParent) {
        return;
    }
    // Set before the camera is looked up, so it holds even when there is none. From here on this
    // parent keeps recognition off, since it is no longer of type Target.
    contentParent->TrackingType = ContentTrackingType::Fullscreen;
    // Gestures that the trigger brings itself are respected; the defaults fill in only when it has
    // none.
    if (!contentParent->HasTriggerBehaviour("TouchGestures")) {
        contentParent->ScaleGesture = ScaleMode::Pinch;
        contentParent->PositionGesture = PositionMode::Drag;
        contentParent->RotationGesture = RotationMode::Full;
    }
    korvel::Camera* camera = korvel::Camera::Main();
    if (!camera) {
        return;
    }
    korvel::Transform& cameraTransform = camera->transform();
    korvel::Transform& anchored = contentParent->transform();
    // As a child of the camera the content follows the view. Position and rotation are set after
    // the change of parent, so they replace whatever pose that left.
    anchored.SetParent(&cameraTransform);
    anchored.SetPosition(cameraTransform.Position() +
                         cameraTransform.Forward() * Config::OldDeviceContentParentDistance);
    anchored.SetRotation(cameraTransform.Rotation());
    // Tips the content a quarter turn about its own right axis, so that what lay flat on a target
    // stands facing the viewer.
    anchored.RotateAround(anchored.Position(), anchored.Right(), -90);
}

// Lists each trigger once, compared by Identifier, in the order its first object appears. Objects
// that are still loading count too.
std::vector<ContentController::Ref<Trigger>> ContentController::GetTriggersInScene() const {
    std::vector<Ref<Trigger>> triggers;
    for (const InstantiatedObject& record : instantiatedObjects) {
        if (!record.GO) {
            continue;
        }
        const ContentParent* parent = record.GO->GetComponentInParent<ContentParent>();
        if (!parent || !parent->Trigger) {
            continue;
        }
        const bool known = std::any_of(triggers.begin(), triggers.end(), [&](const Ref<Trigger>& t) {
            return t->Identifier == parent->Trigger->Identifier;
        });
        if (!known) {
            triggers.push_back(parent->Trigger);
        }
    }
    return triggers;
}

// --- Recount and recognition --------------------------------------------------------------------

bool ContentController::IsLoading(const ContentParent& parent) const {
    // Searches by the content parent above each object, so deeper objects count as well as direct
    // children. A parent without any records is not loading.
    return std::any_of(instantiatedObjects.begin(), instantiatedObjects.end(),
                       [&](const InstantiatedObject& record) {
                           return !record.isLoaded && record.GO &&
                                  record.GO->GetComponentInParent<ContentParent>() == &parent;
                       });
}

// Recognition runs only when nothing is tracked, no playground is active and the menu is in its
// scanning view. A missing menu counts as not scanning.
bool ContentController::RecognitionAllowed() const {
    if (targetTracked || CustomTrackableEventHandler::IsTracking()) {
        return false;
    }
    if (const auto* root = GetScene().FindObjectOfType<TheKorvel>(); root && root->IsPlaygroundActive()) {
        return false;
    }
    IMenuControl* menuControl = menu();
    if (!menuControl || !menuControl->IsInScanningView()) {
        return false;
    }
    for (const ContentParent* parent : ContentParent::GetContentParents()) {
        // A single live parent of another type, such as Fullscreen or Gyro, is enough to refuse,
        // even if it holds nothing. Target parents do not block.
        if (!parent->ToBeDestroyed && parent->TrackingType != ContentTrackingType::Target) {
            return false;
        }
    }
    return true;
}

// Run after any change to objects, parents or tracking, since it both reports the counts and
// switches target finding. Three records with one object gone and one hidden report 2 existing and
// 1 active.
void ContentController::updateObjectCount() {
    int existing = 0;
    int active = 0;
    for (const InstantiatedObject& record : instantiatedObjects) {
        if (record.GO) {
            ++existing;
            active += record.GO->ActiveInHierarchy() ? 1 : 0;
        }
    }
    SceneObjectCountChanged.Raise(existing, active, loaderShown());
    CustomTrackableEventHandler::SetTargetFinding(RecognitionAllowed());
}

void ContentController::onUIViewChanged() {
    // No object has changed, but RecognitionAllowed depends on the menu's view, so it has to be
    // asked again.
    updateObjectCount();
}

} // namespace Korvel
