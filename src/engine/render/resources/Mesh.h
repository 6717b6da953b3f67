#pragma once

#include "base/Maths.h"
#include "engine/render/resources/MeshSimplifier.h"
#include "engine/scene/Resources.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvel {

/// Up to four bones that move a vertex, with weights that add up to 1.
struct BoneWeight {
    std::array<int, 4> bones{0, 0, 0, 0};
    std::array<float, 4> weights{1, 0, 0, 0};
};

/// Triangles with per-vertex attributes, in the engine's space (left-handed; front faces wind
/// clockwise seen from the front). Its arrays are readable and writable; the GPU copy follows at
/// the next draw after a change. Vertex arrays other than positions may be empty (absent) or hold
/// one entry per vertex.
class Mesh : public Asset {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    const std::vector<Vector3>& Vertices() const { return vertices; }
    void SetVertices(std::vector<Vector3> value);
    const std::vector<Vector3>& Normals() const { return normals; }
    void SetNormals(std::vector<Vector3> value);
    /// xyz the tangent, w the sign of the bitangent (cross(normal, tangent) * w points along +v).
    const std::vector<Vector4>& Tangents() const { return tangents; }
    void SetTangents(std::vector<Vector4> value);
    const std::vector<Vector2>& UV() const { return uv; }
    void SetUV(std::vector<Vector2> value);
    const std::vector<Vector2>& UV2() const { return uv2; }
    void SetUV2(std::vector<Vector2> value);
    /// Vertex colours, sRGB as authored.
    const std::vector<Color>& Colors() const { return colors; }
    void SetColors(std::vector<Color> value);
    const std::vector<BoneWeight>& BoneWeights() const { return boneWeights; }
    void SetBoneWeights(std::vector<BoneWeight> value);
    /// Per bone: mesh space to the bone's space at bind time.
    const std::vector<Matrix4>& BindPoses() const { return bindPoses; }
    void SetBindPoses(std::vector<Matrix4> value) { bindPoses = std::move(value); }

    int VertexCount() const { return static_cast<int>(vertices.size()); }
    int SubMeshCount() const { return static_cast<int>(subMeshes.size()); }
    void SetSubMeshCount(int count);
    /// Triangle indices of one sub-mesh, three a triangle.
    const std::vector<std::uint32_t>& Triangles(int subMesh = 0) const;
    /// All sub-meshes' indices in one list.
    std::vector<std::uint32_t> AllTriangles() const;
    /// Sets the indices of `subMesh` (growing the sub-mesh count when needed). Indices out of range
    /// are refused with a log line.
    void SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0, bool calculateBounds = true);

    /// Empties every array.
    void Clear();
    void RecalculateNormals();
    /// Tangents from positions, normals and UV.
    void RecalculateTangents();
    void RecalculateBounds();
    /// The box around the vertices, in mesh space.
    const Bounds& GetBounds() const { return bounds; }
    void SetBounds(const Bounds& value) { bounds = value; }
    /// Changes with every change to what the mesh draws; no two meshes share one.
    std::uint64_t Version() const { return version; }
    /// Tells the GPU that the mesh changes often (particles, text, lines).
    void MarkDynamic() { dynamic = true; }

    /// Coarser levels of the triangles (MeshSimplifier), fine to coarse; level 0 is the mesh itself.
    /// Any change to the arrays drops them.
    void SetLevelsOfDetail(std::vector<MeshLevel> value);
    /// 1 + the coarser levels.
    int LevelCount() const { return 1 + static_cast<int>(levels.size()); }
    /// The coarsest level that strays from the mesh by at most `allowedError` mesh units.
    int LevelWithin(float allowedError) const;

    /// Builds the GPU's copy of the arrays now (interleaved), so that the upload at the next draw
    /// only hands it over: for meshes made on a worker. A change after it makes the upload build
    /// its copy again.
    void PrepareUpload();
    /// For the renderer: uploads when changed and binds the vertex array. Main thread.
    void Bind();
    /// For the renderer: draws one sub-mesh of the bound mesh at a level of detail.
    void DrawSubMesh(int subMesh, int level = 0);
    /// Number of indices of a sub-mesh at a level of detail.
    std::size_t IndexCount(int subMesh, int level = 0) const;

private:
    struct GpuData;
    void MarkChanged();
    std::unique_ptr<GpuData> BuildGpuData() const;
    void Upload();
    void ReleaseGpu();

    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    std::vector<Color> colors;
    std::vector<BoneWeight> boneWeights;
    std::vector<Matrix4> bindPoses;
    std::vector<std::vector<std::uint32_t>> subMeshes;
    std::vector<MeshLevel> levels;
    Bounds bounds;
    bool dynamic = false;
    std::uint64_t version = NewVersion();

    bool gpuDirty = true;
    std::unique_ptr<GpuData> staged;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    /// Per level, the offset of each sub-mesh's first index in the index buffer.
    std::vector<std::vector<std::size_t>> subMeshOffsets;
    std::size_t vertexBufferBytes = 0;
    std::size_t indexBufferBytes = 0;
    std::uint32_t presentAttributes = 0;
};

/// The fixed vertex attribute locations every shader uses.
enum VertexAttribute : unsigned {
    AttributePosition = 0,
    AttributeNormal = 1,
    AttributeTangent = 2,
    AttributeUV = 3,
    AttributeColor = 4,
    AttributeUV2 = 5,
};

} // namespace korvel
