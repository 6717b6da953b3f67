/*
 * Loads asset packages over the fixture's HTTP host and checks what the AssetBundle view puts into
 * the scene, including the placeholder cube for packages that fail. Packages are zipped in memory
 * from small JSON templates, served under an address, and named in a content record by device.
 * Loaded binds such a record and waits for the load, after which the tests inspect the view's
 * children, transform, log and request count. The last test leaves packages aside and drives
 * AnimatorPlayer over two animators of different lengths.
 */
#include "ViewsFixture.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/GltfModel.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "platform/Files.h"
#include "platform/TemporaryFolder.h"
#include "platform/Zip.h"
#include "views/models/AnimatorPlayer.h"
#include "views/models/AssetBundle.h"

namespace Korvel::testing {
namespace {

using korvel::GameObject;

/// A ZIP of these files, as bytes.
std::string Package(const std::vector<std::pair<std::string, std::string>>& files) {
    // The archive passes through a temporary folder because Zip::Write takes a path; the bytes are
    // read back before the folder goes out of scope. An unreadable archive yields an empty string.
    korvel::TemporaryFolder folder;
    const auto archive = folder / "package.zip";
    EXPECT_TRUE(korvel::Zip::Write(archive, files));
    auto bytes = korvel::Files::ReadBytes(archive);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// The light sits on the root and the mesh renderer on the child. ShowsTheCube relies on that split
// to tell a placed lamp from the placeholder.
const char* const Lamp = R"({"name": "Lamp", "components": [{"type": "Light"}],
    "children": [{"name": "Shade", "position": [0, 1, 0], "components": [{"type": "MeshRenderer"}]}]})";

// Adds the animation and asset types to the engine before any test runs, and the animation system
// that advances the animators.
class AssetBundleTest : public ViewsTest {
protected:
    AssetBundleTest() {
        korvel::RegisterAnimationTypes(engine.Types());
        korvel::RegisterAssetTypes(engine.Types());
        engine.AddSystem<korvel::AnimationSystem>();
    }

    // Entries keep the order given, which matters because the first one matching the device is
    // used. The same device may occur more than once.
    std::shared_ptr<Models::ContentTypes::AssetBundle>
    Bundle(const std::vector<std::pair<std::string, std::string>>& devices) {
        auto content = std::make_shared<Models::ContentTypes::AssetBundle>();
        content->Id = "bundle-1";
        for (const auto& [device, url] : devices) {
            auto entry = std::make_shared<Models::DeviceUrl>();
            entry->Device = device;
            entry->Url = url;
            content->DeviceUrls->push_back(entry);
        }
        // The transform differs from the defaults in position, rotation and scale, so a test can
        // tell whether it was applied: an untouched view has x at 0, not 0.5.
        content->Transform->Position->X = 0.5f;
        content->Transform->Rotation->Y = 90;
        content->Transform->Scale->X = content->Transform->Scale->Y = content->Transform->Scale->Z = 2;
        return content;
    }
    AssetBundle& Loaded(const std::shared_ptr<Models::ContentTypes::AssetBundle>& content) {
        // The cast to a reference throws if the record was bound to another kind of view, so a
        // wrong binding cannot go unnoticed.
        auto& view = dynamic_cast<AssetBundle&>(Bind(content));
        EXPECT_TRUE(Load(view));
        return view;
    }
    /// The placeholder cube, when the view shows one.
    static bool ShowsTheCube(const AssetBundle& view) {
        // The cube is a single child that has a mesh renderer itself and no light. A lamp copy
        // fails on both counts, since its renderer is one level further down.
        const auto& children = view.transform().Children();
        return children.size() == 1 && children[0]->gameObject().GetComponent<korvel::MeshRenderer>() &&
               !children[0]->gameObject().GetComponent<korvel::Light>();
    }
};

TEST_F(AssetBundleTest, TheAndroidPackagesTemplatesArePlacedAtTheContentsTransform) {
    const std::string url =
        Serve("/packages/lamp-android.zip", Package({{"Lamp.json", Lamp}, {"Second.json", Lamp}}));
    // The ios entry is passed over and the first android entry wins. The other two addresses are
    // never served, so asking for either would also raise the request count above 1.
    AssetBundle& view = Loaded(Bundle({{"ios", host.Url("/packages/lamp-ios.zip")},
                                       {"android", url},
                                       {"android", host.Url("/packages/other.zip")}}));
    EXPECT_EQ(requests, 1) << "the first android entry only";
    const auto& children = view.transform().Children();
    ASSERT_EQ(children.size(), 2u) << "both templates";
    for (const korvel::Transform* copy : children) {
        EXPECT_NE(copy->gameObject().GetComponent<korvel::Light>(), nullptr);
        // The content's transform belongs to the view's object; the copies stay at its local
        // origin. Applying it to both would shift them twice.
        EXPECT_NEAR(copy->LocalPosition().x, 0, 1e-5f) << "at the view's own place";
    }
    EXPECT_FALSE(view.ViewObject().ActiveSelf());
    EXPECT_NEAR(view.transform().LocalPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(view.transform().LocalEulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(view.Player(), nullptr) << "nothing animated";

    // The same address again comes from the package cache.
    Loaded(Bundle({{"android", url}}));
    EXPECT_EQ(requests, 1);
}

TEST_F(AssetBundleTest, APackageThatCannotBeHadOrPlacedShowsTheCubeAndLogsWhy) {
    // A screen of the app's own is no type a package may create.
    const std::string sneaky =
        Serve("/packages/sneaky.zip",
              Package({{"Menu.json",
                        R"({"name": "Menu", "components": [{"type": "Korvel.Views.AssetBundle"}]})"}}));
    // Begins with the signature of a zip entry, so a look at the first bytes alone would accept
    // it; the failure comes from reading it as an archive.
    Serve("/packages/corrupt.zip", "PK\x03\x04 not really a zip");
    struct Case {
        std::vector<std::pair<std::string, std::string>> devices;
        const char* logged;
    };
    // The first case offers "Android" with a capital, which does not match "android": device names
    // are compared by exact case.
    for (const Case& c : {Case{{{"Android", host.Url("/packages/lamp.zip")}}, "no package for \"android\""},
                          Case{{{"android", host.Url("/packages/missing.zip")}}, "HTTP 404"},
                          Case{{{"android", host.Url("/packages/corrupt.zip")}}, "Not a zip archive"},
                          Case{{{"android", sneaky}}, "Korvel.Views.AssetBundle"}}) {
        // Emptied for each case, so that a message from the case before cannot satisfy this one.
        log.lines.clear();
        AssetBundle& view = Loaded(Bundle(c.devices));
        EXPECT_TRUE(ShowsTheCube(view)) << c.logged;
        // The cube stands in for the content fully: the record's scale of 2 is applied to the view
        // as for a good package.
        EXPECT_NEAR(view.transform().LocalScale().x, 2, 1e-5f);
        EXPECT_TRUE(log.Contains(c.logged))
            << c.logged << ": " << (log.lines.empty() ? "" : log.lines.back().text);
        EXPECT_TRUE(popups->shown.empty());
    }
    // After all that, a good package still loads, also where a broken one was before it.
    const std::string good = Serve("/packages/lamp.zip", Package({{"Lamp.json", Lamp}}));
    AssetBundle& view = Loaded(Bundle({{"android", good}}));
    EXPECT_FALSE(ShowsTheCube(view));
    ASSERT_EQ(view.transform().Children().size(), 1u);
    // Serves good bytes at the address that failed before. Had the corrupt download stayed in the
    // package cache, this load would show the cube again.
    const std::string mended = Serve("/packages/corrupt.zip", Package({{"Lamp.json", Lamp}}));
    EXPECT_FALSE(ShowsTheCube(Loaded(Bundle({{"android", mended}})))) << "the broken copy was not kept";
}

TEST_F(AssetBundleTest, NoAddressesOrAnEmptyPackageLoadNothingAndAnimatedContentGetsAPlayer) {
    auto none = Bundle({});
    // A missing list, not merely an empty one: the load must still finish, with no request and no
    // cube.
    none->DeviceUrls = nullptr;
    AssetBundle& empty = Loaded(none);
    EXPECT_TRUE(empty.transform().Children().empty());
    EXPECT_EQ(requests, 0);

    // A readable package with no templates is no failure. It holds a material but nothing to
    // place, so the view stays empty and keeps its own transform.
    const std::string materials = Serve(
        "/packages/materials.zip",
        Package({{"package.json", R"({"templates": []})"}, {"Materials/red.mat", R"({"shader": "Unlit"})"}}));
    AssetBundle& onlyMaterials = Loaded(Bundle({{"android", materials}}));
    EXPECT_TRUE(onlyMaterials.transform().Children().empty()) << "no cube either";
    EXPECT_NEAR(onlyMaterials.transform().LocalPosition().x, 0, 1e-5f) << "its transform untouched";

    // The animator sits on an inactive child, so the search that decides whether a player is added
    // has to include inactive objects.
    const std::string animated =
        Serve("/packages/animated.zip",
              Package({{"Swing.json", R"({"name": "Swing", "children": [{"name": "Seat", "active": false,
                   "components": [{"type": "Animator"}]}]})"}}));
    AssetBundle& swing = Loaded(Bundle({{"android", animated}}));
    EXPECT_NE(swing.Player(), nullptr) << "an animator, even on an inactive object";
}

TEST_F(AssetBundleTest, AViewDestroyedWhileItsPackageDownloadsHearsNothingMore) {
    slowFiles["/packages/big.zip"] =
        Package({{"Lamp.json", Lamp}, {"Padding.bin", std::string(200'000, 'x')}});
    auto& view = dynamic_cast<AssetBundle&>(Bind(Bundle({{"android", host.Url("/packages/big.zip")}})));
    bool loaded = false;
    view.ViewLoaded.Subscribe([&](GameObject*) { loaded = true; });
    view.LoadContent();
    // A few frames let the download begin; the view is then destroyed before the package has
    // arrived.
    Step(3);
    engine.GetScene().Destroy(&view.ViewObject());
    Step(2);
    EXPECT_EQ(engine.GetScene().Find("SimpleBundleLoader"), nullptr);
    // The download is allowed to finish, and the frames after it give its result the chance to be
    // delivered. ViewLoaded must stay silent even then.
    korvel::Http::WaitAll(5);
    Step(5);
    EXPECT_FALSE(loaded);
}

/// A clip that slides its object along X for `seconds`.
std::shared_ptr<korvel::AnimationClip> Slide(float seconds, bool loop) {
    auto clip = std::make_shared<korvel::AnimationClip>();
    clip->name = "slide";
    clip->loop = loop;
    korvel::AnimationChannel channel;
    channel.target = korvel::ChannelTarget::Position;
    channel.times = {0, seconds};
    // Three values belong to each key: (0, 0, 0) at time 0 and (1, 0, 0) at the end, which makes
    // one unit along X.
    channel.values = {0, 0, 0, 1, 0, 0};
    clip->channels.push_back(channel);
    clip->FitLength();
    return clip;
}

TEST_F(AssetBundleTest, TheAnimatorPlayerMovesEveryAnimationAsOnePieceOfMedia) {
    GameObject* content = engine.GetScene().CreateObject("content");
    auto animate = [&](const char* name, float seconds, bool loop) {
        auto controller = korvel::AnimatorController::FromJson(
            R"({"layers": [{"states": [{"name": "play", "motion": "slide"}]}]})", "test.controller",
            [&](std::string_view) {
                // The loader ignores the requested name and returns a fresh clip, so the same
                // controller text serves both lengths.
                return korvel::Result<std::shared_ptr<korvel::AnimationClip>>(Slide(seconds, loop));
            });
        EXPECT_TRUE(controller) << controller.Error();
        auto* animator =
            engine.GetScene().CreateObject(name, &content->transform())->AddComponent<korvel::Animator>();
        animator->Controller = *controller;
        return animator;
    };
    korvel::Animator* shorter = animate("short", 3, true);
    korvel::Animator* longer = animate("long", 5, false);
    Step();
    auto* player = content->AddComponent<AnimatorPlayer>();
    // The list is shared with the listener, which holds its own reference. It therefore stays
    // valid if the player reports a change after this function's locals are gone.
    auto states = std::make_shared<std::vector<bool>>();
    player->PlayStateChanged.Subscribe([states](bool state) { states->push_back(state); });
    // The length is that of the longest animation: 5 from clips of 3 and 5 seconds.
    EXPECT_NEAR(player->GetLength(), 5, 1e-4f);

    // Seeking sets the same fraction on both animators: 2.5 of 5 seconds is 0.5, which puts the
    // 3-second clip at 1.5 seconds. The ends are expected just inside the range, at 0.01 and 0.99
    // instead of 0 and 1.
    for (const auto& [time, normalized] :
         std::vector<std::pair<float, float>>{{0, 0.01f}, {5, 0.99f}, {2.5f, 0.5f}}) {
        player->SeekTo(time);
        Step();
        EXPECT_NEAR(longer->CurrentStateInfo(0).normalizedTime, normalized, 0.01f) << time;
        EXPECT_NEAR(shorter->CurrentStateInfo(0).normalizedTime, normalized, 0.01f) << "alike, " << time;
    }
    // Playback runs on after the last seek, so the time may lie slightly past 2.5; two frames at
    // 60 a second add about 0.033.
    EXPECT_NEAR(player->GetCurrentTime(), 2.5f + 2.0f / 60 * 5 / 5, 0.1f);
    player->OnPointerDown();
    EXPECT_FALSE(player->IsPlaying()) << "paused at a ten-millionth";
    // Dragging to 1 second of 5 gives a progress of 0.2. The thirty frames that follow must not
    // move it, as the pointer press has paused the player.
    player->OnDrag(1);
    Step(30);
    EXPECT_NEAR(player->GetCurrentProgress(), 0.2f, 0.01f) << "still paused where dragged";

    // Played to its end, the longest (non-looping) state reports one stop; the button restarts it.
    states->clear();
    player->Play();
    // Three hundred frames are five seconds at 60 a second, more than the four left after the drag
    // to 0.2. The shorter clip loops, yet the player must stop with the longer one.
    Step(5 * 60);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(*states, (std::vector<bool>{true, false}));
    EXPECT_TRUE(player->TogglePlay());
    Step();
    // Toggling at the end starts over instead of resuming: one frame later the long clip is back
    // below a tenth of its length.
    EXPECT_LT(longer->CurrentStateInfo(0).normalizedTime, 0.1f);
    EXPECT_EQ(states->back(), true);
}

} // namespace
} // namespace Korvel::testing
