#include "RenderFixture.h"

#include "engine/render/resources/RenderTexture.h"

namespace korvel::testing {
namespace {

using DrawingTest = RenderTest;

const Color32 Red{255, 0, 0, 255};
const Color32 Green{0, 255, 0, 255};
const Color32 Blue{0, 0, 255, 255};
const Color32 Black{0, 0, 0, 255};

TEST_F(DrawingTest, ScreenshotsAreUprightAndUnmirrored) {
    // The camera looks along +Z: +X is to the right, +Y up. A 10-unit-high view at distance 10 is
    // about 11.5 units high with a 60 degree field of view.
    camera->Orthographic = true;
    camera->OrthographicSize = 5;
    Quad({1, 0, 0, 1}, {-3.75f, 3.75f, 0}, 2.5f);  // top-left
    Quad({0, 1, 0, 1}, {3.75f, 3.75f, 0}, 2.5f);   // top-right
    Quad({0, 0, 1, 1}, {-3.75f, -3.75f, 0}, 2.5f); // bottom-left
    const Image shot = Draw();
    Keep(shot, "orientation");
    ASSERT_EQ(shot.width, 64);
    EXPECT_TRUE(Near(PixelAt(shot, 8, 8), Red)) << Describe(PixelAt(shot, 8, 8));
    EXPECT_TRUE(Near(PixelAt(shot, 56, 8), Green)) << Describe(PixelAt(shot, 56, 8));
    EXPECT_TRUE(Near(PixelAt(shot, 8, 56), Blue)) << Describe(PixelAt(shot, 8, 56));
    EXPECT_TRUE(Near(PixelAt(shot, 56, 56), Black)) << Describe(PixelAt(shot, 56, 56));
    EXPECT_TRUE(Near(PixelAt(shot, 32, 32), Black));
}

TEST_F(DrawingTest, VideoFramesAndExternalTexturesShowUpright) {
    // A decoder's frame, rows from the top: red above, blue below.
    std::vector<std::uint8_t> frame(8 * 8 * 4, 255);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = &frame[(y * 8 + x) * 4];
            p[0] = y < 4 ? 255 : 0;
            p[1] = 0;
            p[2] = y < 4 ? 0 : 255;
        }
    }
    auto video = std::make_shared<Texture2D>(2, 2);
    video->UploadFrame(frame.data(), 8, 8, 8 * 4);
    EXPECT_EQ(video->Width(), 8);
    GameObject* screen = Quad({1, 1, 1, 1}, {0, 0, 0}, 10, "Video");
    screen->GetComponent<MeshRenderer>()->SharedMaterial()->SetMainTexture(video);
    Image shot = Draw();
    EXPECT_TRUE(Near(PixelAt(shot, 32, 12), Red)) << Describe(PixelAt(shot, 32, 12));
    EXPECT_TRUE(Near(PixelAt(shot, 32, 52), Blue)) << Describe(PixelAt(shot, 32, 52));
    // Wrapped as an external texture, another texture object's GL name shows the same.
    auto wrapped = Texture2D::CreateExternal(8, 8, video->NativeHandle());
    screen->GetComponent<MeshRenderer>()->SharedMaterial()->SetMainTexture(wrapped);
    shot = Draw();
    EXPECT_TRUE(Near(PixelAt(shot, 32, 12), Red)) << Describe(PixelAt(shot, 32, 12));
}

/// A picture that is only drawn frees its pixels once the GPU has them, and draws the same.
TEST_F(DrawingTest, APictureFreedAfterUploadStillDraws) {
    Image picture{2, 2, std::vector<std::uint8_t>(2 * 2 * 4, 0)};
    for (int i = 0; i < 4; ++i) {
        picture.pixels[static_cast<std::size_t>(i) * 4] = 255; // red
        picture.pixels[static_cast<std::size_t>(i) * 4 + 3] = 255;
    }
    auto texture = Texture2D::FromImage(picture, false);
    texture->Apply(false, true);
    EXPECT_TRUE(texture->IsReadable()) << "until it is sent";
    GameObject* quad = Quad({1, 1, 1, 1}, {0, 0, 0}, 10);
    quad->GetComponent<MeshRenderer>()->SharedMaterial()->SetMainTexture(texture);
    const Image shot = Draw();
    EXPECT_TRUE(Near(PixelAt(shot, 32, 32), Red)) << Describe(PixelAt(shot, 32, 32));
    EXPECT_FALSE(texture->IsReadable());
    EXPECT_TRUE(texture->RawData().empty());
    EXPECT_EQ(texture->Width(), 2) << "its size stays";
    texture->Apply();
    EXPECT_TRUE(Near(PixelAt(Draw(), 32, 32), Red)) << "sending again changes nothing";
}

TEST_F(DrawingTest, BackFacesAreCulled) {
    GameObject* front = Quad({1, 0, 0, 1}, {-2, 0, 0}, 2);
    GameObject* turned = Quad({0, 1, 0, 1}, {2, 0, 0}, 2);
    turned->transform().SetEulerAngles({0, 180, 0});
    (void)front;
    const Image shot = Draw();
    EXPECT_TRUE(Near(PixelAt(shot, 32 - 8, 32), Red)) << Describe(PixelAt(shot, 24, 32));
    EXPECT_TRUE(Near(PixelAt(shot, 32 + 8, 32), Black)) << Describe(PixelAt(shot, 40, 32));
}

TEST_F(DrawingTest, AMeshStagedAheadDrawsWhatItHoldsNow) {
    // A loading worker builds a mesh's GPU copy ahead (PrepareUpload); a change after that must
    // not be drawn from the stale copy.
    GameObject* quad = Quad({1, 0, 0, 1}, {0, 0, 0}, 2);
    auto* filter = quad->GetComponent<MeshFilter>();
    auto mesh = std::make_shared<Mesh>(*filter->SharedMesh);
    filter->SharedMesh = mesh;
    mesh->PrepareUpload();
    EXPECT_TRUE(Near(PixelAt(Draw(), 32, 32), Red)) << "the staged copy";
    mesh->PrepareUpload();
    std::vector<Vector3> moved = mesh->Vertices();
    for (Vector3& vertex : moved) {
        vertex.x += 0.5f;
    }
    mesh->SetVertices(std::move(moved));
    const Image shot = Draw();
    // Moved right by one quad-width (the quad is scaled 2): its left half is empty now.
    EXPECT_TRUE(Near(PixelAt(shot, 32 - 4, 32), Black)) << Describe(PixelAt(shot, 28, 32));
    EXPECT_TRUE(Near(PixelAt(shot, 32 + 4, 32), Red)) << Describe(PixelAt(shot, 36, 32));
}

TEST_F(DrawingTest, ColoursKeepTheirSrgbValues) {
    // Unlit colours are authored in sRGB; lighting happens in linear; the screen stores sRGB again.
    Quad({0.5f, 0.25f, 0.75f, 1}, {0, 0, 0}, 4);
    const Color32 pixel = PixelAt(Draw(), 32, 32);
    EXPECT_TRUE(Near(pixel, {128, 64, 191, 255}, 2)) << Describe(pixel);
}

TEST_F(DrawingTest, TransparentDrawsSortBackToFront) {
    // Created near first, far second: only sorting by distance blends them in the right order.
    GameObject* nearQuad = Quad({0, 0, 1, 0.5f}, {0, 0, 0}, 4, "UnlitTransparent");
    GameObject* farQuad = Quad({1, 0, 0, 1}, {0, 0, 2}, 4, "UnlitTransparent");
    (void)nearQuad;
    (void)farQuad;
    Color32 pixel = PixelAt(Draw(), 32, 32);
    // Half blue over opaque red: blended in linear light, stored as sRGB.
    EXPECT_TRUE(Near(pixel, {188, 0, 188, 255}, 3)) << Describe(pixel);

    // An opaque quad in front hides both, whatever the queue order says.
    Quad({0, 1, 0, 1}, {0, 0, -1}, 1);
    pixel = PixelAt(Draw(), 32, 32);
    EXPECT_TRUE(Near(pixel, Green)) << Describe(pixel);
}

TEST_F(DrawingTest, CullingMaskAndDepthOrderChooseWhatEachCameraDraws) {
    GameObject* hidden = Quad({1, 0, 0, 1}, {0, 0, 0}, 4);
    hidden->SetLayer(5);
    camera->CullingMask = ~(1 << 5);
    Color32 pixel = PixelAt(Draw(), 32, 32);
    EXPECT_TRUE(Near(pixel, Black)) << Describe(pixel);

    // A second camera, later by depth, clears only depth and draws layer 5 over the first.
    GameObject* overlayEye = scene.CreateObject("Overlay camera");
    overlayEye->transform().SetPosition({0, 0, -10});
    Camera* overlay = overlayEye->AddComponent<Camera>();
    overlay->Depth = 5;
    overlay->ClearFlags = CameraClearFlags::Depth;
    overlay->CullingMask = 1 << 5;
    overlay->ViewportRect = {0.5f, 0, 0.5f, 1};
    const Image shot = Draw();
    EXPECT_TRUE(Near(PixelAt(shot, 40, 32), Red)) << Describe(PixelAt(shot, 40, 32));
    EXPECT_TRUE(Near(PixelAt(shot, 20, 32), Black)) << Describe(PixelAt(shot, 20, 32));
}

TEST_F(DrawingTest, CamerasDrawIntoRenderTexturesThatReadBack) {
    Quad({0, 1, 0, 1}, {0, 0, 0}, 20);
    auto target = std::make_shared<RenderTexture>(16, 8);
    camera->TargetTexture = target;
    Draw();
    RenderTexture::SetActive(target.get());
    Texture2D copy(16, 8, TextureFormat::RGB24, false);
    copy.ReadPixels({0, 0, 16, 8}, 0, 0, false);
    copy.Apply();
    RenderTexture::SetActive(nullptr);
    EXPECT_TRUE(Near(copy.GetPixel32(3, 3), Green)) << Describe(copy.GetPixel32(3, 3));
    // With its one camera drawing into a texture, the screen stays black.
    EXPECT_TRUE(Near(PixelAt(renderer->Screenshot(), 32, 32), Black));
}

TEST_F(DrawingTest, MipmapsAverageDistantDetail) {
    // A fine checkerboard seen from far away samples its small mipmaps: an even grey, not noise.
    // The same whether the driver makes them or a loading worker did (PrepareMipmaps).
    for (const bool prepared : {false, true}) {
        auto checker = std::make_shared<Texture2D>(64, 64, TextureFormat::RGBA32, true);
        std::vector<Color32> pixels(64 * 64);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                pixels[y * 64 + x] = ((x + y) % 2) ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 255};
            }
        }
        checker->SetPixels32(pixels);
        checker->SetFilterMode(FilterMode::Trilinear);
        checker->Apply();
        if (prepared) {
            checker->PrepareMipmaps();
        }
        EXPECT_EQ(checker->MipmapCount(), 7);
        GameObject* quad = Quad({1, 1, 1, 1}, {0, 0, 0}, 2);
        quad->GetComponent<MeshRenderer>()->SharedMaterial()->SetMainTexture(checker);
        const Image shot = Draw();
        for (int x = 28; x < 36; x += 2) {
            const Color32 pixel = PixelAt(shot, x, 32);
            // Half white and half black in linear light is 188 in sRGB (averaging the bytes gives 128).
            EXPECT_NEAR(pixel.r, 188, 12) << (prepared ? "prepared: " : "driver: ") << Describe(pixel);
        }
        quad->SetActive(false);
    }
}

TEST_F(DrawingTest, CameraConversionsRoundTrip) {
    camera->transform().SetPosition({1, 2, -10});
    camera->transform().SetEulerAngles({10, 20, 0});
    for (bool orthographic : {false, true}) {
        camera->Orthographic = orthographic;
        const Vector3 world(0.5f, -1, 3);
        const Vector3 screen = camera->WorldToScreenPoint(world);
        const Vector3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, world.x, 1e-3f);
        EXPECT_NEAR(back.y, world.y, 1e-3f);
        EXPECT_NEAR(back.z, world.z, 1e-3f);
        const Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
        const Vector3 toWorld = world - ray.origin;
        EXPECT_NEAR(glm::length(glm::cross(toWorld, ray.direction)), 0, 1e-3f);
    }
    camera->transform().SetPosition({0, 0, 0});
    camera->transform().SetEulerAngles({0, 0, 0});
    camera->Orthographic = false;
    const Vector3 center = camera->WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(center.x, 32, 1e-3f);
    EXPECT_NEAR(center.y, 32, 1e-3f);
    EXPECT_NEAR(center.z, 5, 1e-4f);
    EXPECT_GT(camera->WorldToScreenPoint({1, 1, 5}).x, 32);
    EXPECT_GT(camera->WorldToScreenPoint({1, 1, 5}).y, 32);
}

} // namespace
} // namespace korvel::testing
