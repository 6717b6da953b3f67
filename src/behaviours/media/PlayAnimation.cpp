/*
 * Collects the animators of the content's switched-on subtree, then plays a named state on all of
 * them or puts a random clip on the first. The random path swaps in an override controller, and
 * OnUpdate counts down the clip's length before it gives the remembered controller back. Init
 * rebuilds the animator list on each run, but the remembered controller stays.
 */
#include "behaviours/media/PlayAnimation.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "behaviours/ContentSearch.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/GameObject.h"
#include "services/ServicesConfig.h"

namespace Korvel::Behaviours {

void PlayAnimation::Init() {
    animators.clear();
    // The animators that show with the content: a scan launcher starts this while the content is
    // still hidden.
    for (korvel::GameObject* object : SwitchedOnSubtree(gameObject())) {
        for (korvel::Animator* animator : object->GetComponents<korvel::Animator>()) {
            animators.emplace_back(animator);
        }
    }
    if (animators.empty()) {
        if (Services().DebugBuild) {
            korvel::Log::Info("No animators for PlayAnimation");
        }
        return;
    }
    if (RandomClip) {
        playRandomClip(*animators.front());
    } else if (!StateName.empty()) {
        const int hash = korvel::Animator::StringToHash(StateName);
        for (const auto& animator : animators) {
            // Layers are asked one by one because a state may exist in some and not in others; an
            // animator whose handle is empty is skipped.
            for (int layer = 0; animator && layer < animator->LayerCount(); ++layer) {
                if (animator->HasState(layer, hash)) {
                    animator->Play(hash, layer);
                }
            }
        }
    } else if (Services().DebugBuild) {
        korvel::Log::Info("StateName null or empty in PlayAnimation");
    }
    Done();
}

void PlayAnimation::playRandomClip(korvel::Animator& animator) {
    // Filled on the first run only, since a later run may find the override of the run before
    // still in place.
    if (originalACs.empty()) {
        if (!animator.Controller) {
            return;
        }
        originalACs.push_back(animator.Controller);
    }
    const std::vector<std::shared_ptr<korvel::AnimationClip>> clips = originalACs.front()->AnimationClips();
    if (clips.empty()) {
        return;
    }
    auto& random = korvel::Random::Current();
    const auto draw = [&] { return clips[random.Range(0, static_cast<int>(clips.size()))]; };
    std::shared_ptr<korvel::AnimationClip> pick = draw();
    const auto playing = [&](const std::shared_ptr<korvel::AnimationClip>& clip) {
        for (const korvel::AnimatorClipInfo& info : animator.CurrentClipInfo(0)) {
            if (info.clip && info.clip->name == clip->name) {
                return true;
            }
        }
        return false;
    };
    // At most ten redraws: with a single clip that is already playing, the loop would otherwise
    // never end.
    for (int again = 0; again < 10 && playing(pick); ++again) {
        pick = draw();
    }
    auto replaced = std::make_shared<korvel::AnimatorOverrideController>(animator.Controller);
    // Each clip name is mapped to the pick, so whichever state the controller is in plays it.
    for (const auto& clip : animator.Controller->AnimationClips()) {
        replaced->Override(clip->name, pick);
    }
    animator.Controller = replaced;
    timerOn = true;
    resetTimer = pick->length;
}

void PlayAnimation::OnUpdate(float deltaTime) {
    if (!timerOn) {
        return;
    }
    // With a 1 s clip and 0.5 s frames, the second update reaches 0 and the third restores the
    // controller.
    if (resetTimer > 0) {
        resetTimer -= deltaTime;
        return;
    }
    timerOn = false;
    if (!animators.empty() && animators.front() && !originalACs.empty()) {
        animators.front()->Controller = originalACs.front();
    }
}

} // namespace Korvel::Behaviours
