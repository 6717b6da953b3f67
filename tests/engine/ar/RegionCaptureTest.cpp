#include "../render/RenderFixture.h"

#include "engine/ar/ArCamera.h"
#include "engine/ar/ArTypes.h"
#include "engine/ar/Targets.h"
#include "engine/ar/capture/RegionCapture.h"
#include "engine/ar/capture/RenderTextureCamera.h"
#include "engine/render/resources/RenderTexture.h"
#include "engine/scene/Resources.h"
#include "platform/phone/CameraDevice.h"

#include <glm/geometric.hpp>

namespace korvel::testing {
namespace {

/// A print 0.2 m square in four colours: its top-left quarter red, top-right green, bottom-left
/// blue, bottom-right yellow ("top" toward the print's +Z).
constexpr float PrintSide = 0.2f;
const Color32 TopLeft{220, 40, 40, 255};
const Color32 TopRight{40, 180, 60, 255};
const Color32 BottomLeft{40, 70, 220, 255};
const Color32 BottomRight{240, 210, 30, 255};
const Color32 Wall{128, 128, 128, 255};

Color32 PrintColour(float x, float z) {
    if (std::abs(x) > PrintSide / 2 || std::abs(z) > PrintSide / 2) {
        return Wall;
    }
    if (z >= 0) {
        return x < 0 ? TopLeft : TopRight;
    }
    return x < 0 ? BottomLeft : BottomRight;
}

/// What a pinhole camera at the origin looking along +Z sees of the print at `pose`: a picture
/// `size` pixels square, rows from the top.
CameraPicture PictureOfPrint(const ArPose& pose, int size) {
    CameraPicture picture;
    picture.width = picture.height = size;
    picture.focalX = picture.focalY = static_cast<float>(size);
    picture.principalX = picture.principalY = (size - 1) * 0.5f;
    picture.rgba.resize(static_cast<std::size_t>(size) * size * 4);
    const Vector3 normal = pose.rotation * Vector3(0, 1, 0);
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const Vector3 ray{(column - picture.principalX) / picture.focalX,
                              -(row - picture.principalY) / picture.focalY, 1};
            const float along = glm::dot(pose.position, normal) / glm::dot(ray, normal);
            const Vector3 local = glm::inverse(pose.rotation) * (ray * along - pose.position);
            const Color32 colour = along > 0 ? PrintColour(local.x, local.z) : Wall;
            std::uint8_t* pixel = &picture.rgba[(static_cast<std::size_t>(row) * size + column) * 4];
            pixel[0] = colour.r;
            pixel[1] = colour.g;
            pixel[2] = colour.b;
            pixel[3] = 255;
        }
    }
    return picture;
}

class RegionCaptureTest : public RenderTest {
public:
    RegionCaptureTest() {
        RegisterArTypes(engine.Types());
        Resources::AddRoot(KORVEL_SOURCE_ASSETS);
        camera->transform().SetPosition({0, 0, 0});
        background =
            scene.CreateObject("VideoBackground", &camera->transform())->AddComponent<VideoBackground>();
    }

    /// The capture of the print at `pose`, read back as the camera behind the region drew it.
    Result<Texture2D*> Capture(const ArPose& pose, float objectScale) {
        const CameraPicture picture = PictureOfPrint(pose, 96);
        camera->FieldOfView = ArCamera::CoverFieldOfView(picture, camera->Aspect());
        background->Show(picture, camera->FarClipPlane * 0.9f);

        GameObject* print = scene.CreateObject("Print");
        print->transform().SetPositionAndRotation(pose.position, pose.rotation);
        print->transform().SetLocalScale(Vector3(objectScale));
        print->AddComponent<ImageTarget>()->Size = {PrintSide, PrintSide};
        GameObject* content = scene.CreateObject("Content", &print->transform());

        auto made = Resources::Instantiate("RegionCapture/Prefabs/RegionCapture");
        if (!made) {
            return Failure{made.Error()};
        }
        auto* capture = (*made)->GetComponent<RegionCapture>();
        capture->ARCamera = camera;
        capture->BackgroundPlane = &background->gameObject();
        capture->ContentParent = content;
        capture->Init();
        if (!capture->Initialized()) {
            return Failure{"not set up"};
        }
        // The render camera makes its texture after half a second.
        for (int frame = 0; frame < 60 && !capture->RenderCamera()->GetRenderTexture(); ++frame) {
            Draw();
        }
        const std::shared_ptr<RenderTexture>& drawn = capture->RenderCamera()->GetRenderTexture();
        if (!drawn) {
            return Failure{"no texture after a second"};
        }
        Draw();
        RenderTexture::SetActive(drawn.get());
        read = std::make_shared<Texture2D>(drawn->Width(), drawn->Height(), TextureFormat::RGBA32, false);
        read->ReadPixels({0, 0, static_cast<float>(drawn->Width()), static_cast<float>(drawn->Height())}, 0,
                         0);
        RenderTexture::SetActive(nullptr);
        return read.get();
    }

    VideoBackground* background = nullptr;
    std::shared_ptr<Texture2D> read;
};

/// The print straightened out of the picture, seen straight on, turned on its face, tilted and on
/// an object scaled by its width:
/// each quarter of the texture (rows from the bottom) holds its quarter of the print, not mirrored
/// and not swapped, and the AR view does not show the region's mesh.
TEST_F(RegionCaptureTest, TheCapturedTextureHoldsThePrintFlatWhateverItsPose) {
    // The print faces the camera (its +Y toward -Z) with its top edge up, then turned about its
    // normal by a quarter, then tilted back by 35 degrees.
    const Quaternion facing = AngleAxis(-90, {1, 0, 0});
    const struct {
        const char* name;
        ArPose pose;
        float objectScale;
    } poses[] = {
        {"straight on", {{0, 0, 0.4f}, facing}, 1},
        {"turned a quarter", {{0.02f, -0.01f, 0.45f}, facing * AngleAxis(90, {0, 1, 0})}, 1},
        {"tilted", {{0, 0.02f, 0.4f}, AngleAxis(35, {1, 0, 0}) * facing}, 1},
        // The app scales a target's object by the print's width.
        {"scaled by its width", {{0, 0, 0.4f}, facing}, PrintSide},
    };
    for (const auto& entry : poses) {
        SCOPED_TRACE(entry.name);
        auto captured = Capture(entry.pose, entry.objectScale);
        ASSERT_TRUE(captured) << captured.Error();
        Texture2D& texture = **captured;
        ASSERT_EQ(texture.Width(), 512);
        ASSERT_EQ(texture.Height(), 512);
        const struct {
            int x, y;
            Color32 expected;
        } quarters[] = {
            {128, 384, TopLeft}, {384, 384, TopRight}, {128, 128, BottomLeft}, {384, 128, BottomRight}};
        for (const auto& quarter : quarters) {
            const Color32 seen = texture.GetPixel32(quarter.x, quarter.y);
            EXPECT_TRUE(Near(seen, quarter.expected, 12))
                << "at " << quarter.x << ", " << quarter.y << ": " << Describe(seen);
        }
        EXPECT_EQ(camera->CullingMask & (1 << 26), 0);
        const std::vector<Transform*> roots = scene.Roots();
        for (Transform* root : roots) {
            if (root->gameObject().Name() == "Print" || root->gameObject().Name() == "RegionCapture") {
                scene.Destroy(&root->gameObject());
            }
        }
        Draw();
    }
}

TEST(RenderTextureCameraTest, TheLongerSideGetsTheResolution) {
    EXPECT_EQ(RenderTextureCamera::TextureSize(2, 1, 512), Vector2Int(512, 256));
    EXPECT_EQ(RenderTextureCamera::TextureSize(1, 2, 512), Vector2Int(256, 512));
    EXPECT_EQ(RenderTextureCamera::TextureSize(1, 1, 300), Vector2Int(300, 300));
}

TEST(RegionCapturePictureTest, OverflowIsTakenOffAndFlipsMirror) {
    // A picture reaching a quarter past each side of the view: the view's corner is a third in.
    const Vector2 overflow{-0.25f, -0.25f};
    EXPECT_NEAR(RegionCapture::PictureCoordinates({0, 0}, overflow, false, false).x, 1.0f / 6, 1e-5f);
    EXPECT_NEAR(RegionCapture::PictureCoordinates({1, 0.5f}, overflow, false, false).x, 5.0f / 6, 1e-5f);
    const Vector2 flipped = RegionCapture::PictureCoordinates({0.2f, 0.3f}, {0, 0}, true, true);
    EXPECT_NEAR(flipped.x, 0.8f, 1e-5f);
    EXPECT_NEAR(flipped.y, 0.7f, 1e-5f);
}

} // namespace
} // namespace korvel::testing
