/*
 * Answers a tap by drawing one random number that selects both the clip and the animation state,
 * so sound and movement belong together.
 */
#include "games/farm/creatures/PlunLandRandomAnimation.h"

#include "base/Clock.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <string>

namespace Korvel::Farm {

void PlunLandRandomAnimation::Describe(korvel::Properties<PlunLandRandomAnimation>& properties) {
    properties.Field("AudioClips", &PlunLandRandomAnimation::AudioClips);
    properties.Field("Source", &PlunLandRandomAnimation::Source);
    properties.Field("AnimatorCrtl", &PlunLandRandomAnimation::AnimatorCrtl);
}

void PlunLandRandomAnimation::ToggleEnabled() {
    // Without a Source nothing counts as still playing, so each tap starts an animation.
    if (AudioClips.empty() || (Source && Source->IsPlaying())) {
        return;
    }
    // The upper bound is exclusive: three clips give 0, 1 or 2. An empty list has already returned
    // above.
    const int index = korvel::Random::Current().Range(0, static_cast<int>(AudioClips.size()));
    if (Source) {
        Source->Clip = AudioClips[static_cast<std::size_t>(index)];
        Source->SetTime(0);
        Source->Play();
    }
    if (AnimatorCrtl) {
        AnimatorCrtl->Play(std::to_string(index));
    }
}

} // namespace Korvel::Farm
