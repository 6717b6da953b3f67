/*
 * Turns a trigger into content in the scene. A load makes or picks the current content parent,
 * applies a locally saved campaign if it may, then asks the backend; saved copy and answer both go
 * through GotCampaignData, which compares them with what is shown, rebuilds the parent and places
 * it. Answers are matched to requests by order alone, through the queue askedTriggers, so each
 * answer or failure of a trigger request must take exactly one entry. Failures remove the loader
 * and, where nothing was shown, often the parent too.
 */
#include "core/content/ContentController.h"
#include "core/TheKorvel.h"
#include "core/content/ComparisonUtility.h"
#include "core/playground/Playground.h"
#include "core/playground/PlaygroundSupport.h"
#include "core/tracking/CustomTrackableEventHandler.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Statics.h"
#include "client/Config.h"
#include "client/KorvelClient.h"
#include "client/models/ContentTypes.h"
#include "contracts/MenuControl.h"
#include "contracts/NotificationPopups.h"
#include "engine/scene/Scene.h"
#include "platform/phone/Device.h"
#include "platform/phone/Screen.h"
#include "services/ServicesConfig.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/diagnostics/CrashReporter.h"
#include "services/localization/Localization.h"
#include "services/push/PushNotificator.h"
#include "services/storage/LocalStorage.h"

#include <functional>
#include <map>

namespace Korvel {

using namespace KorvelLibrary::Models;
using namespace KorvelLibrary::Models::TriggerTypes;

namespace {

struct ControllerStatics {
    korvel::Event<ContentController*> instanceCreated;
};

/// What a campaign request answers when the backend has no trigger of that identifier.
constexpr std::string_view NotFoundAnswer = "Not found.";

} // namespace

korvel::Event<ContentController*>& ContentController::InstanceCreated() {
    return korvel::Static<ControllerStatics>().instanceCreated;
}

void ContentController::Init(KorvelLibrary::KorvelClient& client, korvel::GameObject* arCam) {
    // Init has to come before the first load: without the client a load can apply only the saved
    // copy, and without the subscriptions below no answer is taken off the queue.
    korvelClient = &client;
    arCamera = arCam;
    // Failures of other requests arrive through this event as well, so the tag is passed along for
    // onRoutedFailure to tell them apart.
    client.Connection().UnexpectedResult.Subscribe(
        this, [this](const KorvelLibrary::Http::ApiResponse& response, KorvelLibrary::Http::RequestTag tag) {
            onRoutedFailure(response, tag);
        });
    client.Campaign().CampaignDataUpdated.Subscribe(this, [this](const Ref<Campaign>& campaign) {
        // The queue entry is taken even if the answer is then ignored. Left in place, it would be
        // matched to the next answer, and every later one would be off by one.
        if (belongsToCurrentLoad(takeOldestAsked())) {
            GotCampaignData(campaign);
        }
    });
    if (auto* root = GetScene().FindObjectOfType<TheKorvel>(true)) {
        // The playground's arrival and departure change what recognition may do.
        root->TrackerModeChanged.Subscribe(this, [this](TrackerMode) { onTrackerModeChanged(); });
    }
    // Crash reports name the triggers on screen; the provider reads this controller while it lives.
    CrashReporter::SetTriggerIdsProvider([self = korvel::Handle<ContentController>(this)] {
        std::vector<std::string> ids;
        if (self) {
            for (const auto& trigger : self->GetTriggersInScene()) {
                ids.push_back(trigger->Identifier.value_or(""));
            }
        }
        return ids;
    });
}

void ContentController::OnStart() {
    subscribeGestures();
    if (IMenuControl* menuControl = menu()) {
        menuControl->ViewChanged.Subscribe(this, [this](ViewType) { onUIViewChanged(); });
    } else {
        korvel::Log::Warning("The content controller found no menu: recognition waits for one");
    }
    updateObjectCount();
    // Raised last, so that listeners get a controller whose gestures and menu subscription are
    // already set up.
    InstanceCreated().Raise(this);
}

void ContentController::OnDestroy() {
    CrashReporter::SetTriggerIdsProvider({});
}

// Uses the remembered menu while its handle is alive and searches the scene otherwise. A failed
// search leaves the handle empty, so a menu that appears later is found by the next call.
IMenuControl* ContentController::menu() const {
    if (auto* known = dynamic_cast<IMenuControl*>(menuController.Get())) {
        return known;
    }
    auto* found = GetScene().FindObjectOfType<IMenuControl>(true);
    // The handle is filled with a component while the search yields the interface, hence the cross
    // cast; a menu that is no component would be returned but not remembered. The const_cast lets
    // a const getter fill this cache.
    const_cast<ContentController*>(this)->menuController = dynamic_cast<korvel::Component*>(found);
    return found;
}

void ContentController::showError() {
    if (auto* popups = GetScene().FindObjectOfType<INotificationPopups>(true)) {
        popups->CreateNotificationPopup(Utils::Localization::GetString("Error.ContentError"),
                                        ErrorPopupSeconds);
    }
}

// --- Starting a load ----------------------------------------------------------------------------

ContentController::Ref<Trigger> ContentController::CreateTrigger(std::string_view typeName) {
    // The client library's trigger classes by their exact names.
    static const std::map<std::string_view, std::function<Ref<Trigger>()>, std::less<>> classes = {
        {"CloudImage", [] { return std::make_shared<CloudImage>(); }},
        {"CloudMark", [] { return std::make_shared<CloudMark>(); }},
        {"Addressable", [] { return std::make_shared<Addressable>(); }},
        {"CloudFrustum", [] { return std::make_shared<CloudFrustum>(); }},
        {"WebARImage", [] { return std::make_shared<WebARImage>(); }},
    };
    // The match is case-sensitive: "cloudimage" gives null, which LoadTrigger logs before giving
    // up.
    const auto found = classes.find(typeName);
    return found == classes.end() ? nullptr : found->second();
}

// The previous parent loses its loader but is not destroyed here. The new one is current from this
// point on, so answers to older loads no longer match it. It starts with the playground tracking
// type, which later sends GotCampaignData through anchorFromMenu.
ContentParent* ContentController::createParentForContent() {
    if (ContentParent* current = currentContentParent.Get()) {
        RemoveLoader(current);
    }
    korvel::GameObject* object = GetScene().CreateObject("ContentParent");
    auto* parent = object->AddComponent<ContentParent>();
    currentContentParent = parent;
    parent->TrackingType = ContentTrackingType::Playground;
    return parent;
}

void ContentController::TriggeredFromUI(const Ref<Trigger>& trigger) {
    if (ContentParent* current = currentContentParent.Get();
        current && current->HasInstantFullscreenOrGyroContent()) {
        ClearScene();
    }
    // The parent must be current and carry its loader before LoadTrigger runs: that call attaches
    // the trigger to the current parent and may apply a saved campaign before it returns.
    ContentParent* parent = createParentForContent();
    AddLoader(parent, true, true);
    LoadTrigger(trigger);
}

void ContentController::LoadTrigger(const std::string& triggerID, const std::string& triggerType,
                                    bool createNewContentParent, bool showLoaderAnimation) {
    Ref<Trigger> trigger = CreateTrigger(triggerType);
    if (!trigger) {
        korvel::Log::Error("Invalid trigger type: {}{}", TriggerTypePrefix, triggerType);
        return;
    }
    trigger->Identifier = triggerID;
    ContentParent* parent = currentContentParent.Get();
    if (createNewContentParent || !parent) {
        // Without a current content parent a sub-trigger has nowhere to go: it gets its own.
        parent = createParentForContent();
    } else {
        // The parent keeps its main trigger, and the answer reaches this one through the
        // sub-trigger loop in GotCampaignData. That loop runs only if the campaign also contains
        // the parent's main trigger.
        parent->SubTriggers.push_back(trigger);
    }
    AddLoader(parent, true, showLoaderAnimation);
    LoadTrigger(trigger);
}

void ContentController::LoadTrigger(const Ref<Trigger>& trigger) {
    if (!trigger) {
        return;
    }
    ContentParent* parent = currentContentParent.Get();
    // The first trigger loaded becomes the parent's main one; sub-triggers and re-checks leave it
    // alone. GotCampaignData looks for its identifier in each campaign and applies nothing without
    // it.
    if (parent && !parent->Trigger) {
        parent->Trigger = trigger;
        AnalyticsEvents::TriggerLoadStarted(trigger, parent->TrackingType == ContentTrackingType::Target);
    }
    const std::string identifier = trigger->Identifier.value_or("");
    // A re-check of content already shown asks the backend only: applying an older offline copy
    // first would rebuild the content twice whenever the backend has a newer campaign.
    const bool recheck =
        parent && parent->Campaign && parent->Trigger && parent->Trigger->Identifier == identifier;
    if (!identifier.empty() && !recheck) {
        // The saved copy is shown right away while the backend is still asked below. An answer
        // with the same update time then changes nothing, and one with another time rebuilds the
        // content.
        if (Ref<Trigger> saved = LocalStorage::LoadTriggerData(identifier)) {
            Ref<Campaign> campaign = LocalStorage::LoadSavedAssetsCampaign(identifier);
            if (!campaign) {
                // Only the trigger was saved, so it is wrapped in a bare campaign in which
                // GotCampaignData can find it by its identifier.
                campaign = std::make_shared<Campaign>();
                campaign->Triggers->push_back(saved);
            }
            GotCampaignData(campaign);
        }
    }
    if (!korvelClient) {
        korvel::Log::Error("The content controller has no backend client: {} is not asked for", identifier);
        return;
    }
    const korvel::Status asked = korvelClient->Campaign().GetByTrigger(trigger);
    if (asked) {
        // Only an accepted request gets an entry. One for a refused request would be taken by the
        // next answer and shift all the later ones.
        askedTriggers.push_back(identifier);
    } else {
        // Refused before it was queued (an identifier that cannot be a path segment): no answer
        // will come, so the load fails now, as a failed answer would.
        korvel::Log::Error("The campaign of trigger '{}' cannot be asked for: {}", identifier, asked.Error());
        // Called directly instead of through onRoutedFailure, which would take the entry of
        // another request still waiting for its answer.
        onUnexpectedResult(KorvelLibrary::Http::ApiResponse(0, "", {}, asked.Error()));
    }
}

// --- Campaign answers ---------------------------------------------------------------------------

void ContentController::addDefaultBehaviours(const Ref<Trigger>& trigger) {
    using KorvelLibrary::Models::ContentTypes::SimpleVideo;
    for (const auto& content : Present(trigger->Contents)) {
        // Comparing typeid instead of casting leaves out any kind derived from SimpleVideo.
        if (typeid(*content) != typeid(SimpleVideo) || !content->Behaviors) {
            continue;
        }
        bool fullscreen = false;
        bool slider = false;
        for (const auto& behaviour : Present(content->Behaviors)) {
            fullscreen = fullscreen || behaviour->Name == "FullscreenContent";
            slider = slider || behaviour->Name == "TimeSlider";
        }
        // A fullscreen video without a time slider gets one: FullscreenContent alone becomes
        // FullscreenContent, TimeSlider. A second pass over the same trigger finds the slider and
        // adds nothing.
        if (fullscreen && !slider) {
            auto timeSlider = std::make_shared<Behavior>();
            timeSlider->Name = "TimeSlider";
            auto initInStart = std::make_shared<BehaviorArgument>();
            initInStart->Name = "InitInStart";
            initInStart->Value = "true";
            timeSlider->Arguments->push_back(initInStart);
            content->Behaviors->push_back(timeSlider);
        }
    }
}

namespace {

// The first match wins, and a missing identifier matches a trigger that lacks one too. The
// campaign itself must not be null.
Ref<Trigger> FindTrigger(const Ref<Campaign>& campaign, const String& identifier) {
    for (const auto& trigger : Present(campaign->Triggers)) {
        if (trigger->Identifier == identifier) {
            return trigger;
        }
    }
    return nullptr;
}

// Copies the references into a list of its own, so that later changes to the trigger's list do not
// affect a check that is still waiting.
std::vector<Ref<Content>> ContentsOf(const Ref<Trigger>& trigger) {
    std::vector<Ref<Content>> contents;
    for (const auto& content : Present(trigger->Contents)) {
        contents.push_back(content);
    }
    return contents;
}

} // namespace

void ContentController::GotCampaignData(const Ref<Campaign>& campaign) {
    ContentParent* parent = currentContentParent.Get();
    // Without a campaign or a parent there is nothing to fill. A parent that already shows content
    // survives this, because dropFailedContentParent refuses to remove it.
    if (!campaign || !parent) {
        showError();
        if (parent) {
            RemoveLoader(parent);
            dropFailedContentParent();
        }
        removeFullscreenLoader();
        return;
    }
    currentCampaign = campaign;
    const Ref<Trigger> found = parent->Trigger ? FindTrigger(campaign, parent->Trigger->Identifier) : nullptr;
    if (!found) {
        // Most likely the answer to an earlier request: the parent's own answer may still come.
        RemoveLoader(parent);
        removeFullscreenLoader();
        return;
    }
    addDefaultBehaviours(found);

    // Sub-triggers are handled before the update times are compared: one added to content already
    // on screen can arrive in a campaign whose time has not changed, and the return below would
    // skip it.
    for (std::size_t i = 0; i < parent->SubTriggers.size(); ++i) {
        const Ref<Trigger>& subTrigger = parent->SubTriggers[i];
        const Ref<Trigger> loaded =
            subTrigger ? FindTrigger(currentCampaign, subTrigger->Identifier) : nullptr;
        if (!loaded || !loaded->Contents) {
            continue;
        }
        // The defaults must be added before the comparison. The sub-trigger on screen received
        // them when it was taken over, so otherwise a fullscreen video would differ by one
        // behaviour on every answer.
        addDefaultBehaviours(loaded);
        if (!ComparisonUtility::ValueEqualContents(subTrigger->Contents, loaded->Contents)) {
            parent->SubTriggers[i] = loaded;
            parent->AddTriggerBehaviours(loaded);
            parent->LastLoadedTrigger = loaded;
            checkContent(parent, ContentsOf(loaded));
        }
    }

    // An answer with the same update time as the campaign shown changes nothing.
    if (parent->Campaign && parent->Campaign->UpdatedDate && campaign->UpdatedDate &&
        *parent->Campaign->UpdatedDate == *campaign->UpdatedDate) {
        // Both times must be present for this shortcut; if either campaign lacks one, the answer
        // is applied in full.
        return;
    }

    parent->ResetBehaviours();
    // The loop runs over a copy, so that entries removed from instantiatedObjects on the way
    // cannot invalidate it. Only objects below this parent are taken out; the content of other
    // parents stays.
    for (const InstantiatedObject& record : std::vector<InstantiatedObject>(instantiatedObjects)) {
        if (record.GO && record.GO->GetComponentInParent<ContentParent>() == parent) {
            RemoveObjectFromScene(record.GO.Get(), true);
        }
    }
    if (!parent->Loader) {
        AddLoader(parent, false, true);
    }
    // From here on the parent counts as loaded: LoadTrigger skips the saved copy on a re-check,
    // and onUnexpectedResult treats a trigger that is not found as one that was shown before.
    parent->Campaign = campaign;
    parent->Trigger = found;
    parent->LastLoadedTrigger = found;
    parent->AddTriggerBehaviours(found);

    if (parent->TrackingType == ContentTrackingType::Target) {
        // If the target is already gone, the parent simply keeps its present place.
        if (CustomTrackableEventHandler* target = currentTrackable.Get()) {
            parent->transform().SetParent(&target->transform());
            parent->transform().SetPositionAndRotation(target->transform().Position(),
                                                       target->transform().Rotation());
        }
    } else {
        if (IMenuControl* menuControl = menu()) {
            menuControl->ChangeView(ViewType::Scanning);
        }
        setLoaderPosition(parent, true);
    }
    // A missing scale factor reads as 0, which would shrink the content to nothing.
    float scaleFactor = found->ScaleFactor;
    // Written as a negated comparison so that NaN is caught as well: 0, -2 and NaN all become 1,
    // while 0.5 is kept.
    if (!(scaleFactor > 0)) {
        korvel::Log::Warning("Trigger {} has no usable scale factor ({}); its content is shown at scale 1",
                             found->Identifier.value_or(""), scaleFactor);
        scaleFactor = 1;
    }
    const korvel::Vector3 scale = korvel::Vector3(1, 1, 1) * scaleFactor;
    parent->transform().SetLocalScale(scale);
    parent->TargetScale = scale;

    if (parent->TrackingType == ContentTrackingType::Playground) {
        anchorFromMenu(*parent);
    }

    StartTask(checkCampaignContents(ContentsOf(found)));

    if (campaign->CanBeSaved) {
        if (IMenuControl* menuControl = menu()) {
            menuControl->AddPresentationInfoToSavedContent(campaign->PresentationInfo,
                                                           campaign->Id.value_or(""));
        }
    }
    if (auto* push = GetScene().FindObjectOfType<Utils::PushNotificator>(); push && campaign->Id) {
        push->RegisterCampaignID(*campaign->Id);
    }
    removeFullscreenLoader();
}

void ContentController::anchorFromMenu(ContentParent& parent) {
    if (IMenuControl* menuControl = menu()) {
        menuControl->ChangeView(ViewType::Scanning);
    }
    // There are three ways to place the content. A running playground takes the parent directly;
    // with the AR service but no playground, the root is asked to start one and is handed the
    // parent; without the service the code below puts the content on screen and explains why.
    if (PlaygroundSupport::IsInstalled()) {
        if (Playground* active = playground.Get()) {
            active->PlaceContentParent(&parent, false);
        } else if (auto* root = GetScene().FindObjectOfType<TheKorvel>(true)) {
            root->SetPlayground(true, true, false, &parent);
        }
        setLoaderPosition(&parent, false);
        return;
    }
    // Without the platform's AR service the content stands in front of the camera.
    AnchorContentParentOnScreen(&parent);
    {
        const bool android = korvel::Device::Platform() == korvel::RuntimePlatform::Android;
        std::string hint = Utils::Localization::GetString(android ? "Hint.ARServiceMissingAndroid"
                                                                  : "Hint.ARServiceMissingIOS");
        if (auto* popups = GetScene().FindObjectOfType<INotificationPopups>(true)) {
            popups->CreateNotificationPopup(hint, HintPopupSeconds);
        }
    }
}

// The contents are taken by value because the task outlives the call: a reference to the caller's
// temporary list would dangle after the wait.
korvel::Task ContentController::checkCampaignContents(std::vector<Ref<Content>> contents) {
    // Waiting for the end of the frame lets GotCampaignData finish removing and placing first. The
    // parent is looked up after the wait, so it is the one current at that moment and may be null.
    co_await korvel::EndOfFrame();
    checkContent(currentContentParent.Get(), contents);
}

// --- Failures -----------------------------------------------------------------------------------

bool ContentController::hasContentUnder(const ContentParent& parent) const {
    for (const InstantiatedObject& record : instantiatedObjects) {
        if (record.GO && record.GO->transform().Parent() == &parent.transform()) {
            return true;
        }
    }
    return false;
}

bool ContentController::dropFailedContentParent() {
    ContentParent* parent = currentContentParent.Get();
    // Two kinds of parent are kept: one that belongs to a target, even when empty, and one with
    // something under it, since a single failed request must not take visible content away.
    if (!parent || parent->TrackingType == ContentTrackingType::Target || hasContentUnder(*parent)) {
        return false;
    }
    // Nothing was shown and nothing will be: a parent left here would keep recognition off.
    parent->ToBeDestroyed = true;
    GetScene().Destroy(&parent->gameObject());
    // Cleared before the count is updated, so that a parent on its way out is no longer the
    // current one.
    currentContentParent.Reset();
    updateObjectCount();
    return true;
}

void ContentController::onRoutedFailure(const KorvelLibrary::Http::ApiResponse& response,
                                        KorvelLibrary::Http::RequestTag tag) {
    // Only trigger requests have entries in askedTriggers. Taking one for a failure on another
    // route would match the following answers to the wrong triggers.
    if (tag != KorvelLibrary::Clients::CampaignClient::TriggerRoute) {
        // Another request's failure (a presentation, a list) says nothing of the content loading.
        removeFullscreenLoader();
        return;
    }
    if (belongsToCurrentLoad(takeOldestAsked())) {
        onUnexpectedResult(response);
    }
}

std::string ContentController::takeOldestAsked() {
    // An empty queue yields an empty name, which belongsToCurrentLoad lets through.
    if (askedTriggers.empty()) {
        return {};
    }
    std::string oldest = std::move(askedTriggers.front());
    askedTriggers.pop_front();
    return oldest;
}

// Suppose A is asked for and then B is found and asked for. The first answer takes A from the
// queue; A is neither the current parent's trigger nor one of its sub-triggers, so it is ignored.
// The second takes B and is applied.
bool ContentController::belongsToCurrentLoad(const std::string& answered) const {
    const ContentParent* parent = currentContentParent.Get();
    // An answer without a name, or a parent without a trigger, gives no ground to call the answer
    // outdated, so it is accepted.
    if (answered.empty() || !parent || !parent->Trigger) {
        return true;
    }
    auto named = [&](const Ref<Trigger>& trigger) {
        return trigger && trigger->Identifier.value_or("") == answered;
    };
    if (named(parent->Trigger) ||
        std::any_of(parent->SubTriggers.begin(), parent->SubTriggers.end(), named)) {
        return true;
    }
    // Answers come back in the order asked, so this one is an earlier load's (a target seen
    // before this one): applying it, or failing the load shown now for it, would lose this load.
    korvel::Log::Info("The answer for trigger '{}' came after '{}' was found; ignored", answered,
                      parent->Trigger->Identifier.value_or(""));
    return false;
}

void ContentController::onUnexpectedResult(const KorvelLibrary::Http::ApiResponse& response) {
    if (Services().DebugBuild) {
        korvel::Log::Info("Unexpected error with message: {}  & content: {}", response.Message(),
                          response.Content());
    }
    removeFullscreenLoader();
    ContentParent* parent = currentContentParent.Get();
    if (!parent) {
        showError();
        updateObjectCount();
        return;
    }
    RemoveLoader(parent);
    // Any other failure, such as a lost connection, does not show that the trigger is gone, so
    // content already on screen is left alone. The text is searched for anywhere in the body, not
    // compared as a whole.
    if (response.Content().find(NotFoundAnswer) == std::string::npos) {
        // A load that showed nothing and leaves nothing is told to the user too.
        if (!parent->Trigger || !parent->Trigger->Contents || dropFailedContentParent()) {
            showError();
        }
        updateObjectCount();
        return;
    }
    if (parent->Trigger) {
        korvel::Log::Error("Content not found for trigger id: {}", parent->Trigger->Identifier.value_or(""));
    }
    // GotCampaignData sets the parent's campaign, so this separates a load that never got anything
    // from content that was shown earlier and is no longer found on the backend.
    const bool everLoaded = parent->Campaign && parent->Campaign->UpdatedDate;
    if (!everLoaded) {
        // A target still gets default content, as the user is looking at something that was
        // recognised. A load of another kind has its presentation removed from the saved ones and
        // its empty parent dropped.
        if (parent->TrackingType == ContentTrackingType::Target) {
            createDefaultContent(parent);
        } else {
            if (IMenuControl* menuControl = menu()) {
                menuControl->RemoveCurrentPresentationFromSaved();
            }
            showError();
            dropFailedContentParent();
        }
        return;
    }
    // Of content that was shown before, only gyro content is cleared away with an error; other
    // kinds stay in the scene as they are.
    if (parent->TrackingType == ContentTrackingType::Gyro) {
        if (IMenuControl* menuControl = menu()) {
            menuControl->ReturnAppToScanningMode();
        }
        ClearScene();
        showError();
    }
    updateObjectCount();
}

// --- The playground -----------------------------------------------------------------------------

void ContentController::onTrackerModeChanged() {
    // Looked up afresh on every change of mode. The handle is empty while there is no playground,
    // and anchorFromMenu reads that as a reason to have one started.
    playground = GetScene().FindObjectOfType<Playground>();
    if (Playground* active = playground.Get()) {
        active->PlacingObject.Subscribe(this, [this](bool placing) { onPlacingObject(placing); });
        setLoaderPosition(currentContentParent.Get(), false);
    }
    updateObjectCount();
}

void ContentController::onPlacingObject(bool placing) {
    ContentParent* current = currentContentParent.Get();
    // Only the end of a placement matters here, and only while there is a parent it can concern.
    if (placing || !current) {
        return;
    }
    // While content is still loading, its behaviours and its active and play states are not
    // touched. The placement is reported to analytics either way.
    if (const Playground* active = playground.Get(); active && !active->IsContentLoading) {
        InitBehaviours();
        UpdateInstantiatedObjectsActive(&current->transform());
        UpdateInstantiatedObjectsPlayState(&current->transform());
    }
    if (current->Trigger) {
        AnalyticsEvents::ContentPlaced(current->Trigger);
    }
}

void ContentController::endPlaygroundLoading() {
    if (Playground* active = playground.Get()) {
        active->SetContentLoading(false);
    }
}

} // namespace Korvel
