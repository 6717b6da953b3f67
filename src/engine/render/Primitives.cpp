/*
 * Builds the meshes of the built-in shapes in code and makes scene objects from them. Each Make
 * function fills a Builder with grids, surfaces of revolution or discs, and Build moves the arrays
 * into a Mesh. GetMesh and DefaultMaterial make their result on first use and then share it
 * through PrimitiveState. Create puts mesh, material and the optional collider together.
 */
#include "engine/render/Primitives.h"

#include "base/Statics.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Mesh.h"
#include "engine/scene/Scene.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <map>

namespace korvel::Primitives {
namespace {

struct PrimitiveState {
    std::map<PrimitiveType, std::shared_ptr<Mesh>> meshes;
    std::shared_ptr<Material> material;
    // Empty until SetColliderMaker is called; Create then adds no collider.
    std::function<void(GameObject&, PrimitiveType)> colliderMaker;
};

PrimitiveState& State() {
    return Static<PrimitiveState>();
}

/// Accumulates vertices and triangles; triangles are turned to wind clockwise seen from the side
/// their vertex normals point to.
struct Builder {
    // The first three arrays run in parallel: index i in each describes the same vertex, so they
    // may grow only together, through Vertex.
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t Vertex(Vector3 position, Vector3 normal, Vector2 uv) {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // The cross product's length is twice the triangle's area. Triangles with next to none are
        // dropped: at a sphere's pole a whole ring shares one point, so one triangle of each quad
        // there collapses. The limit is not zero because sin(Pi) in floats is not exactly zero.
        const Vector3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (glm::dot(face, face) < 1e-14f) {
            return;
        }
        // The summed vertex normals say which side is outside. If the face vector points the other
        // way, swapping two corners reverses the winding, so callers may pass corners in either
        // order.
        const Vector3 wanted = normals[a] + normals[b] + normals[c];
        if (glm::dot(face, wanted) < 0) {
            std::swap(b, c);
        }
        indices.insert(indices.end(), {a, b, c});
    }

    /// A grid of (columns+1) x (rows+1) vertices over `origin + u * along + v * up`, u and v in 0..1.
    void Grid(Vector3 origin, Vector3 along, Vector3 up, Vector3 normal, int columns, int rows) {
        // Vertices added earlier shift the new indices, which lets several grids share one
        // builder.
        const auto first = static_cast<std::uint32_t>(positions.size());
        for (int row = 0; row <= rows; ++row) {
            for (int column = 0; column <= columns; ++column) {
                const float u = static_cast<float>(column) / columns;
                const float v = static_cast<float>(row) / rows;
                Vertex(origin + along * u + up * v, normal, {u, v});
            }
        }
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                // Corners are named by column, then row. With 10 columns a row holds 11 vertices,
                // so the quad at row 1, column 2 starts at first + 13, and the vertex above it is
                // first + 24.
                const std::uint32_t i00 = first + row * (columns + 1) + column;
                const std::uint32_t i10 = i00 + 1;
                const std::uint32_t i01 = i00 + columns + 1;
                const std::uint32_t i11 = i01 + 1;
                Triangle(i00, i01, i11);
                Triangle(i00, i11, i10);
            }
        }
    }

    /// A surface of revolution about Y: `profile(v)` gives (radius, height, normal's radial and Y
    /// parts) for v in 0..1 from bottom to top.
    template <class Profile>
    void Revolve(int segments, int rings, Profile profile, float vStart = 0, float vEnd = 1) {
        const auto first = static_cast<std::uint32_t>(positions.size());
        for (int ring = 0; ring <= rings; ++ring) {
            const float v = vStart + (vEnd - vStart) * ring / rings;
            const auto [radius, height, normalRadial, normalY] = profile(v);
            // The last segment repeats the first one's position with u = 1 instead of 0. Without
            // this extra vertex the texture would run backwards across the final quad.
            for (int segment = 0; segment <= segments; ++segment) {
                const float u = static_cast<float>(segment) / segments;
                // u runs clockwise seen from above (+X towards -Z), so that textures read from outside.
                const float angle = u * 2 * Pi;
                const Vector3 radial(std::cos(angle), 0, -std::sin(angle));
                Vertex(radial * radius + Vector3(0, height, 0),
                       SafeNormalize(radial * normalRadial + Vector3(0, normalY, 0)), {u, v});
            }
        }
        for (int ring = 0; ring < rings; ++ring) {
            for (int segment = 0; segment < segments; ++segment) {
                const std::uint32_t i00 = first + ring * (segments + 1) + segment;
                const std::uint32_t i10 = i00 + 1;
                const std::uint32_t i01 = i00 + segments + 1;
                const std::uint32_t i11 = i01 + 1;
                Triangle(i00, i01, i11);
                Triangle(i00, i11, i10);
            }
        }
    }

    /// A flat disc at `height` facing `normalY` (+1 up, -1 down).
    void Disc(float radius, float height, float normalY, int segments) {
        const Vector3 normal(0, normalY, 0);
        const std::uint32_t center = Vertex({0, height, 0}, normal, {0.5f, 0.5f});
        const auto first = static_cast<std::uint32_t>(positions.size());
        // The rim's last vertex repeats the first, so the fan closes without wrapping an index.
        for (int segment = 0; segment <= segments; ++segment) {
            const float angle = static_cast<float>(segment) / segments * 2 * Pi;
            const Vector3 radial(std::cos(angle), 0, std::sin(angle));
            // The second coordinate flips with normalY: the rim point at +Z gets 1 on an upward
            // disc and 0 on a downward one.
            Vertex(radial * radius + Vector3(0, height, 0), normal,
                   {0.5f + radial.x * 0.5f, 0.5f + radial.z * 0.5f * normalY});
        }
        for (int segment = 0; segment < segments; ++segment) {
            Triangle(center, first + segment, first + segment + 1);
        }
    }

    // Moves the arrays out, so a builder serves for one mesh. Tangents come last because they are
    // worked out from the data set before.
    std::shared_ptr<Mesh> Build(std::string name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetName(std::move(name));
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        mesh->RecalculateTangents();
        return mesh;
    }
};

std::shared_ptr<Mesh> MakeCube() {
    Builder builder;
    struct Face {
        Vector3 normal, along, up;
    };
    // Each face has its own four vertices, so normals stay flat and edges sharp. The grid starts
    // at the face's lower corner: for the first face, (0, 0, -0.5) less half of along and up gives
    // (-0.5, -0.5, -0.5).
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Face& face : faces) {
        builder.Grid(face.normal * 0.5f - face.along * 0.5f - face.up * 0.5f, face.along, face.up,
                     face.normal, 1, 1);
    }
    return builder.Build("Cube");
}

std::shared_ptr<Mesh> MakeSphere() {
    Builder builder;
    // The angle runs from Pi at v = 0 to 0 at v = 1, which takes y from -0.5 to 0.5. The unscaled
    // sine and cosine already form the unit normal.
    builder.Revolve(32, 20, [](float v) {
        const float polar = Pi * (1 - v);
        const float radial = std::sin(polar);
        const float y = std::cos(polar);
        return std::tuple{radial * 0.5f, y * 0.5f, radial, y};
    });
    return builder.Build("Sphere");
}

std::shared_ptr<Mesh> MakeCylinder() {
    Builder builder;
    // The side's normals are purely radial; the discs add their own rim vertices, which keeps the
    // edge hard.
    builder.Revolve(32, 1, [](float v) { return std::tuple{0.5f, v * 2 - 1, 1.0f, 0.0f}; });
    builder.Disc(0.5f, 1, 1, 32);
    builder.Disc(0.5f, -1, -1, 32);
    return builder.Build("Cylinder");
}

std::shared_ptr<Mesh> MakeCapsule() {
    Builder builder;
    // Bottom hemisphere, the straight part, top hemisphere: 2 high, radius 0.5.
    builder.Revolve(32, 8, [](float v) {
        const float polar = Pi * 0.5f * (1 - v);
        return std::tuple{std::cos(polar) * 0.5f, -0.5f - std::sin(polar) * 0.5f, std::cos(polar),
                          -std::sin(polar)};
    });
    builder.Revolve(32, 1, [](float v) { return std::tuple{0.5f, v - 0.5f, 1.0f, 0.0f}; });
    builder.Revolve(32, 8, [](float v) {
        const float polar = Pi * 0.5f * v;
        return std::tuple{std::cos(polar) * 0.5f, 0.5f + std::sin(polar) * 0.5f, std::cos(polar),
                          std::sin(polar)};
    });
    return builder.Build("Capsule");
}

std::shared_ptr<Mesh> MakePlane() {
    Builder builder;
    builder.Grid({-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0}, 10, 10);
    return builder.Build("Plane");
}

std::shared_ptr<Mesh> MakeQuad() {
    Builder builder;
    builder.Grid({-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 1, 1);
    return builder.Build("Quad");
}

} // namespace

// Every caller gets the same mesh, so a change to it shows on all objects that use that shape.
std::shared_ptr<Mesh> GetMesh(PrimitiveType type) {
    auto& meshes = State().meshes;
    if (auto found = meshes.find(type); found != meshes.end()) {
        return found->second;
    }
    std::shared_ptr<Mesh> made;
    switch (type) {
    case PrimitiveType::Sphere:
        made = MakeSphere();
        break;
    case PrimitiveType::Capsule:
        made = MakeCapsule();
        break;
    case PrimitiveType::Cylinder:
        made = MakeCylinder();
        break;
    case PrimitiveType::Cube:
        made = MakeCube();
        break;
    case PrimitiveType::Plane:
        made = MakePlane();
        break;
    case PrimitiveType::Quad:
        made = MakeQuad();
        break;
    }
    meshes[type] = made;
    return made;
}

// Shared like the meshes: changing this material changes each primitive that still uses it.
std::shared_ptr<Material> DefaultMaterial() {
    auto& material = State().material;
    if (!material) {
        material = std::make_shared<Material>("Standard");
        material->SetName("Default-Material");
    }
    return material;
}

GameObject* Create(PrimitiveType type, Transform* parent) {
    const auto& info = DescribeEnum(type);
    GameObject* object = Scene::Current().CreateObject(info.Name(static_cast<int>(type)), parent);
    object->AddComponent<MeshFilter>()->SharedMesh = GetMesh(type);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(DefaultMaterial());
    // Runs after the MeshFilter has its mesh, so a mesh collider added here can find the triangles
    // on its object.
    if (State().colliderMaker) {
        State().colliderMaker(*object, type);
    }
    return object;
}

// Replaces the earlier maker and affects only primitives created from now on.
void SetColliderMaker(std::function<void(GameObject&, PrimitiveType)> maker) {
    State().colliderMaker = std::move(maker);
}

} // namespace korvel::Primitives
