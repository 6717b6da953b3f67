// The desktop's cameras other than the room: picture and video files shown upright and covering
// the screen through the AR camera, and webcams that are not there.

#include "base/Clock.h"
#include "engine/ar/ArCamera.h"
#include "engine/ar/ArSession.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/video/VideoEncoder.h"
#include "host/camera/CameraSystem.h"
#include "host/camera/PictureSource.h"
#include "host/camera/Upright.h"
#include "platform/Image.h"
#include "platform/TemporaryFolder.h"
#include "platform/phone/CameraDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace korvel {
namespace {

using ::testing::HasSubstr;

// The order matters: each value is also the index of its colour below. A lower quadrant adds 2 and
// a right-hand one adds 1, which is how Quadrants picks colours and why QuadrantOf's int can be
// compared with a Quadrant.
enum Quadrant { TopLeft, TopRight, BottomLeft, BottomRight };
const Color32 QuadrantColours[] = {
    {220, 30, 30, 255}, {30, 200, 30, 255}, {30, 30, 220, 255}, {230, 220, 30, 255}};

/// Four colours, one a quarter, as seen upright.
Image Quadrants(int width, int height) {
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For a 320 by 240 picture, pixel (200, 50) is in the upper half (0) and the right
            // half (1), so it takes index 1, TopRight's green.
            const Color32 c = QuadrantColours[(y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0)];
            std::uint8_t* p = image.Row(y) + static_cast<std::size_t>(x) * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
    }
    return image;
}

/// The quadrant colour nearest to the pixel, or -1 when none is near (the camera's clear colour).
int QuadrantOf(const Image& shot, int x, int y) {
    const std::uint8_t* p = shot.Row(y) + static_cast<std::size_t>(x) * 4;
    for (int q = 0; q < 4; ++q) {
        const Color32 c = QuadrantColours[q];
        // The slack of 60, summed over three channels, absorbs JPEG and video losses. The two
        // closest colours, red and yellow, differ by 200, so no pixel can be within 60 of two of
        // them and the order of the search does not matter.
        if (std::abs(p[0] - c.r) + std::abs(p[1] - c.g) + std::abs(p[2] - c.b) < 60) {
            return q;
        }
    }
    return -1;
}

/// A JPEG's EXIF block that records `orientation`, in either byte order.
std::string ExifBlock(int orientation, bool bigEndian) {
    // Writes the low `size` bytes of a value in the chosen order: number(0x0112, 2) gives 12 01
    // for "II" and 01 12 for "MM".
    auto number = [&](std::uint32_t value, int size) {
        std::string bytes(static_cast<std::size_t>(size), '\0');
        for (int i = 0; i < size; ++i) {
            bytes[static_cast<std::size_t>(bigEndian ? size - 1 - i : i)] =
                static_cast<char>(value >> (8 * i));
        }
        return bytes;
    };
    // A minimal TIFF of 26 bytes: byte order mark, 42, the directory's offset (8, straight after
    // this header), one entry, and 0 for no further directory. The entry is tag 0x0112
    // (orientation), type 3 (16-bit), count 1. Its value takes two bytes of a four-byte field, so
    // two zero bytes follow it in either byte order.
    const std::string tiff = std::string(bigEndian ? "MM" : "II") + number(42, 2) + number(8, 4) +
                             number(1, 2) + number(0x0112, 2) + number(3, 2) + number(1, 4) +
                             number(orientation, 2) + number(0, 2) + number(0, 4);
    // The explicit length 6 keeps the two NUL bytes, at which a plain C string would end.
    const std::string body = std::string("Exif\0\0", 6) + tiff;
    // A JPEG segment's length counts its own two bytes but not the marker: 6 + 26 + 2 = 34. It is
    // written high byte first whatever order the TIFF inside uses.
    const std::size_t length = body.size() + 2;
    return std::string("\xFF\xE1") + static_cast<char>(length >> 8) + static_cast<char>(length & 0xff) + body;
}

// Puts the block straight after the two-byte start-of-image marker, ahead of the segments the
// encoder wrote.
std::string WithExif(const std::string& jpeg, int orientation, bool bigEndian = false) {
    return jpeg.substr(0, 2) + ExifBlock(orientation, bigEndian) + jpeg.substr(2);
}

TEST(UprightTest, TurnsEachStoredOrientationAsExifDefinesIt) {
    // Where the stored picture's top-left and top-right pixels are seen, for orientations 1 to 8.
    const Quadrant seen[8][2] = {{TopLeft, TopRight},       {TopRight, TopLeft},   {BottomRight, BottomLeft},
                                 {BottomLeft, BottomRight}, {TopLeft, BottomLeft}, {TopRight, BottomRight},
                                 {BottomRight, TopRight},   {BottomLeft, TopLeft}};
    // Unequal sides make a missing swap of width and height show. Only the red bytes of the two
    // top corners are set, to 1 and 2; two corners are enough to tell all eight orientations
    // apart, mirrored ones included.
    Image stored{3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 0)};
    stored.Row(0)[0] = 1;
    stored.Row(0)[2 * 4] = 2;
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const Image upright = Upright(stored, orientation);
        // Orientations 5 to 8 swap the sides, so the 3 by 2 picture becomes 2 by 3.
        ASSERT_EQ(upright.width, orientation >= 5 ? 2 : 3);
        ASSERT_EQ(upright.height, orientation >= 5 ? 3 : 2);
        auto at = [&](Quadrant corner) {
            const int x = corner == TopRight || corner == BottomRight ? upright.width - 1 : 0;
            const int y = corner == BottomLeft || corner == BottomRight ? upright.height - 1 : 0;
            return upright.Row(y)[static_cast<std::size_t>(x) * 4];
        };
        EXPECT_EQ(at(seen[orientation - 1][0]), 1);
        EXPECT_EQ(at(seen[orientation - 1][1]), 2);
    }
    // The argument counts quarter turns: one clockwise is orientation 6, one back is 8, two are 3,
    // and four come round to 1.
    EXPECT_EQ(TurnedClockwise(1), 6);
    EXPECT_EQ(TurnedClockwise(-1), 8);
    EXPECT_EQ(TurnedClockwise(2), 3);
    EXPECT_EQ(TurnedClockwise(4), 1);

    const std::string jpeg = *ImageCodec::EncodeJpeg(Quadrants(16, 16));
    EXPECT_EQ(JpegOrientation(jpeg), 1) << "no EXIF block";
    EXPECT_EQ(JpegOrientation(WithExif(jpeg, 6)), 6);
    EXPECT_EQ(JpegOrientation(WithExif(jpeg, 8, true)), 8);
    EXPECT_EQ(JpegOrientation(WithExif(jpeg, 9)), 1) << "no such orientation";
    // Twenty bytes are the start marker (2), the segment's marker and length (4), "Exif" with its
    // NULs (6) and the TIFF header (8). The cut falls just before the directory that the header
    // points to.
    EXPECT_EQ(JpegOrientation(WithExif(jpeg, 6).substr(0, 20)), 1) << "cut short";
    EXPECT_EQ(JpegOrientation("not a picture"), 1);
}

/// The first scene's set-up over a file camera: the AR camera shows the source's pictures, on a
/// stepped clock.
class CameraSourcesTest : public ::testing::Test {
public:
    // Declared before the engine, so it is destroyed after it: the camera system is given paths
    // inside this folder.
    TemporaryFolder folder;
    Engine engine;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    // Null until Start has added the system to the engine.
    CameraSystem* cameras = nullptr;

    void Start(const std::string& source) {
        // Installed before anything reads the time, so that realStart below comes from the stepped
        // clock and not from the real one.
        Clock::Install(clock);
        engine.Time().realStart = clock->MonotonicSeconds();
        RegisterRenderTypes(engine.Types());
        RegisterArTypes(engine.Types());
        auto added = RenderSystem::AddHeadless(engine, {540, 960});
        ASSERT_TRUE(added) << added.Error();
        CameraSystem::Options options;
        options.source = source;
        options.exactVideo = true;
        cameras = &engine.AddSystem<CameraSystem>(engine, nullptr, options);
        auto& session = engine.AddSystem<ArSession>(ArSession::Options{true});
        GameObject* eye = engine.GetScene().CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        auto* camera = eye->AddComponent<Camera>();
        camera->ClearFlags = CameraClearFlags::SolidColor;
        // Magenta is at least 290 away from each quadrant colour, so any part of the screen the
        // picture leaves bare reads as -1 in QuadrantOf.
        camera->BackgroundColor = Color{1, 0, 1, 1};
        eye->AddComponent<ArCamera>();
        ASSERT_TRUE(session.Initialise());
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the frame runs, and by the same 1/60 s the frame is told, so
            // both measures of time stay in step.
            clock->Advance(1.0 / 60);
            engine.Frame(1.0f / 60);
        }
    }

    /// The screen shows the picture upright and covering it: each quarter of the screen has its
    /// quadrant's colour, out to the corners.
    void ExpectUprightAndCovering() {
        // Needs at least one Step after a change of source, since the screenshot holds what the
        // last frame drew. The samples one pixel in from the corners catch bars at the edges;
        // those in the middle of each quarter catch a wrong turn or mirroring.
        const Image shot = RenderSystem::Current()->Screenshot();
        const int w = shot.width, h = shot.height;
        const struct {
            int x, y;
            Quadrant quadrant;
        } samples[] = {
            {w / 4, h / 4, TopLeft},
            {3 * w / 4, h / 4, TopRight},
            {w / 4, 3 * h / 4, BottomLeft},
            {3 * w / 4, 3 * h / 4, BottomRight},
            {1, 1, TopLeft},
            {w - 2, 1, TopRight},
            {1, h - 2, BottomLeft},
            {w - 2, h - 2, BottomRight},
        };
        for (const auto& sample : samples) {
            EXPECT_EQ(QuadrantOf(shot, sample.x, sample.y), sample.quadrant) << sample.x << ", " << sample.y;
        }
    }
};

TEST_F(CameraSourcesTest, PicturesAreShownUprightCoveringTheScreen) {
    const Image landscape = Quadrants(320, 240);
    const Image portrait = Quadrants(240, 400);
    const std::string landscapeJpeg = *ImageCodec::EncodeJpeg(landscape, 95);
    // The last entry is the landscape picture, which the size checks after the loop rely on.
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"landscape.png", *ImageCodec::EncodePng(landscape)},
        {"tall.png", *ImageCodec::EncodePng(portrait)},
        // A phone held upright stores its photo turned a quarter, and says so.
        {"held-upright.jpg", WithExif(*ImageCodec::EncodeJpeg(Upright(portrait, 8), 95), 6)},
        {"held-upside-down.jpg", WithExif(*ImageCodec::EncodeJpeg(Upright(landscape, 3), 95), 3, true)},
    };
    for (const auto& file : files) {
        // The temporary stream closes at the end of the statement, so each file is complete before
        // Start or SetSource opens it.
        std::ofstream(folder / file.name, std::ios::binary) << file.bytes;
    }
    Start((folder / files[0].name).string());
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        ASSERT_TRUE(cameras->SetSource((folder / file.name).string()));
        Step(2);
        ExpectUprightAndCovering();
    }
    const auto picture = CameraDevice::Latest();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 320) << "turned upright before it is shown";
    EXPECT_EQ(picture->height, 240);
    // Delivered again each frame for the tracker, marked as the same pixels: the background
    // leaves them on the GPU, yet took each new file's (the screens above).
    Step();
    const auto again = CameraDevice::Latest();
    EXPECT_GT(again->id, picture->id);
    // Checked on its own so that two pictures both without a pixels id could not pass the
    // comparison below.
    EXPECT_NE(again->pixelsId, 0u);
    EXPECT_EQ(again->pixelsId, picture->pixelsId);
}

/// Twelve pictures at ten a second, each a little brighter in a small square in the middle, stored turned as
/// `stored` says (Upright's numbering) and, when turned, marked to be shown a quarter clockwise.
std::filesystem::path WriteClip(const std::filesystem::path& file, Vector2Int seen,
                                StoredOrientation stored) {
    // `seen` is the size as viewed; the encoder needs the stored size. A clip seen as 120 by 160
    // with orientation 8 is encoded as 160 by 120.
    const Vector2Int size = stored >= 5 ? Vector2Int(seen.y, seen.x) : seen;
    VideoEncoderSettings settings;
    settings.width = size.x;
    settings.height = size.y;
    settings.frameRate = 10;
    settings.soundRate = 0;
    settings.waitWhenBusy = true;
    auto encoder = VideoEncoder::Create(file, settings);
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. The
    // loop and Finish therefore test `encoder` themselves.
    EXPECT_TRUE(encoder) << encoder.Error();
    for (int i = 0; encoder && i < 12; ++i) {
        Image frame = Quadrants(seen.x, seen.y);
        for (int y = seen.y / 2 - 8; y < seen.y / 2 + 8; ++y) {
            for (int x = seen.x / 2 - 8; x < seen.x / 2 + 8; ++x) {
                std::uint8_t* p = frame.Row(y) + static_cast<std::size_t>(x) * 4;
                // The grey level tells which picture is showing: 20 for the first, 218 for the
                // twelfth, 18 apart.
                p[0] = p[1] = p[2] = static_cast<std::uint8_t>(20 + i * 18);
            }
        }
        // Orientation 8 turns the frame a quarter anticlockwise, which the clockwise matrix
        // written below undoes on playback.
        frame = Upright(frame, stored);
        EXPECT_TRUE((*encoder)->AddFrame(frame.pixels.data(), size.x, size.y, size.x * 4, i / 10.0));
    }
    // The file has to be finished before its header is read back and patched.
    EXPECT_TRUE(encoder && (*encoder)->Finish());
    if (stored == 8) {
        // The track header's matrix, as a phone held upright writes it: turn a quarter clockwise.
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t header = bytes.find("tkhd");
        EXPECT_NE(header, std::string::npos);
        // `header` is where the box's type begins, so the version byte is four further on. Version
        // 0 matters because the matrix is then 44 bytes from the type; version 1 has wider times
        // and a wider duration, which push it 12 bytes on.
        EXPECT_EQ(bytes[header + 4], 0) << "a version 0 track header";
        // Fixed-point numbers: 0x00010000 is 1, 0xFFFF0000 is -1, and the last, with 30 fraction
        // bits, is 1. A point (x, y) goes to (-y, x), so what pointed right points down: a
        // clockwise quarter.
        const std::uint32_t matrix[9] = {0, 0x00010000, 0, 0xFFFF0000, 0, 0, 0, 0, 0x40000000};
        for (int i = 0; i < 9; ++i) {
            for (int b = 0; b < 4; ++b) {
                // MP4 numbers are stored high byte first. The bytes are replaced in place, so no
                // box changes its size.
                bytes[header + 44 + i * 4 + b] = static_cast<char>(matrix[i] >> (24 - 8 * b));
            }
        }
        std::ofstream(file, std::ios::binary) << bytes;
    }
    return file;
}

TEST_F(CameraSourcesTest, AVideoPlaysUprightByTheAppsClockInALoop) {
    const std::filesystem::path plain = WriteClip(folder / "plain.mp4", {160, 120}, 1);
    const std::filesystem::path turned = WriteClip(folder / "turned.mp4", {120, 160}, 8);
    Start(plain.string());
    for (const auto& clip : {plain, turned}) {
        SCOPED_TRACE(clip.filename().string());
        ASSERT_TRUE(cameras->SetSource(clip.string()));
        // The picture due at each moment, counted from the first picture asked for; after 1.2 s
        // the video starts again.
        int frames = 0;
        for (const double at : {0.0, 0.35, 0.72, 1.15, 1.25, 1.95}) {
            SCOPED_TRACE(at);
            // The first frame counts as moment 0, hence the + 1: for 0.35 the loop stops at 22
            // frames, the last of them 21/60 s after the first. `frames` carries on from one
            // moment to the next, so the moments must ascend.
            while (frames < static_cast<int>(at * 60 + 0.5) + 1) {
                Step();
                ++frames;
            }
            const auto picture = CameraDevice::Latest();
            ASSERT_NE(picture, nullptr);
            const double shownAt = (frames - 1) / 60.0;
            // At 1.25 s the remainder after 1.2 is 0.05, so picture 0 is due again; at 1.95 it is
            // 0.75, picture 7. The tiny addition keeps a rounding error from choosing the picture
            // before.
            const int due = static_cast<int>(std::fmod(shownAt + 1e-6, 1.2) * 10);
            const std::size_t middle =
                static_cast<std::size_t>(picture->height / 2 * picture->width + picture->width / 2);
            // The tolerance of 8 is under half the 18 between neighbouring pictures, so a picture
            // early or late fails.
            EXPECT_NEAR(picture->rgba[middle * 4], 20 + due * 18, 8);
        }
        ExpectUprightAndCovering();
        EXPECT_TRUE(CameraDevice::Problem().empty());
    }
    EXPECT_EQ(CameraDevice::Latest()->width, 120) << "turned upright before it is shown";
}

TEST_F(CameraSourcesTest, AWebcamThatIsNotThereGivesAMessageNotACrash) {
    // A bad source at the start shows up through CameraDevice::Problem, whereas SetSource below
    // returns its error.
    Start("/dev/video99");
    Step(3);
    EXPECT_THAT(CameraDevice::Problem(), HasSubstr("/dev/video99: no camera there"));
    EXPECT_EQ(CameraDevice::Latest(), nullptr);

    const std::filesystem::path poster =
        std::filesystem::path(KORVEL_SAMPLES) / "datasets" / "korvel-samples" / "poster.jpg";
    ASSERT_TRUE(cameras->SetSource(poster.string()));
    Step();
    EXPECT_TRUE(CameraDevice::Problem().empty());
    ASSERT_NE(CameraDevice::Latest(), nullptr);
    // A device that is no camera, or a file that is gone, leaves the picture shown now.
    for (const std::string& bad :
         {std::string("/dev/null"), std::string("/dev/video99"), (folder / "gone.mp4").string()}) {
        SCOPED_TRACE(bad);
        const Status switched = cameras->SetSource(bad);
        // ASSERT, because the error text below exists only if the switch failed.
        ASSERT_FALSE(switched);
        EXPECT_THAT(switched.Error(), HasSubstr(bad));
        Step();
        EXPECT_EQ(cameras->Source(), poster.string());
        EXPECT_NE(CameraDevice::Latest(), nullptr);
        // The failure is reported by the returned status alone; the camera that still runs has no
        // problem to show.
        EXPECT_TRUE(CameraDevice::Problem().empty());
    }
    // /dev/null exists and can be opened, so it gets a different message from a device that cannot
    // be.
    EXPECT_EQ(WebcamProblem("/dev/null"), "not a camera that streams pictures");
    EXPECT_THAT(WebcamProblem("/dev/video99"), HasSubstr("cannot be opened"));
}

} // namespace
} // namespace korvel
