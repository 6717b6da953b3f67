#pragma once

#include "base/Event.h"
#include "client/http/ApiResponse.h"
#include "client/http/BaseConnection.h"
#include "client/models/Campaign.h"
#include "contracts/IContentObjects.h"
#include "core/content/ContentParent.h"
#include "core/content/ContentTracking.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KorvelLibrary {
class KorvelClient;
}

namespace Korvel {

class AbstractRestriction;
class CustomTrackableEventHandler;
class IMenuControl;
class Playground;

/// Turns a recognised target, or a trigger asked for by the menu, a link or a behaviour, into
/// content in the scene, and keeps that content in step with tracking and the menu.
///
/// The road of one load: a content parent is made (with a loader), the offline copy of the
/// trigger is shown at once when there is one, the backend is always asked, and each campaign
/// answer is applied to whichever content parent is current when it arrives. One frame later one
/// view is created per content item; the views wait until every restriction of the new content has
/// answered, restricted content is destroyed, and the rest load strictly one after another. When
/// the last has loaded the behaviours that start at once are started and CampaignLoaded is raised.
///
/// Every change of the content recounts it and switches image recognition: on exactly when no
/// target is tracked, the scanner is on top, and no live content parent is anchored other than to
/// a target. A load that fails with nothing shown leaves no content parent behind (but one on a
/// target, which goes with its target's next load). Main thread only.
class ContentController final : public korvel::Component, public IContentObjects {
public:
    using Trigger = KorvelLibrary::Models::Trigger;
    using Campaign = KorvelLibrary::Models::Campaign;
    using Content = KorvelLibrary::Models::Content;
    template <class T>
    using Ref = KorvelLibrary::Models::Ref<T>;

    /// Raised once, at the end of the controller's first frame, when it has wired itself.
    static korvel::Event<ContentController*>& InstanceCreated();
    /// Raised with the content parent when the last view of a load has loaded.
    korvel::Event<ContentParent*> CampaignLoaded;
    /// Raised on every recount: objects that exist, objects active in the hierarchy, and whether a
    /// loader exists in the scene.
    korvel::Event<int, int, bool> SceneObjectCountChanged;

    /// "KorvelLibrary.Models.TriggerTypes." + a trigger class name.
    static constexpr const char* TriggerTypePrefix = "KorvelLibrary.Models.TriggerTypes.";
    /// Seconds after which a re-found target asks the backend again for changes.
    static constexpr double TriggerChangesCheckSeconds = 10;
    /// Seconds the error and hint notices stay.
    static constexpr float ErrorPopupSeconds = 4;
    static constexpr float HintPopupSeconds = 10;
    /// How far in front of the camera a loader floats, world units.
    static constexpr float LoaderCameraDistance = 0.2f;

    /// Keeps the client (which must outlive the controller) and the AR camera object, and listens
    /// to the client's campaign answers and failures.
    void Init(KorvelLibrary::KorvelClient& client, korvel::GameObject* arCamera);

    // --- Targets --------------------------------------------------------------------------------

    /// Listens to a target's found and lost events; each target handler calls it when it starts.
    void RegisterTrackableEventHandler(CustomTrackableEventHandler& handler);
    void UnregisterTrackableEventHandler(CustomTrackableEventHandler& handler);

    // --- Loading --------------------------------------------------------------------------------

    /// Shows the offline copy of the trigger at once when there is one, then always asks the
    /// backend; the answer arrives through GotCampaignData.
    void LoadTrigger(const Ref<Trigger>& trigger);
    /// Builds a trigger of the class `triggerType` names (exactly, letter case included) with the
    /// identifier `triggerID` and loads it: into a new content parent, or into the current one as
    /// a sub-trigger. A name that names no trigger class is logged ("Invalid trigger type").
    void LoadTrigger(const std::string& triggerID, const std::string& triggerType,
                     bool createNewContentParent, bool showLoaderAnimation);
    /// A trigger the user opened in the menu, into a new content parent.
    void TriggeredFromUI(const Ref<Trigger>& trigger);
    /// Applies a campaign answer to the current content parent.
    void GotCampaignData(const Ref<Campaign>& campaign);
    /// A failed or unreadable campaign answer.
    /// A failed backend answer, with the route of its request: only a trigger request's failure
    /// that belongs to the load shown now fails it.
    void onRoutedFailure(const KorvelLibrary::Http::ApiResponse& response,
                         KorvelLibrary::Http::RequestTag tag);
    void onUnexpectedResult(const KorvelLibrary::Http::ApiResponse& response);
    /// The identifier of the oldest trigger request in flight, now answered; empty when none.
    std::string takeOldestAsked();
    /// Whether an answer to a request for `answered` is for the load shown now.
    bool belongsToCurrentLoad(const std::string& answered) const;
    /// A default-valued trigger of the class "KorvelLibrary.Models.TriggerTypes." + `typeName`
    /// names, or none.
    static Ref<Trigger> CreateTrigger(std::string_view typeName);

    // --- Instantiated objects -------------------------------------------------------------------

    bool IsInInstantiatedObjects(const korvel::GameObject* go) const;
    /// The object of the first record whose view shows the content `contentId`, else none.
    korvel::GameObject* GetFromInstantiatedObjects(const std::string& contentId) const override;
    /// Drops the object's record and destroys it; unless `keepContentParent`, its content parent
    /// goes too when no content of it is left.
    void RemoveObjectFromScene(korvel::GameObject* go, bool keepContentParent);
    void RemoveObjectsFromScene(const std::vector<korvel::GameObject*>& objects, bool keepContentParent);
    /// Removes everything below a content parent; the parent goes with its last content.
    void RemoveContentParent(ContentParent* parentToRemove);
    /// Removes all content, and every content parent left without content, but `kept` and its
    /// content; cancels a running playground placement.
    void ClearScene(ContentParent* kept = nullptr);
    /// Shows the objects (all, or the direct children of `parent`) that may be seen now: those not
    /// depending on the target, or all while a target is tracked.
    void UpdateInstantiatedObjectsActive(korvel::Transform* parent);
    /// Pauses or resumes the views (all, or the direct children of `parent`).
    void UpdateInstantiatedObjectsPlayState(korvel::Transform* parent);
    void PauseInstantiatedObjects(korvel::Transform* parent);
    /// Anchors the content parent in front of the camera, with drag, full rotation and pinch
    /// unless it carries its own gestures.
    void AnchorContentParentOnScreen(ContentParent* contentParent);
    /// The distinct triggers (by identifier) of the content parents of existing objects.
    std::vector<Ref<Trigger>> GetTriggersInScene() const;

    // --- Content creation -----------------------------------------------------------------------

    /// Replaces unfinished loads and other targets' content, creates one object per content item
    /// under `contentParent` and starts the restriction gate.
    void checkContent(ContentParent* contentParent, const std::vector<Ref<Content>>& contents);
    /// Starts, once per content parent, every behaviour of the current content parent that starts
    /// at once.
    void InitBehaviours();
    /// A loader on the content parent (or in front of the camera); without `showAnimation` it only
    /// counts. Nothing when the parent has one.
    void AddLoader(ContentParent* contentParent, bool offsetFromMainCamera, bool showAnimation);
    void RemoveLoader(ContentParent* contentParent);

    // --- Selection and gestures ----------------------------------------------------------------

    /// Selects the content parent above `obj` (none: deselects), keeping the selection when `obj`
    /// lies within the one selected. At most one is selected; gestures act on it.
    void SelectContentParent(korvel::GameObject* obj);
    /// Scales the selected content parent by a pinch ratio, when its scale mode is Pinch.
    void pinchSelectedParent(float amount);
    /// Turns the content parent by `amount` degrees about the axis its tracking and rotation
    /// mode choose, through its own position.
    void twistContentParent(ContentParent* contentParent, float amount);
    void onTwisted(float amount);
    /// A two-finger drag turns content of full rotation about the axis across the drag.
    void rotateSelectedParent(korvel::Vector2 newMiddle, korvel::Vector2 oldMiddle);
    /// A finger moving after a hold on content: drags and swipe-turns the selected parent.
    void swipeSelectedParent(korvel::Vector2 point);
    void onTapped(const korvel::RaycastHit& hit);
    void onTouchEnded();

    // --- State, for the app and the screens -----------------------------------------------------

    ContentParent* CurrentContentParent() const { return currentContentParent.Get(); }
    const Ref<Campaign>& CurrentCampaign() const { return currentCampaign; }
    const std::vector<InstantiatedObject>& InstantiatedObjects() const { return instantiatedObjects; }
    bool TargetTracked() const { return targetTracked; }
    /// Whether content created under `parent` has views that have not loaded yet.
    bool IsLoading(const ContentParent& parent) const;
    /// Whether image recognition may run now: nothing tracked, the scanner on top, no playground,
    /// and no live content parent anchored other than to a target.
    bool RecognitionAllowed() const;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void trackingFound(CustomTrackableEventHandler& h);
    void trackingLost(CustomTrackableEventHandler& h);
    /// A new content parent on the target, with a loader, and the target's trigger asked for.
    void startContentLoadToTrackable(CustomTrackableEventHandler& h, const std::string& targetID);
    static Ref<Trigger> createTriggerFromTrackable(const CustomTrackableEventHandler& h,
                                                   const std::string& targetID);
    ContentParent* createParentForContent();
    korvel::Task checkCampaignContents(std::vector<Ref<Content>> contents);
    /// Removes the current content parent when it is not on a target and shows nothing: a load
    /// from the menu, a link or a behaviour that failed. True when it went.
    bool dropFailedContentParent();
    void updateObjectCount();
    void onUIViewChanged();
    korvel::GameObject* createContent(const Ref<Content>& content, ContentParent* contentParent);
    void gotRestrictedStatus(AbstractRestriction* restriction, bool restricted);
    /// One view has loaded (none: start the loading): the next one loads, or the load completes.
    void viewLoaded(korvel::GameObject* go);
    /// Clicks on the UI buttons of a loaded model or scene package are counted for analytics.
    void countBundleClicks(korvel::GameObject& go);
    void updateLoadProgress(float progress, bool loaded);
    void changeLoadableObjects(bool increase);
    void setLoaderPosition(ContentParent* contentParent, bool offsetFromMainCamera);
    /// Loads the default trigger on the target of `contentParent`, unless that is what it shows.
    void createDefaultContent(ContentParent* contentParent);
    /// Drops the oldest of the menu's full-screen loaders.
    void removeFullscreenLoader();
    bool loaderShown() const;
    void showError();
    void addDefaultBehaviours(const Ref<Trigger>& trigger);
    void anchorFromMenu(ContentParent& contentParent);
    bool hasContentUnder(const ContentParent& contentParent) const;

    IMenuControl* menu() const;
    void subscribeGestures();
    /// The gyro camera took over (other content hides) or went (its content goes with it).
    void onGyroCameraSet(bool enabled);
    void onFullscreenSet(bool entered, korvel::Component& sender);
    void onTrackerModeChanged();
    /// A playground placement ended: placed content that has loaded starts.
    void onPlacingObject(bool placing);
    /// The playground's loading flag follows the end of a load.
    void endPlaygroundLoading();

    KorvelLibrary::KorvelClient* korvelClient = nullptr;
    korvel::Handle<korvel::GameObject> arCamera;
    std::vector<InstantiatedObject> instantiatedObjects;
    Ref<Campaign> currentCampaign;
    /// The identifiers of the trigger requests in flight, oldest first.
    std::deque<std::string> askedTriggers;
    korvel::Handle<ContentParent> currentContentParent;
    /// The target whose content was last started.
    korvel::Handle<CustomTrackableEventHandler> currentTrackable;
    /// The target counted as tracked, and those found meanwhile and not lost since, in order.
    korvel::Handle<CustomTrackableEventHandler> trackedTarget;
    std::vector<korvel::Handle<CustomTrackableEventHandler>> waitingTargets;
    korvel::Handle<korvel::Component> menuController;
    /// The playground while the tracker runs in its mode.
    korvel::Handle<Playground> playground;
    /// The current touch began with a hold on a collider; moving and swiping need it.
    bool holdStartedOnCollider = false;
    /// The parent last dragged and the finger's world point at the previous sample (zero: none).
    std::pair<korvel::Handle<ContentParent>, korvel::Vector3> oldMoveParams{{}, korvel::Vector3(0)};
    /// The parent last swiped and the finger's previous screen position (zero: none).
    std::pair<korvel::Handle<ContentParent>, korvel::Vector2> oldSwipeParams{{}, korvel::Vector2(0)};
    bool targetTracked = false;
    /// When a re-found target last asked the backend for changes (monotonic seconds); the first
    /// re-show always asks.
    std::optional<double> triggerChangesCheckTime;
};

} // namespace Korvel
