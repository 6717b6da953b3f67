/*
 * Runs the built penalty game without a window and checks it from the kick to the stored result.
 * Place opens the package once and puts a fresh copy of its first template into the scene; Step
 * then moves clock and engine together. Some tests shoot the ball through real physics, others
 * raise the ball's events by hand, which drives score, keeper, prizes and views without any
 * flight. Preferences are what carries over from one copy to the next, so a value meant for a new
 * game has to be stored before Place.
 */
#include "base/Clock.h"
#include "base/Log.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/assets/GltfModel.h"
#include "engine/assets/ScenePackage.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/gui/GuiTypes.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/graphics/Label.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "games/soccer/GameOverView.h"
#include "games/soccer/Goalie.h"
#include "games/soccer/HighScoreList.h"
#include "games/soccer/PlunSoccerBall.h"
#include "games/soccer/PlunSoccerController.h"
#include "games/soccer/PlunSoccerPopup.h"
#include "games/soccer/SoccerTypes.h"
#include "games/soccer/WearableItem.h"
#include "platform/Preferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace PlunSoccer {
namespace {

using korvel::Vector3;

/// The penalty game's package as the build makes it, placed as its content places it (its up along
/// world +z), on a stepped clock with physics and animation.
class PenaltyPackageTest : public ::testing::Test {
public:
    PenaltyPackageTest() {
        korvel::Log::SetEcho(false);
        korvel::Clock::Install(clock);
        // The package is opened against this registry, so every registration has to come before
        // the first Place.
        korvel::TypeRegistry& types = engine.Types();
        korvel::RegisterRenderTypes(types);
        korvel::RegisterPhysicsTypes(types);
        korvel::RegisterAnimationTypes(types);
        korvel::RegisterAssetTypes(types);
        korvel::RegisterAudioTypes(types);
        korvel::RegisterGuiTypes(types);
        RegisterSoccerTypes(types);
        engine.AddSystem<korvel::PhysicsSystem>();
        engine.AddSystem<korvel::AnimationSystem>();
    }
    ~PenaltyPackageTest() override { korvel::Log::SetEcho(true); }

    /// A fresh copy of the game, started; the previous one, if any, is destroyed first.
    void Place() {
        // The frame after the destruction lets the engine run once without the old game before a
        // new copy appears.
        if (game) {
            scene.DestroyImmediate(game);
            Step();
        }
        // Opened on the first call and kept for later copies. A failed ASSERT leaves only Place,
        // not the test that called it, so ball and the other pointers may then still be null.
        if (!package) {
            auto contents = korvel::ScenePackage::Read(KORVEL_SOCCER_PACKAGE);
            ASSERT_TRUE(contents) << contents.Error();
            auto opened = korvel::ScenePackage::Open(std::move(*contents), engine.Types());
            ASSERT_TRUE(opened) << opened.Error();
            package = *opened;
        }
        auto copy = scene.Instantiate(*package->Templates().front());
        ASSERT_TRUE(copy) << copy.Error();
        game = *copy;
        // A quarter turn about x carries the local up (0, 1, 0) to (0, 0, 1). It is done before
        // the first frame, so the components start with the game already in its final position.
        game->transform().SetEulerAngles({90, 0, 0});
        Step();
        // Looked up again for each copy: pointers and subscriptions taken before a Place belong to
        // the destroyed game.
        controller = game->GetComponent<PlunSoccerController>();
        ball = controller->soccerBall.Get();
        keeper = game->GetComponentInChildren<Goalie>();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock->Advance(1.0 / 60.0);
            engine.Frame(1.0f / 60.0f);
        }
    }

    // A wrong path or an object without a label gives "(none)", so a comparison fails with a
    // readable text instead of a crash.
    std::string Text(const std::string& path) const {
        korvel::Transform* found = game->transform().Find(path);
        const auto* label = found ? found->gameObject().GetComponent<korvel::Label>() : nullptr;
        return label ? label->GetText() : "(none)";
    }

    // Null when the path does not exist; inactive parts are found too, which the checks on closed
    // views rely on.
    korvel::GameObject* Part(const std::string& path) const {
        korvel::Transform* found = game->transform().Find(path);
        return found ? &found->gameObject() : nullptr;
    }

    // Declared before scene, which refers into it, and before package, which is therefore released
    // while the engine still exists.
    korvel::Engine engine;
    korvel::Scene& scene = engine.GetScene();
    std::shared_ptr<korvel::ManualClock> clock = std::make_shared<korvel::ManualClock>();
    std::shared_ptr<korvel::ScenePackage> package;
    korvel::GameObject* game = nullptr;
    PlunSoccerController* controller = nullptr;
    PlunSoccerBall* ball = nullptr;
    Goalie* keeper = nullptr;
};

/// What one kick brought, watched for `seconds`.
struct Outcome {
    // Serves as both the count and the expectation; in an expectation, negative goals mean that
    // goals and misses are not compared.
    int goals = 0, crossbars = 0, misses = 0;
    double firstMissAt = -1;
};

TEST_F(PenaltyPackageTest, KicksMeetTheGoalTheBarTheMissVolumeAndTheKeeperHoweverFast) {
    Place();
    ASSERT_NE(ball, nullptr);
    EXPECT_NEAR(korvel::Physics::Gravity().z, -9.81f / 2, 1e-4) << "half gravity, down the game's up";
    EXPECT_NEAR(korvel::Physics::Gravity().y, 0, 1e-4);
    struct Case {
        const char* kick;
        Vector3 velocity;
        Outcome expected;
    } cases[] = {
        {"low into the right corner", {1.5f, -2, 0.5f}, {1, 0, 0}},
        {"far too fast for a step, past the keeper into the net", {6, -14, 1}, {1, 0, 0}},
        {"far too fast, straight at the keeper", {0, -14, 0.3f}, {0, 0, 1}},
        {"wide of the post", {3, -2, 0.5f}, {0, 0, 1}},
        {"onto the bar", {0.6f, -2, 1.45f}, {-1, 1, -1}},
    };
    for (const Case& c : cases) {
        Outcome seen;
        double firedAt = clock->MonotonicSeconds();
        ball->HitGoal.Subscribe([&] { ++seen.goals; });
        ball->HitCrossbar.Subscribe([&] { ++seen.crossbars; });
        ball->Miss.Subscribe([&] {
            if (++seen.misses == 1) {
                seen.firstMissAt = clock->MonotonicSeconds() - firedAt;
            }
        });
        // Mass times velocity is the impulse that gives a resting ball that velocity, so the table
        // need not know the ball's mass.
        ball->FireShot(ball->Body()->Mass * c.velocity, Vector3(0));
        // 240 frames, or four seconds: time for the kick to end and for the ball to be put back.
        Step(4 * 60);
        if (c.expected.goals >= 0) {
            EXPECT_EQ(seen.goals, c.expected.goals) << c.kick;
            EXPECT_EQ(seen.misses, c.expected.misses) << c.kick;
        }
        EXPECT_EQ(seen.crossbars, c.expected.crossbars) << c.kick;
        EXPECT_LE(seen.goals + seen.misses, 1) << c.kick << ": one end to a kick";
        EXPECT_FALSE(ball->ShotActive) << c.kick << ": the ball is back";
        // The listeners hold references to this round's seen, so they must go before it does.
        // Clear does not pick out single listeners, so the game's own go as well, and the copy is
        // of no further use. The fresh one also starts its misses at zero; otherwise the third
        // miss in the table would end the game.
        ball->HitGoal.Clear();
        ball->HitCrossbar.Clear();
        ball->Miss.Clear();
        Place();
    }
}

TEST_F(PenaltyPackageTest, TheThirdMissEndsTheGameAndTheBestIsStoredAfterTheViewWasFilled) {
    // Stored before Place, so that the game starts with a best of 1 for the two goals below to
    // beat.
    korvel::Preferences::SetInt(PlunSoccerController::local_storage_highscore_key, 1);
    Place();
    ball->HitGoal.Raise();
    ball->Miss.Raise();
    ball->HitCrossbar.Raise();
    ball->HitGoal.Raise();
    ball->Miss.Raise();
    EXPECT_EQ(controller->Misses(), 2) << "the crossbar is no miss";
    EXPECT_FALSE(Part("SoccerCanvas/GameOver")->ActiveSelf());
    ball->Miss.Raise();

    EXPECT_TRUE(Part("SoccerCanvas/GameOver")->ActiveSelf());
    EXPECT_EQ(Text("SoccerCanvas/GameOver/Score"), "2");
    EXPECT_EQ(Text("SoccerCanvas/GameOver/Header"), "Teit ennätyksen!");
    // Fixes the order at the end of a game: the view is filled while the best is still 1, and only
    // then is 2 stored and shown on the display. Storing first would make this line read 2.
    EXPECT_EQ(Text("SoccerCanvas/GameOver/BestLine"), "Paras tuloksesi: 1")
        << "the best from before this game";
    EXPECT_EQ(korvel::Preferences::GetInt(PlunSoccerController::local_storage_highscore_key), 2);
    EXPECT_EQ(Text("SoccerCanvas/Display/BestScore"), "Paras: 2");
    EXPECT_EQ(Text("SoccerCanvas/Display/GoalCount"), "2") << "the final score stays until the view is left";
    // The counters are already zero while the label still shows 2, so the label cannot simply
    // mirror them.
    EXPECT_EQ(controller->Goals() + controller->Misses() + controller->CrossbarHits(), 0);
    EXPECT_EQ(korvel::Preferences::GetInt(PlunSoccerController::local_storage_persistent_goals_key), 2);

    Part("SoccerCanvas/GameOver/Common/ReplayButton")->GetComponent<korvel::Button>()->OnClick.Raise();
    EXPECT_FALSE(Part("SoccerCanvas/GameOver")->ActiveSelf());
    EXPECT_EQ(Text("SoccerCanvas/Display/GoalCount"), "0");

    // A worse game: the old best stays, and the view says so.
    ball->Miss.Raise();
    ball->Miss.Raise();
    ball->Miss.Raise();
    // No goals against a best of 2: the Finnish header now says only that the game ended, where
    // before it announced a record.
    EXPECT_EQ(Text("SoccerCanvas/GameOver/Header"), "Peli loppui");
    EXPECT_EQ(Text("SoccerCanvas/GameOver/BestLine"), "Paras tuloksesi: 2");
    EXPECT_EQ(korvel::Preferences::GetInt(PlunSoccerController::local_storage_highscore_key), 2);
}

TEST_F(PenaltyPackageTest, GameOverRestoresTheKeepersStartingFactorWhicheverListenerHearsTheMissFirst) {
    Place();
    const float start = keeper->DifficultyFactor();
    ball->Miss.Raise();
    ball->Miss.Raise();
    EXPECT_NEAR(keeper->DifficultyFactor(), start + 2 * keeper->difficultyChangePerShot, 1e-6);
    // This miss both counts for the keeper and ends the game. The result must be the starting
    // factor itself, not that plus one more change, in whichever order the two are handled.
    ball->Miss.Raise();
    Step();
    EXPECT_NEAR(keeper->DifficultyFactor(), start, 1e-6);
    for (int goal = 0; goal < 10; ++goal) {
        ball->HitGoal.Raise();
    }
    // Goals lower the factor, and ten must be enough to reach the minimum. The last change may
    // overshoot it, but by no more than its own size: with a minimum of 1 and a change of 0.3,
    // going from 1.1 to 0.8 passes, and a further one to 0.5 would not.
    EXPECT_GE(keeper->DifficultyFactor(), keeper->minimumDifficulty - keeper->difficultyChangePerShot);
    EXPECT_LE(keeper->DifficultyFactor(), keeper->minimumDifficulty + 1e-6);
}

TEST_F(PenaltyPackageTest, AchievementsUnlockTheirPropsOnceAndTheUnlockedOnesComeBackNextTime) {
    Place();
    auto* popup = Part("SoccerCanvas/PrizePopup")->GetComponent<PlunSoccerPopup>();
    EXPECT_FALSE(popup->gameObject().ActiveSelf());
    auto* cap = Part("InventoryUi/InventoryCanvas/Panel/Prop-lippis")->GetComponent<WearableItem>();
    EXPECT_TRUE(cap->Locked);

    ball->HitGoal.Raise();
    Step();
    EXPECT_FALSE(cap->Locked);
    EXPECT_TRUE(popup->gameObject().ActiveSelf());
    EXPECT_NE(Text("SoccerCanvas/PrizePopup/Description").find("Ensimmäinen maali"), std::string::npos);
    EXPECT_EQ(korvel::Preferences::GetString(PlunSoccerController::local_storage_items_key), "lippis");
    // Wearing from the popup puts the cap on the keeper, though the inventory is closed.
    EXPECT_FALSE(Part("Keeper/Figure/Cap")->ActiveSelf());
    popup->leftButton->OnClick.Raise();
    EXPECT_TRUE(Part("Keeper/Figure/Cap")->ActiveSelf());
    EXPECT_FALSE(popup->gameObject().ActiveSelf());

    // Crossbar hits count per game: one in each of two games is not two in one.
    for (int game = 0; game < 2; ++game) {
        ball->Miss.Raise();
        ball->Miss.Raise();
        ball->Miss.Raise();
    }
    // The wins and losses so far belong to finished games, yet the cap stays unlocked, so this
    // game's first goal has nothing new to give.
    ball->HitGoal.Raise();
    EXPECT_FALSE(popup->gameObject().ActiveSelf()) << "the cap is had: no popup for a first goal again";
    ball->HitCrossbar.Raise();
    EXPECT_NE(Text("SoccerCanvas/PrizePopup/Description").find("Ylärima"), std::string::npos);
    // The scarf, huivi, was won after the cap but stands first: the names are stored in
    // alphabetical order, not in the order of winning.
    EXPECT_EQ(korvel::Preferences::GetString(PlunSoccerController::local_storage_items_key), "huivi,lippis");

    // The next run finds both unlocked, and ignores a name the package no longer has.
    korvel::Preferences::SetString(PlunSoccerController::local_storage_items_key, "huivi,lippis,vanha");
    // The new copy shares no objects with the old one, so the unlocked state can come only from
    // the stored list. The unknown name must neither stop the loading nor unlock another prop.
    Place();
    EXPECT_FALSE(controller->WearableItems().at("lippis")->Locked);
    EXPECT_FALSE(controller->WearableItems().at("huivi")->Locked);
    EXPECT_TRUE(controller->WearableItems().at("kruunu")->Locked);
}

TEST_F(PenaltyPackageTest, TheTopListRanksAgainstItsFirstFiveRows) {
    Place();
    auto* list = game->GetComponentInChildren<HighScoreList>();
    // 1000 stands for no known position, far outside the five rows, so an unloaded list cannot
    // make any score look like a top one.
    EXPECT_EQ(list->GetScorePosition(30), 1000) << "not loaded before its first 3 s";
    // Three seconds of frames and two more, so that rounding in the summed frame times does not
    // decide whether the list has loaded.
    Step(3 * 60 + 2);
    ASSERT_EQ(list->Rows().size(), 5u);
    // A position is one more than the number of rows with at least that score. Four rows reach 17,
    // which gives 5; all five reach 16, which gives 6, the first place off the list.
    EXPECT_EQ(list->GetScorePosition(21), 1);
    EXPECT_EQ(list->GetScorePosition(17), 5) << "ties rank below";
    EXPECT_EQ(list->GetScorePosition(16), 6);
    EXPECT_EQ(list->GetOwnBestHighScore("Maalitykki"), 20);
    // Names are compared with their case, and a name without a row has a best of 0.
    EXPECT_EQ(list->GetOwnBestHighScore("maalitykki"), 0);

    // A top-five score with a stored name: only the send button, which just closes the view.
    korvel::Preferences::SetString(GameOverView::local_storage_user_name_key, "Potkija");
    auto* view = Part("SoccerCanvas/GameOver")->GetComponent<GameOverView>();
    // Called directly with a score of 18 and position 3, so no game has to be played and the view
    // takes the position as given.
    view->Show(18, 3);
    Step();
    EXPECT_EQ(Text("SoccerCanvas/GameOver/Header"), "Pääsit huippulistalle!");
    EXPECT_EQ(Text("SoccerCanvas/GameOver/BestLine"), "Sijoituksesi on 3!");
    EXPECT_TRUE(Part("SoccerCanvas/GameOver/SendButton")->ActiveSelf());
    for (const char* hidden :
         {"NameEntry", "EmailEntry", "CancelButton", "Common/ReplayButton", "Common/InventoryButton"}) {
        EXPECT_FALSE(Part(std::string("SoccerCanvas/GameOver/") + hidden)->ActiveSelf()) << hidden;
    }
    Part("SoccerCanvas/GameOver/SendButton")->GetComponent<korvel::Button>()->OnClick.Raise();
    EXPECT_FALSE(view->gameObject().ActiveSelf());
}

} // namespace
} // namespace PlunSoccer
