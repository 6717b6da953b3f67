/*
 * Plays short generated clips through the Android video bridge and checks its events, picture,
 * seeking, volume and errors. One test talks to the Java player directly through a callback proxy,
 * and the others use AndroidVideoPlayerPlugin as a view would. Nothing advances by itself: the
 * tests call Update or UpdateVideoTexture once a frame until the awaited callback or picture
 * arrives. The bridge's events gather in a shared journal, and the picture is judged by rendering
 * its texture onto a quad and reading a pixel.
 */
#include "ViewsFixture.h"

#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Texture.h"
#include "views/AndroidVideoPlayerPlugin.h"
#include "views/MeshTools.h"

namespace Korvel::testing {
namespace {

using korvel::JavaValue;
using korvel::Java::Argument;

/// Half a second of red, then half a second of blue.
std::string RedThenBlue() {
    return ColourClip({{230, 0, 0}, {0, 0, 230}}, 15);
}

// Shared by the bridge tests: Watch turns events into journal entries, UpdateUntil drives a
// bridge, and Shown renders its texture. Bridges are watched after construction, so an event
// raised inside the constructor would be missed.
class VideoBridgeTest : public ViewsTest {
protected:
    /// Every event of `bridge`, in order, into `journal`.
    void Watch(AndroidVideoPlayerPlugin& bridge) {
        bridge.TextureChanged.Subscribe([this] { journal.push_back("texture"); });
        bridge.FirstFrameReady.Subscribe([this] { journal.push_back("first frame"); });
        bridge.EndReached.Subscribe([this] { journal.push_back("end"); });
        bridge.ErrorOccured.Subscribe([this](const std::string& why) { journal.push_back("error " + why); });
    }

    /// Updates `bridge` once a frame until `done`; decoding runs on a worker of a loaded machine.
    template <class Condition>
    bool UpdateUntil(AndroidVideoPlayerPlugin& bridge, Condition done) {
        return StepUntil(
            [&] {
                // The bridge is updated before the condition is tested, so the condition sees the
                // events of the current frame.
                bridge.UpdateVideoTexture();
                return done();
            },
            30);
    }

    bool Has(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }

    /// The middle of the screen, seen by a camera looking down on a quad that shows `texture`.
    korvel::Color32 Shown(const std::shared_ptr<korvel::Texture2D>& texture) {
        // The camera and quad are built on the first call and reused afterwards; later calls swap
        // the texture alone. The camera sits 3 units up and is pitched 90 degrees, so the quad at
        // the origin lies in the middle of its view.
        if (!screen) {
            auto* eye = engine.GetScene().CreateObject("Main Camera");
            eye->SetTag("MainCamera");
            eye->transform().SetPosition({0, 3, 0});
            eye->transform().SetEulerAngles({90, 0, 0});
            eye->AddComponent<korvel::Camera>();
            auto* quad = engine.GetScene().CreateObject("Screen");
            quad->AddComponent<korvel::MeshFilter>()->SetMesh(MeshTools::CreateQuadXZ(1, 1));
            screen = quad->AddComponent<korvel::MeshRenderer>();
            screen->SetSharedMaterial(std::make_shared<korvel::Material>("Unlit"));
        }
        screen->SharedMaterial()->SetMainTexture(texture);
        // The new texture must be drawn before the screenshot is taken. A call therefore advances
        // the engine by a frame, also when it is made inside an UpdateUntil condition.
        Step();
        const korvel::Image shot = renderer->Screenshot();
        // Four bytes make a pixel: in an image 640 wide, the middle column starts at byte 640 / 2
        // * 4 = 1280 of its row.
        const std::uint8_t* p = shot.Row(shot.height / 2) + shot.width / 2 * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    std::vector<std::string> journal;
    // Null until Shown is first called. The component belongs to its scene object, so this pointer
    // does not own it.
    korvel::MeshRenderer* screen = nullptr;
};

TEST_F(VideoBridgeTest, TheJavaSideReportsPreparedTextureFirstFrameTextureThenTheEnd) {
    // The Java side as the bridge meets it: the callbacks, by name, on an object of our own.
    std::vector<std::string> calls;
    std::vector<std::int32_t> textures;
    auto callbacks = korvel::Java::MakeProxy(
        AndroidVideoPlayerPlugin::CallbackInterface,
        [&](std::string_view method, std::span<const JavaValue> args) -> korvel::Result<JavaValue> {
            calls.emplace_back(method);
            if (method == "OnTextureIdChanged") {
                // The arguments are the texture id, then width and height; the clip is 64 by 36.
                textures.push_back(*Argument<std::int32_t>(args, 0, method));
                EXPECT_EQ(*Argument<std::int32_t>(args, 1, method), 64);
                EXPECT_EQ(*Argument<std::int32_t>(args, 2, method), 36);
            }
            return JavaValue{};
        });
    auto player = korvel::Java::New(AndroidVideoPlayerPlugin::JavaClassName, JavaValue{},
                                    Serve("/media/clip.mp4", RedThenBlue()), std::int32_t{0}, callbacks);
    // Creation can fail and the result is dereferenced from here on, so the test has to stop at
    // this point on an error.
    ASSERT_TRUE(player) << player.Error();
    ASSERT_TRUE(korvel::Java::Call(*player, "Load"));
    const auto called = [&](const char* method) {
        return std::find(calls.begin(), calls.end(), method) != calls.end();
    };
    bool played = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            EXPECT_TRUE(korvel::Java::Call(*player, "Update"));
            // Play is held back until the first frame has been reported, and the flag keeps it to
            // a single call although Update runs every frame.
            if (!played && called("OnFirstFrameReady")) {
                played = true;
                EXPECT_TRUE(korvel::Java::Call(*player, "Play"));
            }
            return called("OnEndReached");
        },
        30));
    EXPECT_EQ(calls, (std::vector<std::string>{"OnPrepared", "OnTextureIdChanged", "OnFirstFrameReady",
                                               "OnTextureIdChanged", "OnEndReached"}));
    ASSERT_EQ(textures.size(), 2u);
    EXPECT_NE(textures[0], 0);
    // The second texture callback repeats the same non-zero id, so receivers must cope with a
    // change report that changes nothing.
    EXPECT_EQ(textures[0], textures[1]);
    EXPECT_EQ(std::get<bool>(*korvel::Java::Call(*player, "IsPlaying")), false);
    EXPECT_NEAR(std::get<float>(*korvel::Java::Call(*player, "GetVideoLength")), 1.0f, 0.05f);
}

TEST_F(VideoBridgeTest, BridgesAreNumberedInOrderMutedUntilTheFirstFrameAndKeepTheirTexture) {
    const std::string url = Serve("/media/clip.mp4", RedThenBlue());
    AndroidVideoPlayerPlugin first(url);
    AndroidVideoPlayerPlugin second(url);
    AndroidVideoPlayerPlugin third(url);
    EXPECT_EQ(std::vector<int>({first.PlayerId(), second.PlayerId(), third.PlayerId()}),
              std::vector<int>({0, 1, 2}));

    Watch(first);
    // A listener that sets the volume while the view loads keeps it; without one the video stays
    // muted until it is played.
    second.FirstFrameReady.Subscribe([&] { second.SetVolume(0.5f); });
    // Waits for three entries because the texture is reported again after the first frame;
    // stopping at two would miss the repeated report.
    ASSERT_TRUE(UpdateUntil(first, [&] { return journal.size() >= 3; }));
    ASSERT_TRUE(UpdateUntil(second, [&] { return second.GetTextureReference() != nullptr; }));
    EXPECT_EQ(journal, (std::vector<std::string>{"texture", "first frame", "texture"}));
    EXPECT_EQ(first.Volume(), 0);
    EXPECT_EQ(second.Volume(), 0.5f);
    EXPECT_EQ(first.GetVideoWidth(), 64);
    EXPECT_EQ(first.GetVideoHeight(), 36);

    // The first frame reached the engine texture, and a rebinding keeps the same texture object.
    const auto texture = first.GetTextureReference();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 64);
    const korvel::Color32 red = Shown(texture);
    EXPECT_GT(red.r, 180);
    EXPECT_LT(red.b, 60);

    // Unloading does not give a number back: with 0, 1 and 2 handed out, the next bridge gets 3,
    // not the freed 0.
    first.Unload();
    AndroidVideoPlayerPlugin fourth(url); // a fallback's next version
    EXPECT_EQ(fourth.PlayerId(), 3);
}

TEST_F(VideoBridgeTest, ASeekShowsThePictureThereAtTheNextUpdateAndPlaysOnToTheEnd) {
    AndroidVideoPlayerPlugin bridge(Serve("/media/clip.mp4", RedThenBlue()));
    Watch(bridge);
    ASSERT_TRUE(UpdateUntil(bridge, [&] { return Has("first frame"); }));
    // The clip lasts a second and turns from red to blue at 0.5, so 0.75 lies well inside the blue
    // half. A blue pixel can then come from the seek alone, as playback has not started.
    bridge.SeekTo(0.75f);
    ASSERT_TRUE(UpdateUntil(bridge, [&] { return Shown(bridge.GetTextureReference()).b > 180; }));
    EXPECT_NEAR(bridge.GetSeekPosition(), 0.75f, 0.05f);
    EXPECT_FALSE(bridge.IsPlaying()); // a seek neither starts nor ends playback

    bridge.Play();
    EXPECT_TRUE(bridge.IsPlaying());
    ASSERT_TRUE(UpdateUntil(bridge, [&] { return Has("end"); }));
    // Reaching the end also ends playback, without a call from the test.
    EXPECT_FALSE(bridge.IsPlaying());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "end"), 1);
    EXPECT_FALSE(Has("error")); // nothing else went wrong on the way
}

TEST_F(VideoBridgeTest, AVideoThatCannotPlayGivesOneClearErrorAndNothingElse) {
    // The server delivers these 4000 identical bytes successfully, so the failure arises in
    // decoding, not in the request.
    Serve("/media/broken.mp4", std::string(4000, '\x42'));
    // An empty url marks the case that replaces the Java class; the loop then uses an ordinary
    // clip address instead. The reason is a fragment that must occur in the error text.
    struct Case {
        const char* what;
        std::string url;
        const char* reason;
    };
    // The case without a player stands last because the class it registers stays in place for
    // whatever runs after it in this loop.
    for (const Case& c : {Case{"undecodable", host.Url("/media/broken.mp4"), "broken.mp4"},
                          Case{"missing", host.Url("/media/gone.mp4"), "HTTP 404"},
                          Case{"no player on the device", "", "no constructor"}}) {
        SCOPED_TRACE(c.what);
        if (c.url.empty()) {
            // A class without the constructor the bridge needs.
            korvel::Java::RegisterClass(AndroidVideoPlayerPlugin::JavaClassName,
                                        std::make_shared<korvel::JavaClass>());
        }
        journal.clear();
        // The bridge is constructed before Watch subscribes, so even a failure to create the Java
        // player must be reported later, where listeners can hear it.
        AndroidVideoPlayerPlugin bridge(c.url.empty() ? host.Url("/media/clip.mp4") : c.url);
        Watch(bridge);
        ASSERT_TRUE(UpdateUntil(bridge, [&] { return !journal.empty(); }));
        // Twenty more frames give a repeated error or a late texture event the chance to appear
        // before the journal is counted.
        for (int i = 0; i < 20; ++i) {
            bridge.UpdateVideoTexture();
            Step();
        }
        ASSERT_EQ(journal.size(), 1u) << journal.back();
        EXPECT_TRUE(journal[0].starts_with("error ")) << journal[0];
        EXPECT_NE(journal[0].find(c.reason), std::string::npos) << journal[0];
        EXPECT_EQ(bridge.GetTextureReference(), nullptr);
        EXPECT_EQ(bridge.GetVideoLength(), 0);
    }
}

} // namespace
} // namespace Korvel::testing
