/*
 * Turns a mesh in memory into the bytes of a GLB file without writing it to disk. The vertex and
 * index data are packed into one binary block while their offsets are noted, a JSON description is
 * built from those offsets, and both are then framed as chunks behind the file header. The order
 * is fixed, because the header holds the final padded sizes.
 */
#pragma once

// Models for the sample generators: one mesh of positions, normals and triangles as a binary glTF.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvel::samples {

// Positions and normals must have equal lengths, since one count describes both. The 16-bit
// indices cannot reach a position beyond number 65535.
struct GlbMesh {
    std::vector<std::array<float, 3>> positions;
    /// One a position.
    std::vector<std::array<float, 3>> normals;
    /// Three a triangle, counter-clockwise seen from its front (glTF's winding).
    std::vector<std::uint16_t> indices;
};

/// The binary glTF of `mesh` as one node, `generator` naming the tool in its asset record. With
/// `whiteMaterial`, the mesh has a plain white, non-metallic material; else glTF's default.
inline std::string GlbBytes(const GlbMesh& mesh, const std::string& generator, bool whiteMaterial = false) {
    // Writes the low byte first whatever the host's byte order, so 12 becomes 0c 00 00 00.
    const auto putWord = [](std::string& bytes, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
        }
    };
    // Copies the elements' memory as it stands, so numbers keep the host's byte order; glTF
    // expects little-endian.
    const auto append = [](std::string& bytes, const auto& values) {
        const auto* raw = reinterpret_cast<const char*>(values.data());
        bytes.append(raw, raw + values.size() * sizeof(values[0]));
    };
    std::string bin;
    append(bin, mesh.positions);
    const std::size_t normalsAt = bin.size();
    append(bin, mesh.normals);
    const std::size_t indicesAt = bin.size();
    append(bin, mesh.indices);
    // Taken before the padding, so the index view covers real indices only. One triangle gives
    // normals at 36, indices at 72 with length 6, and a block padded from 78 to 80.
    const std::size_t indicesLength = bin.size() - indicesAt;
    while (bin.size() % 4 != 0) {
        bin.push_back(0);
    }
    // Starts inside out so that the first position replaces both bounds; coordinates are expected
    // within 1e9 of zero. glTF requires these bounds for positions.
    std::array<float, 3> low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    for (const auto& p : mesh.positions) {
        for (int i = 0; i < 3; ++i) {
            low[i] = std::min(low[i], p[i]);
            high[i] = std::max(high[i], p[i]);
        }
    }
    const auto count = mesh.positions.size();
    // The numbers are places in the accessors list below, so the two must keep the same order.
    nlohmann::json primitive = {{"attributes", {{"POSITION", 0}, {"NORMAL", 1}}}, {"indices", 2}};
    nlohmann::json gltf = {
        {"asset", {{"version", "2.0"}, {"generator", generator}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"mesh", 0}}}},
        {"buffers", {{{"byteLength", bin.size()}}}},
        {"bufferViews",
         {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", normalsAt}, {"target", 34962}},
          {{"buffer", 0},
           {"byteOffset", normalsAt},
           {"byteLength", indicesAt - normalsAt},
           {"target", 34962}},
          {{"buffer", 0}, {"byteOffset", indicesAt}, {"byteLength", indicesLength}, {"target", 34963}}}},
        {"accessors",
         {{{"bufferView", 0},
           {"componentType", 5126},
           {"count", count},
           {"type", "VEC3"},
           {"min", low},
           {"max", high}},
          {{"bufferView", 1}, {"componentType", 5126}, {"count", count}, {"type", "VEC3"}},
          {{"bufferView", 2}, {"componentType", 5123}, {"count", mesh.indices.size()}, {"type", "SCALAR"}}}}};
    // Has to come before the primitive is copied into the meshes, or the material would be missing
    // there.
    if (whiteMaterial) {
        primitive["material"] = 0;
        gltf["materials"] = {
            {{"pbrMetallicRoughness", {{"baseColorFactor", {1, 1, 1, 1}}, {"metallicFactor", 0}}}}};
    }
    gltf["meshes"] = {{{"primitives", {primitive}}}};
    std::string json = gltf.dump();
    // Spaces keep the padded text valid JSON, whereas the binary block is padded with zeros.
    while (json.size() % 4 != 0) {
        json.push_back(' ');
    }
    std::string glb = "glTF";
    putWord(glb, 2);
    // File header, then a chunk header before each block: 600 bytes of JSON and 80 of data make 12
    // + 8 + 600 + 8 + 80 = 708.
    putWord(glb, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
    putWord(glb, static_cast<std::uint32_t>(json.size()));
    glb += "JSON";
    glb += json;
    putWord(glb, static_cast<std::uint32_t>(bin.size()));
    // The explicit length keeps the closing zero byte, which appending a plain string would drop.
    glb.append("BIN\0", 4);
    glb += bin;
    return glb;
}

} // namespace korvel::samples
