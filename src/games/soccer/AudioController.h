#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <memory>
#include <vector>

namespace korvel {
class AudioClip;
}

namespace PlunSoccer {

class PlunSoccerBall;
class PlunSoccerController;

/// The game's sounds: a clip picked at random from the list of each event, played on an object of
/// its own so that sounds overlap.
class AudioController final : public korvel::Component {
public:
    KORVEL_MEMBER_ENUM(SoundType, Goal = 0, Miss = 1, Shoot = 2, Crossbar = 3, GameOver = 4, BallReset = 5,
                       BallBounce = 6, GameStart = 7, ItemDrop = 8)
    using Clips = std::vector<std::shared_ptr<korvel::AudioClip>>;

    static void Describe(korvel::Properties<AudioController>& properties);

    korvel::Handle<PlunSoccerBall> ball;
    korvel::Handle<PlunSoccerController> soccerController;
    Clips GoalClips;
    Clips MissClips;
    Clips ShootClips;
    Clips CrossbarClips;
    Clips GameOverClips;
    Clips BallResetClips;
    Clips BallBounceClips;
    Clips GameStartClips;
    Clips ItemDropClips;

    void PlaySound(SoundType type, float volume = 1);
    const Clips& ClipsOf(SoundType type) const;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;
};

} // namespace PlunSoccer
