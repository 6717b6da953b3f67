#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "games/farm/creatures/IPlunLandBehaviour.h"

#include <memory>
#include <vector>

namespace korvel {
class Animator;
class AudioClip;
class AudioSource;
} // namespace korvel

namespace Korvel::Farm {

/// An item that answers a tap with one of its sounds and the animation of the same number ("0",
/// "1", ...), unless its sound still plays.
class PlunLandRandomAnimation final : public korvel::Component, public IPlunLandBehaviour {
public:
    static void Describe(korvel::Properties<PlunLandRandomAnimation>& properties);

    std::vector<std::shared_ptr<korvel::AudioClip>> AudioClips;
    korvel::Handle<korvel::AudioSource> Source;
    korvel::Handle<korvel::Animator> AnimatorCrtl;

    void SetEnabled(bool) override {}
    void ToggleEnabled() override;
};

} // namespace Korvel::Farm
