#pragma once

#include "base/Event.h"
#include "base/Maths.h"
#include "client/models/Campaign.h"
#include "contracts/IContentParent.h"
#include "core/content/ContentTracking.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace Korvel {

class AbstractKorvelBehaviour;
class LoaderAnimation;

/// The scene node that holds one loaded trigger's content: the content objects are its children,
/// the trigger-level behaviours are components on its own object. The content controller creates
/// one per load and destroys it when its last content goes; several may exist at once (content
/// left on the screen while another target shows its own).
class ContentParent final : public korvel::Component, public IContentParent {
public:
    template <class T>
    using Ref = KorvelLibrary::Models::Ref<T>;

    /// Raised with the parent when it becomes selected, with none when it is deselected.
    static korvel::Event<ContentParent*>& SelectedChanged();
    /// The first selected parent, or none.
    static ContentParent* GetSelectedContentParent();
    /// Every content parent that exists, in order of creation.
    static const std::vector<ContentParent*>& GetContentParents();

    /// The prefix of trigger-behaviour type names: "Korvel.Behaviours.Trigger." + the record's name.
    static constexpr const char* TriggerBehaviourPrefix = "Korvel.Behaviours.Trigger.";

    ContentTrackingType TrackingType = ContentTrackingType::Target;
    /// The main trigger of the content.
    Ref<KorvelLibrary::Models::Trigger> Trigger;
    /// Triggers loaded into this parent besides the main one.
    std::vector<Ref<KorvelLibrary::Models::Trigger>> SubTriggers;
    /// Behaviours the controller has started, so that each starts once.
    std::vector<korvel::Handle<AbstractKorvelBehaviour>> BehavioursInitedInStart;
    /// The campaign whose answer built the content.
    Ref<KorvelLibrary::Models::Campaign> Campaign;
    /// The trigger whose contents were created last (main or sub-trigger); offline saving reads it.
    Ref<KorvelLibrary::Models::Trigger> LastLoadedTrigger;
    PositionMode PositionGesture = PositionMode::None;
    RotationMode RotationGesture = RotationMode::None;
    ScaleMode ScaleGesture = ScaleMode::None;
    /// The load-progress loader, while the content loads.
    korvel::Handle<LoaderAnimation> Loader;
    /// The local scale the parent grows or shrinks to (smoothed each frame).
    korvel::Vector3 TargetScale{1, 1, 1};
    /// Set just before the controller destroys the parent, so that recounts in the same frame
    /// leave it out.
    bool ToBeDestroyed = false;

    bool IsSelected() const { return isSelected; }
    /// Raises SelectedChanged when the value changes.
    void SetSelected(bool selected);

    bool HasInstantFullscreenOrGyroContent() const;

    /// Creates the trigger's behaviours on this object and settles the tracking type. A trigger
    /// with panorama content and no "GyroTracked" record gets one (in the model itself). Nothing
    /// for a missing trigger or behaviour list.
    void AddTriggerBehaviours(const Ref<KorvelLibrary::Models::Trigger>& trigger);
    /// Destroys every behaviour of the content, the content objects' own included.
    void ResetBehaviours();
    /// Told to the trigger-level behaviours (those on this object), in component order.
    void OnTrackingFound();
    void OnTrackingLost();

    /// Whether this object carries a component registered as "Korvel.Behaviours.Trigger." + `name`,
    /// and, with `startingAtOnce`, one that starts as soon as the content is ready.
    bool HasTriggerBehaviour(std::string_view name, bool startingAtOnce = false) const;

    std::string LoadedTriggerId() const override;

protected:
    void OnCreate() override;
    void OnUpdate(float deltaTime) override;
    void OnDestroy() override;

private:
    void checkTrackingType(const KorvelLibrary::Models::Trigger& trigger);
    void destroyLoader();

    bool isSelected = false;
    bool quitting = false;
};

} // namespace Korvel
