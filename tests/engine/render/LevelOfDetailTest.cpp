/*
 * Checks that simplified mesh levels are well formed and that drawing them saves triangles without
 * visibly changing the picture. The first tests examine the index lists, errors and level choice
 * directly. The fixture then lights a bumpy sheet above a shadow-catching floor and draws it twice
 * from the same spot, with levels and without, comparing both triangle counts and pixels. The mesh
 * is shared with the scene, so switching its levels on and off takes effect on the next Draw.
 */
#include "RenderFixture.h"
#include "support/BumpyGrid.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace korvel::testing {
namespace {

/// A smooth, bumpy sheet of `cells` x `cells` quads, one unit across, in the XY plane.
std::shared_ptr<Mesh> BumpySheet(int cells) {
    return BumpyGrid(cells, [](float u, float v) {
        return Vector3(u - 0.5f, v - 0.5f, 0.02f * std::sin(u * 60) * std::cos(v * 50));
    });
}

TEST(MeshSimplifierTest, LevelsGetCoarserAndKeepTheBorder) {
    const int cells = 80;
    auto mesh = BumpySheet(cells);
    const std::vector<MeshLevel> levels = MeshSimplifier::LevelsOf(*mesh);
    ASSERT_GE(levels.size(), 2u);
    std::size_t triangles = mesh->Triangles().size();
    float error = 0;
    for (const MeshLevel& level : levels) {
        ASSERT_EQ(level.subMeshes.size(), 1u);
        const auto& indices = level.subMeshes[0];
        // Each level must drop over a quarter of the previous one's indices. With 80 x 80 quads
        // the full mesh has 38400, so the first level needs fewer than 28800.
        EXPECT_LT(indices.size(), triangles * 3 / 4);
        EXPECT_GT(level.error, error);
        triangles = indices.size();
        error = level.error;
        // The sheet's edge stays where it is: every vertex along it is still used.
        const std::set<std::uint32_t> used(indices.begin(), indices.end());
        for (int i = 0; i <= cells; ++i) {
            EXPECT_TRUE(used.count(static_cast<std::uint32_t>(i))) << "bottom edge vertex " << i;
            // Vertices run row by row, 81 to a row for 80 cells, so i * 81 is the first vertex of
            // row i.
            EXPECT_TRUE(used.count(static_cast<std::uint32_t>(i * (cells + 1)))) << "left edge vertex " << i;
        }
        // A set is sorted, so its last element is the largest index. Levels only index the mesh's
        // own vertices and never add new ones.
        EXPECT_LT(*used.rbegin(), static_cast<std::uint32_t>(mesh->VertexCount()));
    }

    mesh->SetLevelsOfDetail(levels);
    // Level 0 is the full mesh, hence the extra one.
    EXPECT_EQ(mesh->LevelCount(), 1 + static_cast<int>(levels.size()));
    EXPECT_EQ(mesh->LevelWithin(0), 0);
    // A tolerance equal to a level's error already admits that level, and the next has a strictly
    // larger error, so the answer is exactly 1.
    EXPECT_EQ(mesh->LevelWithin(levels[0].error), 1);
    EXPECT_EQ(mesh->LevelWithin(1e9f), mesh->LevelCount() - 1);
    // Levels belong to the triangles they were made from.
    mesh->SetVertices(std::vector<Vector3>(mesh->Vertices()));
    // Even setting identical vertices drops the levels, leaving just the full mesh.
    EXPECT_EQ(mesh->LevelCount(), 1);
}

TEST(MeshSimplifierTest, DeformedOrSmallMeshesStayWhole) {
    auto skinned = BumpySheet(40);
    // Default weights are enough: having bone weights at all rules a mesh out, whatever they say.
    skinned->SetBoneWeights(std::vector<BoneWeight>(static_cast<std::size_t>(skinned->VertexCount())));
    EXPECT_TRUE(MeshSimplifier::LevelsOf(*skinned).empty());
    EXPECT_TRUE(MeshSimplifier::LevelsOf(*BumpySheet(20)).empty());
}

class LevelOfDetailTest : public RenderTest {
public:
    // The base class and the member initializers run before this body, so the camera, scene, mesh
    // and levels are ready to use here.
    LevelOfDetailTest() : RenderTest({160, 160}) {
        camera->BackgroundColor = {1, 1, 1, 1};
        GameObject* sun = scene.CreateObject("Sun");
        sun->transform().SetEulerAngles({55, -25, 0});
        // Hard shadows have sharp edges, so a level whose outline strays shows up in the shadow as
        // well.
        sun->AddComponent<Light>()->Shadows = LightShadows::Hard;
        GameObject* floor = Primitives::Create(PrimitiveType::Plane);
        floor->transform().SetPosition({0, -0.6f, 0});
        floor->GetComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("ShadowCatcher"));
        sheet = scene.CreateObject("Sheet");
        sheet->AddComponent<MeshFilter>()->SharedMesh = mesh;
        auto material = std::make_shared<Material>("Standard");
        material->SetColor("_Color", {0.8f, 0.5f, 0.3f, 1});
        sheet->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        sheet->transform().SetEulerAngles({-25, 20, 0});
        mesh->SetLevelsOfDetail(levels);
    }

    /// Draws the sheet from `distance` with its levels and without; the triangles each drew.
    std::pair<std::uint64_t, std::uint64_t> Compare(float distance, const std::string& name) {
        // The height grows with the distance, which keeps the viewing angle similar: 6 away puts
        // the camera at (0, 1.8, -6).
        camera->transform().SetPosition({0, distance * 0.3f, -distance});
        camera->transform().LookAt({0, -0.2f, 0});
        const Image coarse = Draw();
        // Read before the next Draw, which replaces the last frame's numbers.
        const std::uint64_t coarseTriangles = renderer->LastFrame().triangles;
        mesh->SetLevelsOfDetail({});
        const Image whole = Draw();
        const std::uint64_t wholeTriangles = renderer->LastFrame().triangles;
        // Puts the levels back so that a later call starts from the same state.
        mesh->SetLevelsOfDetail(levels);
        Keep(coarse, name + "-levels");
        Keep(whole, name + "-whole");
        // Shading and shadow alike: a level strays by a pixel at most, so only pixels along an
        // edge may change much.
        int strayed = 0;
        double sum = 0;
        for (int y = 0; y < coarse.height; ++y) {
            for (int x = 0; x < coarse.width; ++x) {
                const Color32 a = PixelAt(coarse, x, y), b = PixelAt(whole, x, y);
                const int difference =
                    std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                sum += difference;
                // Small shading differences go into the mean only; a pixel counts as strayed once
                // one channel is off by more than 60 of 255.
                strayed += difference > 60 ? 1 : 0;
            }
        }
        const int pixels = coarse.width * coarse.height;
        EXPECT_LE(sum / pixels, 3.0) << "mean difference from " << distance;
        // One pixel in a hundred may stray: 256 of the 25600 in a 160 x 160 image.
        EXPECT_LE(strayed, pixels / 100) << "pixels far off from " << distance;
        return {coarseTriangles, wholeTriangles};
    }

    // Declaration order matters: levels is computed from mesh, so mesh has to be initialized
    // first.
    std::shared_ptr<Mesh> mesh = BumpySheet(160);
    std::vector<MeshLevel> levels = MeshSimplifier::LevelsOf(*mesh);
    GameObject* sheet = nullptr;
};

TEST_F(LevelOfDetailTest, FartherMeshesDrawCoarserLevelsThatLookTheSame) {
    ASSERT_GE(levels.size(), 3u);
    const auto [near, nearWhole] = Compare(1.1f, "lod-near");
    const auto [far, farWhole] = Compare(6, "lod-far");
    // Even the near view must already use a coarser level, not the full mesh.
    EXPECT_LT(near, nearWhole);
    EXPECT_LT(far, near);
    EXPECT_LT(far, farWhole / 8);
}

} // namespace
} // namespace korvel::testing
