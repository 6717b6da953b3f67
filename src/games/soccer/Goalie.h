#pragma once

#include "base/Maths.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "engine/scene/Task.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvel {
class Animator;
class Random;
} // namespace korvel

namespace PlunSoccer {

class PlunSoccerBall;
class PlunSoccerController;

/// The goalkeeper: on every kick it predicts where the ball crosses its line, errs by up to its
/// difficulty factor, and leaps, slides or dives with a roll there, lands, waits, walks back and
/// turns to the kicker again. It stops balls only with its colliders. Every miss makes it err more,
/// every goal less, and a game over restores the starting factor. Its fixed distances (arriving,
/// landing, walking) are in its own scale, so a small keeper moves as a large one would.
class Goalie final : public korvel::Component {
public:
    static void Describe(korvel::Properties<Goalie>& properties);

    korvel::Handle<PlunSoccerController> soccerController;
    korvel::Handle<PlunSoccerBall> ball;
    korvel::Handle<korvel::Animator> yuvoAnimator;
    /// Played, one at random, when a kick misses.
    std::vector<std::string> CelebrationStateNames;
    float travelTime = 0.8f;
    /// Predicted seconds until the ball crosses the keeper's line.
    float time = 0.8f;
    /// Farthest reach, in lengths of the keeper's world scale.
    float saveDistance = 3.5f;
    /// Degrees: a turn is done at this angle or less.
    float angleLerpThreshold = 5;
    float angleLerpSpeed = 6;
    float speed = 6;
    /// Balls lower than the keeper's height plus this (world units) are met by a slide.
    float slideSaveThreshold = 6;
    float difficultyFactor = 5;
    float maximumDifficulty = 10;
    float minimumDifficulty = 2;
    float difficultyChangePerShot = 1;
    float difficultySpreadMultiplier = 1.5f;
    /// Balls closer than this (lengths of the keeper's world scale) across the goal are met by a
    /// straight leap.
    float jumpWithRollTreshold = 0.7f;

    bool SaveInProgress() const { return saveInProgress; }
    float DifficultyFactor() const { return difficultyFactor; }

    /// One error of a prediction: 0.5 to 1 times `factor` either way, stretched by `spread` and
    /// clamped to `factor`.
    static float DrawError(korvel::Random& random, float factor, float spread);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;

    void onShot();
    void onMiss();
    void onGoal();
    void onGameOver();
    void resetKeeper();
    void celebrate();
    void play(std::string_view state, float normalizedTime);
    void playDefault(std::string_view state);
    /// The keeper's own unit in the world: its world scale along one axis.
    float ownUnit() const;
    korvel::Task saveTask();
    korvel::Task turnTo(korvel::Quaternion target, float rate);

    korvel::Vector3 origPosition{0};
    korvel::Vector3 origUp{0, 1, 0};
    korvel::Vector3 origForward{0, 0, 1};
    float origDifficultyFactor = 5;
    bool saveInProgress = false;
};

} // namespace PlunSoccer
