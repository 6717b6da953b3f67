/*
 * Turns events of the ball and of the game into short sounds. OnStart binds each event to
 * PlaySound, which finds the event's clip list through ClipsOf, draws one clip and plays it on a
 * temporary object. The start sound has no event behind it and comes from OnEnable instead.
 * Subscriptions are keyed by this component, and OnDestroy takes back each one that OnStart made.
 */
#include "games/soccer/AudioController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "games/soccer/PlunSoccerBall.h"
#include "games/soccer/PlunSoccerController.h"
#include "games/soccer/SoccerChance.h"

#include <algorithm>

namespace PlunSoccer {

void AudioController::Describe(korvel::Properties<AudioController>& properties) {
    properties.Field("ball", &AudioController::ball);
    properties.Field("soccerController", &AudioController::soccerController);
    properties.Field("GoalClips", &AudioController::GoalClips);
    properties.Field("MissClips", &AudioController::MissClips);
    properties.Field("ShootClips", &AudioController::ShootClips);
    properties.Field("CrossbarClips", &AudioController::CrossbarClips);
    properties.Field("GameOverClips", &AudioController::GameOverClips);
    properties.Field("BallResetClips", &AudioController::BallResetClips);
    properties.Field("BallBounceClips", &AudioController::BallBounceClips);
    properties.Field("GameStartClips", &AudioController::GameStartClips);
    properties.Field("ItemDropClips", &AudioController::ItemDropClips);
}

// Returns a reference to the component's own list, without a copy. ItemDrop leaves the switch for
// the final return, which also serves a value outside the enum, so each path returns a list.
const AudioController::Clips& AudioController::ClipsOf(SoundType type) const {
    switch (type) {
    case SoundType::Goal:
        return GoalClips;
    case SoundType::Miss:
        return MissClips;
    case SoundType::Shoot:
        return ShootClips;
    case SoundType::Crossbar:
        return CrossbarClips;
    case SoundType::GameOver:
        return GameOverClips;
    case SoundType::BallReset:
        return BallResetClips;
    case SoundType::BallBounce:
        return BallBounceClips;
    case SoundType::GameStart:
        return GameStartClips;
    case SoundType::ItemDrop:
        break;
    }
    return ItemDropClips;
}

void AudioController::OnStart() {
    if (ball) {
        // The callbacks capture this, so an event added here needs its counterpart in OnDestroy;
        // otherwise the ball could call into a destroyed component.
        ball->Shot.Subscribe(this, [this](korvel::Vector3) { PlaySound(SoundType::Shoot); });
        ball->Miss.Subscribe(this, [this] { PlaySound(SoundType::Miss); });
        ball->HitGoal.Subscribe(this, [this] { PlaySound(SoundType::Goal); });
        ball->HitCrossbar.Subscribe(this, [this] { PlaySound(SoundType::Crossbar); });
        ball->Reset.Subscribe(this, [this] { PlaySound(SoundType::BallReset); });
        // A bounce is as loud as it is fast: a speed of 4 gives a volume of 0.4, and 10 or more
        // gives the full 1.
        ball->Collided.Subscribe(
            this, [this](float speed) { PlaySound(SoundType::BallBounce, std::min(0.1f * speed, 1.0f)); });
    }
    if (soccerController) {
        soccerController->GameOver.Subscribe(this, [this] { PlaySound(SoundType::GameOver); });
        soccerController->ItemUnlocked.Subscribe(this, [this] { PlaySound(SoundType::ItemDrop); });
    }
}

// Runs at each enabling, so switching the object off and on again repeats the start sound.
void AudioController::OnEnable() {
    PlaySound(SoundType::GameStart);
}

void AudioController::OnDestroy() {
    if (ball) {
        ball->Shot.Unsubscribe(this);
        ball->Miss.Unsubscribe(this);
        ball->HitGoal.Unsubscribe(this);
        ball->HitCrossbar.Unsubscribe(this);
        ball->Reset.Unsubscribe(this);
        ball->Collided.Unsubscribe(this);
    }
    if (soccerController) {
        soccerController->GameOver.Unsubscribe(this);
        soccerController->ItemUnlocked.Unsubscribe(this);
    }
}

void AudioController::PlaySound(SoundType type, float volume) {
    const Clips& clips = ClipsOf(type);
    // An event without clips is silent; leaving here also keeps the draw below from working on an
    // empty range.
    if (clips.empty()) {
        return;
    }
    // The size is an exclusive upper bound: three clips give 0, 1 or 2.
    const int pick = SoccerChance::Stream().Range(0, static_cast<int>(clips.size()));
    const std::shared_ptr<korvel::AudioClip>& clip = clips[static_cast<std::size_t>(pick)];
    if (!clip) {
        return;
    }
    korvel::GameObject* player = GetScene().CreateObject("AudioSourceObject");
    auto* source = player->AddComponent<korvel::AudioSource>();
    // Switched off so that the Play call below, made once clip and volume are set, is what starts
    // the sound.
    source->PlayOnAwake = false;
    source->Loop = false;
    source->Clip = clip;
    source->Volume = volume;
    source->Play();
    // The object outlives its clip by a tenth of a second, so the end isn't cut off: a clip of 1.5
    // s is removed after 1.6 s.
    GetScene().Destroy(player, clip->Length() + 0.1f);
}

} // namespace PlunSoccer
