#include "ViewsFixture.h"

#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Texture.h"
#include "platform/phone/MotionSensors.h"
#include "views/MeshTools.h"

namespace Korvel::testing {
namespace {

using korvel::Color32;
using korvel::Vector3;

Color32 PixelAt(const korvel::Image& shot, int x, int yFromTop) {
    const std::uint8_t* p = shot.Row(yFromTop) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

/// Where a point of the target plane lands on the 256 x 256 screen of the camera below.
korvel::Vector2Int ScreenOf(float x, float z) {
    const float halfHeight = 3 * std::tan(30.0f * 3.14159265f / 180);
    return {static_cast<int>(128 + x / halfHeight * 128), static_cast<int>(128 - z / halfHeight * 128)};
}

TEST_F(ViewsTest, APictureAndATextBoxStandUprightOnTheTargetSeenFromAbove) {
    // The camera looks straight down at the print, its top edge (+Z) at the top of the screen.
    auto* eye = engine.GetScene().CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0, 3, 0});
    eye->transform().SetEulerAngles({90, 0, 0});
    auto* camera = eye->AddComponent<korvel::Camera>();
    camera->ClearFlags = korvel::CameraClearFlags::SolidColor;
    camera->BackgroundColor = korvel::Color::Black();
    auto* sun = engine.GetScene().CreateObject("Sun");
    sun->transform().SetEulerAngles({90, 0, 0});
    sun->AddComponent<korvel::Light>();
    auto* target = engine.GetScene().CreateObject("Target");

    auto picture = Image(Serve("/media/quadrants.png", QuadrantPng(64, 64)), {1, 1, 1});
    picture->Transform->Position->X = -0.6f;
    IView& image = Bind(picture, &target->transform());
    auto words = std::make_shared<Models::ContentTypes::TextBox>();
    words->Id = "text-1";
    words->Text = "Korvel";
    words->Width = 400;
    words->Height = 200;
    words->FontSize = 90;
    words->Transform->Position->X = 0.6f;
    words->Transform->Scale->X = words->Transform->Scale->Y = words->Transform->Scale->Z = 1;
    IView& text = Bind(words, &target->transform());
    ASSERT_TRUE(Load(image));
    ASSERT_TRUE(Load(text));
    image.ViewObject().SetActive(true);
    text.ViewObject().SetActive(true);
    Step();
    const korvel::Image shot = renderer->Screenshot();
    Keep(shot, "views-on-target");

    struct Quadrant {
        float x, z;
        bool red, green, blue;
    };
    for (const Quadrant& q :
         {Quadrant{-0.85f, 0.25f, true, false, false}, Quadrant{-0.35f, 0.25f, false, true, false},
          Quadrant{-0.85f, -0.25f, false, false, true}, Quadrant{-0.35f, -0.25f, true, true, true}}) {
        const auto at = ScreenOf(q.x, q.z);
        const Color32 pixel = PixelAt(shot, at.x, at.y);
        SCOPED_TRACE(::testing::Message() << at.x << "," << at.y << ": " << int(pixel.r) << " "
                                          << int(pixel.g) << " " << int(pixel.b));
        // Lit from above, the colours are a little washed out: "on" is bright, "off" well below it.
        EXPECT_EQ(pixel.r > 180, q.red);
        EXPECT_EQ(pixel.g > 180, q.green);
        EXPECT_EQ(pixel.b > 180, q.blue);
    }

    // The text starts at the rectangle's upper left, as the toolkit aligns it by default: an upturned
    // or mirrored box would show it lower down or further right.
    int upperLeft = 0;
    int elsewhere = 0;
    const auto from = ScreenOf(0.1f, 0.25f);
    const auto to = ScreenOf(1.1f, -0.25f);
    for (int y = from.y; y < to.y; ++y) {
        for (int x = from.x; x < to.x; ++x) {
            if (PixelAt(shot, x, y).r > 160) {
                (y < (from.y + to.y) / 2 && x < (from.x + to.x) / 2 ? upperLeft : elsewhere)++;
            }
        }
    }
    EXPECT_GT(upperLeft, 40);
    EXPECT_GT(upperLeft, elsewhere);
}

TEST_F(ViewsTest, APanoramaSurroundsTheViewerUprightAndUnmirrored) {
    auto* eye = engine.GetScene().CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<korvel::Camera>();
    camera->ClearFlags = korvel::CameraClearFlags::SolidColor;
    camera->BackgroundColor = korvel::Color::Black();
    // Panoramas are seen in the gyro world, whose up is +Z.
    const korvel::Quaternion gyroWorld = korvel::MotionSensors::GyroWorldFromWorld();
    eye->transform().SetRotation(gyroWorld);
    auto* sphere = engine.GetScene().CreateObject("Sphere");
    sphere->transform().SetLocalScale({10, 10, 10});
    sphere->AddComponent<korvel::MeshFilter>()->SetMesh(MeshTools::CreateSphereInvertedUV());
    auto material = std::make_shared<korvel::Material>("Unlit");
    auto picture = korvel::ImageCodec::Decode(QuadrantPng(256, 128), "quadrants");
    ASSERT_TRUE(picture) << picture.Error();
    material->SetMainTexture(korvel::Texture2D::FromImage(*picture));
    sphere->AddComponent<korvel::MeshRenderer>()->SetSharedMaterial(material);
    EXPECT_EQ(MeshTools::CreateSphereInvertedUV(), MeshTools::CreateSphereInvertedUV()) << "one shared mesh";

    // Straight ahead is the picture's middle: its four quadrants meet there, as on a flat print.
    Step();
    korvel::Image shot = renderer->Screenshot();
    Keep(shot, "panorama-ahead");
    struct Spot {
        int x, y;
        bool red, green, blue;
    };
    for (const Spot& s : {Spot{64, 64, true, false, false}, Spot{192, 64, false, true, false},
                          Spot{64, 192, false, false, true}, Spot{192, 192, true, true, true}}) {
        const Color32 pixel = PixelAt(shot, s.x, s.y);
        SCOPED_TRACE(::testing::Message() << s.x << "," << s.y << ": " << int(pixel.r) << " " << int(pixel.g)
                                          << " " << int(pixel.b));
        EXPECT_EQ(pixel.r > 180, s.red);
        EXPECT_EQ(pixel.g > 180, s.green);
        EXPECT_EQ(pixel.b > 180, s.blue);
    }
    // Turned right, the picture's right half (green over white) fills the view; behind, its edges meet.
    eye->transform().SetRotation(gyroWorld * korvel::Euler(0, 90, 0));
    Step();
    shot = renderer->Screenshot();
    EXPECT_GT(PixelAt(shot, 128, 64).g, 180);
    EXPECT_LT(PixelAt(shot, 128, 64).r, 80);
    EXPECT_GT(PixelAt(shot, 128, 192).b, 180);
    eye->transform().SetRotation(gyroWorld * korvel::Euler(0, 180, 0));
    Step();
    shot = renderer->Screenshot();
    EXPECT_GT(PixelAt(shot, 64, 64).g, 180) << "the right edge comes round to the left";
    EXPECT_GT(PixelAt(shot, 192, 64).r, 180);
}

} // namespace
} // namespace Korvel::testing
