/*
 * Drives the menu's gallery, capture viewer, sharing, screen recording and movie playback against
 * a temporary data folder. The fixture stands in for the phone: the share chooser appends to a
 * list, and the recorder's state changes come back as host messages. Tests write capture files,
 * switch views and step frames, then look at records, textures, labels and requests. Work that
 * runs on other threads (picture reading, finishing a recording, decoding) is awaited with bounded
 * loops, because stepping frames alone gives those threads no fixed amount of time.
 */
#include "MenuFixture.h"

#include "base/Clock.h"
#include "engine/assets/AssetSystem.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/render/resources/Texture.h"
#include "engine/video/FlatVideo.h"
#include "engine/video/VideoDecoder.h"
#include "host/Microphone.h"
#include "host/java/AndroidClasses.h"
#include "host/java/ScreenRecorder.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/MainThread.h"
#include "platform/TemporaryFolder.h"
#include "platform/phone/Application.h"
#include "services/sharing/ShareMediaHelper.h"
#include "ui/capture/MediaRecordButton.h"
#include "ui/capture/MediaViewData.h"
#include "ui/capture/VideoRecorder.h"
#include "ui/gallery/FullscreenMoviePlayer.h"
#include "ui/gallery/GalleryThumbnail.h"
#include "ui/gallery/GalleryUIView.h"
#include "ui/gallery/MediaPreviewElement.h"
#include "ui/gallery/MediaPreviewUIView.h"
#include "widgets/MediaSlider.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace Korvel::testing {
namespace {

namespace fs = std::filesystem;

/// The menu over a data folder of its own, with the phone's recorder, share chooser and media
/// store as the host provides them.
class CaptureTest : public MenuTest {
public:
    korvel::TemporaryFolder data;
    // Filled by the chooser callback in place of a chooser on screen, so a refused share shows up
    // as a list that did not grow.
    std::vector<korvel::ShareRequest> shared;
    std::vector<std::string> recorderStates;
    // Borrowed from the engine, which owns the system that AddSystem returned.
    korvel::ScreenRecorder* recorder = nullptr;

    CaptureTest() {
        // The gallery and the media paths resolve below this folder, so it has to be set before a
        // test opens a screen or asks for a path.
        korvel::Application::State().persistentDataPath = data.path;
        // Each state is noted and then passed on as a message addressed by object name. A test
        // that wants the menu's own recorder component to hear it must first create an object
        // under that name.
        recorder = &engine.AddSystem<korvel::ScreenRecorder>([this](const std::string& state) {
            recorderStates.push_back(state);
            korvel::Java::DeliverMessage({"VideoRecorder", "RecorderStateChanged", state});
        });
        korvel::AndroidClassesOptions android;
        android.dataFolder = data.path;
        android.chooser = [this](const korvel::ShareRequest& request) { shared.push_back(request); };
        android.mediaFolders = korvel::MediaStore::BesideData(data.path);
        android.recorder = recorder;
        korvel::RegisterAndroidClasses(std::move(android));
    }

    /// A picture file in the captures folder, written `age` seconds ago.
    fs::path Capture(const std::string& name, int age) {
        korvel::Image image;
        image.width = 40;
        image.height = 60;
        // Four bytes for each of the 40 x 60 pixels. The size matters to the tests: a tenth of it
        // is 4 x 6, and the square cut from that is 4 x 4.
        image.pixels.assign(40 * 60 * 4, 200);
        const fs::path path = data / "CapturedPictures" / (name + ".png");
        EXPECT_TRUE(korvel::Files::CreateFolders(path.parent_path()));
        EXPECT_TRUE(korvel::Files::Replace(path, *korvel::ImageCodec::EncodePng(image)));
        // The time is set by hand because files written in quick succession could carry nearly
        // equal times. A larger `age` means an older file, which is listed later.
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(age));
        return path;
    }

    /// Opens the gallery and lets it list the captures, which it reads over a few frames.
    std::vector<MediaRecord> OpenGallery(int frames = 12) {
        menu->ChangeView(ViewType::Gallery);
        Step(frames);
        // The records are shared pointers, so the returned list keeps them alive after the gallery
        // has let go of its own.
        return menu->GalleryView->GetMediasInGallery();
    }

    /// Whether an active label shows `text`.
    bool Shows(const std::string& text) {
        for (korvel::Label* label : scene.FindObjectsOfType<korvel::Label>()) {
            if (label->GetText() == text) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(CaptureTest, GalleryListsCapturesNewestFirstAndKnowsVideosByName) {
    // Written in the order 300, 10, 100 seconds old and expected as 10, 100, 300, so neither the
    // order of writing nor its reverse would pass.
    Capture("KorvelScreenShot_100_5", 300);
    Capture("KorvelVideoCapture_200", 10);
    Capture("KorvelScreenShot_150_17", 100);
    const std::vector<MediaRecord> listed = OpenGallery();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0]->FileName, "KorvelVideoCapture_200");
    EXPECT_EQ(listed[0]->type, CaptureType::Video);
    // No such video was written, only its picture: the kind and the video's path both follow from
    // the file name.
    EXPECT_EQ(listed[0]->videoURI, (data / "CapturedVideos" / "KorvelVideoCapture_200.mp4").string());
    EXPECT_EQ(listed[1]->FileName, "KorvelScreenShot_150_17");
    EXPECT_EQ(listed[2]->type, CaptureType::Photo);
    // Held at a tenth of their size.
    EXPECT_EQ(listed[2]->texture->Width(), 4);
    // Back clears it; the next opening reads the folder again.
    Back();
    EXPECT_TRUE(menu->GalleryView->GetMediasInGallery().empty());
    // The test still holds the record, so an empty texture here means that the gallery cleared it,
    // not that the record died with the list.
    EXPECT_FALSE(listed[0]->texture) << "the pictures are let go";
}

TEST_F(CaptureTest, PicturesAreReadCutAndReducedOnAWorkerWhileWhatIsInShows) {
    // A single worker makes the order of the jobs predictable: one blocked job holds back whatever
    // is queued after it.
    auto& assets = engine.AddSystem<korvel::AssetSystem>(1);
    Capture("KorvelScreenShot_100_5", 20);
    Capture("KorvelScreenShot_150_17", 10);
    const std::vector<MediaRecord> listed = OpenGallery();
    ASSERT_EQ(listed.size(), 2u);
    ASSERT_TRUE(assets.WaitAll(30));
    for (GalleryThumbnail* thumbnail : scene.FindObjectsOfType<GalleryThumbnail>()) {
        ASSERT_TRUE(thumbnail->thumbImage->Sprite) << "the square is cut";
        const auto& square = *thumbnail->thumbImage->Sprite->GetTexture();
        // The picture went from 40 x 60 to 4 x 6 when it was reduced, and the cut takes the height
        // from 6 to 4.
        EXPECT_EQ(square.Width(), 4);
        EXPECT_EQ(square.Height(), 4);
    }

    MediaPreviewUIView& viewer = *menu->MediaPreviewView;
    // Tests the condition before each frame and once more after the last, so it returns false when
    // 120 frames were not enough instead of hanging.
    const auto stepUntil = [&](const std::function<bool()>& condition) {
        for (int frame = 0; frame < 120 && !condition(); ++frame) {
            Step();
        }
        return condition();
    };
    // Collects the texture of each preview element, null where an element has no picture, so that
    // tests can compare which texture object is on screen and not just its size.
    const auto shown = [&] {
        std::vector<std::shared_ptr<korvel::Texture>> textures;
        for (auto* element : scene.FindObjectsOfType<MediaPreviewElement>()) {
            auto* image = element->gameObject().GetComponentInChildren<korvel::UiImage>(true);
            textures.push_back(image && image->Sprite ? image->Sprite->GetTexture() : nullptr);
        }
        return textures;
    };
    // The one worker is held busy, so that the full size cannot come before it is looked for.
    std::promise<void> release;
    // The job waits on a shared future, which keeps the lambda copyable. Should an assertion leave
    // the test early, destroying the promise also makes the future ready, so the worker is not
    // left waiting for ever.
    assets.Run<int>(
        nullptr, [held = release.get_future().share()] { return (held.wait(), 0); }, [](int) {});
    menu->ChangeView(ViewType::CaptureViewer);
    viewer.SetData(listed[0]);
    ASSERT_TRUE(stepUntil([&] { return viewer.GetCurrentMediaData() == listed[0]; }));
    EXPECT_EQ(listed[0]->texture->Width(), 4) << "the reduced copy shows meanwhile";
    // The blocked job counts as one, so a count above one means that the read of the full size is
    // queued behind it.
    EXPECT_GT(assets.PendingCount(), 1u) << "the full size is read on the worker";
    // This has to come before WaitAll, which would otherwise wait for a job that nothing lets
    // finish.
    release.set_value();
    ASSERT_TRUE(assets.WaitAll(30));
    EXPECT_EQ(listed[0]->texture->Width(), 40) << "then the full size";
    EXPECT_EQ(shown().at(0), listed[0]->texture);

    // A swipe on: the one left keeps its full size until its reduced copy is made.
    viewer.SetData(listed[1]);
    // A change of picture has two stages: first nothing is current, then the new record is. The
    // width is checked between the two, where the old picture must still be in full size.
    ASSERT_TRUE(stepUntil([&] { return !viewer.GetCurrentMediaData(); }));
    EXPECT_EQ(listed[0]->texture->Width(), 40);
    ASSERT_TRUE(stepUntil([&] { return viewer.GetCurrentMediaData() == listed[1]; }));
    ASSERT_TRUE(assets.WaitAll(30));
    // The swap is complete once the worker is idle: the picture left behind is back to 4 wide and
    // the current one has grown to 40.
    EXPECT_EQ(listed[0]->texture->Width(), 4);
    EXPECT_EQ(listed[1]->texture->Width(), 40);
    EXPECT_EQ(shown(),
              (std::vector<std::shared_ptr<korvel::Texture>>{listed[0]->texture, listed[1]->texture}));

    // Swiped away before its full size comes: that picture is dropped, and the reduced copy stays.
    viewer.SetData(listed[0]);
    ASSERT_TRUE(stepUntil([&] { return viewer.GetCurrentMediaData() == listed[0]; }));
    viewer.SetData(listed[1]);
    Step(3);
    ASSERT_TRUE(assets.WaitAll(30));
    EXPECT_EQ(listed[0]->texture->Width(), 4);
}

TEST_F(CaptureTest, ViewerActsOnNothingWhenNoCaptureIsCurrent) {
    const fs::path file = Capture("KorvelScreenShot_100_5", 10);
    ASSERT_EQ(OpenGallery(6).size(), 1u);
    // A record the gallery does not hold: no picture becomes current.
    auto stranger = std::make_shared<MediaViewData>();
    // The path is that of a file the gallery does list, but the record is another object. The
    // viewer goes by the record, not by the path.
    stranger->PhotoURI = file.string();
    menu->ChangeView(ViewType::CaptureViewer);
    menu->MediaPreviewView->SetData(stranger);
    Step(40);
    EXPECT_FALSE(menu->MediaPreviewView->GetCurrentMediaData());
    ASSERT_TRUE(menu->MediaPreviewView->gameObject().ActiveInHierarchy());
    ASSERT_TRUE(TapControl("Share"));
    Step(2);
    EXPECT_TRUE(shared.empty());
    // The first tap raises the question and the second presses the button of the same name in it.
    // Even a confirmed deletion has to leave the file alone while no record is current.
    ASSERT_TRUE(TapControl("Delete"));
    Step(2);
    ASSERT_TRUE(TapControl("Delete")) << "the question";
    Step(2);
    EXPECT_TRUE(fs::exists(file)) << "nothing is deleted";

    // The gallery's own record becomes current and is shared as a picture, once the share
    // button is back.
    menu->MediaPreviewView->SetData(menu->GalleryView->GetMediasInGallery().front());
    Step(40);
    // The earlier tap on Share started the rest although nothing was shared. The steps since then
    // add up to 2 + 2 + 2 + 40 = 46, and to 196 after the next call, by which time the button is
    // back.
    EXPECT_FALSE(korvel::Inspection::FindControl("Share")) << "the share button rests for 3 s";
    Step(150);
    ASSERT_TRUE(menu->MediaPreviewView->GetCurrentMediaData());
    ASSERT_TRUE(TapControl("Share"));
    Step(2);
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].type, "image/*");
    EXPECT_EQ(fs::path(shared[0].file), file);
}

TEST_F(CaptureTest, SharingHandsOutOnlyCaptureFiles) {
    auto* helper = menu->gameObject().AddComponent<ShareMediaHelper>();
    const fs::path video = data / "CapturedVideos" / "KorvelVideoCapture_7.mp4";
    // The video does not exist on disk: what decides is where the path leads, not whether a file
    // is there.
    helper->ShareMedia(video.string(), true, "Look!");
    helper->ShareMedia((data / "Preferences.json").string(), false, "");
    // As text this path begins inside the videos folder, but it resolves to the preferences file
    // beside it, so comparing the start of the string would not be enough to refuse it.
    helper->ShareMedia((data / "CapturedVideos" / ".." / "Preferences.json").string(), false, "");
    ASSERT_EQ(shared.size(), 1u) << "files outside the capture folders are refused";
    EXPECT_EQ(shared[0].type, "video/*");
    EXPECT_EQ(shared[0].file, video);
    EXPECT_EQ(shared[0].text, "Look!");

    std::vector<bool> completed;
    // The event belongs to the class, not to `helper`, and the listener refers to a local list. It
    // is therefore unsubscribed before the test ends.
    const auto listening =
        ShareMediaHelper::ShareCompleted().Subscribe([&](bool done) { completed.push_back(done); });
    // Empty text opens no chooser and reports no completion: after both calls there is one new
    // request and a single `true`.
    helper->ShareText("");
    helper->ShareText("Beat my score");
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[1].type, "text/plain");
    EXPECT_EQ(shared[1].text, "Beat my score");
    EXPECT_EQ(completed, std::vector<bool>{true});
    ShareMediaHelper::ShareCompleted().Unsubscribe(listening);
}

TEST_F(CaptureTest, RecordingThatCannotPrepareItsFileDoesNotStart) {
    // Something that is not a folder stands where the videos go.
    ASSERT_TRUE(korvel::Files::Replace(data / "CapturedVideos", "not a folder"));
    // Host messages find their target by object name, so the component would not hear the
    // recorder's answers under another name.
    korvel::GameObject* holder = scene.CreateObject(VideoRecorder::ObjectName);
    auto* recorder = holder->AddComponent<VideoRecorder>();
    // The recorder's answers come as the host delivers them, at a frame's start.
    korvel::MainThread::RunPosted();
    Step();
    ASSERT_EQ(recorder->State, VideoRecorderState::Ready);
    recorder->StartRecording();
    Step(2);
    // `this->` reaches the fixture's screen recorder, which the local component of the same name
    // hides. Nothing may be running there, no path may be kept, and the user must see the error.
    EXPECT_FALSE(this->recorder->Recording());
    EXPECT_TRUE(recorder->LastPath().empty());
    EXPECT_TRUE(Shows(Utils::Localization::GetString("Error.IOException")));
}

/// A sound source the test feeds, as a microphone's thread would.
class FedSound final : public korvel::SoundCapture {
public:
    explicit FedSound(korvel::MicrophoneSink sink) : sink(std::move(sink)) {}
    // Public so that the test can push samples straight into the recorder: a pointer to floats and
    // their number.
    korvel::MicrophoneSink sink;
};

TEST_F(CaptureTest, RecordingsHearTheMicrophoneOnlyWhenAllowed) {
    // Borrowed: the recorder owns the source through the unique pointer it is given, so this is
    // used only between Start and Stop.
    FedSound* open = nullptr;
    std::vector<std::string> states;
    // Declared after `states` and `open`, which its callbacks refer to, so that it is destroyed
    // before them.
    korvel::ScreenRecorder recorder(
        [&](const std::string& state) { states.push_back(state); },
        [&](korvel::MicrophoneSink sink) -> std::unique_ptr<korvel::SoundCapture> {
            auto source = std::make_unique<FedSound>(std::move(sink));
            open = source.get();
            return source;
        });
    recorder.SetResolution(64, 48);
    for (bool allowed : {false, true}) {
        const fs::path video = data / (allowed ? "heard.mp4" : "silent.mp4");
        // The permission has to be set before Start, because that is when the recorder decides
        // whether to ask for a sound source. `open` staying null shows that a recorder without
        // permission never opens one.
        recorder.SetAudioPermission(allowed);
        open = nullptr;
        states.clear();
        ASSERT_TRUE(recorder.Start(video));
        EXPECT_EQ(recorder.HearsMicrophone(), allowed);
        ASSERT_EQ(open != nullptr, allowed);
        // A thirtieth of a second of sound per pass, so the 30 passes add up to one second.
        std::vector<float> tone(korvel::Microphone::SampleRate / 30);
        for (int frame = 0; frame < 30; ++frame) {
            if (open) {
                for (std::size_t i = 0; i < tone.size(); ++i) {
                    // The angle runs on from the samples of earlier passes, so the tone does not
                    // jump where two blocks meet.
                    tone[i] = 0.5f * std::sin(static_cast<float>(frame * tone.size() + i) * 0.06f);
                }
                open->sink(tone.data(), static_cast<int>(tone.size()));
            }
            Step(2);
            recorder.Draw();
        }
        recorder.Stop();
        // The file is finished on its own thread, which then says so.
        for (int wait = 0; wait < 5000 && (states.empty() || states.back() != "stopped"); ++wait) {
            // The news that the file is finished reaches `states` through the main thread's queue,
            // so without this call the loop would just run out its 5000 x 2 ms, about ten seconds.
            korvel::MainThread::RunPosted();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(states.empty());
        ASSERT_EQ(states.back(), "stopped");
        korvel::VideoDecoder decoder(video, false);
        korvel::VideoDecoder::Info info;
        std::string error;
        // The decoder opens the file in the background, so it is polled until it leaves Opening,
        // whether it then succeeded or failed.
        for (int wait = 0;
             wait < 5000 && decoder.GetState(&info, &error) == korvel::VideoDecoder::State::Opening; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(decoder.GetState(&info, &error), korvel::VideoDecoder::State::Ready)
            << (allowed ? "heard: " : "silent: ") << error << " " << fs::file_size(video);
        // Without permission the file must have no sound at all, rather than a track of silence.
        EXPECT_EQ(info.hasSound, allowed);
        EXPECT_EQ(info.width, 64);
    }
}

TEST_F(CaptureTest, CapturedVideosPlayWithASeekBarThatPausesAndMovesThem) {
    // Two seconds of grey, as the recorder would have left them.
    const fs::path file = data / "CapturedVideos" / "KorvelVideoCapture_1.mp4";
    ASSERT_TRUE(korvel::Files::CreateFolders(file.parent_path()));
    ASSERT_TRUE(korvel::testing::WriteFlatVideo(file, 64, 48, 60));

    FullscreenMoviePlayer* movie = FullscreenMoviePlayer::Play(menu->transform(), file.string());
    ASSERT_TRUE(movie);
    // The handle turns empty when the player is destroyed, which the raw pointer could not tell.
    // The last check relies on that.
    const korvel::Handle<FullscreenMoviePlayer> open(movie);
    // The length stays at zero until the file is open. Each pass both steps a frame and sleeps, so
    // the menu and the decoder can each get on.
    for (int wait = 0; wait < 5000 && movie->GetLength() <= 0; ++wait) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_NEAR(movie->GetLength(), 2, 0.1);
    ASSERT_TRUE(movie->seekBar);
    EXPECT_TRUE(movie->seekBar->gameObject().ActiveInHierarchy());
    EXPECT_EQ(movie->seekBar->Player(), movie);

    // The movie starts by itself, so this first tap pauses it, and the same button resumes it
    // further down.
    ASSERT_TRUE(TapControl("PlayButton"));
    Step(2);
    EXPECT_TRUE(movie->Paused());
    EXPECT_TRUE(movie->playIcon->ActiveSelf());
    movie->SeekTo(1.5f);
    // Seeking takes effect some frames later, and here while paused, so the test waits for the
    // time to come within 0.1 s of the target.
    for (int wait = 0; wait < 5000 && std::abs(movie->GetCurrentTime() - 1.5f) > 0.1f; ++wait) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_NEAR(movie->GetCurrentTime(), 1.5f, 0.1f);
    // 1.5 s of a length of 2 s is 0.75.
    EXPECT_NEAR(movie->GetCurrentProgress(), 0.75f, 0.05f);
    ASSERT_TRUE(TapControl("PlayButton"));
    Step(2);
    EXPECT_FALSE(movie->Paused());

    // True because a player was open. Its object goes within the next frames, hence the steps
    // before the handle is checked.
    EXPECT_TRUE(FullscreenMoviePlayer::CloseIfOpen());
    Step(2);
    EXPECT_FALSE(open);
}

TEST_F(CaptureTest, PhotoNamesCarryUnpaddedMilliseconds) {
    // At this size a double moves in steps of about 0.00000024, so the fraction is really held as
    // 0.00699997. Cut off to whole milliseconds it would give 6; the name has to end in 7, and not
    // in 007.
    auto clock = std::make_shared<korvel::ManualClock>(
        korvel::DateTime::FromUnixSeconds(1'700'000'000.007, korvel::DateTimeKind::Utc));
    korvel::Clock::Install(clock);
    EXPECT_EQ(CaptureFiles::NewPhotoName(), "KorvelScreenShot_1700000000_7");
    MediaViewData photo;
    photo.FileName = "KorvelScreenShot_1_2";
    // A photo's path is built from its name below the data folder, although PhotoURI is empty. A
    // video's is returned as it stands.
    EXPECT_EQ(photo.GetMediaUri(), (data / "CapturedPictures" / "KorvelScreenShot_1_2.png").string());
    photo.type = CaptureType::Video;
    photo.videoURI = "/v.mp4";
    EXPECT_EQ(photo.GetMediaUri(), "/v.mp4");
}

} // namespace
} // namespace Korvel::testing
