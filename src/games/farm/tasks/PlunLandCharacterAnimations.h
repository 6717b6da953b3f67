#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <vector>

namespace korvel {
class Animator;
class AudioSource;
class VideoPlayer;
} // namespace korvel

namespace Korvel::Farm {

class PlunLandTaskComponent;

KORVEL_ENUM(CharacterAnimationState, Hide = 0, Intro = 1, IsTaskDone = 2, TaskDone = 3, TaskNotDone = 4,
            TooSoon = 5, NoTaskAvailable = 6, Task = 7)

/// The task flow's character: one prepared object per situation, shown one at a time, its sounds
/// kept in step with how long it has been shown. A task's object may stream the task's video,
/// whose end takes the task.
class PlunLandCharacterAnimations final : public korvel::Component {
public:
    static void Describe(korvel::Properties<PlunLandCharacterAnimations>& properties);

    korvel::Handle<korvel::GameObject> Intro;
    std::vector<korvel::Handle<korvel::GameObject>> IsTaskDone;
    std::vector<korvel::Handle<korvel::GameObject>> TaskDone;
    std::vector<korvel::Handle<korvel::GameObject>> TaskNotDone;
    std::vector<korvel::Handle<korvel::GameObject>> TooSoon;
    korvel::Handle<korvel::GameObject> NoTaskAvailable;
    std::vector<korvel::Handle<PlunLandTaskComponent>> TaskComponents;
    korvel::Handle<korvel::AudioSource> ReactionAudioSource;

    void SetState(CharacterAnimationState state, int taskIndex = 0);
    /// Restarts what is shown, its sounds continuing where they were.
    void ReplayCurrent();
    korvel::GameObject* CurrentObject() const { return currentObject.Get(); }

private:
    void OnEnable() override;
    void OnUpdate(float deltaTime) override;
    void align();
    /// Sounds, and a task video that had not ended, go on from where they were shown.
    void resume();
    void playReaction();
    korvel::Handle<korvel::GameObject>
    pick(const std::vector<korvel::Handle<korvel::GameObject>>& list) const;
    /// Stops listening to the current video's prepared and ended notices.
    void stopWaiting();
    void videoPrepared();
    void videoEnded();

    korvel::Handle<korvel::GameObject> currentObject;
    float currentTime = 0;
    korvel::Handle<korvel::VideoPlayer> currentVideo;
    bool videoPlaying = false;
    bool enabledBefore = false;
    bool resumePending = false;
};

/// Picks a random idle variant (the float "Blend") each time the idle clip has played through.
class PlunLandAnimationBlend final : public korvel::Component {
public:
    static void Describe(korvel::Properties<PlunLandAnimationBlend>& properties);

    int IdleCount = 1;

private:
    void OnStart() override;
    void OnUpdate(float deltaTime) override;

    korvel::Handle<korvel::Animator> animator;
};

} // namespace Korvel::Farm
