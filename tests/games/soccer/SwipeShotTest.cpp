#include "games/soccer/SwipeShot.h"
#include "base/Clock.h"
#include "games/soccer/Goalie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace PlunSoccer {
namespace {

using korvel::Vector2;
using korvel::Vector3;

/// A camera looking straight down (world z up), the screen's up along world +y, a thousand pixels
/// a world unit at depth 1: a point at depth -1 lies mirrored behind it, as a real camera's would.
Vector3 ScreenToWorld(Vector3 screen) {
    return {screen.x * 0.001f * screen.z, screen.y * 0.001f * screen.z, -screen.z};
}

std::vector<Vector2> Swipe(Vector2 from, Vector2 to, float bend, int samples = 7) {
    std::vector<Vector2> points;
    const Vector2 across = korvel::SafeNormalize(Vector2(-(to - from).y, (to - from).x));
    for (int i = 0; i < samples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(samples - 1);
        points.push_back(from + (to - from) * t + across * (bend * std::sin(t * 3.14159265f)));
    }
    return points;
}

TEST(SwipeShotTest, TheBendOfASwipeIsItsCurve) {
    const SwipeTuning tuning;
    struct Case {
        float bend;
        float curve;
    } cases[] = {{0, 0}, {4, 4}, {-4, -4}, {30, 10}, {-30, -10}};
    for (const Case& c : cases) {
        // Upwards on the screen, bending to the left of the chord for a positive bend.
        const Vector3 curve = SwipeShot::Curve(Swipe({300, 100}, {300, 400}, c.bend), tuning);
        EXPECT_NEAR(curve.x, c.curve, 1e-3) << "bend " << c.bend;
        EXPECT_EQ(curve.y, 0);
        EXPECT_EQ(curve.z, 0);
    }
}

TEST(SwipeShotTest, ASwipeEndingWhereItBeganKicksStraightAndNeverGivesNaN) {
    const std::vector<Vector2> still(6, Vector2(200, 200));
    const SwipeTuning tuning;
    EXPECT_EQ(SwipeShot::Curve(still, tuning), Vector3(0));
    const Vector3 power = SwipeShot::Power(still, {0, 0, 1}, tuning, ScreenToWorld);
    EXPECT_TRUE(std::isfinite(power.x) && std::isfinite(power.y) && std::isfinite(power.z));
    EXPECT_LE(glm::length(power), 0.3f) << "too weak to kick";
}

TEST(SwipeShotTest, PowerFollowsTheSwipeOnTheGroundLiftedAndCapped) {
    SwipeTuning tuning;
    tuning.forceCap = 9 + std::sqrt(3.0f);
    const Vector3 up{0, 0, 1};
    // Up and to the right on the screen: forward and right on the ground, lifted by 0.3 of it.
    const Vector3 power = SwipeShot::Power(Swipe({300, 100}, {360, 180}, 0), up, tuning, ScreenToWorld);
    EXPECT_GT(power.x, 0);
    EXPECT_NEAR(power.x / power.y, 0.75f, 1e-3) << "the swipe's own direction";
    EXPECT_NEAR(power.z / glm::length(Vector3(power.x, power.y, 0)), 0.3f, 1e-3) << "the lift";
    // Long and fast swipes are held at the cap.
    for (const float length : {200.0f, 2000.0f, 20000.0f}) {
        const Vector3 hard = SwipeShot::Power(Swipe({0, 0}, {0, length}, 0), up, tuning, ScreenToWorld);
        EXPECT_LE(glm::length(hard), tuning.forceCap * std::sqrt(1 + 0.09f) + 1e-3) << length;
        EXPECT_NEAR(hard.z / hard.y, 0.3f, 1e-4) << "the lift's share";
    }
}

TEST(GoalieTest, ErrorsLieBetweenHalfAndAllOfTheFactorEitherWayMostlyAtTheBound) {
    korvel::Random random(7);
    int atBound = 0, positive = 0;
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) {
        const float error = Goalie::DrawError(random, 5, 1.5f);
        ASSERT_GE(std::abs(error), 3.75f - 1e-4f);
        ASSERT_LE(std::abs(error), 5.0f);
        atBound += std::abs(error) == 5.0f;
        positive += error > 0;
    }
    EXPECT_NEAR(atBound / double(draws), 2.0 / 3.0, 0.05) << "stretched past the factor, then clamped";
    EXPECT_NEAR(positive / double(draws), 0.5, 0.05);
}

} // namespace
} // namespace PlunSoccer
