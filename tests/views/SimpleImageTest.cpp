/*
 * Runs picture contents through real views and checks what they leave in the scene, in the cache
 * and among the notices. A test builds a content, binds it to a view made by the fixture, loads it
 * and then looks at the view's object. The pictures come from the fixture's loopback host, whose
 * counter `requests` tells a download from a cache hit or a file read. Encoding for the cache goes
 * on after a load has ended, so a check of the cache has to wait for Settle first.
 */
#include "ViewsFixture.h"

#include "core/content/ContentParent.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Shader.h"
#include "engine/render/resources/Texture.h"
#include "platform/Files.h"
#include "services/storage/LocalStorage.h"
#include "views/MeshTools.h"
#include "widgets/LoaderAnimation.h"

namespace Korvel::testing {
namespace {

using korvel::Vector3;

// Gives null when the view's object has no renderer, which the tests take as the sign that no
// picture was put up. For a panorama the same call gives the sphere's renderer.
korvel::MeshRenderer* QuadOf(IView& view) {
    return view.ViewObject().GetComponent<korvel::MeshRenderer>();
}

TEST_F(ViewsTest, AnImageQuadTakesThePicturesAspectUnlessTheContentGivesAScaleOfItsOwn) {
    // 32 by 18 is 16:9, so the aspect rule gives an x scale of 32 / 18, about 1.78, which cannot
    // be mistaken for either 1 or 2.
    const std::string url = Serve("/media/wide.png", QuadrantPng(32, 18));
    struct Case {
        Vector3 scale;
        Vector3 expected;
    };
    // A scale of all zeros and one of (1, 1, -1) both count as no scale of the content's own, and
    // the picture's aspect replaces them, with z coming out as 1. In contrast (2, 1, 1) is kept as
    // it is, although it does not fit the picture.
    for (const Case& c : {Case{{0, 0, 0}, {32.0f / 18, 1, 1}}, Case{{2, 1, 1}, {2, 1, 1}},
                          Case{{1, 1, -1}, {32.0f / 18, 1, 1}}}) {
        SCOPED_TRACE(::testing::Message() << c.scale.x << " " << c.scale.y << " " << c.scale.z);
        auto content = Image(url, c.scale);
        content->Transform->Position->Y = 0.01f;
        content->Transform->Rotation->Y = 30;
        IView& view = Bind(content);
        ASSERT_TRUE(Load(view));
        const auto& placed = view.ViewObject().transform();
        // The aspect comes from a division, so x gets a tolerance. Both y and z must be exactly
        // the expected values.
        EXPECT_NEAR(placed.LocalScale().x, c.expected.x, 1e-4);
        EXPECT_EQ(placed.LocalScale().y, c.expected.y);
        EXPECT_EQ(placed.LocalScale().z, c.expected.z);
        EXPECT_FLOAT_EQ(placed.LocalPosition().y, 0.01f);
        EXPECT_NEAR(placed.LocalEulerAngles().y, 30, 1e-3);
        ASSERT_NE(QuadOf(view), nullptr);
        EXPECT_EQ(QuadOf(view)->SharedMaterial()->MainTexture()->Width(), 32);
        EXPECT_TRUE(view.IsTransparent());
    }
    EXPECT_TRUE(popups->shown.empty());
}

TEST_F(ViewsTest, AnImageOnceDownloadedShowsFromTheCacheWithinTheLoadAndWithoutARequest) {
    const std::string url = Serve("/media/poster.png", QuadrantPng(8, 8));
    ASSERT_TRUE(Load(Bind(Image(url))));
    EXPECT_EQ(requests, 1);
    // The load has already ended here, but the loader's object is still waiting to be removed, so
    // looking for it before this step could still find it.
    Step(); // the first loader's object goes at the end of the frame
    EXPECT_EQ(engine.GetScene().Find("SimpleTextureLoader"), nullptr);
    // The picture is encoded for the cache off the main thread, and stored when done.
    ASSERT_TRUE(Settle());
    // This has to hold before the second half means anything: with no entry in the cache, the
    // second view would have to download again.
    ASSERT_NE(LocalStorage::LoadImageFromCache(url), nullptr);

    IView& again = Bind(Image(url));
    bool loaded = false;
    // The subscription comes before LoadContent because a cached picture raises the event inside
    // that call. No frame is stepped between the call and the check, so `loaded` can be true only
    // if the load ended at once. The fixture's Load waits by stepping and would not show the
    // difference.
    again.ViewLoaded.Subscribe([&](korvel::GameObject*) { loaded = true; });
    again.LoadContent();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(requests, 1);
    EXPECT_NE(QuadOf(again), nullptr);
}

TEST_F(ViewsTest, AnImageThatDoesNotArriveGivesTheContentErrorALoadedViewAndNoCacheEntry) {
    const std::string garbage = Serve("/media/garbage.png", "<html>this is no picture</html>");
    // Nothing is served under this path, so the host answers 404. The garbage address differs in
    // that it answers normally, with a body that does not decode as a picture.
    const std::string missing = host.Url("/media/missing.png");
    // Inside the data folder, but not one of the offline copies.
    const std::string privateFile = "file://" + (data / "Preferences.json").string();
    // The file is really there, so the two addresses that lead to that name do not fail merely for
    // want of a file.
    ASSERT_TRUE(korvel::Files::Replace(data / "Preferences.json", "{}"));
    // This path begins with the folder of offline copies and then leaves it through "..", so a
    // comparison of the path's beginning alone would take it for an offline copy.
    const std::string climbing =
        "file://" +
        (LocalStorage::Folder(LocalStorage::SavedAssetsFolder) / ".." / "Preferences.json").string();
    for (const std::string& url : {std::string(), garbage, missing, privateFile, climbing,
                                   std::string("/etc/hostname"), std::string("ftp://127.0.0.1/a.png")}) {
        SCOPED_TRACE(url);
        // Emptied on each pass, so that the count of one below belongs to this address alone.
        popups->shown.clear();
        IView& view = Bind(Image(url));
        ASSERT_TRUE(Load(view));
        EXPECT_EQ(QuadOf(view), nullptr);
        ASSERT_EQ(popups->shown.size(), 1u);
        EXPECT_EQ(popups->shown[0].seconds, 4);
        EXPECT_EQ(popups->shown[0].text, Utils::Localization::GetString("Error.ContentError"));
        // Without this wait a missing cache entry could simply mean that the encoding had not
        // finished yet.
        ASSERT_TRUE(Settle());
        EXPECT_EQ(LocalStorage::LoadImageFromCache(url), nullptr);
    }
    // Only the two web addresses were asked for; the next load of one asks again.
    EXPECT_EQ(requests, 2);
    // The failed address is asked for a second time, taking the count from 2 to 3, so a failure is
    // not remembered in place of a picture.
    ASSERT_TRUE(Load(Bind(Image(garbage))));
    EXPECT_EQ(requests, 3);
}

/// A panorama's sphere is built whether or not its picture comes, and keeps the content's own
/// placement (no aspect rule): a missing picture leaves it untextured, with one notice.
TEST_F(ViewsTest, APanoramaPictureWrapsItsSphereAndAMissingOneLeavesItUntextured) {
    // At 64 by 32 an aspect rule would double x against y. The uniform scale of 3 set below would
    // then not survive, which is how the test notices if the rule is applied to panoramas.
    const std::string url = Serve("/media/sky.png", QuadrantPng(64, 32));
    struct Case {
        std::string url;
        bool textured;
    };
    for (const Case& c : {Case{url, true}, Case{host.Url("/media/no-sky.png"), false}}) {
        SCOPED_TRACE(c.url);
        popups->shown.clear();
        auto content = std::make_shared<Models::ContentTypes::PanoramaImage>();
        content->Id = "sky-1";
        content->ImageUrl = c.url;
        content->Transform->Scale->X = 3;
        content->Transform->Scale->Y = 3;
        content->Transform->Scale->Z = 3;
        content->Transform->Rotation->Y = 90;
        IView& view = Bind(content);
        bool loaded = false;
        view.ViewLoaded.Subscribe([&](korvel::GameObject*) { loaded = true; });
        // LoadContent is called directly because the loader's object must be seen before the first
        // step. With Load the engine would already have run on until the end of the load, and the
        // object might be gone.
        view.LoadContent();
        ASSERT_NE(engine.GetScene().Find("PanoramaTextureLoader"), nullptr);
        ASSERT_TRUE(StepUntil([&] { return loaded; }));
        auto* sphere = QuadOf(view);
        ASSERT_NE(sphere, nullptr);
        EXPECT_EQ(view.ViewObject().GetComponent<korvel::MeshFilter>()->SharedMesh,
                  MeshTools::CreateSphereInvertedUV());
        // The sphere and its material exist in both cases, and only the texture tells them apart:
        // set for the served picture, null for the one that answers 404.
        EXPECT_EQ(sphere->SharedMaterial()->MainTexture() != nullptr, c.textured);
        EXPECT_EQ(view.ViewObject().transform().LocalScale(), Vector3(3, 3, 3));
        EXPECT_NEAR(view.ViewObject().transform().LocalEulerAngles().y, 90, 1e-3);
        EXPECT_FALSE(view.IsTransparent());
        EXPECT_EQ(popups->shown.size(), c.textured ? 0u : 1u);
        view.ResetShader();
        EXPECT_EQ(sphere->GetMaterial()->GetShader()->Name(), "Unlit");
        // The loader's object outlives the ViewLoaded event and goes with the next frame, so one
        // step is needed before it can be missed.
        Step();
        EXPECT_EQ(engine.GetScene().Find("PanoramaTextureLoader"), nullptr);
    }
}

TEST_F(ViewsTest, AnOfflineCopyIsReadFromTheDataFolder) {
    const auto folder = LocalStorage::Folder(LocalStorage::SavedAssetsFolder) / "trigger-1";
    std::filesystem::create_directories(folder);
    // The copy's name has no extension, so the picture has to be recognised without one.
    ASSERT_TRUE(korvel::Files::Replace(folder / "image-1", QuadrantPng(4, 4)));
    IView& view = Bind(Image("file://" + (folder / "image-1").string()));
    ASSERT_TRUE(Load(view));
    ASSERT_NE(QuadOf(view), nullptr);
    // The width of 4 shows that this very file was decoded, and the count of 0 below that the host
    // had no part in it.
    EXPECT_EQ(QuadOf(view)->SharedMaterial()->MainTexture()->Width(), 4);
    EXPECT_EQ(requests, 0);
}

TEST_F(ViewsTest, ADownloadsProgressFillsTheContentParentsLoaderWithoutEverCompletingIt) {
    // A picture of noise, which stays large as a PNG, arriving in pieces over about a second.
    korvel::Image noise;
    noise.width = noise.height = 256;
    // The fixed seed makes the same picture on every run. Its 256 x 256 x 4 bytes are 262,144, and
    // since noise hardly shrinks as a PNG, the host sends it in some 33 pieces of 8 kB.
    korvel::Random random(7);
    for (std::size_t i = 0; i < 256 * 256 * 4; ++i) {
        noise.pixels.push_back(static_cast<std::uint8_t>(random.NextBits()));
    }
    // The host looks in `slowFiles` before `files`, and a path found there is sent piece by piece
    // instead of all at once.
    slowFiles["/slow/picture.png"] = *korvel::ImageCodec::EncodePng(noise);
    auto* parentObject = engine.GetScene().CreateObject("content parent");
    auto* parent = parentObject->AddComponent<ContentParent>();
    auto* loaderObject = engine.GetScene().CreateObject("loader");
    engine.GetScene().CreateObject("Progress", &loaderObject->transform())->AddComponent<korvel::UiImage>();
    auto* loader = loaderObject->AddComponent<LoaderAnimation>();
    loader->IncreaseTotalLoadableElements();
    parent->Loader = loader;

    // The view is placed under the content parent's transform, and the parent holds the loader.
    // That is the link by which the download's progress can reach the loader in this test.
    IView& view = Bind(Image(host.Url("/slow/picture.png")), &parentObject->transform());
    bool loaded = false;
    float fillBeforeLoad = 0;
    view.ViewLoaded.Subscribe([&](korvel::GameObject*) {
        loaded = true;
        // Read inside the handler, so it is the fill at the very moment the view reports loaded,
        // before anything later can change it.
        fillBeforeLoad = loader->Fill();
    });
    view.LoadContent();
    float maximum = 0;
    ASSERT_TRUE(StepUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // real time for the download
        maximum = std::max(maximum, loader->Fill());
        return loaded;
    }));
    // The two bounds work together. A maximum above 0.1 proves that progress arrived while the
    // download ran, and a fill below 1 at the event proves that the download did not complete the
    // loader by itself.
    EXPECT_GT(maximum, 0.1f);
    EXPECT_LT(fillBeforeLoad, 1);
    ASSERT_NE(QuadOf(view), nullptr);
}

} // namespace
} // namespace Korvel::testing
