/*
 * Keeps the list of live content parents, tells which one is selected, turns a trigger's behaviour
 * records into components and derives from them how the content is anchored. A parent enters the
 * shared list in OnCreate and leaves it in OnDestroy, and the static lookups read that list.
 * AddTriggerBehaviours first has the components created, then lets checkTrackingType inspect them.
 * OnUpdate eases the local scale towards TargetScale. OnDestroy also removes the loader and
 * reports the triggers as deleted, unless the engine is quitting.
 */
#include "core/content/ContentParent.h"

#include "base/Log.h"
#include "base/Statics.h"
#include "client/Config.h"
#include "client/models/ContentTypes.h"
#include "contracts/AbstractKorvelBehaviour.h"
#include "contracts/BehaviourUtility.h"
#include "contracts/IFullscreenContent.h"
#include "contracts/RecordLoader.h"
#include "core/playground/PlaygroundSupport.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "services/analytics/AnalyticsEvents.h"
#include "widgets/LoaderAnimation.h"

#include <algorithm>

namespace Korvel {

using namespace KorvelLibrary::Models;

namespace {

// One instance shared by all parents. The pointers are plain and own nothing: OnDestroy must take
// each one out, or the static lookups would read a dead object.
struct ContentParents {
    std::vector<ContentParent*> active;
    korvel::Event<ContentParent*> selectedChanged;
};

ContentParents& Parents() {
    return korvel::Static<ContentParents>();
}

/// The factor by which the scale moves towards its target each frame, and the distance below which
/// it snaps to it.
constexpr float ScaleSmoothing = 0.15f;
constexpr float ScaleSnapDistance = 0.01f;

} // namespace

korvel::Event<ContentParent*>& ContentParent::SelectedChanged() {
    return Parents().selectedChanged;
}

ContentParent* ContentParent::GetSelectedContentParent() {
    for (ContentParent* parent : Parents().active) {
        if (parent->isSelected) {
            return parent;
        }
    }
    return nullptr;
}

const std::vector<ContentParent*>& ContentParent::GetContentParents() {
    return Parents().active;
}

void ContentParent::SetSelected(bool selected) {
    if (selected == isSelected) {
        return;
    }
    // Raised before the field changes: inside a handler IsSelected() still gives the old value, so
    // the argument is what tells the new state.
    SelectedChanged().Raise(selected ? this : nullptr);
    isSelected = selected;
}

bool ContentParent::HasInstantFullscreenOrGyroContent() const {
    return TrackingType == ContentTrackingType::Fullscreen || TrackingType == ContentTrackingType::Gyro;
}

void ContentParent::OnCreate() {
    gameObject().SetLayer(Config::ContentParentLayer);
    Parents().active.push_back(this);
    // At quit the scene is torn down under its parents; the session's end reports open triggers.
    korvel::Engine::Current().Quitting.Subscribe(this, [this] { quitting = true; });
}

void ContentParent::OnUpdate(float /*deltaTime*/) {
    const korvel::Vector3 scale = transform().LocalScale();
    if (scale.x == TargetScale.x) {
        return;
    }
    if (glm::distance(scale, TargetScale) < ScaleSnapDistance) {
        // Easing alone would only come nearer and nearer; writing the exact target lets the
        // comparison above end the work.
        transform().SetLocalScale(TargetScale);
    } else {
        // Covers 15% of the remaining way per frame: from 1 towards 2 the scale goes to 1.15, then
        // 1.2775, and so on.
        transform().SetLocalScale(korvel::Lerp(scale, TargetScale, ScaleSmoothing));
    }
}

void ContentParent::OnDestroy() {
    auto& active = Parents().active;
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
    if (quitting) {
        return;
    }
    // The loader may hang under the camera instead of under this object, so it is destroyed
    // explicitly.
    destroyLoader();
    AnalyticsEvents::ContentDeleted(Trigger);
    for (const auto& subTrigger : SubTriggers) {
        AnalyticsEvents::ContentDeleted(subTrigger);
    }
}

void ContentParent::destroyLoader() {
    if (Loader) {
        GetScene().Destroy(&Loader->gameObject());
    }
}

bool ContentParent::HasTriggerBehaviour(std::string_view name, bool startingAtOnce) const {
    const korvel::TypeRegistry& types = GetScene().Types();
    for (korvel::Component* component : gameObject().Components()) {
        const korvel::TypeEntry* entry = types.Find(*component);
        // Length, prefix and ending together amount to an exact match without building the joined
        // string. For "GyroTracked" the length must be 26 + 11 = 37, so a longer type name that
        // merely ends the same is passed over.
        if (!entry || entry->name.size() != std::string_view(TriggerBehaviourPrefix).size() + name.size() ||
            !entry->name.starts_with(TriggerBehaviourPrefix) || !entry->name.ends_with(name)) {
            continue;
        }
        const auto* behaviour = dynamic_cast<const AbstractKorvelBehaviour*>(component);
        // A match that does not start at once does not end the search: a later component of the
        // same name may still qualify.
        if (!startingAtOnce || (behaviour && behaviour->InitInStart)) {
            return true;
        }
    }
    return false;
}

std::string ContentParent::LoadedTriggerId() const {
    return Trigger ? Trigger->Identifier.value_or("") : std::string();
}

void ContentParent::AddTriggerBehaviours(const Ref<KorvelLibrary::Models::Trigger>& trigger) {
    if (!trigger || !trigger->Behaviors) {
        return;
    }
    // Panoramas open around the user unless their author configured the gyro behaviour.
    bool panorama = false;
    // typeid compares the exact type, so a type derived from either panorama type would not count.
    for (const auto& content : Present(trigger->Contents)) {
        panorama = panorama || typeid(*content) == typeid(ContentTypes::PanoramaImage) ||
                   typeid(*content) == typeid(ContentTypes::PanoramaVideo);
    }
    bool gyro = false;
    for (const auto& behaviour : Present(trigger->Behaviors)) {
        gyro = gyro || behaviour->Name == "GyroTracked";
    }
    if (panorama && !gyro) {
        auto record = std::make_shared<Behavior>();
        record->Name = "GyroTracked";
        // The Gyro rule in checkTrackingType counts only behaviours with InitInStart set, hence
        // this argument.
        auto initInStart = std::make_shared<BehaviorArgument>();
        initInStart->Name = "InitInStart";
        initInStart->Value = "true";
        record->Arguments->push_back(initInStart);
        // This changes the shared model, so a second call with the same trigger finds the record
        // and adds no other.
        trigger->Behaviors->push_back(record);
    }
    // Must come before checkTrackingType, which looks at the created components for its behaviour
    // names, not at these records.
    RecordLoader::LoadTriggerBehaviours(gameObject(), trigger->Behaviors);
    checkTrackingType(*trigger);
}

namespace {

/// Whether a content of the trigger goes full-screen the moment it starts.
bool HasInstantFullscreenContent(const KorvelLibrary::Models::Trigger& trigger) {
    for (const auto& content : KorvelLibrary::Models::Present(trigger.Contents)) {
        for (const auto& record : KorvelLibrary::Models::Present(content->Behaviors)) {
            if (record->Name != "FullscreenContent") {
                continue;
            }
            // Only a behaviour object can answer IsInstant, so one is built from the record,
            // asked, and destroyed again before the result is used.
            auto* fullscreen = BehaviourUtility::GetBehaviourObject<IFullscreenContent>(*record);
            if (!fullscreen) {
                continue;
            }
            const bool instant = fullscreen->IsInstant();
            auto& holder = dynamic_cast<korvel::Component&>(*fullscreen).gameObject();
            holder.GetScene().DestroyImmediate(&holder);
            if (instant) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// Starts from the present value: if no rule applies, the default Target or the type settled by an
// earlier call stays. A trigger whose GyroTracked and AnchorToScreen both start at once ends as
// Fullscreen.
void ContentParent::checkTrackingType(const KorvelLibrary::Models::Trigger& trigger) {
    // Later rules win.
    if (HasTriggerBehaviour("OpenInPlayground", true) && PlaygroundSupport::IsInstalled()) {
        TrackingType = ContentTrackingType::Playground;
    }
    if (HasTriggerBehaviour("GyroTracked", true)) {
        TrackingType = ContentTrackingType::Gyro;
    }
    if (HasTriggerBehaviour("AnchorToScreen", true) || HasInstantFullscreenContent(trigger)) {
        TrackingType = ContentTrackingType::Fullscreen;
    }
    korvel::Log::Info("Type after check: {}",
                      DescribeEnum(TrackingType).Name(static_cast<int>(TrackingType)));
}

void ContentParent::ResetBehaviours() {
    // Emptied because the behaviours these handles refer to are destroyed below.
    BehavioursInitedInStart.clear();
    for (AbstractKorvelBehaviour* behaviour :
         gameObject().GetComponentsInChildren<AbstractKorvelBehaviour>(true)) {
        GetScene().DestroyImmediate(behaviour);
    }
}

void ContentParent::OnTrackingFound() {
    for (AbstractKorvelBehaviour* behaviour : gameObject().GetComponents<AbstractKorvelBehaviour>()) {
        behaviour->OnTrackingFound();
    }
}

void ContentParent::OnTrackingLost() {
    for (AbstractKorvelBehaviour* behaviour : gameObject().GetComponents<AbstractKorvelBehaviour>()) {
        behaviour->OnTrackingLost();
    }
}

} // namespace Korvel
