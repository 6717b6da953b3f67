#include "views/MeshTools.h"

#include "engine/render/resources/Mesh.h"

namespace Korvel {

using namespace korvel;

std::shared_ptr<Mesh> MeshTools::CreateQuadXZ(float width, float height) {
    auto mesh = std::make_shared<Mesh>();
    const float x = width / 2;
    const float z = height / 2;
    mesh->SetVertices({{-x, 0, -z}, {x, 0, -z}, {-x, 0, z}, {x, 0, z}});
    mesh->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    mesh->SetTriangles({0, 2, 1, 2, 3, 1});
    mesh->RecalculateNormals();
    return mesh;
}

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
