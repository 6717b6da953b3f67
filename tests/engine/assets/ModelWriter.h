/*
 * Collects glTF JSON and one binary buffer side by side, then packs both into a single GLB string.
 * View stores raw bytes, Accessor describes them, and both end in Append, whose returned index is
 * what later entries refer to. Data therefore has to be added before the mesh or node that names
 * it.
 */
#pragma once

// Builds small glTF documents in memory for tests: buffer views, accessors and the JSON around them.

#include "base/Json.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace korvel::testing {

class ModelWriter {
public:
    Json document = {{"asset", {{"version", "2.0"}}}};
    std::string binary;

    /// Appends bytes as a buffer view of buffer 0; returns its index.
    int View(const void* data, std::size_t bytes, std::size_t stride = 0) {
        // Each view starts on a 4-byte boundary: after 6 bytes of indices the next begins at
        // offset 8. The padding belongs to neither view's byteLength.
        while (binary.size() % 4) {
            binary += '\0';
        }
        Json view = {{"buffer", 0}, {"byteOffset", binary.size()}, {"byteLength", bytes}};
        if (stride) {
            view["byteStride"] = stride;
        }
        binary.append(static_cast<const char*>(data), bytes);
        return Append("bufferViews", view);
    }

    int Accessor(int view, int componentType, std::size_t count, const char* type) {
        Json accessor = {{"componentType", componentType}, {"count", count}, {"type", type}};
        // A negative view leaves bufferView out, which glTF reads as an accessor full of zeros.
        if (view >= 0) {
            accessor["bufferView"] = view;
        }
        return Append("accessors", accessor);
    }

    // The count is in elements of T, so three Vector3 under "VEC3" count as 3, not 9. T must be
    // packed floats matching `type`.
    template <class T>
    int Floats(const std::vector<T>& values, const char* type) {
        const int view = View(values.data(), values.size() * sizeof(T));
        return Accessor(view, 5126, values.size(), type);
    }

    int Indices(const std::vector<std::uint16_t>& indices) {
        return Accessor(View(indices.data(), indices.size() * 2), 5123, indices.size(), "SCALAR");
    }

    int Append(const char* list, Json entry) {
        // Indexing a missing list inserts null, which the next step turns into an array.
        Json& entries = document[list];
        if (!entries.is_array()) {
            entries = Json::array();
        }
        entries.push_back(std::move(entry));
        return static_cast<int>(entries.size() - 1);
    }

    /// The document as .glb bytes, buffer 0 being the binary chunk.
    std::string Glb() {
        // Working on a copy keeps "buffers" out of `document`, so more data can be added and Glb
        // called again.
        Json finished = document;
        while (binary.size() % 4) {
            binary += '\0';
        }
        if (!binary.empty()) {
            // With no uri, glTF takes the buffer's bytes from the binary chunk.
            finished["buffers"] = Json::array({{{"byteLength", binary.size()}}});
        }
        std::string json = finished.dump();
        while (json.size() % 4) {
            json += ' ';
        }
        std::string out;
        auto put = [&](std::uint32_t value) { out.append(reinterpret_cast<const char*>(&value), 4); };
        put(0x46546C67);
        put(2);
        // A 12-byte header plus 8 bytes before each chunk: 100 bytes of JSON and 36 of binary make
        // 12 + 8 + 100 + 8 + 36 = 164.
        put(static_cast<std::uint32_t>(12 + 8 + json.size() + (binary.empty() ? 0 : 8 + binary.size())));
        put(static_cast<std::uint32_t>(json.size()));
        put(0x4E4F534A);
        out += json;
        if (!binary.empty()) {
            put(static_cast<std::uint32_t>(binary.size()));
            put(0x004E4942);
            out += binary;
        }
        return out;
    }
};

} // namespace korvel::testing
