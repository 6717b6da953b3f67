/*
 * Plays short encoded clips through the flat, panorama and external video views and checks which
 * version they fetch, when they play and what they show. The flat and panorama views ask for
 * versions of an address from the best wanted down to the lowest, while the external view takes
 * its address as it stands. A loaded view's object stays hidden until a test activates it, as the
 * controller would, and that starts the player if the view's PlayState is on. Frames then arrive
 * while the engine is stepped, so checks on textures and quads wait with StepUntil.
 */
#include "ViewsFixture.h"

#include "core/touch/TouchController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Shader.h"
#include "engine/render/resources/Texture.h"
#include "engine/video/VideoTypes.h"
#include "platform/Files.h"
#include "views/ExternalVideo.h"
#include "views/MeshTools.h"
#include "views/PanoramaVideo.h"
#include "views/SimpleVideo.h"
#include "views/SimpleVideoPlayer.h"
#include "views/VideoPlayButton.h"

#include <cmath>

namespace Korvel::testing {
namespace {

/// One second of green at 64 x 36, 30 frames a second, without sound.
std::string GreenClip() {
    return ColourClip({{0, 220, 0}}, 30);
}

// Registers the video types in its constructor, so that they are known before a test body binds
// its first video view.
class SimpleVideoTest : public ViewsTest {
protected:
    SimpleVideoTest() { korvel::RegisterVideoTypes(engine.Types()); }

    // The scale of 1.6 by 0.9 in the XZ plane has the clip's own 16:9 shape, and its sides differ,
    // which the play button's test needs to tell a square from a stretched one.
    std::shared_ptr<Models::ContentTypes::SimpleVideo> Video(const std::string& url,
                                                             const std::string& resolution) {
        auto content = std::make_shared<Models::ContentTypes::SimpleVideo>();
        content->Id = "video-1";
        content->VideoUrl = url;
        content->Resolution = resolution;
        content->Transform->Scale->X = 1.6f;
        content->Transform->Scale->Y = 1;
        content->Transform->Scale->Z = 0.9f;
        return content;
    }

    // Serves the 640 version alone, so the number of requests depends on `resolution`: one for
    // "performance", two for "balanced". The cast to a reference throws if the view is of another
    // kind. A failed load is reported with EXPECT because ASSERT cannot be used in a function that
    // returns a value. The caller gets the view with its object still hidden.
    SimpleVideo& Loaded(const std::string& resolution) {
        Serve("/media/clip__640.mp4", GreenClip());
        auto& view = dynamic_cast<SimpleVideo&>(Bind(Video(host.Url("/media/clip"), resolution)));
        EXPECT_TRUE(Load(view));
        return view;
    }
};

// Needs no engine, since SuffixFor is called without a view. Words and digits are both accepted,
// and "Quality" with a capital falls to the lowest version, so the comparison minds the case.
TEST(SimpleVideoSuffix, TheResolutionTextNamesTheVersionAndAnythingElseAsksForTheLowest) {
    for (const auto& [text, suffix] :
         std::vector<std::pair<std::string, std::string>>{{"quality", "__1920.mp4"},
                                                          {"2", "__1920.mp4"},
                                                          {"balanced", "__1280.mp4"},
                                                          {"1", "__1280.mp4"},
                                                          {"performance", "__640.mp4"},
                                                          {"Quality", "__640.mp4"},
                                                          {"", "__640.mp4"}}) {
        EXPECT_EQ(SimpleVideo::SuffixFor(text), suffix) << text;
    }
}

TEST_F(SimpleVideoTest, AMissingVersionFallsBackSilentlyToTheLowerOneAndShowsItsFirstFrame) {
    SimpleVideo& view = Loaded("balanced");
    EXPECT_EQ(requests, 2); // __1280 (missing), then __640
    EXPECT_TRUE(view.Player()->VideoURL().ends_with("/media/clip__640.mp4")) << view.Player()->VideoURL();
    EXPECT_TRUE(popups->shown.empty());
    // Loaded hides the object; the controller shows it again, and the quad appears with its frame.
    view.ViewObject().SetActive(true);
    auto* quad = view.ViewObject().GetComponent<korvel::MeshRenderer>();
    ASSERT_NE(quad, nullptr);
    // The quad stays disabled until a frame has arrived, so this waits for the renderer to be
    // enabled and not merely to exist.
    ASSERT_TRUE(StepUntil([&] { return quad->Enabled(); }));
    const auto texture = quad->SharedMaterial()->MainTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 64);
    // The quad has to show the very texture the player writes to, as a copy would not follow the
    // frames that come later.
    EXPECT_EQ(texture, view.Player()->GetVideoTextureReference());
    EXPECT_FLOAT_EQ(view.ViewObject().transform().LocalScale().x, 1.6f);
}

TEST_F(SimpleVideoTest, AVideoMissingInEveryVersionEndsItsLoadWithOneNoticeAndNoQuadShown) {
    // "quality" starts at the top, so all three versions are tried, each answered with 404. The
    // notice comes once for the whole load and not once per version.
    auto& view = dynamic_cast<SimpleVideo&>(Bind(Video(host.Url("/media/none"), "quality")));
    ASSERT_TRUE(Load(view));
    EXPECT_EQ(requests, 3); // __1920, __1280, __640
    EXPECT_EQ(popups->shown.size(), 1u);
    EXPECT_FALSE(view.Player()->IsReadyToPlay);
    EXPECT_EQ(view.Player()->GetCurrentProgress(), 0);
    // Showing the object of a failed video must neither enable the empty quad nor raise a second
    // notice, and the five frames give both the time to happen.
    view.ViewObject().SetActive(true);
    Step(5);
    EXPECT_FALSE(view.ViewObject().GetComponent<korvel::MeshRenderer>()->Enabled());
    EXPECT_EQ(popups->shown.size(), 1u);
}

TEST_F(SimpleVideoTest, TheVideoPlaysWithItsObjectAndPlayStateAndPausesWhenHiddenOrAsked) {
    SimpleVideo& view = Loaded("performance");
    SimpleVideoPlayer& player = *view.Player();
    // Shared, because the player raises the event again when the scene goes after the test.
    auto states = std::make_shared<std::vector<bool>>();
    // Subscribed before the object is first shown, so that the list compared below begins with
    // that first start.
    player.PlayStateChanged.Subscribe([states](bool state) { states->push_back(state); });

    view.ViewObject().SetActive(true); // found
    EXPECT_TRUE(player.IsPlaying());
    Step(3);
    const float progress = player.GetCurrentProgress();
    EXPECT_FALSE(std::isnan(progress));
    view.Pause(); // a menu screen over the camera view
    EXPECT_FALSE(player.IsPlaying());
    // Once paused, the player reports a progress of 0 and not the place where it stopped.
    EXPECT_EQ(player.GetCurrentProgress(), 0);
    view.Resume();
    EXPECT_TRUE(player.IsPlaying());
    view.ViewObject().SetActive(false); // target lost
    EXPECT_FALSE(player.IsPlaying());
    // The switch is set while the object is hidden, so the next activation has to read it and
    // leave the player alone.
    view.PlayState = false;
    view.ViewObject().SetActive(true); // found again, but switched off by its play button
    EXPECT_FALSE(player.IsPlaying());
    // The four entries are the first showing, Pause, Resume and the hiding. The second showing
    // adds none, because with PlayState off the player does not start.
    EXPECT_EQ(*states, (std::vector<bool>{true, false, true, false}));
    // TogglePlay returns the new state and also writes it back to the view's PlayState, which is
    // how a user's choice outlasts hiding and showing.
    EXPECT_TRUE(player.TogglePlay());
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(view.PlayState);
}

TEST_F(SimpleVideoTest, TheAppInTheBackgroundPausesTheVideoAndBackInFrontPlaysItIfItsPlayStateIsOn) {
    SimpleVideo& view = Loaded("performance");
    SimpleVideoPlayer& player = *view.Player();
    view.ViewObject().SetActive(true);
    ASSERT_TRUE(player.IsPlaying());
    engine.ApplicationPaused.Raise(true);
    EXPECT_FALSE(player.IsPlaying());
    // The pause by the app must leave PlayState alone, because that value decides whether the
    // video plays again on return.
    EXPECT_TRUE(view.PlayState) << "the user did not pause it";
    engine.ApplicationPaused.Raise(false);
    EXPECT_FALSE(player.IsPlaying()) << "not before two frames have ended";
    // Resuming waits for two frames to end, so three steps are enough to see it.
    Step(3);
    EXPECT_TRUE(player.IsPlaying());

    // Paused by its play button before the app went away: it stays paused.
    player.TogglePlay();
    // Makes sure that the toggle reached PlayState. Otherwise the last check could pass or fail
    // for another reason than the one tested.
    ASSERT_FALSE(view.PlayState);
    engine.ApplicationPaused.Raise(true);
    engine.ApplicationPaused.Raise(false);
    Step(3);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(SimpleVideoTest, ShaderRecordsReachTheFlatVideosQuadButEverythingInsideAPanorama) {
    Serve("/media/clip__640.mp4", GreenClip());
    Serve("/media/pano__640.mp4", GreenClip());
    auto flat = Video(host.Url("/media/clip"), "performance");
    auto pano = std::make_shared<Models::ContentTypes::PanoramaVideo>();
    pano->Id = "pano-1";
    pano->VideoUrl = host.Url("/media/pano");
    // The casts bring both contents to their common base, since a braced list in a loop needs
    // elements of one type. The shared pointers above keep the objects alive.
    for (Models::Content* content :
         {static_cast<Models::Content*>(flat.get()), static_cast<Models::Content*>(pano.get())}) {
        auto record = std::make_shared<Models::Shader>();
        record->Name = "UnlitTransparent";
        content->Shaders->push_back(record);
    }
    for (const auto& [content, reachesInside] :
         {std::pair<std::shared_ptr<Models::Content>, bool>{flat, false}, {pano, true}}) {
        IView& view = Bind(content);
        ASSERT_TRUE(Load(view));
        // Something drawn inside the video's object, as its play button's icon is.
        korvel::GameObject* inside = engine.GetScene().CreateObject("Icon", &view.ViewObject().transform());
        inside->AddComponent<korvel::MeshFilter>()->SetMesh(MeshTools::CreateQuadXZ(1, 1));
        auto* icon = inside->AddComponent<korvel::MeshRenderer>();
        // The icon starts with a material of its own, so its shader can change only if the update
        // reaches below the video's object.
        icon->SetSharedMaterial(std::make_shared<korvel::Material>("Unlit"));
        // Called by hand because the icon was added after the load. The same record then gives two
        // results: with the flat video the icon stays "Unlit", with the panorama it turns
        // "UnlitTransparent" along with the sphere.
        view.UpdateShader();
        EXPECT_EQ(view.ViewObject().GetComponent<korvel::MeshRenderer>()->GetMaterial()->GetShader()->Name(),
                  "UnlitTransparent");
        EXPECT_EQ(icon->GetMaterial()->GetShader()->Name(), reachesInside ? "UnlitTransparent" : "Unlit")
            << content->Id.value_or("");
        EXPECT_TRUE(view.IsTransparent());
    }
}

TEST_F(SimpleVideoTest, TheLoopWindowEndsWithinTheVideoAndAnEndWithoutLoopSwitchesThePlayStateOff) {
    Serve("/media/clip__640.mp4", GreenClip());
    // The clip lasts one second. An end of 0 (none given) and one of 5 (past the video) both
    // become about 0.9, while 0.5 lies within the clip and is kept.
    for (const auto& [asked, expected] :
         std::vector<std::pair<float, float>>{{0, 0.9f}, {5, 0.9f}, {0.5f, 0.5f}}) {
        auto* player = engine.GetScene().CreateObject("")->AddComponent<SimpleVideoPlayer>();
        // Set before Init, because the value is corrected against the video's length by the time
        // the player is ready.
        player->loopEnd = asked;
        EXPECT_EQ(player->GetCurrentProgress(), 0); // before any length is known
        player->Init(host.Url("/media/clip__640.mp4"));
        ASSERT_TRUE(StepUntil([&] { return player->IsReadyToPlay; }));
        // The tolerance of 0.05 s is one and a half frames at 30 frames a second, as the reported
        // length need not be exactly one second.
        EXPECT_NEAR(player->loopEnd, expected, 0.05f) << asked;
    }

    SimpleVideo& view = Loaded("performance");
    view.ViewObject().SetActive(true);
    ASSERT_TRUE(view.Player()->IsPlaying());
    auto states = std::make_shared<std::vector<bool>>();
    // Subscribed after playback has begun, so the start is not in the list and the first entry is
    // the end of the clip. This content does not ask for a loop.
    view.Player()->PlayStateChanged.Subscribe([states](bool state) { states->push_back(state); });
    ASSERT_TRUE(StepUntil([&] { return !states->empty(); }));
    EXPECT_EQ(*states, std::vector<bool>{false});
    EXPECT_FALSE(view.PlayState);
}

TEST_F(SimpleVideoTest, ThePlayButtonIsASquareOnTheVideoThatStartsItOrTogglesIt) {
    SimpleVideo& view = Loaded("performance");
    view.ViewObject().SetActive(true);
    auto* quad = view.ViewObject().GetComponent<korvel::MeshRenderer>();
    ASSERT_TRUE(StepUntil([&] { return quad->Enabled(); }));
    SimpleVideoPlayer& player = *view.Player();

    // The button hangs below the video's object and so inherits its uneven scale of 1.6 by 0.9.
    korvel::GameObject* object = engine.GetScene().CreateObject("PlayButton", &view.transform());
    object->AddComponent<korvel::MeshFilter>()->SetMesh(MeshTools::CreateQuadXZ(1, 1));
    auto* collider = object->AddComponent<korvel::BoxCollider>();
    auto* button = object->AddComponent<VideoPlayButton>();
    button->ButtonAction = PlayButtonAction::WhenPaused;
    Step();
    ASSERT_NE(button->Icon(), nullptr);
    EXPECT_FALSE(button->Icon()->Enabled()) << "the video plays";
    const korvel::Vector3 world = object->transform().LossyScale();
    // To be square in the world the button must undo the stretch: 0.9 / 1.6 = 0.5625 locally in x,
    // against 1 in z, gives 0.9 both ways. The icon is half of that, 0.45.
    EXPECT_NEAR(world.x, world.z, 1e-4f) << "square in the video's plane";
    EXPECT_NEAR(world.z, 0.9f, 1e-4f);
    EXPECT_NEAR(button->Icon()->transform().LossyScale().x, 0.45f, 1e-4f);

    // Raises the touch controller's event directly, with no ray cast. The button has to decide
    // from the hit's collider alone, and a null collider stands for a tap that met nothing.
    auto tap = [&](korvel::Collider* on) {
        korvel::RaycastHit hit;
        hit.collider = on;
        Touch::TouchController::Tapped().Raise({0, 0}, hit);
    };
    tap(collider);
    EXPECT_TRUE(player.IsPlaying()) << "WhenPaused leaves a playing video alone";
    // Pauses through the player and not through the button, so the icon has to follow the player's
    // state to appear.
    player.TogglePlay();
    EXPECT_TRUE(button->Icon()->Enabled());
    EXPECT_FALSE(view.PlayState);
    auto* other = engine.GetScene().CreateObject("Other")->AddComponent<korvel::BoxCollider>();
    tap(other);
    tap(nullptr);
    EXPECT_FALSE(player.IsPlaying()) << "taps elsewhere are ignored";
    tap(collider);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(view.PlayState);
    EXPECT_FALSE(button->Icon()->Enabled());

    // With Always the same tap that was ignored under WhenPaused now pauses the playing video.
    button->ButtonAction = PlayButtonAction::Always;
    tap(collider);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(button->Icon()->Enabled());
    // While the video is hidden the icon keeps its state.
    quad->SetEnabled(false);
    player.Play();
    EXPECT_TRUE(button->Icon()->Enabled());

    // Without a video above it the button removes itself.
    auto* lone = engine.GetScene().CreateObject("Lone")->AddComponent<VideoPlayButton>();
    // The button destroys itself during the steps, so the raw pointer must not be used after them.
    // The handle turns false once its target is gone.
    korvel::Handle<VideoPlayButton> loneHandle(lone);
    Step(2);
    EXPECT_FALSE(loneHandle);
}

TEST_F(SimpleVideoTest, APanoramaAsksForTheBestVersionAndShowsItsSphereFromTheLoadOn) {
    Serve("/media/pano__640.mp4", GreenClip());
    auto content = std::make_shared<Models::ContentTypes::PanoramaVideo>();
    content->Id = "pano-1";
    content->VideoUrl = host.Url("/media/pano");
    // The content gives no resolution, and the requests show that the search begins at __1920 all
    // the same.
    auto& view = dynamic_cast<PanoramaVideo&>(Bind(content));
    ASSERT_TRUE(Load(view));
    EXPECT_EQ(requests, 3) << "__1920, __1280, then __640";
    EXPECT_TRUE(popups->shown.empty());
    auto* sphere = view.ViewObject().GetComponent<korvel::MeshRenderer>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->Enabled()) << "untextured until the first frame, but shown";
    EXPECT_EQ(view.ViewObject().GetComponent<korvel::MeshFilter>()->SharedMesh,
              MeshTools::CreateSphereInvertedUV());
    view.ViewObject().SetActive(true);
    EXPECT_TRUE(view.Player()->IsPlaying());
    // Unlike the flat quad, the sphere is enabled before it has a picture, so the wait is for its
    // texture.
    ASSERT_TRUE(StepUntil([&] { return sphere->SharedMaterial()->MainTexture() != nullptr; }));
    view.Pause();
    EXPECT_FALSE(view.Player()->IsPlaying());
    view.ResetShader();
    EXPECT_EQ(sphere->GetMaterial()->GetShader()->Name(), "Unlit/Texture");
    EXPECT_TRUE(sphere->GetMaterial()->GetShader()->IsSupported());

    // Missing in every version: one notice, and the sphere still shows.
    auto missing = std::make_shared<Models::ContentTypes::PanoramaVideo>();
    missing->Id = "pano-2";
    missing->VideoUrl = host.Url("/media/none");
    auto& failed = dynamic_cast<PanoramaVideo&>(Bind(missing));
    ASSERT_TRUE(Load(failed));
    // The count covers both videos of this test, and the first raised none, so the one notice
    // belongs to the failed panorama.
    EXPECT_EQ(popups->shown.size(), 1u);
    ASSERT_NE(failed.ViewObject().GetComponent<korvel::MeshRenderer>(), nullptr);
    EXPECT_TRUE(failed.ViewObject().GetComponent<korvel::MeshRenderer>()->Enabled());
}

TEST_F(SimpleVideoTest, AnExternalVideoPlaysItsAddressAsItIsAndRespectsItsVisibility) {
    const std::string url = Serve("/outside/film.mp4", GreenClip());
    auto content = std::make_shared<Models::ContentTypes::ExternalVideo>();
    content->Id = "external-1";
    content->VideoUrl = url;
    content->Loop = true;
    auto& view = dynamic_cast<ExternalVideo&>(Bind(content));
    ASSERT_TRUE(Load(view));
    // The address must come through unchanged, with no version suffix. One request shows that no
    // other version was tried.
    EXPECT_EQ(view.Player()->VideoURL(), url);
    EXPECT_EQ(requests, 1);
    // Hidden by the controller (another content full screen) when its first frame arrives.
    view.VisibilityState = false;
    view.ViewObject().SetActive(true);
    auto* quad = view.ViewObject().GetComponent<korvel::MeshRenderer>();
    // Waiting for the quad to be enabled would never end here, so the texture is what tells that a
    // frame has come. The two further steps leave time for a late enabling to show itself.
    ASSERT_TRUE(StepUntil([&] { return quad->SharedMaterial()->MainTexture() != nullptr; }));
    Step(2);
    EXPECT_FALSE(quad->Enabled()) << "a hidden external video stays hidden";
    // Looping as a whole: past the end it starts again and plays on.
    Step(90);
    EXPECT_TRUE(view.Player()->IsPlaying());
    EXPECT_TRUE(view.PlayState);
    EXPECT_LT(view.Player()->GetCurrentTime(), 0.95f);

    // An unreachable address: one notice, no retry, and the load still ends.
    auto gone = std::make_shared<Models::ContentTypes::ExternalVideo>();
    gone->Id = "external-2";
    gone->VideoUrl = host.Url("/outside/gone.mp4");
    auto& failed = dynamic_cast<ExternalVideo&>(Bind(gone));
    ASSERT_TRUE(Load(failed));
    // One request for the film before and one for this address, so the failed one was not asked
    // for again.
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(popups->shown.size(), 1u);
}

} // namespace
} // namespace Korvel::testing
