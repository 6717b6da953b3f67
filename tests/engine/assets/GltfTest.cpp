/*
 * Builds small glTF models in memory, decodes them and compares the result with values worked out
 * by hand. SkinnedStrip supplies the model both for the decoder test on mirroring and for the
 * component test, so its numbers recur in both. The decoder tests call DecodeGltf or
 * DecodeGltfFile directly and need no engine. The GltfModelTest cases run an engine, and there
 * loading goes on across frames: a test subscribes to Loaded, then alternates drawing with waiting
 * for the asset work until a report comes.
 */
#include "ModelWriter.h"

#include "../render/RenderFixture.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/GltfImport.h"
#include "engine/assets/GltfModel.h"
#include "engine/assets/ModelAsset.h"
#include "engine/render/components/SkinnedMeshRenderer.h"
#include "platform/Files.h"

#include <draco/compression/encode.h>
#include <draco/mesh/triangle_soup_mesh_builder.h>
#include <glm/geometric.hpp>
#include <meshoptimizer.h>

#include <filesystem>

namespace korvel::testing {
namespace {

// A reader that refuses every path, for models that carry all their data inside. If decoding asks
// for an outside file, the error names that path.
ModelFileReader NoFiles() {
    return
        [](std::string_view path) -> Result<std::string> { return Failure{"no file " + std::string(path)}; };
}

/// Two joints along Y, a strip of four vertices bound to them, and an animation that turns the
/// upper joint.
ModelWriter SkinnedStrip() {
    // The document refers to its parts by position, so the order of the calls below matters: each
    // number returned here is put into the JSON further down as a reference.
    ModelWriter model;
    const int positions =
        model.Floats(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {1, 2, 0}}, "VEC3");
    const int uvs = model.Floats(std::vector<Vector2>{{0, 1}, {1, 1}, {0, 0}, {1, 0}}, "VEC2");
    // Four joint numbers per vertex: vertices 0 and 1 follow joint 0, vertices 2 and 3 joint 1.
    // These count within the skin's joint list, not among the nodes, so joint 1 is node 2. With
    // weights of (1, 0, 0, 0) only the first of the four has effect.
    const std::vector<std::uint8_t> joints = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    const int jointAccessor = model.Accessor(model.View(joints.data(), joints.size()), 5121, 4, "VEC4");
    const int weights = model.Floats(std::vector<Vector4>(4, Vector4(1, 0, 0, 0)), "VEC4");
    // Counter-clockwise seen from +Z, as glTF's front faces are.
    const int indices = model.Indices({0, 1, 3, 0, 3, 2});
    // Two 4x4 matrices in a row, made identities: d * 5 gives elements 0, 5, 10 and 15, the
    // diagonal.
    std::vector<float> inverse(32, 0);
    for (int j = 0; j < 2; ++j) {
        for (int d = 0; d < 4; ++d) {
            inverse[j * 16 + d * 5] = 1;
        }
    }
    // Matrices are stored column by column, so element 13 is the Y translation. The Hip's matrix
    // stays an identity although that node stands at x = 2, so at rest the skin moves the whole
    // strip by 2 along X: vertex 2 at (0, 2, 0) becomes (0, 0, 0) relative to the Knee and then
    // (2, 2, 0).
    inverse[16 + 13] = -2; // the upper joint sits at y = 2
    const int inverseBind = model.Accessor(model.View(inverse.data(), inverse.size() * 4), 5126, 2, "MAT4");
    // Two keys, at 0 and 1 second. The quaternions are in x, y, z, w order, so the turn goes from
    // none to 90 degrees about Z.
    const int times = model.Floats(std::vector<float>{0, 1}, "SCALAR");
    const int turns =
        model.Floats(std::vector<Vector4>{{0, 0, 0, 1}, {0, 0, 0.7071068f, 0.7071068f}}, "VEC4");
    model.Append("meshes", {{"primitives",
                             {{{"attributes",
                                {{"POSITION", positions},
                                 {"TEXCOORD_0", uvs},
                                 {"JOINTS_0", jointAccessor},
                                 {"WEIGHTS_0", weights}}},
                               {"indices", indices},
                               {"material", 0}}}}});
    // Pure red and not metallic (glTF's default is fully metallic), which the drawing test relies
    // on when it counts red pixels.
    model.Append("materials",
                 {{"name", "Paint"},
                  {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}, {"metallicFactor", 0}}}});
    // Nodes are numbered in the order they are appended: Body 0, Hip 1, Knee 2. The Hip's
    // children, the skin's joints, the animation's target and the scene's roots all use these
    // numbers, so a node put in between would shift them all.
    model.Append("nodes", {{"name", "Body"}, {"mesh", 0}, {"skin", 0}});
    model.Append("nodes", {{"name", "Hip"}, {"translation", {2, 0, 0}}, {"children", {2}}});
    model.Append("nodes", {{"name", "Knee"}, {"translation", {0, 2, 0}}});
    model.Append("skins", {{"joints", {1, 2}}, {"inverseBindMatrices", inverseBind}});
    model.Append("animations",
                 {{"name", "Bend"},
                  {"samplers", {{{"input", times}, {"output", turns}}}},
                  {"channels", {{{"sampler", 0}, {"target", {{"node", 2}, {"path", "rotation"}}}}}}});
    // The Knee is not listed, as it is reached through the Hip.
    model.Append("scenes", {{"nodes", {0, 1}}});
    return model;
}

TEST(GltfImportTest, SkinnedModelsArriveMirroredIntoEngineSpace) {
    ModelWriter model = SkinnedStrip();
    auto data = DecodeGltf(model.Glb(), "strip.glb", NoFiles());
    ASSERT_TRUE(data) << data.Error();
    ASSERT_EQ(data->meshes.size(), 1u);
    const ModelPrimitive& primitive = data->meshes[0].primitives[0];
    // X is mirrored; texture coordinates start bottom-left.
    EXPECT_EQ(primitive.positions[1], Vector3(-1, 0, 0));
    // Written as (0, 1) with V counted from the top, so V becomes 1 - 1 = 0.
    EXPECT_EQ(primitive.uv0[0], Vector2(0, 0));
    EXPECT_EQ(data->nodes[1].translation, Vector3(-2, 0, 0));
    // glTF's fronts stay fronts: the triangle that faced +Z still does, now wound clockwise.
    const Vector3 a = primitive.positions[primitive.indices[0]];
    const Vector3 b = primitive.positions[primitive.indices[1]];
    const Vector3 c = primitive.positions[primitive.indices[2]];
    // The first triangle was 0, 1, 3. Mirroring alone would give corners (0, 0, 0), (-1, 0, 0),
    // (-1, 2, 0) and a cross product of z = -2, facing away; swapping two corners makes it +2.
    EXPECT_GT(glm::cross(b - a, c - a).z, 0);
    ASSERT_EQ(data->skins.size(), 1u);
    EXPECT_EQ(data->skins[0].joints, (std::vector<int>{1, 2}));
    // Still a place in the skin's joint list, while the joints checked above are node numbers.
    EXPECT_EQ(primitive.weights[2].bones[0], 1);
    ASSERT_EQ(data->animations.size(), 1u);
    EXPECT_FLOAT_EQ(data->animations[0].duration, 1);
    // A turn about Z mirrors to the opposite turn.
    EXPECT_NEAR(data->animations[0].channels[0].values[1].z, -0.7071068f, 1e-6f);
}

TEST(GltfImportTest, DracoAndMeshoptMeshesDecode) {
    // Draco: a quad of two triangles.
    const float corners[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    draco::TriangleSoupMeshBuilder builder;
    builder.Start(2);
    const int attribute = builder.AddAttribute(draco::GeometryAttribute::POSITION, 3, draco::DT_FLOAT32);
    builder.SetAttributeValuesForFace(attribute, draco::FaceIndex(0), corners[0], corners[1], corners[2]);
    builder.SetAttributeValuesForFace(attribute, draco::FaceIndex(1), corners[0], corners[2], corners[3]);
    std::unique_ptr<draco::Mesh> mesh = builder.Finalize();
    ASSERT_TRUE(mesh);
    draco::Encoder encoder;
    // Quantizing to 14 bits loses a little precision: over a side of 1 a step is about 0.00006,
    // well inside the tolerance of 1e-3 used below.
    encoder.SetAttributeQuantization(draco::GeometryAttribute::POSITION, 14);
    draco::EncoderBuffer encoded;
    ASSERT_TRUE(encoder.EncodeMeshToBuffer(*mesh, &encoded).ok());
    ModelWriter dracoModel;
    const int view = dracoModel.View(encoded.data(), encoded.size());
    // These accessors have no view of their own and state just type and count; the values come
    // from the Draco data. The counts are read from the built mesh because the builder merges
    // equal corners, so the points are fewer than the six corners passed in.
    const int positions = dracoModel.Accessor(-1, 5126, mesh->num_points(), "VEC3");
    const int indices = dracoModel.Accessor(-1, 5125, mesh->num_faces() * 3, "SCALAR");
    // Inside the extension POSITION is Draco's own id of the attribute, whereas in the primitive's
    // attributes it is an accessor number.
    dracoModel.Append(
        "meshes", {{"primitives",
                    {{{"attributes", {{"POSITION", positions}}},
                      {"indices", indices},
                      {"extensions",
                       {{"KHR_draco_mesh_compression",
                         {{"bufferView", view},
                          {"attributes", {{"POSITION", mesh->attribute(attribute)->unique_id()}}}}}}}}}}});
    dracoModel.Append("nodes", {{"mesh", 0}});
    dracoModel.document["extensionsUsed"] = {"KHR_draco_mesh_compression"};
    auto data = DecodeGltf(dracoModel.Glb(), "draco.glb", NoFiles());
    ASSERT_TRUE(data) << data.Error();
    const ModelPrimitive& decoded = data->meshes[0].primitives[0];
    EXPECT_EQ(decoded.indices.size(), 6u);
    // Draco may reorder points, so no single vertex is compared. Starting from 0, the minimum
    // reaches -1 only if X was mirrored; the quad as written spans 0 to 1.
    float lowestX = 0;
    for (const Vector3& p : decoded.positions) {
        lowestX = std::min(lowestX, p.x);
    }
    EXPECT_NEAR(lowestX, -1, 1e-3f);

    // meshopt: the compressed views point into a buffer of their own; the fallback buffer has no data.
    const std::vector<Vector3> vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const std::vector<std::uint32_t> quad = {0, 1, 2, 0, 2, 3};
    // The bound is the largest size the encoder may need; it returns the size really used, and the
    // vector is cut to that because the byteLength in the document is taken from it. The 4
    // vertices of 12 bytes must match the count and byteStride given there.
    std::vector<unsigned char> packedVertices(meshopt_encodeVertexBufferBound(4, 12));
    packedVertices.resize(
        meshopt_encodeVertexBuffer(packedVertices.data(), packedVertices.size(), vertices.data(), 4, 12));
    std::vector<unsigned char> packedIndices(meshopt_encodeIndexBufferBound(6, 4));
    packedIndices.resize(
        meshopt_encodeIndexBuffer(packedIndices.data(), packedIndices.size(), quad.data(), 6));
    ModelWriter meshopt;
    std::string compressed(packedVertices.begin(), packedVertices.end());
    // Rounds up to a multiple of 4 so that the index data starts aligned: 50 would become 52. The
    // vertex view keeps the unpadded length.
    const std::size_t indexOffset = (compressed.size() + 3) & ~std::size_t{3};
    compressed.resize(indexOffset);
    compressed.append(packedIndices.begin(), packedIndices.end());
    meshopt.binary = compressed;
    // Buffer 1 describes the unpacked layout, 4 * 12 = 48 bytes of positions and 6 * 4 = 24 of
    // indices. Each view gives its place there, and its extension says where the packed bytes lie
    // in buffer 0.
    meshopt.document["buffers"] = Json::array(
        {{{"byteLength", compressed.size()}},
         {{"byteLength", 48 + 24}, {"extensions", {{"EXT_meshopt_compression", {{"fallback", true}}}}}}});
    meshopt.document["bufferViews"] = Json::array({{{"buffer", 1},
                                                    {"byteOffset", 0},
                                                    {"byteLength", 48},
                                                    {"byteStride", 12},
                                                    {"extensions",
                                                     {{"EXT_meshopt_compression",
                                                       {{"buffer", 0},
                                                        {"byteLength", packedVertices.size()},
                                                        {"byteStride", 12},
                                                        {"count", 4},
                                                        {"mode", "ATTRIBUTES"}}}}}},
                                                   {{"buffer", 1},
                                                    {"byteOffset", 48},
                                                    {"byteLength", 24},
                                                    {"extensions",
                                                     {{"EXT_meshopt_compression",
                                                       {{"buffer", 0},
                                                        {"byteOffset", indexOffset},
                                                        {"byteLength", packedIndices.size()},
                                                        {"byteStride", 4},
                                                        {"count", 6},
                                                        {"mode", "TRIANGLES"}}}}}}});
    meshopt.document["accessors"] =
        Json::array({{{"bufferView", 0}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}},
                     {{"bufferView", 1}, {"componentType", 5125}, {"count", 6}, {"type", "SCALAR"}}});
    meshopt.Append("meshes", {{"primitives", {{{"attributes", {{"POSITION", 0}}}, {"indices", 1}}}}});
    meshopt.Append("nodes", {{"mesh", 0}});
    // Written by hand: the writer's Glb() would replace the buffer list.
    Json finished = meshopt.document;
    std::string json = finished.dump();
    // GLB chunks must end on a multiple of 4 bytes: the JSON is padded with spaces, the binary
    // part with zeros. This has to come before the lengths are written, since they include the
    // padding. The buffer's byteLength in the JSON remains the size before padding.
    while (json.size() % 4) {
        json += ' ';
    }
    while (compressed.size() % 4) {
        compressed += '\0';
    }
    std::string glb;
    auto put = [&](std::uint32_t value) { glb.append(reinterpret_cast<const char*>(&value), 4); };
    put(0x46546C67);
    put(2);
    // The total counts the headers too: 12 bytes for the file and 8 for each of the two chunks, 28
    // together.
    put(static_cast<std::uint32_t>(28 + json.size() + compressed.size()));
    put(static_cast<std::uint32_t>(json.size()));
    put(0x4E4F534A);
    glb += json;
    put(static_cast<std::uint32_t>(compressed.size()));
    put(0x004E4942);
    glb += compressed;
    auto packed = DecodeGltf(glb, "meshopt.glb", NoFiles());
    ASSERT_TRUE(packed) << packed.Error();
    const ModelPrimitive& unpacked = packed->meshes[0].primitives[0];
    ASSERT_EQ(unpacked.positions.size(), 4u);
    // Compared exactly, unlike the Draco quad, because this vertex coding loses nothing.
    EXPECT_EQ(unpacked.positions[2], Vector3(-1, 1, 0));
    // Each triangle has its last two corners swapped to make up for the mirroring: 0, 1, 2 becomes
    // 0, 2, 1 and 0, 2, 3 becomes 0, 3, 2.
    EXPECT_EQ(unpacked.indices, (std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2}));
}

TEST(GltfImportTest, BrokenModelsFailWithAReason) {
    const std::filesystem::path folder = std::filesystem::path(KORVEL_TEST_DATA) / "models";
    // A sound model from the same folder comes first, so a wrong data path shows up here and is
    // not taken for the failures expected below.
    ASSERT_TRUE(DecodeGltfFile(folder / "triangle.gltf"));
    // Each file is paired with a piece of text its error must contain, so a model that fails for
    // some other reason does not pass.
    const std::pair<const char*, const char*> cases[] = {
        {"broken-view-outside-buffer.gltf", "outside buffer 0"},
        {"broken-node-cycle.gltf", "cycle"},
        {"broken-outside-uri.gltf", "may not leave the model's folder"},
        {"broken-stray-index.gltf", "not an index into accessors"},
        {"broken-image-view.gltf", "not an index into bufferViews"},
        {"broken-accessor-overrun.gltf", "needs 3600 bytes"},
        {"broken-truncated.glb", "declares"},
        {"broken-float-indices.gltf", "indices must be unsigned integer scalars"},
    };
    for (const auto& [file, reason] : cases) {
        auto result = DecodeGltfFile(folder / file);
        ASSERT_FALSE(result) << file;
        EXPECT_NE(result.Error().find(reason), std::string::npos) << file << ": " << result.Error();
        EXPECT_NE(result.Error().find(file), std::string::npos) << result.Error();
    }
    // Bytes that are no model at all.
    for (std::string junk : {std::string(), std::string("glTF"), std::string("{\"asset\": 1}"),
                             std::string("glTF\2\0\0\0\xff\xff\xff\xff", 12)}) {
        // Nothing at all, a signature without the rest of its header, JSON whose asset is a
        // number, and a header claiming far more bytes than there are. The last string is given
        // its length of 12 because it contains zero bytes, at which it would otherwise be cut.
        EXPECT_FALSE(DecodeGltf(junk, "junk", NoFiles()));
    }
}

TEST(GltfImportTest, AModelReadsNothingOutsideItsFolder) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "korvel-gltf-folder-test";
    // The folder's name is fixed and a failed ASSERT returns before the cleanup at the end, so
    // leftovers may exist; create_symlink would throw on an existing link.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "model");
    ASSERT_TRUE(Files::Replace(root / "secret.bin", std::string(64, 'x')));
    // The link has a plain name inside the folder but leads out of it, so looking at the path's
    // text alone would not catch it.
    std::filesystem::create_symlink(root / "secret.bin", root / "model" / "link.bin");
    const ModelFileReader reader = FolderReader(root / "model");
    EXPECT_FALSE(reader("link.bin"));
    ASSERT_TRUE(Files::Replace(root / "model" / "inside.bin", std::string(8, 'y')));
    // Shows that the refusal above is due to the link and not to a reader that refuses everything.
    EXPECT_TRUE(reader("inside.bin"));
    std::filesystem::remove_all(root);
}

// Gives each test a small 96 by 96 picture, an asset system and a temporary folder of its own. The
// process id in the folder's name keeps test processes running at the same time apart, and the
// destructor removes the folder even after a failed ASSERT.
class GltfModelTest : public RenderTest {
public:
    GltfModelTest() : RenderTest({96, 96}) {
        RegisterAssetTypes(engine.Types());
        engine.AddSystem<AssetSystem>();
        folder = std::filesystem::temp_directory_path() / ("korvel-gltf-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    ~GltfModelTest() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(GltfModelTest, LoadsOffTheMainThreadAndDrawsSkinned) {
    ModelWriter model = SkinnedStrip();
    ASSERT_TRUE(Files::Replace(folder / "strip.glb", model.Glb()));
    GameObject* holder = scene.CreateObject("Model");
    auto* loader = holder->AddComponent<GltfModel>();
    loader->Url = (folder / "strip.glb").string();
    int reports = 0;
    bool succeeded = false;
    // Subscribed before the first frame is drawn, so the report cannot be missed. The lambda holds
    // references to locals of the test.
    loader->Loaded.Subscribe([&](GltfModel&, bool success) {
        ++reports;
        succeeded = success;
    });
    Draw();
    // The limit on frames turns a load that never reports into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 100 && reports == 0; ++frame) {
        AssetSystem::Current()->WaitAll(1);
        Draw();
    }
    ASSERT_EQ(reports, 1);
    ASSERT_TRUE(succeeded) << loader->Error();
    ASSERT_TRUE(loader->ModelRoot());
    auto* skin = loader->ModelRoot()->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->Bones.size(), 2u);
    GameObject* sun = scene.CreateObject("Sun");
    sun->transform().SetEulerAngles({30, 10, 0});
    sun->AddComponent<Light>();
    // Seen from the default camera (at -Z looking along +Z) the strip shows its back: turn it.
    holder->transform().SetEulerAngles({0, 180, 0});
    // The strip runs from y = 0 to 2; this puts its middle at 0.
    holder->transform().SetPosition({0, -1, 0});
    const Image shot = Draw();
    Keep(shot, "skinned-strip");

    int red = 0;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            const Color32 p = PixelAt(shot, x, y);
            // The low threshold for red leaves room for shading, and the limit on green keeps out
            // grey or white pixels.
            red += p.r > 60 && p.g < 30 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 50);
    // Bending the knee moves the upper vertices.
    std::vector<GameObject*> nodes;
    // PoseModel gets plain pointers, so the handles are resolved first, keeping their order.
    for (const auto& handle : loader->NodeObjects()) {
        nodes.push_back(handle.Get());
    }
    // Vertex 3 follows the Knee and lies 1 unit beside it, so a turn of 90 degrees carries it
    // about 1.41 units, well over the 0.5 asked for. Vertex 2 sits right on the joint and would
    // not move. The position is copied, as the pose changes the mesh it is read from.
    const Vector3 before = skin->SkinnedMesh()->Vertices()[3];
    PoseModel(loader->LoadedModel()->Data(), 0, 1, nodes);
    Draw();
    EXPECT_GT(glm::length(skin->SkinnedMesh()->Vertices()[3] - before), 0.5f);
}

TEST_F(GltfModelTest, FailedLoadsReportOnceWithTheReason) {
    GameObject* holder = scene.CreateObject("Model");
    auto* loader = holder->AddComponent<GltfModel>();
    loader->Url = (std::filesystem::path(KORVEL_TEST_DATA) / "models" / "broken-node-cycle.gltf").string();
    int reports = 0;
    loader->Loaded.Subscribe([&](GltfModel&, bool success) {
        ++reports;
        EXPECT_FALSE(success);
    });
    for (int frame = 0; frame < 100 && reports == 0; ++frame) {
        Draw();
        AssetSystem::Current()->WaitAll(1);
    }
    // One more frame after the report, so that a second report would be counted as well.
    Draw();
    EXPECT_EQ(reports, 1);
    EXPECT_NE(loader->Error().find("cycle"), std::string::npos) << loader->Error();
    // A failed load leaves no partly built model behind.
    EXPECT_FALSE(loader->ModelRoot());
}

} // namespace
} // namespace korvel::testing
