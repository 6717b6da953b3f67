/*
 * Tests scene packages from zip file to drawn pixels. The fixture writes archives holding a
 * template, a model, a material and a texture; tests read one into contents, open those as a
 * package, and instantiate its template into the scene. Other tests check that forbidden templates
 * and missing assets are refused, and that PackageCache keeps a downloaded version for later
 * loads. The archives and the cache share one temporary folder, which is wiped around each test.
 */
#include "ModelWriter.h"

#include "../render/RenderFixture.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/GltfModel.h"
#include "engine/assets/ScenePackage.h"
#include "engine/scene/Template.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Zip.h"

#include <filesystem>

namespace korvel::testing {
namespace {

// The primitive names no indices, so its three positions are drawn in order as one triangle. The
// node's mesh 0 is the entry appended just before it.
std::string TinyModel() {
    ModelWriter model;
    const int positions = model.Floats(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, "VEC3");
    model.Append("meshes", {{"primitives", {{{"attributes", {{"POSITION", positions}}}}}}});
    model.Append("nodes", {{"name", "Triangle"}, {"mesh", 0}});
    return model.Glb();
}

std::string RedDot() {
    Image image;
    image.width = image.height = 2;
    // Sixteen bytes are 2 x 2 pixels of four channels, all 255 at first. Zeroing the second and
    // third channel of each pixel leaves opaque red.
    image.pixels = std::vector<std::uint8_t>(16, 255);
    for (int i = 0; i < 4; ++i) {
        image.pixels[i * 4 + 1] = image.pixels[i * 4 + 2] = 0;
    }
    return *ImageCodec::EncodePng(image);
}

class ScenePackageTest : public RenderTest {
public:
    ScenePackageTest() {
        RegisterAssetTypes(engine.Types());
        engine.AddSystem<AssetSystem>();
        // The process id keeps test runs going on at the same time out of each other's folder.
        // Tests within one process reuse the name, so whatever is left there is removed first.
        folder = std::filesystem::temp_directory_path() / ("korvel-packages-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~ScenePackageTest() override { std::filesystem::remove_all(folder); }

    // Just the template varies between archives. The material names its texture by the path inside
    // the archive, which makes a chain of template, material and picture to resolve.
    std::filesystem::path Archive(const std::string& name, const std::string& farmTemplate) {
        const std::filesystem::path archive = folder / name;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
        // return a path.
        EXPECT_TRUE(Zip::Write(
            archive,
            {{"Farm.json", farmTemplate},
             {"Models/triangle.glb", TinyModel()},
             {"Materials/red.mat", R"({"shader": "Unlit", "textures": {"_MainTex": "Textures/dot.png"}})"},
             {"Textures/dot.png", RedDot()}}));
        return archive;
    }

    std::filesystem::path folder;
};

// The same .glb is used two ways: as a whole model on the root, and as a bare mesh on the "Sign"
// child, which carries the red material.
const char* const FarmTemplate =
    R"({"name": "Farm", "components": [{"type": "GltfModel", "Model": "Models/triangle.glb"}],
    "children": [{"name": "Sign", "position": [0, 0, 0], "scale": [4, 4, 4], "components": [
        {"type": "MeshFilter", "Mesh": "Models/triangle.glb"},
        {"type": "MeshRenderer", "Materials": ["Materials/red.mat"]}]}]})";

TEST_F(ScenePackageTest, TemplatesFindTheirAssetsInsideThePackage) {
    auto contents = ScenePackage::Read(Archive("farm.zip", FarmTemplate));
    ASSERT_TRUE(contents) << contents.Error();
    // The template names the model twice, but the archive holds one .glb. Checked here because
    // Open is given the contents by move.
    EXPECT_EQ(contents->models.size(), 1u);
    auto package = ScenePackage::Open(std::move(*contents), engine.Types());
    ASSERT_TRUE(package) << package.Error();
    ASSERT_EQ((*package)->Templates().size(), 1u);
    EXPECT_FALSE((*package)->IsStreamedScene());
    auto farm = scene.Instantiate(*(*package)->Templates()[0]);
    ASSERT_TRUE(farm) << farm.Error();
    EXPECT_TRUE((*farm)->GetComponent<GltfModel>()->ModelRoot());
    // The pointers are checked link by link, renderer to material to texture, so a missing asset
    // is reported here and not as a wrong colour further down.
    auto* sign = (*farm)->transform().Find("Sign")->gameObject().GetComponent<MeshRenderer>();
    ASSERT_TRUE(sign->SharedMaterial());
    ASSERT_TRUE(sign->SharedMaterial()->MainTexture());
    // The triangle faces away from the camera, as glTF's +Z fronts do: turn it round.
    (*farm)->transform().SetEulerAngles({0, 180, 0});
    const Image shot = Draw();
    EXPECT_TRUE(Near(PixelAt(shot, 40, 24), {255, 0, 0, 255})) << Describe(PixelAt(shot, 40, 24));
    // Unloaded, the package's copies keep what they loaded.
    (*package)->Unload();
    EXPECT_TRUE(Near(PixelAt(Draw(), 40, 24), {255, 0, 0, 255}));
}

TEST_F(ScenePackageTest, PackagesCreateOnlyTypesAllowedInThem) {
    // Each row pairs a template with text the error must contain. An empty reason marks the row
    // whose package opens and whose failure comes later, when the template is instantiated.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"name": "Spy", "components": [{"type": "Camera"}]})", "\"Camera\" is not allowed in packages"},
        {R"({"name": "Odd", "components": [{"type": "NoSuchType"}]})", "\"NoSuchType\" is not allowed"},
        {R"({"name": "Outer", "children": [{"name": "Inner", "template": "Generic/Popup"}]})",
         "may not pull in other templates"},
        {R"({"name": "Bad", "components": [{"type": "MeshRenderer", "Materials": ["Materials/none.mat"]}]})",
         ""},
    };
    int index = 0;
    for (const auto& [text, reason] : cases) {
        // The counter gives each row an archive of its own, case0.zip to case3.zip.
        auto contents = ScenePackage::Read(Archive("case" + std::to_string(index++) + ".zip", text));
        ASSERT_TRUE(contents);
        auto package = ScenePackage::Open(std::move(*contents), engine.Types());
        if (std::string_view(reason).empty()) {
            // A missing asset is a failure of the copy, naming the template, and creates nothing.
            ASSERT_TRUE(package);
            const std::size_t before = scene.ObjectCount();
            auto copy = scene.Instantiate(*(*package)->Templates()[0]);
            EXPECT_FALSE(copy);
            EXPECT_NE(copy.Error().find("none.mat"), std::string::npos) << copy.Error();
            EXPECT_EQ(scene.ObjectCount(), before);
            continue;
        }
        ASSERT_FALSE(package) << text;
        EXPECT_NE(package.Error().find(reason), std::string::npos) << package.Error();
    }
    // Not an archive at all.
    ASSERT_TRUE(Files::Replace(folder / "junk.zip", "not a zip"));
    EXPECT_FALSE(ScenePackage::Read(folder / "junk.zip"));
}

TEST_F(ScenePackageTest, TheCacheDownloadsEachVersionOnce) {
    const std::filesystem::path source = Archive("served.zip", FarmTemplate);
    Http::AllowFileRoot(folder);
    PackageCache cache(folder / "cache");
    const std::string url = "file://" + source.string();
    auto wait = [&](const std::shared_ptr<PackageRequest>& request) {
        // Downloads, asset loading and engine frames are all moved on in each pass. The limit of
        // 200 passes lets a stuck request fail the checks that follow instead of hanging the test.
        for (int frame = 0; frame < 200 && !request->IsDone(); ++frame) {
            Http::WaitAll(0.05);
            AssetSystem::Current()->WaitAll(0.05);
            engine.Frame(1.0f / 60);
        }
    };
    auto first = cache.Load(url, 2);
    wait(first);
    ASSERT_TRUE(first->IsDone());
    ASSERT_TRUE(first->Package()) << first->Error();
    EXPECT_EQ(first->Progress(), 1);
    EXPECT_TRUE(cache.IsCached(url, 2));
    // The second time it comes from the folder, even when the address is gone.
    std::filesystem::remove(source);
    auto second = cache.Load(url, 2);
    wait(second);
    ASSERT_TRUE(second->Package()) << second->Error();
    // Another version must be fetched again; it fails here, and the old one gives way.
    auto third = cache.Load(url, 3);
    wait(third);
    // A failed request also ends as done, so IsDone alone doesn't mean there is a package: callers
    // look at Package() and then Error().
    EXPECT_TRUE(third->IsDone());
    EXPECT_FALSE(third->Package());
    EXPECT_FALSE(third->Error().empty());
    EXPECT_FALSE(cache.IsCached(url, 2));
}

} // namespace
} // namespace korvel::testing
