/*
 * Builds and rescales the geometry that views draw their media on. The quad is new on each call
 * and belongs to its caller, while the sphere is built once and then handed out again, so a change
 * to it shows everywhere it is used. Index order decides which side of a face is the front, and
 * the texture coordinates must stay in step with the vertex order.
 */
#include "views/MeshTools.h"

#include "base/Statics.h"
#include "engine/render/resources/Mesh.h"

#include <cmath>
#include <numbers>

namespace Korvel {

using namespace korvel;

std::shared_ptr<Mesh> MeshTools::CreateQuadXZ(float width, float height) {
    auto mesh = std::make_shared<Mesh>();
    const float x = width / 2;
    const float z = height / 2;
    mesh->SetVertices({{-x, 0, -z}, {x, 0, -z}, {-x, 0, z}, {x, 0, z}});
    mesh->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // For 0, 2, 1 the edge to vertex 2 crossed with the edge to vertex 1 points to +Y, and 2, 3, 1
    // agrees; swapping two indices would turn that triangle over.
    mesh->SetTriangles({0, 2, 1, 2, 3, 1});
    mesh->RecalculateNormals();
    return mesh;
}

namespace {

struct SharedSphere {
    std::shared_ptr<Mesh> mesh;
};

// Makes (columns + 1) x (rows + 1) vertices: 64 by 32 gives 65 x 33 = 2145. Both counts must be
// above zero, as they are divisors.
std::shared_ptr<Mesh> MakeInvertedSphere(int columns, int rows) {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    // A seam column twice over (u 0 and 1), so that the picture wraps without a smeared strip.
    for (int row = 0; row <= rows; ++row) {
        const float v = static_cast<float>(row) / static_cast<float>(rows);
        const float latitude = (v - 0.5f) * std::numbers::pi_v<float>;
        for (int column = 0; column <= columns; ++column) {
            const float u = static_cast<float>(column) / static_cast<float>(columns);
            // Up is +Z (the gyro world's); longitude runs from ahead (+Y) to the right (-X), so
            // that turning right shows more of the picture's right.
            const float longitude = (u - 0.5f) * 2 * std::numbers::pi_v<float>;
            // At u 0.75, v 0.5 the longitude is pi/2 and the latitude 0, giving (-1, 0, 0). The
            // length is always 1, so the negated direction serves as the normal as it is.
            const Vector3 direction{-std::sin(longitude) * std::cos(latitude),
                                    std::cos(longitude) * std::cos(latitude), std::sin(latitude)};
            vertices.push_back(direction);
            normals.push_back(-direction);
            uv.push_back({u, v});
        }
    }
    std::vector<std::uint32_t> triangles;
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    // In the first and last rows one triangle of each cell has two corners at the pole and covers
    // no area.
    for (std::uint32_t row = 0; row < static_cast<std::uint32_t>(rows); ++row) {
        for (std::uint32_t column = 0; column < static_cast<std::uint32_t>(columns); ++column) {
            const std::uint32_t bottomLeft = row * stride + column;
            const std::uint32_t bottomRight = bottomLeft + 1;
            const std::uint32_t topLeft = bottomLeft + stride;
            const std::uint32_t topRight = topLeft + 1;
            // Clockwise as seen from the centre.
            triangles.insert(triangles.end(),
                             {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("SphereInvertedUV");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace

std::shared_ptr<Mesh> MeshTools::CreateSphereInvertedUV() {
    auto& shared = Static<SharedSphere>();
    if (!shared.mesh) {
        shared.mesh = MakeInvertedSphere(64, 32);
    }
    return shared.mesh;
}

// Works in place and returns the same pointer, so repeated calls multiply: 2 and then 3 gives 6.
// Pass a mesh of your own, not the shared sphere. Null comes back as null.
std::shared_ptr<Mesh> MeshTools::ScaleMesh(std::shared_ptr<Mesh> mesh, float scale) {
    if (!mesh) {
        return mesh;
    }
    std::vector<Vector3> vertices = mesh->Vertices();
    for (Vector3& vertex : vertices) {
        vertex *= scale;
    }
    mesh->SetVertices(std::move(vertices));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace Korvel
