/*
 * Shows one character object at a time and keeps its sounds and task video in step with the time
 * it has been shown. SetState hides everything, picks the object for the new state and starts its
 * sounds through align; OnUpdate then counts currentTime, which align and resume seek to after a
 * replay or a re-enabling. A task's video is prepared, played and ended through two subscriptions,
 * and its end is reported to the PlunLandScanMain above. A second component, independent of the
 * first, varies an idle animation after each pass.
 */
#include "games/farm/tasks/PlunLandCharacterAnimations.h"

#include "base/Clock.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/video/VideoPlayer.h"
#include "games/farm/tasks/PlunLandScanMain.h"
#include "games/farm/tasks/PlunLandTaskComponent.h"

#include <algorithm>
#include <cmath>

namespace Korvel::Farm {
namespace {

void Hide(const korvel::Handle<korvel::GameObject>& object) {
    if (object) {
        object->SetActive(false);
    }
}

} // namespace

void PlunLandCharacterAnimations::Describe(korvel::Properties<PlunLandCharacterAnimations>& properties) {
    properties.Field("Intro", &PlunLandCharacterAnimations::Intro);
    properties.Field("IsTaskDone", &PlunLandCharacterAnimations::IsTaskDone);
    properties.Field("TaskDone", &PlunLandCharacterAnimations::TaskDone);
    properties.Field("TaskNotDone", &PlunLandCharacterAnimations::TaskNotDone);
    properties.Field("TooSoon", &PlunLandCharacterAnimations::TooSoon);
    properties.Field("NoTaskAvailable", &PlunLandCharacterAnimations::NoTaskAvailable);
    properties.Field("TaskComponents", &PlunLandCharacterAnimations::TaskComponents);
    properties.Field("ReactionAudioSource", &PlunLandCharacterAnimations::ReactionAudioSource);
}

korvel::Handle<korvel::GameObject>
PlunLandCharacterAnimations::pick(const std::vector<korvel::Handle<korvel::GameObject>>& list) const {
    // An empty list shows nothing.
    if (list.empty()) {
        return nullptr;
    }
    // Relies on Range leaving out its upper bound: with three entries the index is 0, 1 or 2.
    return list[static_cast<std::size_t>(korvel::Random::Current().Range(0, static_cast<int>(list.size())))];
}

void PlunLandCharacterAnimations::SetState(CharacterAnimationState state, int taskIndex) {
    // The new state starts its own sounds from zero, so a resume still waiting for the next update
    // is dropped.
    resumePending = false;
    currentTime = 0;
    currentObject = nullptr;
    Hide(Intro);
    Hide(NoTaskAvailable);
    for (const auto* list : {&IsTaskDone, &TaskDone, &TaskNotDone, &TooSoon}) {
        std::for_each(list->begin(), list->end(), Hide);
    }
    for (const auto& task : TaskComponents) {
        if (task) {
            task->gameObject().SetActive(false);
        }
    }
    switch (state) {
    case CharacterAnimationState::Hide:
        break;
    case CharacterAnimationState::Intro:
        playReaction();
        currentObject = Intro;
        break;
    case CharacterAnimationState::IsTaskDone:
        playReaction();
        currentObject = pick(IsTaskDone);
        break;
    case CharacterAnimationState::TaskDone:
        playReaction();
        currentObject = pick(TaskDone);
        break;
    case CharacterAnimationState::TaskNotDone:
        currentObject = pick(TaskNotDone);
        break;
    case CharacterAnimationState::TooSoon:
        currentObject = pick(TooSoon);
        break;
    case CharacterAnimationState::NoTaskAvailable:
        currentObject = NoTaskAvailable;
        break;
    case CharacterAnimationState::Task:
        for (const auto& task : TaskComponents) {
            // The first component with the index wins. If none matches, currentObject stays null
            // and nothing is shown.
            if (!task || task->Task.Index != taskIndex) {
                continue;
            }
            currentObject = &task->gameObject();
            currentObject->SetActive(true);
            // The notices of an earlier task's video, or of an earlier preparation, are over.
            stopWaiting();
            // Only now may currentVideo change, since stopWaiting unsubscribes from the video it
            // still points to.
            currentVideo = currentObject->GetComponentInChildren<korvel::VideoPlayer>();
            videoPlaying = true;
            if (currentVideo) {
                // Without a PlunLandTaskExtra there is no address to load, so the video is not
                // prepared here and its end is not reported.
                if (auto* extra = currentObject->GetComponent<PlunLandTaskExtra>()) {
                    currentVideo->Url = extra->VideoURL;
                    currentVideo->PrepareCompleted.Subscribe(this, [this] { videoPrepared(); });
                    currentVideo->Prepare();
                }
            }
            break;
        }
        break;
    }
    if (currentObject) {
        currentObject->SetActive(true);
        align();
    }
}

void PlunLandCharacterAnimations::align() {
    if (!currentObject) {
        return;
    }
    for (korvel::Animator* animator : currentObject->GetComponentsInChildren<korvel::Animator>(true)) {
        // Lets the animators go on from the same place after the character has been switched off
        // and on.
        animator->KeepStateOnDisable = true;
    }
    for (korvel::AudioSource* audio : currentObject->GetComponentsInChildren<korvel::AudioSource>(true)) {
        // A clip no longer than the time already shown has finished: at 4 seconds a 10 second clip
        // goes on from 4, while a 3 second one is not started.
        if (audio->Clip && audio->Clip->Length() > currentTime) {
            audio->SetTime(currentTime);
            audio->Play();
        }
    }
}

void PlunLandCharacterAnimations::ReplayCurrent() {
    if (!currentObject) {
        return;
    }
    for (korvel::Animator* animator : currentObject->GetComponentsInChildren<korvel::Animator>(true)) {
        // Has to be cleared before the object is switched off, or the animators would keep their
        // place instead of restarting; align sets it again afterwards.
        animator->KeepStateOnDisable = false;
    }
    currentObject->SetActive(false);
    currentObject->SetActive(true);
    align();
}

void PlunLandCharacterAnimations::playReaction() {
    if (ReactionAudioSource) {
        ReactionAudioSource->Stop();
        ReactionAudioSource->SetTime(0);
        ReactionAudioSource->Play();
    }
}

void PlunLandCharacterAnimations::OnUpdate(float deltaTime) {
    if (resumePending) {
        resumePending = false;
        resume();
    }
    if (currentObject) {
        currentTime += deltaTime;
    }
}

// The first enabling only sets the flag, as there is nothing to resume yet.
void PlunLandCharacterAnimations::OnEnable() {
    if (!enabledBefore) {
        enabledBefore = true;
        return;
    }
    // A parent is enabled before its children, whose sounds would not play yet: resume at the
    // first update, when the whole character is active again.
    resumePending = true;
}

void PlunLandCharacterAnimations::resume() {
    align();
    if (videoPlaying && currentVideo) {
        // Picks up a little before where it was left; never before the start.
        currentTime = std::max(0.0f, currentTime - 2);
        // Left at 10 seconds, the video resumes at 8; left at 1.5, it resumes at 0.
        currentVideo->SetTime(currentTime);
        currentVideo->Play();
    }
}

void PlunLandCharacterAnimations::stopWaiting() {
    if (currentVideo) {
        currentVideo->PrepareCompleted.Unsubscribe(this);
        currentVideo->LoopPointReached.Unsubscribe(this);
    }
}

void PlunLandCharacterAnimations::videoPrepared() {
    if (!currentVideo) {
        return;
    }
    // Dropped as soon as it arrives, so one preparation starts the video once.
    currentVideo->PrepareCompleted.Unsubscribe(this);
    currentVideo->LoopPointReached.Subscribe(this, [this] { videoEnded(); });
    currentVideo->Play();
}

void PlunLandCharacterAnimations::videoEnded() {
    if (currentVideo) {
        // A looping video would send this notice at every loop point; unsubscribing makes it
        // report one end.
        currentVideo->LoopPointReached.Unsubscribe(this);
    }
    // Keeps resume from starting a finished video again.
    videoPlaying = false;
    if (auto* flow = gameObject().GetComponentInParent<PlunLandScanMain>()) {
        flow->SetTaskEndingPopup();
    }
}

void PlunLandAnimationBlend::Describe(korvel::Properties<PlunLandAnimationBlend>& properties) {
    properties.Field("IdleCount", &PlunLandAnimationBlend::IdleCount);
}

void PlunLandAnimationBlend::OnStart() {
    animator = GetComponent<korvel::Animator>();
}

void PlunLandAnimationBlend::OnUpdate(float) {
    if (!animator || animator->LayerCount() == 0) {
        return;
    }
    const korvel::AnimatorStateInfo state = animator->CurrentStateInfo(0);
    // Play puts the state back to its beginning, so the next pick waits for another full pass.
    // With IdleCount 3 Blend becomes 0, 1 or 2; a count of zero or less is treated as 1 and gives
    // 0.
    if (state.normalizedTime > 0.99f) {
        animator->Play(state.nameHash, 0, 0);
        animator->SetFloat("Blend",
                           static_cast<float>(korvel::Random::Current().Range(0, std::max(1, IdleCount))));
    }
}

} // namespace Korvel::Farm
