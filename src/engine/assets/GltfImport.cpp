// The one place that compiles tinygltf: without its picture codecs (ours decode PNG, JPEG and
// WebP), with Draco, and with file callbacks that serve only what was read and checked first.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_ENABLE_DRACO
#include <tiny_gltf.h>

#include "engine/assets/GltfImport.h"

#include "base/Text.h"
#include "engine/assets/GltfValidator.h"
#include "platform/Files.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <meshoptimizer.h>

#include <cstring>
#include <map>
#include <unordered_map>

namespace korvel {
namespace {

constexpr std::uint32_t GlbMagic = 0x46546C67;
constexpr std::uint32_t ChunkJson = 0x4E4F534A;
constexpr std::uint32_t ChunkBin = 0x004E4942;
// A limit for each single buffer, 1073741824 bytes. DecodeGltf tests the declared length against
// it before it makes a zero-filled buffer of that length.
constexpr std::uint64_t MaxBufferBytes = 1ULL << 30;
constexpr std::uint64_t MaxPixels = 64ULL << 20;

// Copies the bytes instead of casting the pointer, as `at` may be unaligned. The value has the
// machine's byte order, which must be little-endian to match the container. There is no bounds
// check here: OpenContainer makes sure of the four bytes before each call.
std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// Views into the caller's bytes, not copies, so those bytes must outlive the container. `binary`
// stays unset for plain JSON and for a .glb without a binary chunk.
struct Container {
    std::string_view json;
    std::optional<std::string_view> binary;
};

// Splits a .glb into its JSON and its binary chunk. Input that does not start with the magic
// number, or is under four bytes, is taken whole as JSON text and left for ParseJson to judge.
Result<Container> OpenContainer(std::string_view bytes) {
    Container container;
    if (bytes.size() < 4 || ReadU32(bytes, 0) != GlbMagic) {
        container.json = bytes;
        return container;
    }
    // Twelve bytes of file header and eight of the first chunk's header, all read below.
    if (bytes.size() < 20) {
        return Failure{"a .glb shorter than its header"};
    }
    if (ReadU32(bytes, 4) != 2) {
        return Failure{fmt::format("a .glb of version {}, not 2", ReadU32(bytes, 4))};
    }
    // The declared total bounds the chunks, and bytes after it are ignored. Lengths are widened to
    // 64 bits so that sums such as 20 + jsonLength cannot wrap.
    const std::uint64_t total = ReadU32(bytes, 8);
    if (total > bytes.size()) {
        return Failure{fmt::format("a .glb that declares {} bytes but has {}", total, bytes.size())};
    }
    const std::uint64_t jsonLength = ReadU32(bytes, 12);
    if (ReadU32(bytes, 16) != ChunkJson || 20 + jsonLength > total) {
        return Failure{"a .glb whose first chunk is not its JSON"};
    }
    container.json = bytes.substr(20, jsonLength);
    std::uint64_t at = 20 + jsonLength;
    // Chunks start on multiples of four: a JSON chunk of 18 bytes ends at 38, and (38 + 3) & ~3
    // puts the next header at 40.
    at = (at + 3) & ~std::uint64_t{3};
    if (at + 8 <= total) {
        const std::uint64_t binLength = ReadU32(bytes, at);
        if (ReadU32(bytes, at + 4) == ChunkBin) {
            if (at + 8 + binLength > total) {
                return Failure{"a .glb whose binary chunk runs past its end"};
            }
            container.binary = bytes.substr(at + 8, binLength);
        }
    }
    return container;
}

// Gives null for a value that is not an object as well as for a missing key, so lookups can be
// chained over unchecked JSON. The pointer goes into `object` and is good only until that is
// changed.
const Json* Member(const Json& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// True only when extensions.EXT_meshopt_compression.fallback is a real boolean true. Such a buffer
// may come without data: DecodeGltf fills it with zeros and DecodeMeshopt writes the decompressed
// views into it.
bool IsMeshoptFallback(const Json& buffer) {
    const Json* extensions = Member(buffer, "extensions");
    const Json* meshopt = extensions ? Member(*extensions, "EXT_meshopt_compression") : nullptr;
    const Json* fallback = meshopt ? Member(*meshopt, "fallback") : nullptr;
    return fallback && fallback->is_boolean() && fallback->get<bool>();
}

/// What the parser's file callbacks may serve: the checked buffers, by their stand-in names.
struct Served {
    std::map<std::string, std::string> files;
};

bool ServedExists(const std::string& name, void* user) {
    return static_cast<Served*>(user)->files.count(name) > 0;
}
std::string ServedExpand(const std::string& name, void*) {
    return name;
}
bool ServedRead(std::vector<unsigned char>* out, std::string* error, const std::string& name, void* user) {
    auto& files = static_cast<Served*>(user)->files;
    const auto found = files.find(name);
    if (found == files.end()) {
        if (error) {
            *error += "no such file: " + name;
        }
        return false;
    }
    out->assign(found->second.begin(), found->second.end());
    return true;
}
bool RefuseWrite(std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
    if (error) {
        *error += "writing is not allowed";
    }
    return false;
}
// Keeps encoded pictures as they are: they are decoded (or refused) by our own codecs.
bool KeepEncoded(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
    // Copied, as `bytes` belongs to the parser. Converter::ImageBytes looks here before it
    // considers a uri.
    image->image.assign(bytes, bytes + size);
    image->as_is = true;
    image->width = image->height = 0;
    return true;
}

/// Reads accessors of a parsed model, bounds-checked again.
class Accessors {
public:
    explicit Accessors(const tinygltf::Model& model) : model(model) {}

    /// Every element's components as floats, normalised integers scaled as glTF says.
    Result<std::vector<float>> Floats(int index, int& components) const {
        if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) {
            return Failure{"no such accessor"};
        }
        const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
        // Passed back through the reference. The result holds count times this many floats,
        // element after element.
        components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
        const int size =
            tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
        if (components <= 0 || size <= 0) {
            return Failure{fmt::format("accessor {}: unknown type", index)};
        }
        // Starts at zero because an accessor without a bufferView stands for zeros, which a sparse
        // part may then replace.
        std::vector<float> values(accessor.count * static_cast<std::size_t>(components), 0.0f);
        if (accessor.bufferView >= 0) {
            const auto read = Read(accessor.bufferView, accessor.byteOffset, accessor.count, components,
                                   accessor.componentType, accessor.normalized, values.data());
            if (!read) {
                return Failure{fmt::format("accessor {}: {}", index, read.Error())};
            }
        }
        if (accessor.sparse.isSparse) {
            // A sparse part is a list of element numbers and a list of whole elements. Both are
            // read first, then each listed element overwrites its place: with three components,
            // index 4 replaces values[12] to values[14]. If an index comes twice, the later one
            // wins.
            const auto& sparse = accessor.sparse;
            std::vector<float> indices(static_cast<std::size_t>(sparse.count));
            std::vector<float> replaced(static_cast<std::size_t>(sparse.count) * components);
            auto read = Read(sparse.indices.bufferView, sparse.indices.byteOffset,
                             static_cast<std::size_t>(sparse.count), 1, sparse.indices.componentType, false,
                             indices.data());
            if (read) {
                read = Read(sparse.values.bufferView, sparse.values.byteOffset,
                            static_cast<std::size_t>(sparse.count), components, accessor.componentType,
                            accessor.normalized, replaced.data());
            }
            if (!read) {
                return Failure{fmt::format("accessor {} (sparse): {}", index, read.Error())};
            }
            for (std::size_t i = 0; i < indices.size(); ++i) {
                // Compared as a float first: a negative or huge one has no integer to become.
                if (!(indices[i] >= 0.0f && indices[i] < static_cast<float>(accessor.count))) {
                    return Failure{fmt::format("accessor {}: a sparse index beyond its count", index)};
                }
                const auto at = static_cast<std::size_t>(indices[i]);
                std::copy_n(&replaced[i * components], components, &values[at * components]);
            }
        }
        return values;
    }

    Result<std::vector<std::uint32_t>> Indices(int index) const {
        int components = 0;
        auto floats = Floats(index, components);
        if (!floats) {
            return Failure{floats.Error()};
        }
        // Indices are unsigned integers, one a vertex; any other accessor would give negative or
        // fractional ones.
        const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
        const int type = accessor.componentType;
        // Normalised values have been scaled to 0..1 by now, so an index of 255 stored in a byte
        // would arrive as 1.
        if (components != 1 || accessor.normalized ||
            (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
             type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
             type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)) {
            return Failure{fmt::format("accessor {}: indices must be unsigned integer scalars", index)};
        }
        std::vector<std::uint32_t> indices(floats->size());
        for (std::size_t i = 0; i < indices.size(); ++i) {
            const float value = (*floats)[i];
            // A sparse substitution can still bring in anything.
            if (!(value >= 0.0f && value < 4294967296.0f)) {
                return Failure{fmt::format("accessor {}: index {} is no vertex number", index, value)};
            }
            indices[i] = static_cast<std::uint32_t>(value);
        }
        return indices;
    }

private:
    // Converts `count` elements into `out`, which must have room for count * components floats.
    // The ranges are checked before the first write, so a failure leaves `out` untouched. Floats
    // uses this for base values, sparse indices and sparse values alike.
    Status Read(int viewIndex, std::size_t offset, std::size_t count, int components, int type,
                bool normalized, float* out) const {
        if (viewIndex < 0 || static_cast<std::size_t>(viewIndex) >= model.bufferViews.size()) {
            return Failure{"no such bufferView"};
        }
        const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(viewIndex)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size()) {
            return Failure{"no such buffer"};
        }
        const std::vector<unsigned char>& data = model.buffers[static_cast<std::size_t>(view.buffer)].data;
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(type));
        const std::size_t element = static_cast<std::size_t>(size) * components;
        const std::size_t stride = view.byteStride ? view.byteStride : element;
        const std::size_t start = view.byteOffset + offset;
        // Must come before `end` is worked out: count - 1 would wrap round to a huge number.
        if (count == 0) {
            return {};
        }
        // The last element takes only its own size, not a full stride. Three elements of 12 bytes
        // at stride 16 from start 0 end at 2 * 16 + 12 = 44, so 44 bytes are enough.
        const std::size_t end = start + (count - 1) * stride + element;
        // Both the buffer and the view bound the read, since a view's own numbers may exceed its
        // buffer. The last comparison catches an offset so large that the sum for `start` wrapped.
        if (end > data.size() || end > view.byteOffset + view.byteLength || start < view.byteOffset) {
            return Failure{"reads beyond its buffer"};
        }
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* at = data.data() + start + i * stride;
            for (int c = 0; c < components; ++c) {
                out[i * components + c] = Component(at + c * size, type, normalized);
            }
        }
        return {};
    }

    // Uses memcpy for components wider than a byte, as the address need not be aligned. Plain
    // integers keep their value; normalised ones come out in 0..1, or -1..1 when signed.
    // `normalized` has no effect on floats and 32-bit integers.
    static float Component(const unsigned char* at, int type, bool normalized) {
        switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float value;
            std::memcpy(&value, at, 4);
            return value;
        }
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const auto value = static_cast<std::int8_t>(*at);
            // A signed byte reaches one step further down than up: -128 / 127 is about -1.008, so
            // it is clamped, and -128 and -127 both give -1.
            return normalized ? std::max(value / 127.0f, -1.0f) : value;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return normalized ? *at / 255.0f : *at;
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            std::int16_t value;
            std::memcpy(&value, at, 2);
            return normalized ? std::max(value / 32767.0f, -1.0f) : value;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t value;
            std::memcpy(&value, at, 2);
            return normalized ? value / 65535.0f : value;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            std::uint32_t value;
            std::memcpy(&value, at, 4);
            return static_cast<float>(value);
        }
        default:
            return 0;
        }
    }

    // Held by reference, so the model must outlive this object. Meshopt views must be decompressed
    // before the first read, as the buffers are taken as they are.
    const tinygltf::Model& model;
};

/// Mirrors glTF's right-handed space into the engine's left-handed one: x becomes -x.
Vector3 Mirror(Vector3 v) {
    return {-v.x, v.y, v.z};
}
// The same mirror for a rotation: the x part stays, y and z change sign, so 90 degrees about y,
// (0, 0.707, 0, 0.707), becomes -90, (0, -0.707, 0, 0.707). Arguments come in glTF's order x, y,
// z, w, while the constructor takes w first.
Quaternion MirrorRotation(float x, float y, float z, float w) {
    return Quaternion(w, x, -y, -z);
}
// Mirrors before and after, so that mirrored points go to mirrored points and a product of
// mirrored matrices equals the mirrored product. A translation of (1, 2, 3) becomes (-1, 2, 3); a
// pure scale stays as it is.
Matrix4 MirrorMatrix(const Matrix4& m) {
    const Matrix4 flip = glm::scale(Matrix4(1), Vector3(-1, 1, 1));
    return flip * m * flip;
}

// Decompresses each view that carries EXT_meshopt_compression into the buffer range the view
// already names, so that Accessors can read it like plain data. It runs after the parser has made
// the buffers and before Converter. The settings come from the JSON, matched to the model's views
// by position.
Status DecodeMeshopt(const Json& document, tinygltf::Model& model) {
    const Json* views = Member(document, "bufferViews");
    if (!views) {
        return {};
    }
    for (std::size_t i = 0; i < views->size() && i < model.bufferViews.size(); ++i) {
        const Json* extensions = Member((*views)[i], "extensions");
        const Json* meshopt = extensions ? Member(*extensions, "EXT_meshopt_compression") : nullptr;
        if (!meshopt) {
            continue;
        }
        // These members are read without a test that they exist, and sourceBuffer is used as an
        // index as it stands. The document must therefore have been checked before this call;
        // DecodeGltf runs gltf::Validate first.
        const auto sourceBuffer = (*meshopt)["buffer"].get<std::size_t>();
        const std::size_t sourceOffset = meshopt->value("byteOffset", std::size_t{0});
        const auto sourceLength = (*meshopt)["byteLength"].get<std::size_t>();
        const auto stride = (*meshopt)["byteStride"].get<std::size_t>();
        const auto count = (*meshopt)["count"].get<std::size_t>();
        const std::string mode = (*meshopt)["mode"].get<std::string>();
        const std::string filter = meshopt->value("filter", std::string("NONE"));
        tinygltf::BufferView& view = model.bufferViews[i];
        auto& source = model.buffers[sourceBuffer].data;
        auto& target = model.buffers[static_cast<std::size_t>(view.buffer)].data;
        // The decompressed size is count * stride, whatever the compressed length: 100 elements of
        // 16 bytes need 1600 bytes from the view's offset. Tested first, as the decoders write
        // that much through a bare pointer.
        if (sourceOffset + sourceLength > source.size() || view.byteOffset + count * stride > target.size()) {
            return Failure{fmt::format("bufferViews[{}]: compressed data beyond its buffer", i)};
        }
        unsigned char* destination = target.data() + view.byteOffset;
        const unsigned char* compressed = source.data() + sourceOffset;
        int result = -1;
        if (mode == "ATTRIBUTES") {
            result = meshopt_decodeVertexBuffer(destination, count, stride, compressed, sourceLength);
        } else if (mode == "TRIANGLES") {
            result = meshopt_decodeIndexBuffer(destination, count, stride, compressed, sourceLength);
        } else {
            // Every other mode is taken as a plain index sequence, not grouped in triangles.
            result = meshopt_decodeIndexSequence(destination, count, stride, compressed, sourceLength);
        }
        if (result != 0) {
            return Failure{fmt::format("bufferViews[{}]: the meshopt data does not decode", i)};
        }
        // Filters work in place on the decompressed elements, so they come last. Each handles only
        // certain strides; a known filter with another stride ends in the failure below, just like
        // an unknown name.
        if (filter == "OCTAHEDRAL" && (stride == 4 || stride == 8)) {
            meshopt_decodeFilterOct(destination, count, stride);
        } else if (filter == "QUATERNION" && stride == 8) {
            meshopt_decodeFilterQuat(destination, count, stride);
        } else if (filter == "EXPONENTIAL" && stride % 4 == 0) {
            meshopt_decodeFilterExp(destination, count, stride);
        } else if (filter != "NONE") {
            return Failure{fmt::format("bufferViews[{}]: unknown meshopt filter {}", i, filter)};
        }
    }
    return {};
}

struct TextureTransform {
    Vector2 offset{0};
    Vector2 scale{1};
    float rotation = 0;
    int texCoord = -1;
    bool present = false;
};

// A part that is absent or malformed keeps its default, so an offset given as one number is
// ignored while the rest still applies.
TextureTransform TransformOf(const tinygltf::ExtensionMap& extensions) {
    TextureTransform transform;
    const auto found = extensions.find("KHR_texture_transform");
    if (found == extensions.end() || !found->second.IsObject()) {
        return transform;
    }
    transform.present = true;
    const tinygltf::Value& value = found->second;
    auto pair = [&](const char* key, Vector2& out) {
        const tinygltf::Value& list = value.Get(key);
        if (list.IsArray() && list.ArrayLen() == 2 && list.Get(0).IsNumber() && list.Get(1).IsNumber()) {
            out = {static_cast<float>(list.Get(0).GetNumberAsDouble()),
                   static_cast<float>(list.Get(1).GetNumberAsDouble())};
        }
    };
    pair("offset", transform.offset);
    pair("scale", transform.scale);
    if (value.Get("rotation").IsNumber()) {
        transform.rotation = static_cast<float>(value.Get("rotation").GetNumberAsDouble());
    }
    if (value.Get("texCoord").IsInt()) {
        transform.texCoord = value.Get("texCoord").GetNumberAsInt();
    }
    return transform;
}

// Turns the parsed model into ModelData in engine space. A picture that cannot be had costs only
// its texture and a warning, while a broken mesh, skin or animation ends the import with the first
// error. Good for one Run, which moves the result out. `model` and `reader` are held by reference
// and must outlive it.
class Converter {
public:
    Converter(const tinygltf::Model& model, std::string source, const ModelFileReader& reader)
        : model(model), accessors(model), reader(reader) {
        data.source = std::move(source);
    }

    // Materials go first because Primitive looks up their texture transforms and UV sets by index.
    // Materials, meshes, nodes and skins keep their glTF positions, so indices between them stay
    // valid; textures get new numbers from Texture.
    Result<ModelData> Run() {
        data.materials.reserve(model.materials.size());
        for (std::size_t i = 0; i < model.materials.size(); ++i) {
            data.materials.push_back(Material(model.materials[i]));
        }
        for (std::size_t i = 0; i < model.meshes.size(); ++i) {
            auto mesh = Mesh(model.meshes[i], static_cast<int>(i));
            if (!mesh) {
                return Failure{mesh.Error()};
            }
            data.meshes.push_back(std::move(*mesh));
        }
        for (const tinygltf::Node& node : model.nodes) {
            data.nodes.push_back(Node(node));
        }
        // A second pass, as a node may name a child that comes later in the list.
        for (std::size_t i = 0; i < data.nodes.size(); ++i) {
            for (int child : data.nodes[i].children) {
                data.nodes[static_cast<std::size_t>(child)].parent = static_cast<int>(i);
            }
        }
        for (const tinygltf::Skin& skin : model.skins) {
            auto made = Skin(skin);
            if (!made) {
                return Failure{made.Error()};
            }
            data.skins.push_back(std::move(*made));
        }
        for (const tinygltf::Animation& animation : model.animations) {
            auto made = Animation(animation);
            if (!made) {
                return Failure{made.Error()};
            }
            data.animations.push_back(std::move(*made));
        }
        // Without a default scene the first one is used. If there is no such scene, every node
        // without a parent becomes a root, which is why parents are set earlier.
        const int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
        if (static_cast<std::size_t>(scene) < model.scenes.size()) {
            data.roots = model.scenes[static_cast<std::size_t>(scene)].nodes;
        } else {
            for (std::size_t i = 0; i < data.nodes.size(); ++i) {
                if (data.nodes[i].parent < 0) {
                    data.roots.push_back(static_cast<int>(i));
                }
            }
        }
        return std::move(data);
    }

private:
    enum class Usage { Color, Normal, MetallicRoughness, Occlusion };

    /// The encoded bytes of an image, from its buffer view, data address or file.
    Result<std::string> ImageBytes(const tinygltf::Image& image) {
        // Bytes that KeepEncoded stored come first. A picture in its own file is not among the
        // served buffers, so the parser leaves only its uri and the file is read below through
        // `reader`.
        if (!image.image.empty()) {
            return std::string(image.image.begin(), image.image.end());
        }
        if (image.uri.empty()) {
            return Failure{"an image without data"};
        }
        if (gltf::IsDataUri(image.uri)) {
            return gltf::DecodeDataUri(image.uri);
        }
        auto path = gltf::CheckRelativeUri(image.uri);
        if (!path) {
            return Failure{path.Error()};
        }
        return reader(*path);
    }

    // Caches decoded pictures by image index, since textures and usages may share one. Failures
    // are not cached, so a bad image is tried again for the next texture that needs it.
    // `imageIndex` must be in range; TexturePicture checks it.
    Result<Image> DecodeImage(int imageIndex) {
        if (auto cached = decoded.find(imageIndex); cached != decoded.end()) {
            return cached->second;
        }
        const tinygltf::Image& image = model.images[static_cast<std::size_t>(imageIndex)];
        auto bytes = ImageBytes(image);
        if (!bytes) {
            return Failure{bytes.Error()};
        }
        auto pixels =
            ImageCodec::Decode(*bytes, fmt::format("{} image {}", data.source, imageIndex), MaxPixels);
        if (!pixels) {
            return Failure{pixels.Error()};
        }
        // A copy stays in the cache because Texture may rewrite the channels of the one returned.
        decoded[imageIndex] = *pixels;
        return std::move(*pixels);
    }

    /// The picture of a texture: its WebP version when it has one, else its plain source; a
    /// KTX2/Basis-only texture has none here.
    Result<Image> TexturePicture(const tinygltf::Texture& texture) {
        std::vector<int> candidates;
        for (const char* extension : {"EXT_texture_webp"}) {
            const auto found = texture.extensions.find(extension);
            if (found != texture.extensions.end() && found->second.Get("source").IsInt()) {
                candidates.push_back(found->second.Get("source").GetNumberAsInt());
            }
        }
        if (texture.source >= 0) {
            candidates.push_back(texture.source);
        }
        std::string why = "no picture this build can decode (KTX2/Basis textures are not supported)";
        // Tried in order, and the first that decodes wins. With a broken WebP and a good PNG the
        // PNG is used; if both fail, `why` ends as the PNG's error. An index out of range is
        // passed over and leaves `why` unchanged.
        for (int candidate : candidates) {
            if (candidate < 0 || static_cast<std::size_t>(candidate) >= model.images.size()) {
                continue;
            }
            auto image = DecodeImage(candidate);
            if (image) {
                return image;
            }
            why = image.Error();
        }
        return Failure{why};
    }

    // Gives an index in data.textures, or -1 for no texture. The factors are part of the key
    // because MetallicRoughness bakes them into the pixels: two materials with roughness 0.5 and 1
    // over one texture get two entries. Other usages leave both at 1 and share one entry per
    // usage.
    int Texture(int textureIndex, Usage usage, float metallic = 1, float roughness = 1) {
        if (textureIndex < 0 || static_cast<std::size_t>(textureIndex) >= model.textures.size()) {
            return -1;
        }
        const auto key = std::tuple{textureIndex, static_cast<int>(usage), metallic, roughness};
        if (auto found = made.find(key); found != made.end()) {
            return found->second;
        }
        const tinygltf::Texture& texture = model.textures[static_cast<std::size_t>(textureIndex)];
        auto picture = TexturePicture(texture);
        if (!picture) {
            data.warnings.push_back(fmt::format("texture {} left out: {}", textureIndex, picture.Error()));
            // The failure is remembered too, so another material with the same key adds no second
            // warning.
            made[key] = -1;
            return -1;
        }
        ModelTexture out;
        out.name = texture.name.empty() ? fmt::format("texture {}", textureIndex) : texture.name;
        out.pixels = std::move(*picture);
        out.linear = usage != Usage::Color;
        if (usage == Usage::MetallicRoughness) {
            // Standard reads metallic from red and smoothness from alpha.
            for (std::size_t i = 0; i < out.pixels.pixels.size(); i += 4) {
                std::uint8_t* p = &out.pixels.pixels[i];
                // glTF keeps metalness in blue and roughness in green. Blue 255 with a factor of
                // 0.5 gives red 128 (127.5 rounded); green 128 with a factor of 1 gives alpha 127.
                // Both are read before the channels are cleared.
                const float metal = p[2] / 255.0f * metallic;
                const float smooth = 1 - p[1] / 255.0f * roughness;
                p[0] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(metal) * 255));
                p[1] = 0;
                p[2] = 0;
                p[3] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(smooth) * 255));
            }
        } else if (usage == Usage::Occlusion) {
            for (std::size_t i = 0; i < out.pixels.pixels.size(); i += 4) {
                // glTF keeps occlusion in red; the copy makes the same value readable from green.
                out.pixels.pixels[i + 1] = out.pixels.pixels[i];
            }
        }
        // A texture without a valid sampler keeps ModelTexture's own defaults. Mirrored wrapping
        // sets both the repeat and the mirror flag. Only the two minFilter values without mipmaps
        // turn them off, so a sampler that names none gets them.
        if (texture.sampler >= 0 && static_cast<std::size_t>(texture.sampler) < model.samplers.size()) {
            const tinygltf::Sampler& sampler = model.samplers[static_cast<std::size_t>(texture.sampler)];
            out.repeatU = sampler.wrapS != TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
            out.repeatV = sampler.wrapT != TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
            out.mirrorU = sampler.wrapS == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT;
            out.mirrorV = sampler.wrapT == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT;
            out.nearest = sampler.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST;
            out.mipmaps = sampler.minFilter != TINYGLTF_TEXTURE_FILTER_NEAREST &&
                          sampler.minFilter != TINYGLTF_TEXTURE_FILTER_LINEAR;
        }
        data.textures.push_back(std::move(out));
        const int index = static_cast<int>(data.textures.size() - 1);
        made[key] = index;
        return index;
    }

    // Also adds one entry each to `transforms` and `uvSets`, so that these lists stay in step with
    // data.materials and take the same index.
    ModelMaterial Material(const tinygltf::Material& material) {
        ModelMaterial out;
        out.name = material.name;
        const auto& pbr = material.pbrMetallicRoughness;
        if (pbr.baseColorFactor.size() == 4) {
            out.baseColor = {
                static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
                static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3])};
        }
        out.metallic = static_cast<float>(pbr.metallicFactor);
        out.roughness = static_cast<float>(pbr.roughnessFactor);
        out.baseColorTexture = Texture(pbr.baseColorTexture.index, Usage::Color);
        out.metallicGlossTexture = Texture(pbr.metallicRoughnessTexture.index, Usage::MetallicRoughness,
                                           out.metallic, out.roughness);
        out.normalTexture = Texture(material.normalTexture.index, Usage::Normal);
        out.normalScale = static_cast<float>(material.normalTexture.scale);
        out.occlusionTexture = Texture(material.occlusionTexture.index, Usage::Occlusion);
        out.occlusionStrength = static_cast<float>(material.occlusionTexture.strength);
        if (material.emissiveFactor.size() == 3) {
            out.emissive = {static_cast<float>(material.emissiveFactor[0]),
                            static_cast<float>(material.emissiveFactor[1]),
                            static_cast<float>(material.emissiveFactor[2])};
        }
        out.emissiveTexture = Texture(material.emissiveTexture.index, Usage::Color);
        if (material.alphaMode == "MASK") {
            out.alpha = ModelMaterial::Alpha::Mask;
        } else if (material.alphaMode == "BLEND") {
            out.alpha = ModelMaterial::Alpha::Blend;
        }
        out.alphaCutoff = static_cast<float>(material.alphaCutoff);
        out.doubleSided = material.doubleSided;
        out.unlit = material.extensions.count("KHR_materials_unlit") > 0;
        // Multiplies the factor set above, so it must come after it. A factor of 1 with a strength
        // of 5 gives 5, beyond the factor's own range of 0 to 1.
        if (const auto strength = material.extensions.find("KHR_materials_emissive_strength");
            strength != material.extensions.end() && strength->second.Get("emissiveStrength").IsNumber()) {
            out.emissive *= static_cast<float>(strength->second.Get("emissiveStrength").GetNumberAsDouble());
        }
        transforms.push_back(TransformOf(pbr.baseColorTexture.extensions));
        uvSets.push_back(pbr.baseColorTexture.texCoord);
        return out;
    }

    // Reads one optional vertex attribute. A missing one is a success that leaves `out` empty, so
    // callers test for emptiness. One that is there must have a value for every vertex, and
    // components beyond N are dropped. `where` only names the place in error texts.
    template <int N, class V>
    Status Attribute(const tinygltf::Primitive& primitive, const char* name, std::vector<V>& out,
                     std::size_t vertexCount, const std::string& where) {
        const auto found = primitive.attributes.find(name);
        if (found == primitive.attributes.end()) {
            return {};
        }
        int components = 0;
        auto values = accessors.Floats(found->second, components);
        if (!values) {
            return Failure{fmt::format("{} {}: {}", where, name, values.Error())};
        }
        const std::size_t count = components > 0 ? values->size() / static_cast<std::size_t>(components) : 0;
        // COLOR_0 may have three components instead of four. The others need at least N, so a
        // NORMAL of two fails.
        if (count != vertexCount ||
            components < N - (N == 4 && std::string_view(name) == "COLOR_0" ? 1 : 0)) {
            return Failure{fmt::format("{} {}: {} values of {} components for {} vertices", where, name,
                                       count, components, vertexCount)};
        }
        out.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            V value(0);
            // Gives a three-component colour an alpha of 1: (0.2, 0.4, 0.6) becomes (0.2, 0.4,
            // 0.6, 1). Shorter vector types have no fourth component, hence `if constexpr`.
            if constexpr (N == 4) {
                value[3] = 1;
            }
            for (int c = 0; c < N && c < components; ++c) {
                value[c] = (*values)[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)];
            }
            out[i] = value;
        }
        return {};
    }

    Result<ModelPrimitive> Primitive(const tinygltf::Primitive& primitive, const std::string& where) {
        ModelPrimitive out;
        out.material = primitive.material;
        const auto position = primitive.attributes.find("POSITION");
        if (position == primitive.attributes.end()) {
            return Failure{where + ": no POSITION"};
        }
        int components = 0;
        auto positions = accessors.Floats(position->second, components);
        if (!positions || components != 3) {
            return Failure{fmt::format("{} POSITION: {}", where,
                                       positions ? "not three components" : positions.Error())};
        }
        const std::size_t count = positions->size() / 3;
        out.positions.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            out.positions[i] =
                Mirror({(*positions)[i * 3], (*positions)[i * 3 + 1], (*positions)[i * 3 + 2]});
        }
        std::vector<Vector4> colors4;
        std::vector<Vector4> joints;
        std::vector<Vector4> weights;
        // Each step runs only if the one before succeeded, so `status` keeps the first error.
        Status status = Attribute<3>(primitive, "NORMAL", out.normals, count, where);
        if (status) {
            status = Attribute<4>(primitive, "TANGENT", out.tangents, count, where);
        }
        if (status) {
            status = Attribute<2>(primitive, "TEXCOORD_0", out.uv0, count, where);
        }
        if (status) {
            status = Attribute<2>(primitive, "TEXCOORD_1", out.uv1, count, where);
        }
        if (status) {
            status = Attribute<4>(primitive, "COLOR_0", colors4, count, where);
        }
        if (status) {
            status = Attribute<4>(primitive, "JOINTS_0", joints, count, where);
        }
        if (status) {
            status = Attribute<4>(primitive, "WEIGHTS_0", weights, count, where);
        }
        if (!status) {
            return Failure{status.Error()};
        }
        for (Vector3& normal : out.normals) {
            normal = SafeNormalize(Mirror(normal));
        }
        for (Vector4& tangent : out.tangents) {
            // The bitangent is the cross product of normal and tangent, times w, and mirroring
            // reverses a cross product. Changing the sign of w makes up for that: 1 becomes -1 and
            // -1 becomes 1. A w of 0 counts as positive.
            tangent = {-tangent.x, tangent.y, tangent.z, tangent.w < 0 ? 1.0f : -1.0f};
        }
        // The material's texture transform (quantised coordinates come with one), then glTF's
        // top-left texture origin to the engine's bottom-left.
        TextureTransform transform;
        if (out.material >= 0 && static_cast<std::size_t>(out.material) < transforms.size()) {
            transform = transforms[static_cast<std::size_t>(out.material)];
        }
        for (auto* set : {&out.uv0, &out.uv1}) {
            for (Vector2& uv : *set) {
                if (transform.present && (set == &out.uv0)) {
                    // Scale, then rotation, then offset. With scale (2, 1), no rotation and offset
                    // (0.5, 0), the point (0.25, 0.25) goes to (0.5, 0.25) and then (1, 0.25); the
                    // flip below makes it (1, 0.75).
                    const Vector2 scaled = uv * transform.scale;
                    const float c = std::cos(transform.rotation), s = std::sin(transform.rotation);
                    uv =
                        Vector2(c * scaled.x + s * scaled.y, -s * scaled.x + c * scaled.y) + transform.offset;
                }
                uv.y = 1 - uv.y;
            }
        }
        if (out.material >= 0 && static_cast<std::size_t>(out.material) < uvSets.size() &&
            uvSets[static_cast<std::size_t>(out.material)] == 1 && !out.uv1.empty()) {
            std::swap(out.uv0, out.uv1);
        }
        for (const Vector4& color : colors4) {
            out.colors.push_back({color.x, color.y, color.z, color.w});
        }
        // Skinning needs both joints and weights; with only one of them the primitive stays
        // unskinned. Joint numbers are positions in the skin's joint list, not node indices.
        if (!joints.empty() && weights.size() == joints.size()) {
            out.weights.resize(joints.size());
            for (std::size_t i = 0; i < joints.size(); ++i) {
                for (int k = 0; k < 4; ++k) {
                    out.weights[i].bones[static_cast<std::size_t>(k)] = static_cast<int>(joints[i][k]);
                    out.weights[i].weights[static_cast<std::size_t>(k)] = weights[i][k];
                }
            }
        }
        std::vector<std::uint32_t> indices;
        if (primitive.indices >= 0) {
            auto read = accessors.Indices(primitive.indices);
            if (!read) {
                return Failure{fmt::format("{} indices: {}", where, read.Error())};
            }
            indices = std::move(*read);
        } else {
            indices.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                indices[i] = static_cast<std::uint32_t>(i);
            }
        }
        // Checked before strips and fans are expanded: these only rearrange indices from this
        // list, so nothing later can point outside the positions.
        for (std::uint32_t index : indices) {
            if (index >= count) {
                return Failure{fmt::format("{}: index {} beyond its {} vertices", where, index, count)};
            }
        }
        const int mode = primitive.mode < 0 ? TINYGLTF_MODE_TRIANGLES : primitive.mode;
        if (mode == TINYGLTF_MODE_TRIANGLES) {
            out.indices = std::move(indices);
            // Drops an unfinished triangle at the end: of 7 indices 6 stay.
            out.indices.resize(out.indices.size() - out.indices.size() % 3);
        } else if (mode == TINYGLTF_MODE_TRIANGLE_STRIP) {
            // A strip gives one triangle for each index from the third on. Every other one runs
            // the other way round, so two of its corners are exchanged: indices 0, 1, 2, 3 give
            // (0, 1, 2) and (1, 3, 2). Fewer than three indices give nothing.
            for (std::size_t i = 2; i < indices.size(); ++i) {
                const bool even = i % 2 == 0;
                out.indices.insert(out.indices.end(), {indices[i - 2], even ? indices[i - 1] : indices[i],
                                                       even ? indices[i] : indices[i - 1]});
            }
        } else if (mode == TINYGLTF_MODE_TRIANGLE_FAN) {
            // All triangles share the first index: 0, 1, 2, 3 give (0, 1, 2) and (0, 2, 3).
            for (std::size_t i = 2; i < indices.size(); ++i) {
                out.indices.insert(out.indices.end(), {indices[0], indices[i - 1], indices[i]});
            }
        } else {
            // Not an error: the primitive is still returned, with its vertices but no indices, and
            // the import goes on.
            data.warnings.push_back(where + ": points and lines are not drawn");
        }
        // Mirroring turns counter-clockwise front faces clockwise on screen... and back: swap two
        // corners so that fronts stay fronts.
        for (std::size_t i = 0; i + 2 < out.indices.size(); i += 3) {
            std::swap(out.indices[i + 1], out.indices[i + 2]);
        }
        return out;
    }

    Result<ModelMesh> Mesh(const tinygltf::Mesh& mesh, int index) {
        ModelMesh out;
        out.name = mesh.name.empty() ? fmt::format("mesh {}", index) : mesh.name;
        for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
            auto primitive =
                Primitive(mesh.primitives[p], fmt::format("meshes[{}].primitives[{}]", index, p));
            if (!primitive) {
                return Failure{primitive.Error()};
            }
            out.primitives.push_back(std::move(*primitive));
        }
        return out;
    }

    // Places the node either by its matrix or by separate translation, rotation and scale; a
    // matrix wins and the others are not looked at. `parent` is set in Run, once all nodes exist.
    ModelNode Node(const tinygltf::Node& node) {
        ModelNode out;
        out.name = node.name;
        out.mesh = node.mesh;
        out.skin = node.skin;
        out.children = node.children;
        if (node.matrix.size() == 16) {
            Matrix4 matrix;
            for (int i = 0; i < 16; ++i) {
                glm::value_ptr(matrix)[i] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
            }
            // Mirrored as a whole first, so the parts that decompose gives are in engine space
            // already. Skew and perspective are needed for the call but not kept.
            matrix = MirrorMatrix(matrix);
            Vector3 skew;
            Vector4 perspective;
            glm::decompose(matrix, out.scale, out.rotation, out.translation, skew, perspective);
            return out;
        }
        if (node.translation.size() == 3) {
            out.translation =
                Mirror({static_cast<float>(node.translation[0]), static_cast<float>(node.translation[1]),
                        static_cast<float>(node.translation[2])});
        }
        if (node.rotation.size() == 4) {
            out.rotation = glm::normalize(
                MirrorRotation(static_cast<float>(node.rotation[0]), static_cast<float>(node.rotation[1]),
                               static_cast<float>(node.rotation[2]), static_cast<float>(node.rotation[3])));
        }
        if (node.scale.size() == 3) {
            // Not mirrored: a scale along the axes is the same on both sides of the mirror.
            out.scale = {static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]),
                         static_cast<float>(node.scale[2])};
        }
        return out;
    }

    Result<ModelSkin> Skin(const tinygltf::Skin& skin) {
        ModelSkin out;
        out.name = skin.name;
        out.joints = skin.joints;
        // Identity is what glTF means by a skin without inverse bind matrices, so the list has one
        // entry per joint either way.
        out.inverseBindMatrices.assign(skin.joints.size(), Matrix4(1));
        if (skin.inverseBindMatrices >= 0) {
            int components = 0;
            auto values = accessors.Floats(skin.inverseBindMatrices, components);
            // Surplus matrices are accepted and ignored; too few would make the copy below read
            // past the values.
            if (!values || components != 16 || values->size() / 16 < skin.joints.size()) {
                return Failure{"a skin's inverse bind matrices do not match its joints"};
            }
            for (std::size_t j = 0; j < skin.joints.size(); ++j) {
                Matrix4 matrix;
                std::memcpy(glm::value_ptr(matrix), values->data() + j * 16, sizeof(float) * 16);
                out.inverseBindMatrices[j] = MirrorMatrix(matrix);
            }
        }
        return out;
    }

    // Channels without a node, without a valid sampler or for an unknown property are skipped and
    // the others stay, while times or values that do not read fail the animation. The local `made`
    // is the channel being built and hides the texture cache of that name.
    Result<ModelAnimation> Animation(const tinygltf::Animation& animation) {
        ModelAnimation out;
        out.name = animation.name;
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            if (channel.target_node < 0 || channel.sampler < 0 ||
                static_cast<std::size_t>(channel.sampler) >= animation.samplers.size()) {
                continue;
            }
            const tinygltf::AnimationSampler& sampler =
                animation.samplers[static_cast<std::size_t>(channel.sampler)];
            ModelAnimationChannel made;
            made.node = channel.target_node;
            if (channel.target_path == "translation") {
                made.path = ModelAnimationChannel::Path::Translation;
            } else if (channel.target_path == "rotation") {
                made.path = ModelAnimationChannel::Path::Rotation;
            } else if (channel.target_path == "scale") {
                made.path = ModelAnimationChannel::Path::Scale;
            } else if (channel.target_path == "weights") {
                made.path = ModelAnimationChannel::Path::Weights;
            } else {
                continue;
            }
            if (sampler.interpolation == "STEP") {
                made.interpolation = ModelAnimationChannel::Interpolation::Step;
            } else if (sampler.interpolation == "CUBICSPLINE") {
                made.interpolation = ModelAnimationChannel::Interpolation::CubicSpline;
            }
            int components = 0;
            auto times = accessors.Floats(sampler.input, components);
            if (!times || components != 1) {
                return Failure{"an animation's key times are not numbers"};
            }
            made.times = std::move(*times);
            auto values = accessors.Floats(sampler.output, components);
            if (!values || components <= 0) {
                return Failure{"an animation's values do not read"};
            }
            const std::size_t count = values->size() / static_cast<std::size_t>(components);
            for (std::size_t i = 0; i < count; ++i) {
                Vector4 v(0);
                for (int c = 0; c < std::min(components, 4); ++c) {
                    v[c] = (*values)[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)];
                }
                // The same sign changes as in Mirror and MirrorRotation. They are linear, so they
                // also suit the tangents of cubic splines, which stand in the same list. Scales
                // and weights need no change.
                if (made.path == ModelAnimationChannel::Path::Translation) {
                    v.x = -v.x;
                } else if (made.path == ModelAnimationChannel::Path::Rotation) {
                    v = {v.x, -v.y, -v.z, v.w};
                }
                made.values.push_back(v);
            }
            // A cubic spline has an in-tangent, a value and an out-tangent for each key, so 4 keys
            // need 12 values. Weights are left out of the test because there each key has one
            // value per morph target.
            const std::size_t perKey =
                made.interpolation == ModelAnimationChannel::Interpolation::CubicSpline ? 3 : 1;
            if (made.path != ModelAnimationChannel::Path::Weights &&
                made.values.size() != made.times.size() * perKey) {
                return Failure{"an animation has a different number of keys and values"};
            }
            if (!made.times.empty()) {
                // Takes the last key as the latest, relying on glTF's rule that key times rise.
                // The animation lasts as long as its longest channel.
                out.duration = std::max(out.duration, made.times.back());
            }
            out.channels.push_back(std::move(made));
        }
        return out;
    }

    const tinygltf::Model& model;
    Accessors accessors;
    const ModelFileReader& reader;
    ModelData data;
    std::unordered_map<int, Image> decoded;
    std::map<std::tuple<int, int, float, float>, int> made;
    std::vector<TextureTransform> transforms;
    std::vector<int> uvSets;
};

} // namespace

// Lists the separate files a model refers to, buffers first and then images, each path once. Data
// addresses and entries without a text uri are passed over. Paths go through the same
// gltf::CheckRelativeUri as those DecodeGltf gives its reader, so both name a file alike; one
// refused uri fails the whole list.
Result<std::vector<std::string>> GltfExternalFiles(std::string_view bytes, std::string_view source) {
    auto container = OpenContainer(bytes);
    if (!container) {
        return Failure{fmt::format("{}: {}", source, container.Error())};
    }
    auto json = ParseJson(container->json, source);
    if (!json) {
        return Failure{json.Error()};
    }
    std::vector<std::string> files;
    for (const char* list : {"buffers", "images"}) {
        const Json* entries = Member(*json, list);
        if (!entries || !entries->is_array()) {
            continue;
        }
        for (const Json& entry : *entries) {
            const Json* uri = Member(entry, "uri");
            if (!uri || !uri->is_string() || gltf::IsDataUri(uri->get<std::string>())) {
                continue;
            }
            auto path = gltf::CheckRelativeUri(uri->get<std::string>());
            if (!path) {
                return Failure{fmt::format("{}: {}", source, path.Error())};
            }
            if (std::find(files.begin(), files.end(), *path) == files.end()) {
                files.push_back(*path);
            }
        }
    }
    return files;
}

// Opens the container, gathers the buffers, validates the JSON, parses, decompresses and converts,
// in that order. The parser reaches no files: each buffer's uri is replaced by a name in `served`,
// and whatever lies outside `bytes` comes through `reader`. Pictures in files of their own are
// read last, by Converter.
Result<ModelData> DecodeGltf(std::string_view bytes, std::string source, const ModelFileReader& reader) {
    auto fail = [&](const std::string& why) { return Failure{fmt::format("{}: {}", source, why)}; };
    auto container = OpenContainer(bytes);
    if (!container) {
        return fail(container.Error());
    }
    auto parsed = ParseJson(container->json, source);
    if (!parsed) {
        return Failure{parsed.Error()};
    }
    Json document = std::move(*parsed);
    if (!document.is_object()) {
        return fail("the document is not a JSON object");
    }

    // Every buffer's bytes, read and checked before the parser is given them.
    Served served;
    std::vector<std::uint64_t> sizes;
    if (Json* buffers = document.contains("buffers") ? &document["buffers"] : nullptr;
        buffers && buffers->is_array()) {
        for (std::size_t i = 0; i < buffers->size(); ++i) {
            Json& buffer = (*buffers)[i];
            if (!buffer.is_object()) {
                return fail(fmt::format("buffers[{}] is not an object", i));
            }
            const Json* uri = Member(buffer, "uri");
            const Json* declared = Member(buffer, "byteLength");
            if (!declared || !declared->is_number_unsigned() ||
                declared->get<std::uint64_t>() > MaxBufferBytes) {
                return fail(
                    fmt::format("buffers[{}]: byteLength is missing or over {} bytes", i, MaxBufferBytes));
            }
            const auto length = declared->get<std::uint64_t>();
            std::string content;
            if (!uri) {
                // In glTF only the first buffer may stand for the binary chunk, and only when it
                // has no uri.
                if (i == 0 && container->binary) {
                    content = std::string(*container->binary);
                } else if (IsMeshoptFallback(buffer)) {
                    // A stand-in that decompressed meshopt data fills.
                    content.assign(length, '\0');
                } else {
                    return fail(fmt::format("buffers[{}] has no data", i));
                }
            } else if (!uri->is_string()) {
                return fail(fmt::format("buffers[{}]: uri is not text", i));
            } else if (gltf::IsDataUri(uri->get<std::string>())) {
                auto decoded = gltf::DecodeDataUri(uri->get<std::string>());
                if (!decoded) {
                    return fail(fmt::format("buffers[{}]: {}", i, decoded.Error()));
                }
                content = std::move(*decoded);
            } else {
                auto path = gltf::CheckRelativeUri(uri->get<std::string>());
                if (!path) {
                    return fail(fmt::format("buffers[{}]: {}", i, path.Error()));
                }
                auto read = reader(*path);
                if (!read) {
                    return fail(fmt::format("buffers[{}]: {}", i, read.Error()));
                }
                content = std::move(*read);
            }
            // gltf::Validate gets the real length, so it is noted before the cut. Surplus is
            // normal: a binary chunk is padded to a multiple of four, so a buffer of 10 bytes
            // arrives as 12. tinygltf wants exactly byteLength bytes, hence the cut.
            sizes.push_back(content.size());
            if (content.size() > length) {
                content.resize(length);
            }
            const std::string name = fmt::format("korvel-buffer-{}.bin", i);
            served.files[name] = std::move(content);
            // Comes last, because `uri` points at the very value replaced here. A buffer without a
            // uri gets one, so the parser treats all buffers alike.
            buffer["uri"] = name;
        }
    }
    // Runs before the parser, so that it and the later steps only get a document that passed. The
    // check sees the replaced uris, not those of the file.
    if (Status valid = gltf::Validate(document, sizes); !valid) {
        return fail(valid.Error());
    }

    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({ServedExists, ServedExpand, ServedRead, RefuseWrite, &served});
    loader.SetImageLoader(KeepEncoded, nullptr);
    tinygltf::Model model;
    std::string error, warning;
    // Written out again because the uris have changed. A .glb goes this way too, as its binary
    // chunk already sits in `served`.
    const std::string text = document.dump();
    if (!loader.LoadASCIIFromString(&model, &error, &warning, text.c_str(),
                                    static_cast<unsigned>(text.size()), "")) {
        return fail(error.empty() ? "the parser refused it" : Text::Trim(error).data());
    }
    if (Status meshopt = DecodeMeshopt(document, model); !meshopt) {
        return fail(meshopt.Error());
    }
    auto data = Converter(model, source, reader).Run();
    if (!data) {
        return fail(data.Error());
    }
    return data;
}

// The reader keeps its own copy of `folder`, so it may outlive the argument. The path is checked
// after joining, because joining with an absolute path drops the folder and ".." can climb out of
// it.
ModelFileReader FolderReader(std::filesystem::path folder) {
    return [folder = std::move(folder)](std::string_view relativePath) -> Result<std::string> {
        const std::filesystem::path file = folder / std::filesystem::path(std::string(relativePath));
        if (!Files::IsInside(file, folder)) {
            return Failure{fmt::format("\"{}\" lies outside the model's folder", relativePath)};
        }
        auto bytes = Files::ReadBytes(file);
        if (!bytes) {
            return Failure{bytes.Error()};
        }
        return std::string(bytes->begin(), bytes->end());
    };
}

Result<ModelData> DecodeGltfFile(const std::filesystem::path& file) {
    auto bytes = Files::ReadBytes(file);
    if (!bytes) {
        return Failure{bytes.Error()};
    }
    // The view points into `bytes`, which lives until the call has returned. Files the model names
    // are looked for in the folder it lies in.
    return DecodeGltf(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                      file.string(), FolderReader(file.parent_path()));
}

} // namespace korvel
