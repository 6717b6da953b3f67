/*
 * Checks a parsed glTF document before anything follows its indices or byte ranges, and turns the
 * addresses inside it into bytes or folder-relative paths. Validate hands the document and the
 * real buffer sizes to a Checker, whose Run goes through the lists in dependency order and returns
 * the first failure. The buffer pass records declared lengths, the view pass measures against
 * those and records its own lengths and strides, and the accessor pass measures against these in
 * turn. Later passes mostly confirm that indices land inside the lists they name. DecodeDataUri
 * and CheckRelativeUri need no Checker and can be called alone.
 */
#include "engine/assets/GltfValidator.h"

#include "platform/Hash.h"

#include "base/Text.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace korvel::gltf {
namespace {

// 67,108,864 elements. Besides limiting memory, the cap keeps the size arithmetic below far from
// 64-bit overflow: the largest count times the largest meshopt stride, 256, is 2^34.
constexpr std::uint64_t MaxAccessorCount = 1u << 26;
// 1,048,576 entries for each top-level list, which also lets a node index fit in the int that
// Nodes uses for parent links.
constexpr std::size_t MaxElements = 1u << 20;

// Bytes per component for a glTF componentType code. Zero means the code is unknown, and callers
// must refuse it before using the result as a size.
int ComponentSize(int type) {
    switch (type) {
    case 5120: // BYTE
    case 5121: // UNSIGNED_BYTE
        return 1;
    case 5122: // SHORT
    case 5123: // UNSIGNED_SHORT
        return 2;
    case 5125: // UNSIGNED_INT
    case 5126: // FLOAT
        return 4;
    default:
        return 0;
    }
}

// Number of scalar components in one element of an accessor type, or 0 for an unknown name. The
// comparison is exact, so "vec3" gives 0.
int ComponentCount(std::string_view type) {
    if (type == "SCALAR") {
        return 1;
    }
    if (type == "VEC2") {
        return 2;
    }
    if (type == "VEC3") {
        return 3;
    }
    if (type == "VEC4" || type == "MAT2") {
        return 4;
    }
    if (type == "MAT3") {
        return 9;
    }
    if (type == "MAT4") {
        return 16;
    }
    return 0;
}

/// Walks a document, stopping at the first problem.
class Checker {
public:
    // Both arguments are kept as references, so they must outlive the checker. Validate meets this
    // by using a temporary Checker within a single expression.
    Checker(const Json& document, const std::vector<std::uint64_t>& bufferSizes)
        : document(document), bufferSizes(bufferSizes) {}

    // A Status converts to true on success, so each `if (status)` below lets the next pass run
    // only while nothing has failed. The vectors filled along the way are appended to and never
    // cleared, so a Checker is good for one Run.
    Status Run() {
        if (!document.is_object()) {
            return Failure{"the document is not a JSON object"};
        }
        const Json* asset = Member(document, "asset");
        // The dot is part of the prefix: "2.0" and "2.1" pass, while "20.0" and a bare "2" do not.
        // The type tests come first because converting a JSON value to the wrong type throws.
        if (!asset || !asset->is_object() || !Member(*asset, "version") ||
            !Member(*asset, "version")->is_string() ||
            !Text::StartsWith(Member(*asset, "version")->get<std::string>(), "2.")) {
            return Failure{"not a glTF 2.0 document (asset.version)"};
        }
        // Settles the shape of each list that the passes iterate or index into. A missing list is
        // fine and counts as empty; one that is present but not an array is refused here, so later
        // passes need not report it.
        for (const char* name :
             {"buffers", "bufferViews", "accessors", "images", "samplers", "textures", "materials", "meshes",
              "nodes", "skins", "animations", "scenes", "cameras"}) {
            const Json* list = Member(document, name);
            if (list && (!list->is_array() || list->size() > MaxElements)) {
                return Failure{fmt::format("\"{}\" is not a list of at most {} entries", name, MaxElements)};
            }
        }
        // The order matters from here on. BufferViews reads the lengths stored by Buffers, and
        // Accessors reads the lengths and strides stored by BufferViews, by index and without a
        // bounds check of their own. Moving a pass ahead of its source would read past the end of
        // an empty vector.
        Status status = Buffers();
        if (status) {
            status = BufferViews();
        }
        if (status) {
            status = Accessors();
        }
        if (status) {
            status = Images();
        }
        if (status) {
            status = Textures();
        }
        if (status) {
            status = Materials();
        }
        if (status) {
            status = Meshes();
        }
        if (status) {
            status = Nodes();
        }
        if (status) {
            status = Skins();
        }
        if (status) {
            status = Animations();
        }
        if (status) {
            status = Scenes();
        }
        return status;
    }

private:
    // Looks up a key without throwing: a value that is not an object gives null, just like an
    // absent key, so lookups can be chained on unchecked input. A key whose value is JSON null
    // still gives a non-null pointer, which then fails the type tests of the callers. The pointer
    // refers into the document.
    static const Json* Member(const Json& object, const char* key) {
        if (!object.is_object()) {
            return nullptr;
        }
        const auto found = object.find(key);
        return found == object.end() ? nullptr : &*found;
    }

    // Size of a top-level list, 0 when absent. Index compares against this, so any index into a
    // missing list is refused.
    std::size_t Count(const char* list) const {
        const Json* found = Member(document, list);
        return found && found->is_array() ? found->size() : 0;
    }

    // Needs `index` below Count(list). The list is dereferenced without a null test, and the const
    // subscript of the JSON library does not check array bounds.
    const Json& At(const char* list, std::size_t index) const { return (*Member(document, list))[index]; }

    /// An optional index into `list`; fails when present and not a valid index.
    Status Index(const Json& object, const char* key, const char* list, const std::string& where,
                 bool required = false) const {
        // The lookup goes through Member, so an `object` that is not a JSON object behaves like
        // one without the key: accepted when the index is optional, refused when it is required.
        const Json* value = Member(object, key);
        if (!value) {
            return required ? Status(Failure{fmt::format("{}: \"{}\" is missing", where, key)}) : Status();
        }
        // The sign is tested before the cast to unsigned, since -1 would otherwise become a huge
        // number. Only integer literals count: 3 is accepted for a list of four, while 4, -1 and
        // 3.0 are refused. Once this passes for a present key, callers may read the value as
        // unsigned without testing it again.
        if (!value->is_number_integer() || value->get<std::int64_t>() < 0 ||
            static_cast<std::uint64_t>(value->get<std::int64_t>()) >= Count(list)) {
            return Failure{fmt::format("{}: \"{}\" is not an index into {}", where, key, list)};
        }
        return {};
    }

    // Reads an optional whole number, giving `fallback` when the key is absent. Values from the
    // document are at most 2^63 - 1, because they pass through a signed 64-bit integer, so a
    // fallback of ~0ULL can never be mistaken for a real value. Callers use that to detect a
    // missing required field.
    static Result<std::uint64_t> Unsigned(const Json& object, const char* key, std::uint64_t fallback,
                                          const std::string& where) {
        const Json* value = Member(object, key);
        if (!value) {
            return fallback;
        }
        if (!value->is_number_integer() || value->get<std::int64_t>() < 0) {
            return Failure{fmt::format("{}: \"{}\" is not a whole number of at least 0", where, key)};
        }
        return static_cast<std::uint64_t>(value->get<std::int64_t>());
    }

    Status Buffers() {
        for (std::size_t i = 0; i < Count("buffers"); ++i) {
            const Json& buffer = At("buffers", i);
            const std::string where = fmt::format("buffers[{}]", i);
            auto length = Unsigned(buffer, "byteLength", ~0ULL, where);
            if (!length || *length == ~0ULL) {
                return Failure{where + ": \"byteLength\" is missing or not a whole number"};
            }
            // A buffer may hold more bytes than it declares, as with the padding at the end of a
            // binary glTF chunk, but never fewer. The index test comes first so that a document
            // listing more buffers than were supplied fails instead of reading past `bufferSizes`.
            if (i >= bufferSizes.size() || *length > bufferSizes[i]) {
                return Failure{fmt::format("{}: declares {} bytes, has {}", where, *length,
                                           i < bufferSizes.size() ? bufferSizes[i] : 0)};
            }
            // The declared length is stored, not the real one, so views are held to what the
            // document promises. With 100 declared and 102 supplied, a view reaching byte 101 is
            // refused.
            lengths.push_back(*length);
        }
        return {};
    }

    Status BufferViews() {
        for (std::size_t i = 0; i < Count("bufferViews"); ++i) {
            const Json& view = At("bufferViews", i);
            const std::string where = fmt::format("bufferViews[{}]", i);
            // `buffer` is required here, which makes the unchecked read of it and the lookup in
            // `lengths` below valid.
            if (Status status = Index(view, "buffer", "buffers", where, true); !status) {
                return status;
            }
            auto offset = Unsigned(view, "byteOffset", 0, where);
            auto length = Unsigned(view, "byteLength", ~0ULL, where);
            auto stride = Unsigned(view, "byteStride", 0, where);
            if (!offset || !length || !stride || *length == ~0ULL) {
                return Failure{where + ": bad byteOffset, byteLength or byteStride"};
            }
            const std::uint64_t buffer = Member(view, "buffer")->get<std::uint64_t>();
            // Comparing with the space that remains, rather than adding offset and length, avoids
            // wraparound; the first half ensures the subtraction cannot go below zero. For a
            // buffer of 100 bytes and an offset of 40, a length of 60 fits and 61 does not.
            if (*offset > lengths[buffer] || *length > lengths[buffer] - *offset) {
                return Failure{fmt::format("{}: bytes {}..{} lie outside buffer {} of {} bytes", where,
                                           *offset, *offset + *length, buffer, lengths[buffer])};
            }
            // Zero, whether absent or written out, means that no stride was given; Accessors then
            // takes the elements as tightly packed.
            if (*stride != 0 && (*stride < 4 || *stride > 252 || *stride % 4 != 0)) {
                return Failure{fmt::format("{}: byteStride {} is not 4..252 in steps of 4", where, *stride)};
            }
            // One entry is pushed per view, in document order, so a bufferView index is also an
            // index into both vectors.
            viewLengths.push_back(*length);
            viewStrides.push_back(*stride);
            if (const Json* extensions = Member(view, "extensions")) {
                if (const Json* meshopt = Member(*extensions, "EXT_meshopt_compression")) {
                    if (Status status = Meshopt(*meshopt, *length, where); !status) {
                        return status;
                    }
                }
            }
        }
        return {};
    }

    // Checks the compressed form of a view. `viewLength` is the size after decompression, while
    // the offset and length read here locate the compressed bytes, possibly in another buffer than
    // the one the view itself names. Both ranges are therefore checked, each against its own
    // buffer.
    Status Meshopt(const Json& meshopt, std::uint64_t viewLength, const std::string& where) {
        const std::string inner = where + ".EXT_meshopt_compression";
        if (Status status = Index(meshopt, "buffer", "buffers", inner, true); !status) {
            return status;
        }
        auto offset = Unsigned(meshopt, "byteOffset", 0, inner);
        auto length = Unsigned(meshopt, "byteLength", ~0ULL, inner);
        auto stride = Unsigned(meshopt, "byteStride", ~0ULL, inner);
        auto count = Unsigned(meshopt, "count", ~0ULL, inner);
        if (!offset || !length || !stride || !count || *length == ~0ULL || *stride == ~0ULL ||
            *count == ~0ULL) {
            return Failure{inner + ": buffer, byteLength, byteStride and count are required"};
        }
        const std::uint64_t buffer = Member(meshopt, "buffer")->get<std::uint64_t>();
        if (*offset > lengths[buffer] || *length > lengths[buffer] - *offset) {
            return Failure{inner + ": the compressed bytes lie outside their buffer"};
        }
        // The limits on stride and count are evaluated before the product, which therefore cannot
        // overflow. The decompressed data must match the view exactly: 100 elements of 16 bytes
        // need a view of 1600 bytes, and 1599 or 1601 is refused.
        if (*stride == 0 || *stride > 256 || *count > MaxAccessorCount || *count * *stride != viewLength) {
            return Failure{inner + ": count times byteStride must fill the view"};
        }
        const Json* mode = Member(meshopt, "mode");
        if (!mode || !mode->is_string() ||
            (*mode != "ATTRIBUTES" && *mode != "TRIANGLES" && *mode != "INDICES")) {
            return Failure{inner + ": mode is ATTRIBUTES, TRIANGLES or INDICES"};
        }
        // TRIANGLES and INDICES both produce index data, so the stride is the width of one index.
        // ATTRIBUTES takes any multiple of 4 up to 256, as tested next.
        if (*mode != "ATTRIBUTES" && *stride != 2 && *stride != 4) {
            return Failure{inner + ": indices are 2 or 4 bytes"};
        }
        if (*mode == "ATTRIBUTES" && *stride % 4 != 0) {
            return Failure{inner + ": attribute strides are multiples of 4"};
        }
        return {};
    }

    // Establishes that every accessor with a bufferView reads only inside that view. One without a
    // view is accepted, and then there is no base range to measure.
    Status Accessors() {
        for (std::size_t i = 0; i < Count("accessors"); ++i) {
            const Json& accessor = At("accessors", i);
            const std::string where = fmt::format("accessors[{}]", i);
            const Json* componentType = Member(accessor, "componentType");
            const Json* type = Member(accessor, "type");
            // A missing field, a wrong JSON type and an unknown code all collapse to 0, so one
            // test below covers them. It also guarantees that `element` is never 0, which Sparse
            // depends on.
            const int size = componentType && componentType->is_number_integer()
                                 ? ComponentSize(componentType->get<int>())
                                 : 0;
            const int components = type && type->is_string() ? ComponentCount(type->get<std::string>()) : 0;
            if (size == 0 || components == 0) {
                return Failure{where + ": unknown componentType or type"};
            }
            // The fallback of 0 makes a missing count fail the `*count == 0` test below.
            auto count = Unsigned(accessor, "count", 0, where);
            auto offset = Unsigned(accessor, "byteOffset", 0, where);
            if (!count || !offset || *count == 0 || *count > MaxAccessorCount) {
                return Failure{fmt::format("{}: count must be 1..{}", where, MaxAccessorCount)};
            }
            if (Status status = Index(accessor, "bufferView", "bufferViews", where); !status) {
                return status;
            }
            // Bytes of one element without padding: a FLOAT VEC3 is 4 * 3 = 12.
            const std::uint64_t element = static_cast<std::uint64_t>(size) * components;
            if (const Json* view = Member(accessor, "bufferView")) {
                const std::uint64_t index = view->get<std::uint64_t>();
                const std::uint64_t stride = viewStrides[index] ? viewStrides[index] : element;
                // The last element needs only its own bytes, not a whole stride. Three FLOAT VEC3
                // at offset 4 with stride 16 need 4 + 2 * 16 + 12 = 48 bytes. The count is at
                // least 1 here, so `*count - 1` cannot wrap, and the limits on count, stride and
                // offset keep the sum within 64 bits.
                const std::uint64_t needed = *offset + (*count - 1) * stride + element;
                if (needed > viewLengths[index]) {
                    return Failure{fmt::format("{}: needs {} bytes of bufferView {}, which has {}", where,
                                               needed, index, viewLengths[index])};
                }
            }
            // Outside the bufferView branch on purpose: an accessor may have sparse data with or
            // without a base view.
            if (const Json* sparse = Member(accessor, "sparse")) {
                if (Status status = Sparse(*sparse, *count, element, where); !status) {
                    return status;
                }
            }
        }
        return {};
    }

    // Checks the two parallel arrays that replace some elements of an accessor. `count` is the
    // number of replacements, so it cannot exceed the accessor's own count.
    Status Sparse(const Json& sparse, std::uint64_t accessorCount, std::uint64_t element,
                  const std::string& where) {
        const std::string inner = where + ".sparse";
        auto count = Unsigned(sparse, "count", 0, inner);
        const Json* indices = Member(sparse, "indices");
        const Json* values = Member(sparse, "values");
        if (!count || *count == 0 || *count > accessorCount || !indices || !values) {
            return Failure{inner + ": count, indices and values are required"};
        }
        // Both arrays follow the same rules apart from the element size. Zero marks the index
        // array, whose size comes from its own componentType; the values use the accessor's
        // element size, which is never 0.
        for (const auto& [part, bytes] : {std::pair{indices, std::uint64_t{0}}, std::pair{values, element}}) {
            if (Status status = Index(*part, "bufferView", "bufferViews", inner, true); !status) {
                return status;
            }
            auto offset = Unsigned(*part, "byteOffset", 0, inner);
            std::uint64_t each = bytes;
            if (bytes == 0) {
                const Json* type = Member(*part, "componentType");
                each = type && type->is_number_integer()
                           ? static_cast<std::uint64_t>(ComponentSize(type->get<int>()))
                           : 0;
                if (each == 0) {
                    return Failure{inner + ": indices have no componentType"};
                }
            }
            const std::uint64_t view = Member(*part, "bufferView")->get<std::uint64_t>();
            // Both arrays are measured as tightly packed, ignoring any view stride. Five
            // replacements of a FLOAT VEC3 with UNSIGNED_SHORT indices need 5 * 2 = 10 bytes of
            // indices and 5 * 12 = 60 bytes of values, each from its own offset.
            if (!offset || *offset + *count * each > viewLengths[view]) {
                return Failure{inner + ": lies outside its bufferView"};
            }
        }
        return {};
    }

    // An absent uri is accepted, and the caller decides whether one was needed. Data addresses are
    // recognised first because CheckRelativeUri refuses any colon; their payload is not decoded
    // here.
    Status Uri(const Json& object, const std::string& where) const {
        const Json* uri = Member(object, "uri");
        if (!uri) {
            return {};
        }
        if (!uri->is_string()) {
            return Failure{where + ": \"uri\" is not text"};
        }
        const std::string text = uri->get<std::string>();
        if (IsDataUri(text)) {
            return {};
        }
        auto checked = CheckRelativeUri(text);
        return checked ? Status() : Status(Failure{where + ": " + checked.Error()});
    }

    Status Images() {
        for (std::size_t i = 0; i < Count("images"); ++i) {
            const Json& image = At("images", i);
            const std::string where = fmt::format("images[{}]", i);
            if (Status status = Index(image, "bufferView", "bufferViews", where); !status) {
                return status;
            }
            if (Status status = Uri(image, where); !status) {
                return status;
            }
            // The two checks above accept absent fields, so an image with no source at all has to
            // be caught separately.
            if (!Member(image, "uri") && !Member(image, "bufferView")) {
                return Failure{where + ": neither uri nor bufferView"};
            }
        }
        return {};
    }

    Status Textures() {
        for (std::size_t i = 0; i < Count("textures"); ++i) {
            const Json& texture = At("textures", i);
            const std::string where = fmt::format("textures[{}]", i);
            if (Status status = Index(texture, "source", "images", where); !status) {
                return status;
            }
            if (Status status = Index(texture, "sampler", "samplers", where); !status) {
                return status;
            }
            // These extensions carry an image index of their own beside the plain `source`. Both
            // stay optional, so a texture without any image passes.
            if (const Json* extensions = Member(texture, "extensions")) {
                for (const char* name : {"EXT_texture_webp", "KHR_texture_basisu", "MSFT_texture_dds"}) {
                    if (const Json* extension = Member(*extensions, name)) {
                        if (Status status = Index(*extension, "source", "images", where + "." + name);
                            !status) {
                            return status;
                        }
                    }
                }
            }
        }
        return {};
    }

    // Checks one texture slot of a material. An empty slot is fine, but a slot that is present
    // must have an `index`, which refers to `textures` and not to `images`.
    Status TextureInfo(const Json& object, const char* key, const std::string& where) const {
        const Json* info = Member(object, key);
        if (!info) {
            return {};
        }
        if (Status status = Index(*info, "index", "textures", where + "." + key, true); !status) {
            return status;
        }
        // An absent texCoord passes; otherwise the set number must be 0 to 7.
        if (const Json* coordinates = Member(*info, "texCoord");
            coordinates && (!coordinates->is_number_integer() || coordinates->get<int>() < 0 ||
                            coordinates->get<int>() > 7)) {
            return Failure{where + "." + key + ": bad texCoord"};
        }
        return {};
    }

    Status Materials() {
        for (std::size_t i = 0; i < Count("materials"); ++i) {
            const Json& material = At("materials", i);
            const std::string where = fmt::format("materials[{}]", i);
            // These two slots sit one level deeper than the three in the next loop, hence the
            // separate lookup.
            if (const Json* pbr = Member(material, "pbrMetallicRoughness")) {
                for (const char* key : {"baseColorTexture", "metallicRoughnessTexture"}) {
                    if (Status status = TextureInfo(*pbr, key, where); !status) {
                        return status;
                    }
                }
            }
            for (const char* key : {"normalTexture", "occlusionTexture", "emissiveTexture"}) {
                if (Status status = TextureInfo(material, key, where); !status) {
                    return status;
                }
            }
        }
        return {};
    }

    Status Meshes() {
        for (std::size_t i = 0; i < Count("meshes"); ++i) {
            const Json& mesh = At("meshes", i);
            const std::string where = fmt::format("meshes[{}]", i);
            const Json* primitives = Member(mesh, "primitives");
            if (!primitives || !primitives->is_array() || primitives->empty() || primitives->size() > 4096) {
                return Failure{where + ": needs 1..4096 primitives"};
            }
            for (std::size_t p = 0; p < primitives->size(); ++p) {
                const Json& primitive = (*primitives)[p];
                const std::string at = fmt::format("{}.primitives[{}]", where, p);
                const Json* attributes = Member(primitive, "attributes");
                if (!attributes || !attributes->is_object()) {
                    return Failure{at + ": no attributes"};
                }
                // Attribute names are free-form keys, so the values are tested directly instead of
                // through Index, which looks up one known key. Names are not restricted here.
                for (const auto& [name, value] : attributes->items()) {
                    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
                        static_cast<std::uint64_t>(value.get<std::int64_t>()) >= Count("accessors")) {
                        return Failure{fmt::format("{}: attribute {} is not an accessor", at, name)};
                    }
                }
                if (Status status = Index(primitive, "indices", "accessors", at); !status) {
                    return status;
                }
                if (Status status = Index(primitive, "material", "materials", at); !status) {
                    return status;
                }
                if (const Json* targets = Member(primitive, "targets")) {
                    if (!targets->is_array()) {
                        return Failure{at + ": targets is not a list"};
                    }
                    // Each morph target is a map from attribute name to accessor index, held to
                    // the same rule as the attributes above.
                    for (const Json& target : *targets) {
                        if (!target.is_object()) {
                            return Failure{at + ": a target is not an object"};
                        }
                        for (const auto& [name, value] : target.items()) {
                            if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
                                static_cast<std::uint64_t>(value.get<std::int64_t>()) >= Count("accessors")) {
                                return Failure{fmt::format("{}: target {} is not an accessor", at, name)};
                            }
                        }
                    }
                }
                if (const Json* extensions = Member(primitive, "extensions")) {
                    if (const Json* draco = Member(*extensions, "KHR_draco_mesh_compression")) {
                        if (Status status = Index(*draco, "bufferView", "bufferViews", at + ".draco", true);
                            !status) {
                            return status;
                        }
                        const Json* dracoAttributes = Member(*draco, "attributes");
                        if (!dracoAttributes || !dracoAttributes->is_object()) {
                            return Failure{at + ".draco: no attributes"};
                        }
                        // The numbers here are Draco attribute ids, not accessor indices, so they
                        // are limited to 0..255 rather than to the accessor count. Each name must
                        // also occur in the primitive's own attributes, so every compressed
                        // attribute has an accessor that describes it.
                        for (const auto& [name, value] : dracoAttributes->items()) {
                            if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
                                value.get<std::int64_t>() > 255 || !Member(*attributes, name.c_str())) {
                                return Failure{fmt::format(
                                    "{}.draco: attribute {} is not a primitive attribute", at, name)};
                            }
                        }
                    }
                }
            }
        }
        return {};
    }

    // Besides checking indices and transforms, proves that the nodes form a forest: at most one
    // parent each and no cycles. Code that walks down from the roots can then rely on reaching an
    // end and on meeting no node twice.
    Status Nodes() {
        const std::size_t count = Count("nodes");
        // Parent index per node, with -1 for a node that no children list has named so far.
        std::vector<int> parent(count, -1);
        for (std::size_t i = 0; i < count; ++i) {
            const Json& node = At("nodes", i);
            const std::string where = fmt::format("nodes[{}]", i);
            if (!node.is_object()) {
                return Failure{where + ": not an object"};
            }
            for (const auto& [key, list] :
                 {std::pair{"mesh", "meshes"}, std::pair{"skin", "skins"}, std::pair{"camera", "cameras"}}) {
                if (Status status = Index(node, key, list, where); !status) {
                    return status;
                }
            }
            for (const auto& [key, size] : {std::pair{"translation", 3}, std::pair{"rotation", 4},
                                            std::pair{"scale", 3}, std::pair{"matrix", 16}}) {
                const Json* value = Member(node, key);
                if (!value) {
                    continue;
                }
                if (!value->is_array() || static_cast<int>(value->size()) != size) {
                    return Failure{fmt::format("{}: {} needs {} numbers", where, key, size)};
                }
                for (const Json& number : *value) {
                    if (!number.is_number()) {
                        return Failure{fmt::format("{}: {} needs {} numbers", where, key, size)};
                    }
                }
            }
            if (const Json* children = Member(node, "children")) {
                if (!children->is_array()) {
                    return Failure{where + ": children is not a list"};
                }
                for (const Json& child : *children) {
                    if (!child.is_number_integer() || child.get<std::int64_t>() < 0 ||
                        static_cast<std::uint64_t>(child.get<std::int64_t>()) >= count) {
                        return Failure{where + ": a child is not a node index"};
                    }
                    const auto index = child.get<std::size_t>();
                    // The same child listed twice fails as well, even under one parent, because
                    // its entry is already set the second time.
                    if (index == i || parent[index] != -1) {
                        return Failure{fmt::format("{}: node {} has more than one parent (or is its own)",
                                                   where, index)};
                    }
                    parent[index] = static_cast<int>(i);
                }
            }
        }
        // Each node has at most one parent; a cycle would leave a loop without a root.
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t steps = 0;
            // Walks up towards the root. Without a cycle a path has at most count - 1 steps, so
            // exceeding count proves a loop. If nodes 0 and 1 are each other's child, the walk
            // from 0 goes 1, 0, 1, and the third step exceeds 2. This needs the complete parent
            // table, so it cannot be merged into the loop above.
            for (int at = parent[i]; at != -1; at = parent[static_cast<std::size_t>(at)]) {
                if (++steps > count) {
                    return Failure{fmt::format("nodes[{}]: its ancestors form a cycle", i)};
                }
            }
        }
        return {};
    }

    Status Skins() {
        for (std::size_t i = 0; i < Count("skins"); ++i) {
            const Json& skin = At("skins", i);
            const std::string where = fmt::format("skins[{}]", i);
            if (Status status = Index(skin, "inverseBindMatrices", "accessors", where); !status) {
                return status;
            }
            if (Status status = Index(skin, "skeleton", "nodes", where); !status) {
                return status;
            }
            const Json* joints = Member(skin, "joints");
            // Joints are mandatory and limited to 1024, while the inverse bind matrices and the
            // skeleton root checked above are optional.
            if (!joints || !joints->is_array() || joints->empty() || joints->size() > 1024) {
                return Failure{where + ": needs 1..1024 joints"};
            }
            for (const Json& joint : *joints) {
                if (!joint.is_number_integer() || joint.get<std::int64_t>() < 0 ||
                    static_cast<std::uint64_t>(joint.get<std::int64_t>()) >= Count("nodes")) {
                    return Failure{where + ": a joint is not a node index"};
                }
            }
        }
        return {};
    }

    Status Animations() {
        for (std::size_t i = 0; i < Count("animations"); ++i) {
            const Json& animation = At("animations", i);
            const std::string where = fmt::format("animations[{}]", i);
            const Json* samplers = Member(animation, "samplers");
            const Json* channels = Member(animation, "channels");
            if (!samplers || !samplers->is_array() || !channels || !channels->is_array()) {
                return Failure{where + ": needs samplers and channels"};
            }
            // An animation's samplers are its own list of keyframe inputs and outputs, unrelated
            // to the top-level `samplers` used by textures.
            for (std::size_t s = 0; s < samplers->size(); ++s) {
                const std::string at = fmt::format("{}.samplers[{}]", where, s);
                for (const char* key : {"input", "output"}) {
                    if (Status status = Index((*samplers)[s], key, "accessors", at, true); !status) {
                        return status;
                    }
                }
                // An absent interpolation passes. The string test comes before the comparisons, so
                // a number or a list is reported as unknown too.
                if (const Json* interpolation = Member((*samplers)[s], "interpolation");
                    interpolation &&
                    (!interpolation->is_string() || (*interpolation != "LINEAR" && *interpolation != "STEP" &&
                                                     *interpolation != "CUBICSPLINE"))) {
                    return Failure{at + ": unknown interpolation"};
                }
            }
            for (std::size_t c = 0; c < channels->size(); ++c) {
                const Json& channel = (*channels)[c];
                const std::string at = fmt::format("{}.channels[{}]", where, c);
                const Json* sampler = Member(channel, "sampler");
                // Written out because Index only knows top-level lists and would compare against
                // the texture samplers. With two samplers in this animation, 0 and 1 are valid
                // whatever the document holds elsewhere.
                if (!sampler || !sampler->is_number_integer() || sampler->get<std::int64_t>() < 0 ||
                    static_cast<std::uint64_t>(sampler->get<std::int64_t>()) >= samplers->size()) {
                    return Failure{at + ": sampler is not an index into the animation's samplers"};
                }
                const Json* target = Member(channel, "target");
                if (!target || !target->is_object()) {
                    return Failure{at + ": no target"};
                }
                // The target object is required but its node is not, so a channel without a node
                // is accepted.
                if (Status status = Index(*target, "node", "nodes", at); !status) {
                    return status;
                }
            }
        }
        return {};
    }

    Status Scenes() {
        for (std::size_t i = 0; i < Count("scenes"); ++i) {
            const Json* nodes = Member(At("scenes", i), "nodes");
            // A scene without a nodes list is an empty scene, not an error.
            if (!nodes) {
                continue;
            }
            if (!nodes->is_array()) {
                return Failure{fmt::format("scenes[{}]: nodes is not a list", i)};
            }
            for (const Json& node : *nodes) {
                if (!node.is_number_integer() || node.get<std::int64_t>() < 0 ||
                    static_cast<std::uint64_t>(node.get<std::int64_t>()) >= Count("nodes")) {
                    return Failure{fmt::format("scenes[{}]: a node is not a node index", i)};
                }
            }
        }
        // The default scene is optional; when given it must exist, so `scene: 0` fails in a
        // document with no scenes.
        return Index(document, "scene", "scenes", "the document");
    }

    const Json& document;
    const std::vector<std::uint64_t>& bufferSizes;
    // Declared byte length of each buffer, by buffer index; filled by Buffers.
    std::vector<std::uint64_t> lengths;
    // Byte length of each view, after decompression for a meshopt view; filled by BufferViews
    // together with `viewStrides`.
    std::vector<std::uint64_t> viewLengths;
    std::vector<std::uint64_t> viewStrides;
};

// Value of one hexadecimal digit in either case, or -1 for any other character, which lets
// CheckRelativeUri leave a malformed escape alone.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

// Separates addresses that carry their own bytes from those naming a file. Test this before
// CheckRelativeUri, which refuses every data address for its colon.
bool IsDataUri(std::string_view uri) {
    return Text::StartsWith(uri, "data:");
}

// Returns the raw bytes after the first comma. The media type in front is not interpreted; only
// the `;base64` marker is looked for, so percent-encoded data addresses fail.
Result<std::string> DecodeDataUri(std::string_view uri) {
    const auto comma = uri.find(',');
    if (comma == std::string_view::npos || uri.substr(0, comma).find(";base64") == std::string_view::npos) {
        return Failure{"only base64 data: addresses are supported"};
    }
    // Base64 in either alphabet, padding optional.
    std::string text(uri.substr(comma + 1));
    // Maps the URL-safe alphabet onto the standard one, so that a single decoder handles both.
    std::replace(text.begin(), text.end(), '-', '+');
    std::replace(text.begin(), text.end(), '_', '/');
    // Fills up to a multiple of four. Six characters get (4 - 2) % 4 = 2 signs; for eight, the
    // outer remainder turns 4 into 0, so complete text gains nothing.
    text.append((4 - text.size() % 4) % 4, '=');
    auto bytes = Base64::Decode(text);
    if (!bytes) {
        return Failure{"a data: address is not valid base64"};
    }
    return *bytes;
}

// Returns the address with its percent escapes decoded, ready to use as a path relative to the
// model's folder. Decoding comes before every test, so that "%2e%2e/a" is judged as "../a". Use
// the returned text and do not decode it again: "%252e" yields the literal "%2e", and a second
// pass would change what was checked.
Result<std::string> CheckRelativeUri(std::string_view uri) {
    std::string decoded;
    for (std::size_t i = 0; i < uri.size(); ++i) {
        // An escape needs both digits inside the text, so "%4" at the end or "%zz" is copied
        // literally. "%41" becomes 4 * 16 + 1 = 65, the letter A.
        if (uri[i] == '%' && i + 2 < uri.size() && HexValue(uri[i + 1]) >= 0 && HexValue(uri[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(uri[i + 1]) * 16 + HexValue(uri[i + 2]));
            i += 2;
        } else {
            decoded += uri[i];
        }
    }
    // The colon test rules out schemes such as "http:" as well as drive letters, and the backslash
    // test covers the other path separator on Windows. A zero byte, which "%00" can produce, would
    // cut the path short in C interfaces.
    if (decoded.empty() || decoded.front() == '/' || decoded.find('\\') != std::string::npos ||
        decoded.find('\0') != std::string::npos || decoded.find(':') != std::string::npos) {
        return Failure{fmt::format("\"{}\" is not a relative address inside the model's folder", uri)};
    }
    // Whole segments are compared, so "a/../b" is refused while a name such as "a..b" stays valid.
    for (const std::string& part : Text::Split(decoded, '/')) {
        if (part.empty() || part == "." || part == "..") {
            return Failure{fmt::format("\"{}\" may not leave the model's folder", uri)};
        }
    }
    return decoded;
}

// `bufferSizes` holds the number of bytes actually available for each buffer, in document order,
// so the buffers must be loaded, or at least measured, before this is called.
Status Validate(const Json& document, const std::vector<std::uint64_t>& bufferSizes) {
    return Checker(document, bufferSizes).Run();
}

} // namespace korvel::gltf
