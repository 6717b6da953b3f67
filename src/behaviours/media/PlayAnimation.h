#pragma once

#include "contracts/AbstractKorvelBehaviour.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <string>
#include <vector>

namespace korvel {
class Animator;
class RuntimeAnimatorController;
} // namespace korvel

namespace Korvel::Behaviours {

/// Plays the animation state `StateName` on every animator of the content, or with `RandomClip`
/// one clip drawn at random on its first animator, for that clip's length, after which the
/// animator's own controller comes back.
class PlayAnimation final : public AbstractKorvelBehaviour {
public:
    static void Describe(korvel::Properties<PlayAnimation>& properties) {
        properties.Include<AbstractKorvelBehaviour>();
        properties.Argument("StateName", &PlayAnimation::StateName);
        properties.Argument("RandomClip", &PlayAnimation::RandomClip);
    }

    PlayAnimation() { InitInStart = false; }

    std::string StateName;
    bool RandomClip = false;

    void Init() override;

protected:
    void OnUpdate(float deltaTime) override;

private:
    void playRandomClip(korvel::Animator& animator);

    /// The controllers the random clips stand in for, the first one remembered.
    std::vector<std::shared_ptr<korvel::RuntimeAnimatorController>> originalACs;
    std::vector<korvel::Handle<korvel::Animator>> animators;
    float resetTimer = 0;
    bool timerOn = false;
};

} // namespace Korvel::Behaviours
