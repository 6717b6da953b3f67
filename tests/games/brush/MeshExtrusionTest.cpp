/*
 * Sweeps flat outlines along lists of matrices and checks the resulting tubes down to single
 * vertices and indices. BuildManifoldEdges finds the open border of a shape, and ExtrudeMesh turns
 * those edges into one ring per matrix, joins neighbouring rings with bands and closes the ends
 * with two copies of the shape. The tests rely on that order in the buffers: rings before caps in
 * the vertices, bands before caps in the indices. The later ones use the real brush shapes, one of
 * them with frames built from stroke points.
 */
#include "games/brush/MeshExtrusion.h"
#include "engine/render/resources/Mesh.h"
#include "games/brush/BrushShapes.h"
#include "games/brush/StrokeFrames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Korvel::testing {
namespace {

using korvel::Matrix4;
using korvel::Mesh;
using korvel::Vector3;
using Utils::MeshExtrusion;

// A unit square of two triangles that share the diagonal from 0 to 2. By its winding it faces -Z:
// the cross product of (0, 1, 0) and (1, 1, 0) is (0, 0, -1).
Mesh Quad() {
    Mesh quad;
    quad.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    quad.SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    quad.SetTriangles({0, 1, 2, 0, 2, 3});
    return quad;
}

TEST(MeshExtrusion, FindsTheBorderOfOpenMeshesAndNoneOfClosedOnes) {
    const Mesh quad = Quad();
    // Four sides and the shared diagonal make 5 edges. The border below leaves out the diagonal,
    // which has a triangle on both sides.
    EXPECT_EQ(MeshExtrusion::BuildEdges(quad.VertexCount(), quad.Triangles()).size(), 5u);
    const auto border = MeshExtrusion::BuildManifoldEdges(quad);
    ASSERT_EQ(border.size(), 4u);
    for (const auto& edge : border) {
        // A border edge belongs to one triangle, which is entered in both slots. Equal slots are
        // thus the mark of a border.
        EXPECT_EQ(edge.faceIndex[0], edge.faceIndex[1]);
    }

    Mesh tetrahedron;
    tetrahedron.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    tetrahedron.SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // Each of the six edges is used by two of the four faces, so no border is left.
    tetrahedron.SetTriangles({0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3});
    EXPECT_TRUE(MeshExtrusion::BuildManifoldEdges(tetrahedron).empty());
    // Its sweep has no bands: only the two caps.
    Mesh swept;
    const std::vector<Matrix4> frames{Matrix4(1), glm::translate(Matrix4(1), Vector3(0, 0, 1))};
    ASSERT_TRUE(MeshExtrusion::ExtrudeMesh(tetrahedron, swept, frames, {}, false, {}));
    // Two caps of 4 vertices make 8, and two caps of 4 triangles make 24 indices.
    EXPECT_EQ(swept.VertexCount(), 8);
    EXPECT_EQ(swept.Triangles().size(), 24u);
}

TEST(MeshExtrusion, LaysOutRingsAndCapsAndReplacesTheTarget) {
    const Mesh quad = Quad();
    const auto edges = MeshExtrusion::BuildManifoldEdges(quad);
    const std::vector<Matrix4> frames{glm::translate(Matrix4(1), Vector3(0, 0, 2)), Matrix4(1)};
    const Vector3 capDiff{0, 0, 0.5f};
    Mesh swept;
    // The target starts with other contents, so the counts and the name below show that they are
    // replaced, not added to.
    swept.SetVertices({{9, 9, 9}});
    swept.SetName("old");
    ASSERT_TRUE(MeshExtrusion::ExtrudeMesh(quad, swept, frames, edges, false, capDiff));
    EXPECT_EQ(swept.Name(), "extruded");
    // 2 rings x 4 edges x 2 vertices = 16. Edges do not share vertices, even where they meet, so
    // each can have its own normals.
    const int sweep = 2 * 4 * 2;
    ASSERT_EQ(swept.VertexCount(), sweep + 2 * 4);
    ASSERT_EQ(swept.Triangles().size(), 6u * 4 + 2 * 6);
    for (int e = 0; e < 4; ++e) {
        // The vertex of ring r, edge e and end s is at 2 * (4 * r + e) + s. The second texture
        // coordinate runs from 0 on the first ring to 1 on the last.
        EXPECT_EQ(swept.UV()[2 * e].y, 0.0f) << "ring 0";
        EXPECT_EQ(swept.UV()[2 * (4 + e) + 1].y, 1.0f) << "ring 1";
        EXPECT_EQ(swept.Vertices()[2 * e], quad.Vertices()[edges[e].vertexIndex[0]] + Vector3(0, 0, 2));
    }
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(swept.Vertices()[sweep + k], quad.Vertices()[k] + Vector3(0, 0, 2))
            << "cap 0 at the first matrix";
        // With capDiff (0, 0, 0.5), the corner (1, 1, 0) lands at (-1, -1, -1).
        EXPECT_EQ(swept.Vertices()[sweep + 4 + k], -quad.Vertices()[k] - 2.0f * capDiff)
            << "cap 1 reflected about the origin and moved back";
    }
    // Cap 1 winds the other way round from cap 0.
    const auto& t = swept.Triangles();
    const std::size_t caps = 6 * 4;
    EXPECT_EQ(t[caps + 0], sweep + 1u);
    // The quad's first triangle is 0, 1, 2 and cap 1 begins 0, 2, which is the reverse order.
    // Negating a flat shape at z 0 merely turns it half round, so without the reversal both caps
    // would face the same way.
    EXPECT_EQ(t[caps + 6 + 0], sweep + 4 + 0u);
    EXPECT_EQ(t[caps + 6 + 1], sweep + 4 + 2u);

    Mesh inverted;
    ASSERT_TRUE(MeshExtrusion::ExtrudeMesh(quad, inverted, frames, edges, true, capDiff));
    // Swapping the first two indices of a triangle flips the side it faces.
    EXPECT_EQ(inverted.Triangles()[0], t[1]);
    EXPECT_EQ(inverted.Triangles()[1], t[0]);
}

TEST(MeshExtrusion, RefusesBadInputAndKeepsTheTarget) {
    Mesh quad = Quad();
    auto edges = MeshExtrusion::BuildManifoldEdges(quad);
    const std::vector<Matrix4> frames{Matrix4(1), Matrix4(1)};
    Mesh target;
    target.SetVertices({{1, 2, 3}});
    target.SetName("kept");
    auto stray = edges;
    // The quad has vertices 0 to 3, so 7 would read past the end of its arrays.
    stray[0].vertexIndex[1] = 7;
    EXPECT_FALSE(MeshExtrusion::ExtrudeMesh(quad, target, frames, stray, false, {}));
    // Source and target must be different meshes, since the target is replaced by the result.
    EXPECT_FALSE(MeshExtrusion::ExtrudeMesh(quad, quad, frames, edges, false, {}));
    Mesh bare = quad;
    bare.SetUV({});
    EXPECT_FALSE(MeshExtrusion::ExtrudeMesh(bare, target, frames, edges, false, {}));
    EXPECT_EQ(target.Name(), "kept");
    EXPECT_EQ(target.VertexCount(), 1);
}

/// Every shape swept along a straight stroke: each face, caps included, faces out of the tube,
/// so that lighting and culling see the outside.
TEST(MeshExtrusion, EveryShapesTubeFacesOutwards) {
    // The shapes are numbered 0 to 5, and the number converts directly to the brush type.
    for (int type = 0; type < 6; ++type) {
        const auto shape = BrushShapes::Load(static_cast<FloatBrushType>(type));
        ASSERT_TRUE(shape) << type;
        const auto edges = MeshExtrusion::BuildManifoldEdges(*shape);
        ASSERT_FALSE(edges.empty()) << "shape " << type << " is open";
        // Newest first, along +X, the stroke object at the first point.
        std::vector<Vector3> points;
        // Gives x 0.25, 0.2 and so on down to 0, so points[5] - points[4] below is (-0.05, 0, 0),
        // the oldest segment.
        for (int i = 5; i >= 0; --i) {
            points.emplace_back(0.05f * static_cast<float>(i), 0, 0);
        }
        korvel::Quaternion previous{1, 0, 0, 0};
        const auto frames = StrokeFrames::Build(points, Matrix4(1), previous);
        Mesh tube;
        ASSERT_TRUE(MeshExtrusion::ExtrudeMesh(*shape, tube, frames, edges, false, points[5] - points[4]));
        const auto& v = tube.Vertices();
        const auto& t = tube.Triangles();
        const bool torus = type == static_cast<int>(FloatBrushType::Torus);
        // Six indices for each edge between two neighbouring rings. Whatever follows belongs to
        // the caps, each with as many indices as the shape itself.
        const std::size_t bands = 6 * edges.size() * (frames.size() - 1);
        const std::size_t caps = shape->Triangles().size();
        int inward = 0;
        for (std::size_t j = 0; j + 2 < t.size(); j += 3) {
            const Vector3 face = glm::cross(v[t[j + 1]] - v[t[j]], v[t[j + 2]] - v[t[j]]);
            // The oldest frame copies its neighbour, so the last band has no length and its
            // triangles have no direction to judge.
            if (glm::length(face) < 1e-12f) {
                continue;
            }
            const Vector3 centre = (v[t[j]] + v[t[j + 1]] + v[t[j + 2]]) / 3.0f;
            // Out of the tube's core: its axis, or for the pipe the circle inside its wall; the
            // caps at the newest point (x 0.25) and at the start (x 0.05).
            const float coreX = j < bands ? centre.x : (j < bands + caps ? 0.25f : 0.05f);
            // For a band, coreX is the face's own x and just this sideways part counts. For a cap,
            // the x difference tells which way is out of the end.
            Vector3 radial{0, centre.y, centre.z};
            if (torus) {
                // The pipe's wall is centred on a circle of radius 0.65 * 0.008 = 0.0052. A face
                // on the inner side, say at radius 0.003, then gets an outward direction that
                // points to the axis, as it should inside a pipe.
                radial -= 0.65f * 0.008f * korvel::SafeNormalize(radial);
            }
            const Vector3 out = radial + Vector3(centre.x - coreX, 0, 0);
            inward += glm::dot(face, out) < 0 ? 1 : 0;
        }
        EXPECT_EQ(inward, 0) << "shape " << type;
    }
}

TEST(MeshExtrusion, RoundTubesShadeSmoothlyAndCornersStaySharp) {
    const std::vector<Matrix4> frames{glm::translate(Matrix4(1), Vector3(0, 0, 0.1f)), Matrix4(1),
                                      Matrix4(1)};
    auto ringNormalSpread = [&](FloatBrushType type) {
        const auto shape = BrushShapes::Load(type);
        const auto edges = MeshExtrusion::BuildManifoldEdges(*shape);
        Mesh tube;
        MeshExtrusion::ExtrudeMesh(*shape, tube, frames, edges, false, {});
        // Where one band ends and the next starts, on ring 0: the largest angle between normals.
        float widest = 0;
        for (std::size_t e = 0; e < edges.size(); ++e) {
            for (std::size_t f = 0; f < edges.size(); ++f) {
                // One edge ends at the shape vertex where the other begins, so 2 * e + 1 and 2 * f
                // are two ring vertices at the same spot, each with its own normal.
                if (edges[e].vertexIndex[1] == edges[f].vertexIndex[0]) {
                    widest =
                        std::max(widest, korvel::Angle(tube.Normals()[2 * e + 1], tube.Normals()[2 * f]));
                }
            }
        }
        return widest;
    };
    EXPECT_LT(ringNormalSpread(FloatBrushType::Capsule), 0.5f);
    // The sides of a cube meet at 90 degrees, so normals kept apart differ by about that much,
    // while averaged ones would agree.
    EXPECT_GT(ringNormalSpread(FloatBrushType::Cube), 80.0f);
}

} // namespace
} // namespace Korvel::testing
