/*
 * Holds a mesh's vertex arrays and triangle lists on the CPU and mirrors them into OpenGL buffers
 * when they are drawn. Setters that alter drawn data end in MarkChanged, which sets a dirty flag;
 * the next Bind sees it, interleaves the arrays and uploads them. PrepareUpload can do the
 * interleaving earlier, leaving the GL work to Bind. DrawSubMesh relies on offsets recorded by the
 * upload, so Bind has to come before it. Vertices go in before triangles, because indices are
 * checked against the vertex count, and levels of detail go in last, because changes to the drawn
 * arrays drop them.
 */
#include "engine/render/resources/Mesh.h"

#include "base/Log.h"
#include "engine/render/device/Gl.h"

#include <glm/geometric.hpp>

#include <cstring>
#include <limits>

namespace korvel {

/// The arrays as the GPU takes them: one interleaved vertex buffer and one index list.
struct Mesh::GpuData {
    std::vector<std::uint8_t> vertices;
    std::vector<std::uint32_t> indices;
    /// Per level, where each sub-mesh starts in `indices`.
    std::vector<std::vector<std::size_t>> subMeshOffsets;
    // Bytes from one vertex to the next; it depends on which attributes are present.
    std::size_t stride = 0;
    // AttributeBit flags of the arrays that were interleaved.
    std::uint32_t attributes = 0;
};

Mesh::Mesh() = default;

// The GL names, staged data and version are not copied: the new mesh starts dirty with a version
// of its own and uploads into its own buffers. Sharing the names would make both destructors
// delete the same objects.
Mesh::Mesh(const Mesh& other)
    : Asset(), name(other.name), vertices(other.vertices), normals(other.normals), tangents(other.tangents),
      uv(other.uv), uv2(other.uv2), colors(other.colors), boneWeights(other.boneWeights),
      bindPoses(other.bindPoses), subMeshes(other.subMeshes), levels(other.levels), bounds(other.bounds),
      dynamic(other.dynamic) {}

Mesh::~Mesh() {
    ReleaseGpu();
}

// Deletes GL objects, so a mesh that was uploaded needs its context current here. Zeroing the
// names and sizes afterwards makes a later Upload create everything afresh.
void Mesh::ReleaseGpu() {
    if (vertexArray) {
        glDeleteVertexArrays(1, &vertexArray);
    }
    if (vertexBuffer) {
        glDeleteBuffers(1, &vertexBuffer);
    }
    if (indexBuffer) {
        glDeleteBuffers(1, &indexBuffer);
    }
    vertexArray = vertexBuffer = indexBuffer = 0;
    vertexBufferBytes = indexBufferBytes = 0;
}

// Invalidates what was derived from the arrays: the GPU copy, the staged copy and the coarser
// levels, whose indices refer to the old vertices.
void Mesh::MarkChanged() {
    version = NewVersion();
    gpuDirty = true;
    staged.reset();
    levels.clear();
}

void Mesh::SetLevelsOfDetail(std::vector<MeshLevel> value) {
    // Sub-meshes are looked up by the same number at each level, so a level with a different
    // sub-mesh count is dropped.
    std::erase_if(value, [&](const MeshLevel& level) { return level.subMeshes.size() != subMeshes.size(); });
    levels = std::move(value);
    // These steps repeat MarkChanged without calling it, since it would clear the levels just
    // stored.
    version = NewVersion();
    gpuDirty = true;
    staged.reset();
}

// Stops at the first level whose error is too large, so errors must rise from fine to coarse. With
// errors 0.01, 0.05 and 0.2, an allowed 0.1 gives level 2, and 0.005 gives 0, the mesh itself.
int Mesh::LevelWithin(float allowedError) const {
    int chosen = 0;
    for (std::size_t i = 0; i < levels.size() && levels[i].error <= allowedError; ++i) {
        chosen = static_cast<int>(i) + 1;
    }
    return chosen;
}

// Bounds stay as they were until RecalculateBounds or SetTriangles runs. Other arrays keep their
// length too, and the upload treats those that no longer match the vertex count as absent.
void Mesh::SetVertices(std::vector<Vector3> value) {
    vertices = std::move(value);
    MarkChanged();
}
void Mesh::SetNormals(std::vector<Vector3> value) {
    normals = std::move(value);
    MarkChanged();
}
void Mesh::SetTangents(std::vector<Vector4> value) {
    tangents = std::move(value);
    MarkChanged();
}
void Mesh::SetUV(std::vector<Vector2> value) {
    uv = std::move(value);
    MarkChanged();
}
void Mesh::SetUV2(std::vector<Vector2> value) {
    uv2 = std::move(value);
    MarkChanged();
}
void Mesh::SetColors(std::vector<Color> value) {
    colors = std::move(value);
    MarkChanged();
}
// Bone weights are not part of the interleaved buffer, so nothing has to be uploaded again and the
// levels stay valid.
void Mesh::SetBoneWeights(std::vector<BoneWeight> value) {
    boneWeights = std::move(value);
}

void Mesh::SetSubMeshCount(int count) {
    subMeshes.resize(static_cast<std::size_t>(std::max(0, count)));
    MarkChanged();
}

const std::vector<std::uint32_t>& Mesh::Triangles(int subMesh) const {
    // Gives an out-of-range sub-mesh an empty list to refer to, so that callers can hold the
    // reference without a dangling temporary.
    static const std::vector<std::uint32_t> none;
    return subMesh >= 0 && subMesh < SubMeshCount() ? subMeshes[static_cast<std::size_t>(subMesh)] : none;
}

std::vector<std::uint32_t> Mesh::AllTriangles() const {
    std::vector<std::uint32_t> all;
    for (const auto& indices : subMeshes) {
        all.insert(all.end(), indices.begin(), indices.end());
    }
    return all;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh, bool calculateBounds) {
    if (subMesh < 0) {
        return;
    }
    const auto count = static_cast<std::uint32_t>(vertices.size());
    // The whole list is checked before anything is stored, so a refused call leaves the mesh
    // unchanged.
    for (std::uint32_t index : indices) {
        if (index >= count) {
            Log::Error("Mesh \"{}\": index {} beyond its {} vertices", name, index, count);
            return;
        }
    }
    // Drops an incomplete last triangle: 8 indices become 6.
    indices.resize(indices.size() - indices.size() % 3);
    if (subMesh >= SubMeshCount()) {
        // Sub-meshes skipped over by a higher number come into being empty.
        subMeshes.resize(static_cast<std::size_t>(subMesh) + 1);
    }
    subMeshes[static_cast<std::size_t>(subMesh)] = std::move(indices);
    if (calculateBounds) {
        RecalculateBounds();
    }
    MarkChanged();
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    tangents.clear();
    uv.clear();
    uv2.clear();
    colors.clear();
    boneWeights.clear();
    subMeshes.clear();
    bounds = {};
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starts from an inverted box so that the first vertex replaces both corners. Vertices at x =
    // -1 and x = 3 end with centre 1 and extent 2, the extents being half sizes.
    Vector3 low(std::numeric_limits<float>::max());
    Vector3 high(-std::numeric_limits<float>::max());
    for (const Vector3& vertex : vertices) {
        low = glm::min(low, vertex);
        high = glm::max(high, vertex);
    }
    bounds.center = (low + high) * 0.5f;
    bounds.extents = (high - low) * 0.5f;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices.size(), Vector3(0));
    for (const auto& indices : subMeshes) {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector3& a = vertices[indices[i]];
            const Vector3& b = vertices[indices[i + 1]];
            const Vector3& c = vertices[indices[i + 2]];
            // Clockwise seen from the front in a left-handed space: this cross product faces the viewer.
            const Vector3 face = glm::cross(b - a, c - a);
            // The cross product is added unnormalized: its length is twice the triangle's area, so
            // larger triangles weigh more in a shared vertex's normal. Vertices shared between
            // sub-meshes are smoothed across them as well.
            sums[indices[i]] += face;
            sums[indices[i + 1]] += face;
            sums[indices[i + 2]] += face;
        }
    }
    for (Vector3& sum : sums) {
        sum = SafeNormalize(sum);
    }
    normals = std::move(sums);
    MarkChanged();
}

// Solves each triangle for the directions in which u and v grow, sums them per vertex, then makes
// the tangent perpendicular to the normal. Without one UV per vertex the tangents are left alone;
// normals of the wrong count are computed first.
void Mesh::RecalculateTangents() {
    if (uv.size() != vertices.size()) {
        return;
    }
    if (normals.size() != vertices.size()) {
        RecalculateNormals();
    }
    std::vector<Vector3> along(vertices.size(), Vector3(0));
    std::vector<Vector3> up(vertices.size(), Vector3(0));
    for (const auto& indices : subMeshes) {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const std::uint32_t i0 = indices[i], i1 = indices[i + 1], i2 = indices[i + 2];
            const Vector3 e1 = vertices[i1] - vertices[i0];
            const Vector3 e2 = vertices[i2] - vertices[i0];
            const Vector2 d1 = uv[i1] - uv[i0];
            const Vector2 d2 = uv[i2] - uv[i0];
            // Twice the signed area of the triangle in UV space. Near zero the UVs span no area
            // and the division below would blow up, so such a triangle adds nothing.
            const float determinant = d1.x * d2.y - d2.x * d1.y;
            if (std::abs(determinant) < 1e-12f) {
                continue;
            }
            const float r = 1.0f / determinant;
            // Inverts e1 = s * d1.x + t * d1.y and the same for e2. With d1 = (1, 0) and d2 = (0,
            // 1) the determinant is 1, s is e1 and t is e2.
            const Vector3 s = (e1 * d2.y - e2 * d1.y) * r;
            const Vector3 t = (e2 * d1.x - e1 * d2.x) * r;
            for (std::uint32_t index : {i0, i1, i2}) {
                along[index] += s;
                up[index] += t;
            }
        }
    }
    tangents.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& n = normals[i];
        // Removes the part of the summed direction that lies along the normal.
        Vector3 t = SafeNormalize(along[i] - n * glm::dot(n, along[i]));
        if (t == Vector3(0)) {
            // When no direction is left, any perpendicular to the normal serves. The x axis
            // replaces y for normals close to vertical, where the cross product with y would
            // vanish.
            t = SafeNormalize(glm::cross(n, std::abs(n.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0)));
        }
        // Mirrored UVs make the v direction oppose cross(n, t), which the sign in w records.
        const float w = glm::dot(glm::cross(n, t), up[i]) < 0 ? -1.0f : 1.0f;
        tangents[i] = Vector4(t, w);
    }
    MarkChanged();
}

std::size_t Mesh::IndexCount(int subMesh, int level) const {
    // Levels count from 1 in `levels`, as 0 is the mesh itself; a level out of range falls back to
    // 0, as in DrawSubMesh.
    if (level <= 0 || static_cast<std::size_t>(level) > levels.size()) {
        return Triangles(subMesh).size();
    }
    const auto& lod = levels[static_cast<std::size_t>(level) - 1].subMeshes;
    return subMesh >= 0 && static_cast<std::size_t>(subMesh) < lod.size()
               ? lod[static_cast<std::size_t>(subMesh)].size()
               : 0;
}

namespace {
enum AttributeBit : std::uint32_t {
    HasNormals = 1,
    HasTangents = 2,
    HasUV = 4,
    HasColors = 8,
    HasUV2 = 16,
};
} // namespace

std::unique_ptr<Mesh::GpuData> Mesh::BuildGpuData() const {
    auto built = std::make_unique<GpuData>();
    const std::size_t count = vertices.size();
    std::uint32_t present = 0;
    std::size_t stride = sizeof(float) * 3;
    // An array counts as present only when it has exactly one entry per vertex. Positions, normals
    // and UV alone give a stride of 12 + 12 + 8 = 32 bytes; all six attributes give 60.
    if (normals.size() == count) {
        present |= HasNormals;
        stride += sizeof(float) * 3;
    }
    if (tangents.size() == count) {
        present |= HasTangents;
        stride += sizeof(float) * 4;
    }
    if (uv.size() == count) {
        present |= HasUV;
        stride += sizeof(float) * 2;
    }
    if (colors.size() == count) {
        present |= HasColors;
        stride += 4;
    }
    if (uv2.size() == count) {
        present |= HasUV2;
        stride += sizeof(float) * 2;
    }
    built->attributes = present;
    built->stride = stride;
    built->vertices.resize(stride * count);
    std::uint8_t* out = built->vertices.data();
    for (std::size_t i = 0; i < count; ++i) {
        // Copies one attribute and moves the write position on. The order of these calls must
        // match the order of the attribute calls in Upload, which derives its offsets from it.
        auto put = [&](const void* source, std::size_t bytes) {
            std::memcpy(out, source, bytes);
            out += bytes;
        };
        put(&vertices[i], sizeof(float) * 3);
        if (present & HasNormals) {
            put(&normals[i], sizeof(float) * 3);
        }
        if (present & HasTangents) {
            put(&tangents[i], sizeof(float) * 4);
        }
        if (present & HasUV) {
            put(&uv[i], sizeof(float) * 2);
        }
        if (present & HasColors) {
            // Four bytes a colour instead of four floats; Upload declares them normalized, so 255
            // reads as 1.0 in the shader.
            const Color32 color = ToColor32(colors[i]);
            put(&color, 4);
        }
        if (present & HasUV2) {
            put(&uv2[i], sizeof(float) * 2);
        }
    }
    // Every level's indices in one buffer, level after level.
    std::size_t total = 0;
    for (const auto& sub : subMeshes) {
        total += sub.size();
    }
    for (const MeshLevel& level : levels) {
        for (const auto& sub : level.subMeshes) {
            total += sub.size();
        }
    }
    built->indices.reserve(total);
    // Records where each list starts, counted in indices. Sub-meshes of 6 and 3 indices followed
    // by a level of 3 and 3 give the offsets {0, 6} and {9, 12}.
    auto append = [&](const std::vector<std::vector<std::uint32_t>>& lists) {
        std::vector<std::size_t>& offsets = built->subMeshOffsets.emplace_back();
        for (const auto& sub : lists) {
            offsets.push_back(built->indices.size());
            built->indices.insert(built->indices.end(), sub.begin(), sub.end());
        }
    };
    append(subMeshes);
    for (const MeshLevel& level : levels) {
        append(level.subMeshes);
    }
    return built;
}

// Makes no GL calls. It belongs after the last change to arrays and levels, as a later one
// discards the staged copy.
void Mesh::PrepareUpload() {
    staged = BuildGpuData();
}

void Mesh::Upload() {
    // A copy staged off the main thread is used once; what changed since was not staged.
    std::unique_ptr<GpuData> built = std::move(staged);
    if (!built) {
        built = BuildGpuData();
    }
    const std::vector<std::uint8_t>& interleaved = built->vertices;
    const std::vector<std::uint32_t>& indices = built->indices;
    const std::size_t stride = built->stride;
    presentAttributes = built->attributes;
    subMeshOffsets = std::move(built->subMeshOffsets);

    // The three objects are created and deleted together, so the vertex array's name stands for
    // all of them.
    if (!vertexArray) {
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
    }
    // Bound before the buffers because the vertex array records the index buffer binding and the
    // attribute pointers.
    glBindVertexArray(vertexArray);
    const GLenum usage = dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // A dynamic mesh that still fits rewrites its existing storage; `vertexBufferBytes` is the
    // allocated size, not the size in use.
    if (dynamic && interleaved.size() <= vertexBufferBytes && !interleaved.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(interleaved.size()), interleaved.data());
    } else if (!dynamic) {
        // In one go: the driver copies a big model's buffers once, not allocates and then copies.
        vertexBufferBytes = interleaved.size();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBufferBytes), interleaved.data(), usage);
    } else {
        // Allocates half as much again, so data of 1000 bytes gets 1500 and can grow to that
        // before the next reallocation.
        vertexBufferBytes = interleaved.size() * 3 / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBufferBytes), nullptr, usage);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(interleaved.size()), interleaved.data());
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    const std::size_t indexBytes = indices.size() * sizeof(std::uint32_t);
    if (dynamic && indexBytes <= indexBufferBytes && indexBytes > 0) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices.data());
    } else if (!dynamic) {
        indexBufferBytes = indexBytes;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indices.data(), usage);
    } else {
        indexBufferBytes = indexBytes * 3 / 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBufferBytes), nullptr, usage);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices.data());
    }

    std::size_t offset = 0;
    // Absent attributes take no room, so the offset advances only for present ones. They are
    // disabled explicitly because an earlier upload of this mesh may have enabled them.
    auto attribute = [&](unsigned location, bool present, int components, GLenum type, bool normalized,
                         std::size_t bytes) {
        if (present) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, components, type, normalized ? GL_TRUE : GL_FALSE,
                                  static_cast<GLsizei>(stride), reinterpret_cast<const void*>(offset));
            offset += bytes;
        } else {
            glDisableVertexAttribArray(location);
        }
    };
    attribute(AttributePosition, true, 3, GL_FLOAT, false, 12);
    attribute(AttributeNormal, presentAttributes & HasNormals, 3, GL_FLOAT, false, 12);
    attribute(AttributeTangent, presentAttributes & HasTangents, 4, GL_FLOAT, false, 16);
    attribute(AttributeUV, presentAttributes & HasUV, 2, GL_FLOAT, false, 8);
    attribute(AttributeColor, presentAttributes & HasColors, 4, GL_UNSIGNED_BYTE, true, 4);
    attribute(AttributeUV2, presentAttributes & HasUV2, 2, GL_FLOAT, false, 8);
    gpuDirty = false;
}

void Mesh::Bind() {
    // Upload leaves the vertex array bound, so both branches end in the same state.
    if (gpuDirty || !vertexArray) {
        Upload();
    } else {
        glBindVertexArray(vertexArray);
    }
    // Absent attributes read these constants (they are not part of the vertex array's state).
    if (!(presentAttributes & HasNormals)) {
        // These values belong to the context and persist between meshes, so they are set at each
        // bind. This normal faces the viewer of a triangle wound clockwise in the xy plane,
        // looking along +z.
        glVertexAttrib4f(AttributeNormal, 0, 0, -1, 0);
    }
    if (!(presentAttributes & HasTangents)) {
        glVertexAttrib4f(AttributeTangent, 1, 0, 0, 1);
    }
    if (!(presentAttributes & HasUV)) {
        glVertexAttrib4f(AttributeUV, 0, 0, 0, 0);
    }
    if (!(presentAttributes & HasColors)) {
        glVertexAttrib4f(AttributeColor, 1, 1, 1, 1);
    }
    if (!(presentAttributes & HasUV2)) {
        glVertexAttrib4f(AttributeUV2, 0, 0, 0, 0);
    }
}

void Mesh::DrawSubMesh(int subMesh, int level) {
    // Offsets exist for the levels of the last upload; any other level draws the full mesh.
    if (level < 0 || static_cast<std::size_t>(level) >= subMeshOffsets.size()) {
        level = 0;
    }
    if (subMeshOffsets.empty() || subMesh < 0 || subMesh >= SubMeshCount() ||
        static_cast<std::size_t>(subMesh) >= subMeshOffsets[static_cast<std::size_t>(level)].size()) {
        return;
    }
    const std::size_t count = IndexCount(subMesh, level);
    if (count == 0) {
        return;
    }
    const std::size_t first =
        subMeshOffsets[static_cast<std::size_t>(level)][static_cast<std::size_t>(subMesh)];
    // With a buffer bound, the last argument is a byte offset: a first index of 9 becomes 36.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
}

} // namespace korvel
