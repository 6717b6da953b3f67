/*
 * Loads glTF models through a bound view and checks what ends up in the scene. Model builds a
 * content whose transform and shader record have recognisable values, ViewsTest binds and loads it
 * against its test host, and the tests then inspect the view's object. The same placement check
 * runs on a loaded model and on the cube that replaces a failed one, since both must sit where the
 * content says. The later tests cover pausing particles below a view, and ApplySceneShaders called
 * directly on a hand-built hierarchy with no view involved.
 */
#include "ViewsFixture.h"

#include "engine/assets/GltfModel.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RendererShapes.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Shader.h"
#include "views/models/SceneShaders.h"

#include <fstream>
#include <sstream>

namespace Korvel::testing {
namespace {

using korvel::GameObject;
using korvel::Material;
using korvel::MeshRenderer;

// Streams the whole file into a string without checking that it opened, so a wrong name gives an
// empty string and shows up later as a failed load.
std::string TestFile(const std::string& name) {
    std::ifstream file(std::string(KORVEL_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Every entry is marked "gltf" whatever its address, and an empty list gives a content without
// addresses, which is the way to reach the fallback without a request.
std::shared_ptr<Models::ContentTypes::AssetModel> Model(std::vector<std::string> urls) {
    auto content = std::make_shared<Models::ContentTypes::AssetModel>();
    content->Id = "model-1";
    for (const std::string& url : urls) {
        auto entry = std::make_shared<Models::AssetUrl>();
        entry->Format = "gltf";
        entry->Url = url;
        content->AssetUrls->push_back(entry);
    }
    // None of these values is a default, so a view that ignored the transform would fail
    // ExpectPlacedAtTheContentsTransform.
    content->Transform->Position->X = 0.5f;
    content->Transform->Rotation->Y = 90;
    content->Transform->Scale->X = content->Transform->Scale->Y = content->Transform->Scale->Z = 2;
    auto tint = std::make_shared<Models::Shader>();
    tint->Name = "Unlit";
    auto colour = std::make_shared<Models::ShaderArgument>();
    colour->Name = "_Color";
    // Pure green with no alpha digits; the first test reads it back as {0, 1, 0, 1}, so alpha must
    // come out as 1.
    colour->Value = "#00FF00";
    tint->Arguments->push_back(colour);
    content->Shaders->push_back(tint);
    return content;
}

void ExpectPlacedAtTheContentsTransform(GameObject& object) {
    EXPECT_FALSE(object.ActiveSelf()); // shown later by the controller
    EXPECT_NEAR(object.transform().LocalPosition().x, 0.5f, 1e-5);
    EXPECT_NEAR(object.transform().LocalEulerAngles().y, 90, 1e-3);
    EXPECT_NEAR(object.transform().LocalScale().x, 2, 1e-5);
}

TEST_F(ViewsTest, AModelLoadsFromItsFirstAddressAndTheContentsShadersReachIt) {
    const std::string first = Serve("/models/triangle.gltf", TestFile("models/triangle.gltf"));
    IView& view = Bind(Model({first, host.Url("/models/other.gltf")}));
    ASSERT_TRUE(Load(view));
    // The second address is never served, and a single request shows that it isn't tried once the
    // first has worked.
    EXPECT_EQ(requests, 1);
    GameObject& object = view.ViewObject();
    ExpectPlacedAtTheContentsTransform(object);
    // The object is still inactive at this point, hence the true, which takes in inactive objects
    // as well.
    const auto renderers = object.GetComponentsInChildren<korvel::Renderer>(true);
    // Without this the loop below would pass on a model that has nothing to draw.
    ASSERT_FALSE(renderers.empty());
    for (korvel::Renderer* renderer : renderers) {
        const auto material = renderer->SharedMaterial();
        EXPECT_EQ(material->GetShader()->Name(), "Unlit");
        EXPECT_EQ(material->GetColor("_Color"), (korvel::Color{0, 1, 0, 1}));
    }
    // The fallback cube carries exactly one box collider, so finding none proves that this is the
    // real model.
    EXPECT_EQ(object.GetComponentsInChildren<korvel::BoxCollider>(true).size(), 0u);
}

TEST_F(ViewsTest, AModelThatFailsShowsTheCubeAndLogsWhy) {
    korvel::ConnectRendererShapes(); // the cube's collider, as in the app
    // Three ways to fail: an address with nothing behind it, an answer that isn't a valid model,
    // and no address at all.
    for (const std::vector<std::string>& urls :
         {std::vector<std::string>{host.Url("/models/missing.gltf")},
          std::vector<std::string>{Serve("/models/bad.glb", "glTF????")}, std::vector<std::string>{}}) {
        SCOPED_TRACE(urls.empty() ? "no address" : urls.front());
        // All three rounds use the id "model-1", so a line left from the previous round would
        // satisfy the log check.
        log.lines.clear();
        IView& view = Bind(Model(urls));
        // A failed model still counts as loaded; the failure shows only in the cube and in the
        // log.
        ASSERT_TRUE(Load(view));
        GameObject& object = view.ViewObject();
        ExpectPlacedAtTheContentsTransform(object);
        ASSERT_EQ(object.GetComponentsInChildren<korvel::BoxCollider>(true).size(), 1u);
        EXPECT_EQ(object.GetComponentsInChildren<MeshRenderer>(true).size(), 1u);
        EXPECT_TRUE(log.Contains("model-1")) << "the reason goes to the log";
    }
}

TEST_F(ViewsTest, PausingAModelStopsItsParticlesEmitting) {
    IView& view = Bind(Model({}));
    auto* child = engine.GetScene().CreateObject("sparks", &view.ViewObject().transform());
    // The emitter is inactive and was added after loading, so Pause has to search the hierarchy
    // when called and include inactive objects.
    child->SetActive(false);
    auto* particles = child->AddComponent<korvel::ParticleSystem>();
    view.Pause();
    EXPECT_FALSE(particles->EmissionEnabled);
    view.Resume();
    EXPECT_TRUE(particles->EmissionEnabled);
}

TEST_F(ViewsTest, SceneShadersSkipKeptMaterialsAndLiftSpecialOpaqueQueues) {
    GameObject* root = engine.GetScene().CreateObject("package");
    // Builds an inactive child whose object and material share a name. The returned renderer is
    // read again after the shaders are applied, because its material may have been replaced.
    auto partWith = [&](const char* materialName, const char* shader, int queue) {
        auto* part = engine.GetScene().CreateObject(materialName, &root->transform());
        part->SetActive(false);
        auto material = std::make_shared<Material>(shader);
        material->SetName(materialName);
        material->SetRenderQueue(queue);
        auto* renderer = part->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(material);
        return renderer;
    };
    // These two parts differ only in name, so it is the name that protects the first from the
    // content's shaders.
    MeshRenderer* kept = partWith("forceKeep", "Diffuse", 2000);
    MeshRenderer* plain = partWith("plain", "Diffuse", 2000);

    Models::ContentTypes::AssetModel content;
    // The unknown name stands between two known ones: it must neither fail the call nor keep the
    // record after it from being applied.
    for (const char* name : {"Transparent", "NoSuchShader", "UnlitTransparent"}) {
        auto record = std::make_shared<Models::Shader>();
        record->Name = name;
        content.Shaders->push_back(record);
    }
    Utils::ApplySceneShaders(*root, content);
    EXPECT_EQ(kept->SharedMaterial()->GetShader()->Name(), "Diffuse");
    EXPECT_EQ(plain->SharedMaterial()->GetShader()->Name(), "UnlitTransparent"); // the last record wins

    korvel::Shader::Register({.name = "Packs/SpecialMaterial"});
    MeshRenderer* special = partWith("special", "Packs/SpecialMaterial", 2000);
    MeshRenderer* specialCutout = partWith("specialCutout", "Packs/SpecialMaterial", 2450);
    // With no records left, only the queue rule can act: 2000 moves to 2001, while the cutout's
    // 2450 stays.
    content.Shaders->clear();
    Utils::ApplySceneShaders(*root, content);
    EXPECT_EQ(special->SharedMaterial()->RenderQueue(), 2001);
    EXPECT_EQ(specialCutout->SharedMaterial()->RenderQueue(), 2450);
}

} // namespace
} // namespace Korvel::testing
