/*
 * Turns the outline of a flat shape into a closed tube that follows a row of matrices. BuildEdges
 * pairs up the sides of the triangles, and BuildManifoldEdges keeps those with a single triangle,
 * which form the outline. ExtrudeMesh takes that edge list, so the pairing need not be repeated
 * for each sweep. It checks its input, fills new arrays with bands first and the two caps after
 * them, and only then replaces the target's contents. SmoothBands runs last, on the recalculated
 * normals, and relies on the same ring-by-ring vertex layout that ExtrudeMesh writes.
 */
#include "games/brush/MeshExtrusion.h"

#include "base/Log.h"
#include "engine/render/resources/Mesh.h"

#include <cmath>

namespace Korvel::Utils {

using korvel::Matrix4;
using korvel::Mesh;
using korvel::Vector2;
using korvel::Vector3;

namespace {

/// Neighbouring bands whose faces turn less than this (cos 50°) share their normals, so round
/// shapes shade as smooth tubes and the corners of cubes, stars and gears stay sharp.
constexpr float SmoothTurnCos = 0.6428f;

// Extends the point with w = 1 so that the matrix's translation applies, then divides by the
// resulting w to return to three coordinates.
Vector3 TransformPoint(const Matrix4& matrix, const Vector3& point) {
    const korvel::Vector4 p = matrix * korvel::Vector4(point, 1);
    return Vector3(p) / p.w;
}

/// For each edge, the band that continues it around the border (the edge that starts where it
/// ends), or -1.
std::vector<int> NextBorderEdges(std::span<const MeshExtrusion::Edge> edges, int vertexCount) {
    // One slot per vertex holds the edge that starts there. If two border edges start at the same
    // vertex, the later one overwrites the earlier, so only the later can be found as a
    // continuation.
    std::vector<int> startingAt(static_cast<std::size_t>(vertexCount), -1);
    for (std::size_t e = 0; e < edges.size(); ++e) {
        startingAt[static_cast<std::size_t>(edges[e].vertexIndex[0])] = static_cast<int>(e);
    }
    std::vector<int> next(edges.size(), -1);
    for (std::size_t e = 0; e < edges.size(); ++e) {
        next[e] = startingAt[static_cast<std::size_t>(edges[e].vertexIndex[1])];
    }
    return next;
}

/// Averages the normals of neighbouring bands where they meet at a gentle turn: the plain
/// normals keep every band flat, as their corners are separate vertices.
void SmoothBands(std::vector<Vector3>& normals, std::span<const int> nextEdge, int rings) {
    const int edgeCount = static_cast<int>(nextEdge.size());
    for (int e = 0; e < edgeCount; ++e) {
        const int f = nextEdge[static_cast<std::size_t>(e)];
        if (f < 0) {
            continue;
        }
        for (int i = 0; i < rings; ++i) {
            // The end corner of edge e and the start corner of edge f lie at the same place in
            // ring i but are separate vertices. With 4 edges, i = 1, e = 1 and f = 2, these are
            // vertices 11 and 12.
            Vector3& end = normals[static_cast<std::size_t>(2 * (i * edgeCount + e) + 1)];
            Vector3& start = normals[static_cast<std::size_t>(2 * (i * edgeCount + f))];
            // A 30 degree turn gives a dot product of about 0.87, so both corners take the
            // averaged normal. A 90 degree corner gives 0 and keeps its two normals.
            if (glm::dot(end, start) > SmoothTurnCos) {
                end = start = korvel::SafeNormalize(end + start);
            }
        }
    }
}

} // namespace

// Works in two passes. The first records sides running from a lower to a higher vertex; the second
// looks for each opposite side among them. This relies on neighbouring triangles with the same
// winding walking their shared side in opposite directions. For triangles (0,1,2) and (0,2,3),
// side 0-2 is recorded by triangle 1 and matched by triangle 0, giving faces {1, 0}; the other
// four sides keep equal face numbers and form the border.
std::vector<MeshExtrusion::Edge> MeshExtrusion::BuildEdges(int vertexCount,
                                                           std::span<const std::uint32_t> triangleArray) {
    const int t = static_cast<int>(triangleArray.size());
    if (t <= 2 || vertexCount <= 0) {
        return {};
    }
    const int triangles = t / 3;
    // Entry v heads the list of edges starting at vertex v; entry vertexCount + e links edge e on.
    std::vector<int> links(static_cast<std::size_t>(vertexCount + t), -1);
    std::vector<Edge> edges;
    edges.reserve(static_cast<std::size_t>(t));
    auto index = [&](int position) {
        return static_cast<int>(triangleArray[static_cast<std::size_t>(position)]);
    };
    for (int a = 0; a < triangles; ++a) {
        // Starting from the third corner makes the loop visit the closing side first, then the
        // other two.
        int i1 = index(3 * a + 2);
        for (int b = 0; b < 3; ++b) {
            const int i2 = index(3 * a + b);
            if (i1 < i2 && i2 < vertexCount) {
                const int edgeIndex = static_cast<int>(edges.size());
                edges.push_back({{i1, i2}, {a, a}});
                // Walks to the end of the list for vertex i1 and appends there, so edges sharing a
                // start vertex are later searched in creation order.
                int* slot = &links[static_cast<std::size_t>(i1)];
                while (*slot != -1) {
                    slot = &links[static_cast<std::size_t>(vertexCount + *slot)];
                }
                *slot = edgeIndex;
            }
            i1 = i2;
        }
    }
    for (int a = 0; a < triangles; ++a) {
        int i1 = index(3 * a + 2);
        for (int b = 0; b < 3; ++b) {
            const int i2 = index(3 * a + b);
            if (i1 > i2 && i1 < vertexCount) {
                bool found = false;
                for (int e = links[static_cast<std::size_t>(i2)]; e != -1;
                     e = links[static_cast<std::size_t>(vertexCount + e)]) {
                    Edge& edge = edges[static_cast<std::size_t>(e)];
                    // Equal face numbers mean the second side is still free. Once filled, the edge
                    // is passed over, so a third triangle on the same side gets an edge of its
                    // own.
                    if (edge.vertexIndex[1] == i1 && edge.faceIndex[0] == edge.faceIndex[1]) {
                        edge.faceIndex[1] = a;
                        found = true;
                        break;
                    }
                }
                // A descending side without a partner becomes its own edge in its own direction.
                // It is not linked into the lists, so later descending sides cannot match it.
                if (!found) {
                    edges.push_back({{i1, i2}, {a, a}});
                }
            }
            i1 = i2;
        }
    }
    return edges;
}

std::vector<MeshExtrusion::Edge> MeshExtrusion::BuildManifoldEdges(const Mesh& mesh) {
    std::vector<Edge> border;
    for (const Edge& edge : BuildEdges(mesh.VertexCount(), mesh.Triangles())) {
        if (edge.faceIndex[0] == edge.faceIndex[1]) {
            border.push_back(edge);
        }
    }
    return border;
}

// All checks come before the target is touched, which is what lets a failed call leave it
// unchanged.
bool MeshExtrusion::ExtrudeMesh(const Mesh& srcMesh, Mesh& extrudedMesh, std::span<const Matrix4> extrusion,
                                std::span<const Edge> edges, bool invertFaces, Vector3 firstCapDiff) {
    const std::vector<Vector3>& source = srcMesh.Vertices();
    const std::vector<Vector2>& sourceUV = srcMesh.UV();
    const std::vector<std::uint32_t>& faces = srcMesh.Triangles();
    const int vertexCount = static_cast<int>(source.size());
    if (&srcMesh == &extrudedMesh) {
        korvel::Log::Error("Extrusion: the target mesh is the source");
        return false;
    }
    if (sourceUV.size() < source.size()) {
        korvel::Log::Error("Extrusion: the shape has {} texture coordinates for {} vertices", sourceUV.size(),
                           source.size());
        return false;
    }
    for (const Edge& edge : edges) {
        for (int corner : edge.vertexIndex) {
            if (corner < 0 || corner >= vertexCount) {
                korvel::Log::Error("Extrusion: an edge names vertex {} of {}", corner, vertexCount);
                return false;
            }
        }
    }
    if (extrusion.empty()) {
        korvel::Log::Error("Extrusion: no matrices");
        return false;
    }
    const int edgeCount = static_cast<int>(edges.size());
    const int rings = static_cast<int>(extrusion.size());
    // Each ring stores two vertices per edge, so neighbouring bands do not share corners and can
    // keep different normals. A square with 4 vertices and 4 border edges swept over 3 rings needs
    // 2 x 4 x 3 = 24 band vertices plus 8 for the caps, 32 in all.
    const std::size_t sweep = 2 * static_cast<std::size_t>(edgeCount) * static_cast<std::size_t>(rings);
    const std::size_t total = sweep + 2 * source.size();

    std::vector<Vector3> vertices(total);
    std::vector<Vector2> uv(total);
    for (int i = 0; i < rings; ++i) {
        const Matrix4& matrix = extrusion[static_cast<std::size_t>(i)];
        // The texture's second coordinate follows the ring number, not the distance travelled: 3
        // rings get 0, 0.5 and 1 however far apart they lie.
        const float v = static_cast<float>(i) / static_cast<float>(rings - 1);
        for (int e = 0; e < edgeCount; ++e) {
            const std::size_t at = 2 * static_cast<std::size_t>(i * edgeCount + e);
            for (int corner = 0; corner < 2; ++corner) {
                const auto k =
                    static_cast<std::size_t>(edges[static_cast<std::size_t>(e)].vertexIndex[corner]);
                vertices[at + corner] = TransformPoint(matrix, source[k]);
                uv[at + corner] = {sourceUV[k].x, v};
            }
        }
    }
    const Matrix4& first = extrusion.front();
    const Matrix4& last = extrusion.back();
    for (std::size_t k = 0; k < source.size(); ++k) {
        vertices[sweep + k] = TransformPoint(first, source[k]);
        // For a transformed corner (1, 2, 3) and a firstCapDiff of (0, 0, 1), the result is (-1,
        // -2, -5).
        vertices[sweep + source.size() + k] = -TransformPoint(last, source[k]) - 2.0f * firstCapDiff;
        uv[sweep + k] = sourceUV[k];
        uv[sweep + source.size() + k] = sourceUV[k];
    }

    const std::size_t bandIndices =
        6 * static_cast<std::size_t>(edgeCount) * static_cast<std::size_t>(rings - 1);
    std::vector<std::uint32_t> triangles(bandIndices + 2 * faces.size());
    for (int i = 0; i + 1 < rings; ++i) {
        for (int e = 0; e < edgeCount; ++e) {
            // Here a is the edge's start corner in this ring and b the same corner in the next.
            // With 4 edges, i = 1 and e = 2 they are 12 and 20, giving triangles (12, 20, 13) and
            // (20, 21, 13).
            const auto a = static_cast<std::uint32_t>(2 * (i * edgeCount + e));
            const auto b = static_cast<std::uint32_t>(2 * ((i + 1) * edgeCount + e));
            std::uint32_t* out = &triangles[6 * static_cast<std::size_t>(i * edgeCount + e)];
            out[0] = a, out[1] = b, out[2] = a + 1;
            out[3] = b, out[4] = b + 1, out[5] = a + 1;
        }
    }
    const auto cap0 = static_cast<std::uint32_t>(sweep);
    const auto cap1 = static_cast<std::uint32_t>(sweep + source.size());
    for (std::size_t j = 0; j + 2 < faces.size(); j += 3) {
        std::uint32_t* out = &triangles[bandIndices + j];
        // The first cap only rotates the corner order, which keeps the winding. The second cap
        // reverses it; negating the points alone would leave each triangle's normal direction as
        // it was.
        out[0] = faces[j + 1] + cap0, out[1] = faces[j + 2] + cap0, out[2] = faces[j] + cap0;
        out = &triangles[bandIndices + faces.size() + j];
        out[0] = faces[j] + cap1, out[1] = faces[j + 2] + cap1, out[2] = faces[j + 1] + cap1;
    }
    // Swapping two corners reverses a triangle's winding. It has to happen before the normals are
    // recalculated, so that they are computed from the final order.
    if (invertFaces) {
        for (std::size_t j = 0; j + 2 < triangles.size(); j += 3) {
            std::swap(triangles[j], triangles[j + 1]);
        }
    }

    extrudedMesh.Clear();
    extrudedMesh.SetName("extruded");
    extrudedMesh.SetVertices(std::move(vertices));
    extrudedMesh.SetUV(std::move(uv));
    extrudedMesh.SetTriangles(std::move(triangles));
    extrudedMesh.RecalculateNormals();
    std::vector<Vector3> normals = extrudedMesh.Normals();
    // Only band vertices are smoothed. The caps have their own vertices beyond them, so the rims
    // stay sharp.
    SmoothBands(normals, NextBorderEdges(edges, vertexCount), rings);
    extrudedMesh.SetNormals(std::move(normals));
    return true;
}

} // namespace Korvel::Utils
