#include "games/brush/StrokeFrames.h"

#include <gtest/gtest.h>

namespace Korvel::testing {
namespace {

using korvel::Matrix4;
using korvel::Quaternion;
using korvel::Vector3;

Vector3 Forward(const Matrix4& frame) {
    return glm::normalize(Vector3(frame[2]));
}

TEST(StrokeFrames, LookAlongTheStrokeAndTheOldestCopiesItsNeighbour) {
    Quaternion previous{1, 0, 0, 0};
    const std::vector<Vector3> points{{0.2f, 0, 1}, {0.1f, 0, 1}, {0, 0, 1}};
    const auto frames = StrokeFrames::Build(points, glm::translate(Matrix4(1), Vector3(0, 0, -1)), previous);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_NEAR(glm::distance(Forward(frames[0]), Vector3(1, 0, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(Vector3(frames[0][3]), Vector3(0.2f, 0, 0)), 0, 1e-6f)
        << "in the stroke's space";
    EXPECT_EQ(frames[2], frames[1]);

    // Two samples: both frames the same, a tube of no length yet.
    const auto two = StrokeFrames::Build(std::vector<Vector3>{{0, 0.1f, 1}, {0, 0, 1}}, Matrix4(1), previous);
    EXPECT_EQ(two[0], two[1]);
}

TEST(StrokeFrames, NearlyVerticalSegmentsLoseTheirHeading) {
    for (const Vector3 drift : {Vector3(0.02f, 0, 0), Vector3(0, 0, 0.02f), Vector3(-0.015f, 0, 0.01f)}) {
        Quaternion previous{1, 0, 0, 0};
        const std::vector<Vector3> points{Vector3(0, 0.1f, 0) + drift, {0, 0, 0}};
        const auto frames = StrokeFrames::Build(points, Matrix4(1), previous);
        EXPECT_NEAR(korvel::Mathf::DeltaAngle(korvel::EulerAngles(previous).y, 0), 0, 0.01f)
            << drift.x << " " << drift.z;
        EXPECT_GT(Forward(frames[0]).y, 0.9f) << "still along the stroke";
    }
    // Steeply downwards keeps its heading.
    Quaternion previous{1, 0, 0, 0};
    StrokeFrames::Build(std::vector<Vector3>{{0.02f, -0.1f, 0}, {0, 0, 0}}, Matrix4(1), previous);
    EXPECT_GT(std::abs(korvel::Mathf::DeltaAngle(korvel::EulerAngles(previous).y, 0)), 45.0f);
}

TEST(StrokeFrames, SharpTurnsAreHalved) {
    Quaternion previous{1, 0, 0, 0};
    // Newest first: up the Z axis, then a right angle to +X.
    const std::vector<Vector3> points{{0.2f, 0, 0.1f}, {0.1f, 0, 0.1f}, {0, 0, 0.1f}, {0, 0, 0}};
    const auto frames = StrokeFrames::Build(points, Matrix4(1), previous);
    EXPECT_NEAR(glm::distance(Forward(frames[0]), Vector3(1, 0, 0)), 0, 1e-5f);
    // The frame before the corner turns halfway from its newer neighbour's, not the full 90 degrees.
    EXPECT_NEAR(korvel::Angle(Forward(frames[2]), Forward(frames[1])), 45.0f, 0.1f);
}

} // namespace
} // namespace Korvel::testing
