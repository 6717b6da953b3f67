/*
 * Computes the brush shapes from formulas and hands out copies of them. Polar and Gear produce a
 * flat closed outline, Dome raises an outline into a cap, and HalfTorus makes the one shape with a
 * hole; both surfaces go through Build to become a mesh. Make picks the numbers for each type.
 * Load runs Make on the first request for a type, keeps the result in static storage and returns a
 * copy.
 */
#include "games/brush/BrushShapes.h"

#include "base/Maths.h"
#include "base/Statics.h"
#include "engine/render/resources/Mesh.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace Korvel {

using korvel::Mesh;
using korvel::Vector2;
using korvel::Vector3;

namespace {

// The sizes in Make are fractions of this, so changing it rescales the shapes together. For the
// cube it is half a side, so the corners lie about 1.41 times as far out.
constexpr float Radius = 0.008f;
constexpr float Pi = std::numbers::pi_v<float>;

/// A closed profile, anticlockwise in XY.
using Profile = std::vector<Vector2>;

// Samples lie at equal angles, starting on +X. The first point is not repeated at the end, because
// Dome closes the ring itself: 12 samples give 0, 30, ... 330 degrees.
Profile Polar(int samples, const std::function<float(float)>& radiusAt) {
    Profile profile;
    for (int j = 0; j < samples; ++j) {
        const float angle = 2 * Pi * static_cast<float>(j) / static_cast<float>(samples);
        profile.push_back(radiusAt(angle) * Vector2(std::cos(angle), std::sin(angle)));
    }
    return profile;
}

std::shared_ptr<Mesh> Build(std::vector<Vector3> vertices, std::vector<Vector2> uv,
                            std::vector<std::uint32_t> triangles) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    // Normals are derived from the vertices and triangles, so both have to be set first.
    mesh->RecalculateNormals();
    return mesh;
}

/// Rings of `profile`, ring k scaled by cos and raised by `depth` x sin of k/rings x 90 degrees,
/// closed by a pole. Faces wind clockwise seen from outside.
std::shared_ptr<Mesh> Dome(const Profile& profile, int rings, float depth) {
    const auto n = static_cast<std::uint32_t>(profile.size());
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    for (int k = 0; k < rings; ++k) {
        // Ring 0 is the full outline at z = 0, and the last ring stops short of 90 degrees, where
        // the pole takes over. With 6 rings the angles are 0, 15, ... 75 degrees; the capsule's 24
        // samples then give 6 x 24 + 1 = 145 vertices.
        const float angle = 0.5f * Pi * static_cast<float>(k) / static_cast<float>(rings);
        for (std::uint32_t j = 0; j < n; ++j) {
            vertices.emplace_back(profile[j] * std::cos(angle), depth * std::sin(angle));
            uv.emplace_back(static_cast<float>(j) / static_cast<float>(n), static_cast<float>(k) / rings);
        }
    }
    const auto pole = static_cast<std::uint32_t>(vertices.size());
    vertices.emplace_back(0, 0, depth);
    uv.emplace_back(0.5f, 1.0f);
    std::vector<std::uint32_t> triangles;
    for (int k = 0; k < rings; ++k) {
        const std::uint32_t ring = static_cast<std::uint32_t>(k) * n;
        for (std::uint32_t j = 0; j < n; ++j) {
            // The modulo joins the last sample of a ring to its first.
            const std::uint32_t a = ring + j, b = ring + (j + 1) % n;
            // The last ring closes as a fan round the pole, while the others are joined to the
            // next ring by two triangles per cell. With one ring and depth 0, as for the cube,
            // only the fan remains: a flat square of four triangles.
            if (k + 1 == rings) {
                triangles.insert(triangles.end(), {a, b, pole});
            } else {
                const std::uint32_t c = a + n, d = b + n;
                triangles.insert(triangles.end(), {a, b, c, b, d, c});
            }
        }
    }
    return Build(std::move(vertices), std::move(uv), std::move(triangles));
}

/// The upper half of a torus round the Z axis: its two rims sweep a hollow pipe.
std::shared_ptr<Mesh> HalfTorus(float major, float minor, int segments, int rings) {
    const auto n = static_cast<std::uint32_t>(segments);
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    // Runs to rings inclusive, because a half circle needs both of its ends. With 0.65 and 0.35 of
    // Radius, k = 0 is the outer rim at 1.0 x Radius and k = rings the inner one at 0.3 x Radius,
    // both at a height of about 0.
    for (int k = 0; k <= rings; ++k) {
        const float tube = Pi * static_cast<float>(k) / static_cast<float>(rings);
        const float distance = major + minor * std::cos(tube);
        for (std::uint32_t j = 0; j < n; ++j) {
            const float angle = 2 * Pi * static_cast<float>(j) / static_cast<float>(n);
            vertices.emplace_back(distance * std::cos(angle), distance * std::sin(angle),
                                  minor * std::sin(tube));
            uv.emplace_back(static_cast<float>(j) / static_cast<float>(n), static_cast<float>(k) / rings);
        }
    }
    std::vector<std::uint32_t> triangles;
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(rings); ++k) {
        for (std::uint32_t j = 0; j < n; ++j) {
            const std::uint32_t a = k * n + j, b = k * n + (j + 1) % n, c = a + n, d = b + n;
            triangles.insert(triangles.end(), {a, b, c, b, d, c});
        }
    }
    return Build(std::move(vertices), std::move(uv), std::move(triangles));
}

// Each tooth is four corners: up from inner to outer, along the top, and down again; the valley is
// the line to the next tooth's first corner. Twelve teeth have a period of 30 degrees, so the
// first has corners at 0, 6, 15 and 21 degrees. The tooth count must be even, or the rim loses its
// point symmetry.
Profile Gear(int teeth, float inner, float outer) {
    Profile profile;
    const float period = 2 * Pi / static_cast<float>(teeth);
    for (int t = 0; t < teeth; ++t) {
        const float start = period * static_cast<float>(t);
        for (auto [fraction, radius] : std::array<std::pair<float, float>, 4>{
                 {{0.0f, inner}, {0.2f, outer}, {0.5f, outer}, {0.7f, inner}}}) {
            const float angle = start + fraction * period;
            profile.push_back(radius * Vector2(std::cos(angle), std::sin(angle)));
        }
    }
    return profile;
}

std::shared_ptr<Mesh> Make(FloatBrushType type) {
    switch (type) {
    case FloatBrushType::Capsule:
        return Dome(Polar(24, [](float) { return Radius; }), 6, Radius);
    case FloatBrushType::Torus:
        return HalfTorus(0.65f * Radius, 0.35f * Radius, 24, 6);
    case FloatBrushType::Cube:
        return Dome({{Radius, -Radius}, {Radius, Radius}, {-Radius, Radius}, {-Radius, -Radius}}, 1, 0);
    case FloatBrushType::Flower:
        // The cosine peaks six times per turn, giving six petals whose radius runs between 0.44
        // and 1.0 of Radius, with 8 samples to each.
        return Dome(Polar(48, [](float angle) { return Radius * (0.72f + 0.28f * std::cos(6 * angle)); }), 3,
                    0.35f * Radius);
    case FloatBrushType::Gear:
        return Dome(Gear(12, 0.78f * Radius, Radius), 2, 0.25f * Radius);
    case FloatBrushType::Star:
        return Dome(
            Polar(12,
                  [](float angle) { return std::lround(angle * 6 / Pi) % 2 == 0 ? Radius : 0.5f * Radius; }),
            2, 0.3f * Radius);
    }
    return nullptr;
}

// Indexed by the number of the FloatBrushType; an entry stays null until that shape is first asked
// for.
struct Shapes {
    std::array<std::shared_ptr<Mesh>, 6> made;
};

} // namespace

// Load uses the path only as the mesh's name; the geometry is not read from it.
std::string_view BrushShapes::ResourcePath(FloatBrushType type) {
    switch (type) {
    case FloatBrushType::Capsule:
        return "FloatBrush/Brushes/halfball";
    case FloatBrushType::Torus:
        return "FloatBrush/Brushes/torus";
    case FloatBrushType::Cube:
        return "FloatBrush/Brushes/cube";
    case FloatBrushType::Flower:
        return "FloatBrush/Brushes/flower";
    case FloatBrushType::Gear:
        return "FloatBrush/Brushes/gear";
    case FloatBrushType::Star:
        return "FloatBrush/Brushes/star";
    }
    return "";
}

std::shared_ptr<Mesh> BrushShapes::Load(FloatBrushType type) {
    const int index = static_cast<int>(type);
    // Checked before the number is used as an array index.
    if (!IsFloatBrushType(index)) {
        return nullptr;
    }
    std::shared_ptr<Mesh>& made = korvel::Static<Shapes>().made[static_cast<std::size_t>(index)];
    if (!made) {
        made = Make(type);
        made->SetName(std::string(ResourcePath(type)));
    }
    // Callers scale their mesh, so handing out the stored one would change the shape for later
    // strokes.
    return std::make_shared<Mesh>(*made);
}

} // namespace Korvel
