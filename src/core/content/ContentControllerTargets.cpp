// The content controller and the recognised targets: a found target re-shows its content or starts
// a load, a lost one hides what depends on it, and "not found" gives the default trigger.

#include "base/Clock.h"
#include "base/Text.h"
#include "client/Config.h"
#include "contracts/IView.h"
#include "core/content/ContentController.h"
#include "core/tracking/CustomTrackableEventHandler.h"
#include "engine/scene/Scene.h"
#include "platform/phone/Screen.h"
#include "services/analytics/AnalyticsEvents.h"
#include "widgets/AudioController.h"

#include <algorithm>

namespace Korvel {

using namespace KorvelLibrary::Models;
using namespace KorvelLibrary::Models::TriggerTypes;
using TargetType = CustomTrackableEventHandler::TargetType;

void ContentController::RegisterTrackableEventHandler(CustomTrackableEventHandler& h) {
    h.TrackingFound.Subscribe(this, [this](CustomTrackableEventHandler* found) { trackingFound(*found); });
    h.TrackingLost.Subscribe(this, [this](CustomTrackableEventHandler* lost) { trackingLost(*lost); });
}

void ContentController::UnregisterTrackableEventHandler(CustomTrackableEventHandler& h) {
    h.TrackingFound.Unsubscribe(this);
    h.TrackingLost.Unsubscribe(this);
}

ContentController::Ref<Trigger>
ContentController::createTriggerFromTrackable(const CustomTrackableEventHandler& h,
                                              const std::string& targetID) {
    Ref<Trigger> trigger;
    if (targetID == Config::DefaultContentTriggerID) {
        trigger = std::make_shared<Addressable>();
    } else if (h.Type == TargetType::CodedMarker) {
        trigger = std::make_shared<CloudMark>();
    } else if (h.Type == TargetType::Frustum) {
        trigger = std::make_shared<CloudFrustum>();
    } else {
        trigger = std::make_shared<CloudImage>();
    }
    trigger->Identifier = targetID;
    return trigger;
}

void ContentController::trackingFound(CustomTrackableEventHandler& h) {
    if (targetTracked) {
        // One target at a time: another one found meanwhile waits until the tracked one is lost.
        if (&h != trackedTarget.Get() &&
            std::find(waitingTargets.begin(), waitingTargets.end(), &h) == waitingTargets.end()) {
            waitingTargets.emplace_back(&h);
        }
        return;
    }
    trackedTarget = &h;
    setLoaderPosition(currentContentParent.Get(), false);
    targetTracked = true;

    const std::string targetID = korvel::Text::ToLowerAscii(h.CurrentTargetID);
    ContentParent* under = h.CurrentContentParent.Get();
    std::vector<korvel::Handle<korvel::GameObject>> shown;
    if (under) {
        for (const InstantiatedObject& record : instantiatedObjects) {
            if (record.GO && record.GO->transform().Parent() == &under->transform()) {
                shown.push_back(record.GO);
            }
        }
        under->OnTrackingFound();
    }
    const ContentParent* current = currentContentParent.Get();
    const bool otherTrigger = current && current->Trigger && current->Trigger->Identifier != targetID;
    if (shown.empty() || otherTrigger) {
        startContentLoadToTrackable(h, targetID);
    } else {
        UpdateInstantiatedObjectsActive(&under->transform());
        UpdateInstantiatedObjectsPlayState(&under->transform());
        for (const auto& object : shown) {
            if (IView* view = object ? object->GetComponent<IView>() : nullptr) {
                view->OnTrackingFound();
            }
        }
        // One timer for all targets; the first re-show after start always asks.
        const double now = korvel::Clock::Current().MonotonicSeconds();
        if (!triggerChangesCheckTime || now - *triggerChangesCheckTime > TriggerChangesCheckSeconds) {
            triggerChangesCheckTime = now;
            LoadTrigger(createTriggerFromTrackable(h, targetID));
        }
    }
    if (const ContentParent* loading = currentContentParent.Get()) {
        AnalyticsEvents::TrackableFound(loading->Trigger);
    }
    korvel::Screen::SetSleepTimeout(-1);
}

void ContentController::startContentLoadToTrackable(CustomTrackableEventHandler& h,
                                                    const std::string& targetID) {
    RemoveLoader(currentContentParent.Get());
    ContentParent* old = h.CurrentContentParent.Get();
    // The same trigger loading again on its target is no new find: no sound for it.
    if (!old || !old->Trigger || old->Trigger->Identifier != targetID) {
        AudioController::PlayAudioClip(AudioController::AudioType::TargetFound, 1);
    }
    if (old) {
        RemoveContentParent(old);
        if (old && !old->ToBeDestroyed) {
            // It held nothing (its load never finished): it is replaced all the same.
            old->ToBeDestroyed = true;
            GetScene().Destroy(&old->gameObject());
        }
    }
    ContentParent* parent = createParentForContent();
    parent->TrackingType = ContentTrackingType::Target;
    h.CurrentContentParent = parent;
    currentTrackable = &h;
    if (h.Type == TargetType::Frustum) {
        parent->RotationGesture = RotationMode::Swipe;
    }
    currentCampaign.reset();
    AddLoader(parent, false, true);
    LoadTrigger(createTriggerFromTrackable(h, targetID));
}

void ContentController::createDefaultContent(ContentParent* contentParent) {
    if (!contentParent || !contentParent->Trigger) {
        return;
    }
    const ContentParent* current = currentContentParent.Get();
    if (current && current->Trigger && current->Trigger->Identifier == Config::DefaultContentTriggerID) {
        return;
    }
    // The target that holds this parent: the one it was made for, or one above it.
    CustomTrackableEventHandler* handler =
        contentParent->gameObject().GetComponentInParent<CustomTrackableEventHandler>();
    if (!handler && currentTrackable && currentTrackable->CurrentContentParent == contentParent) {
        handler = currentTrackable.Get();
    }
    if (handler) {
        startContentLoadToTrackable(*handler, Config::DefaultContentTriggerID);
    }
}

void ContentController::trackingLost(CustomTrackableEventHandler& h) {
    std::erase_if(waitingTargets, [&](const auto& waiting) { return !waiting || waiting == &h; });
    if (targetTracked && trackedTarget && trackedTarget != &h) {
        // A target that was waiting went: the tracked one is still in sight.
        return;
    }
    targetTracked = false;
    trackedTarget.Reset();
    if (ContentParent* parent = h.CurrentContentParent.Get()) {
        for (IView* view : parent->gameObject().GetComponentsInChildren<IView>(true)) {
            view->OnTrackingLost();
        }
        parent->OnTrackingLost();
        UpdateInstantiatedObjectsActive(nullptr);
        setLoaderPosition(parent, true);
    } else {
        updateObjectCount();
    }
    korvel::Screen::SetSleepTimeout(Config::ScreenSleepTimeout);
    // A target still in sight takes over: its found event came while this one was tracked.
    if (!waitingTargets.empty()) {
        CustomTrackableEventHandler* next = waitingTargets.back().Get();
        waitingTargets.pop_back();
        trackingFound(*next);
    }
}

} // namespace Korvel
