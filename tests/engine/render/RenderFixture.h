/*
 * Gives render tests a ready engine, a headless renderer and a main camera, plus helpers to draw a
 * frame and inspect its pixels. A test sets up objects in the scene, calls Draw to advance the
 * engine and fetch the picture, then compares single pixels. The camera clears to solid black, so
 * anything else in the picture was put there by the test. Pixel coordinates count from the top
 * left, four bytes to a pixel.
 */
#pragma once

#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Mesh.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace korvel::testing {

/// A fresh engine with a headless renderer and a camera at (0, 0, -10) looking along +Z.
class RenderTest : public ::testing::Test {
public:
    Engine engine;
    // Members are initialised in the order they are declared, so engine has to stay above this
    // reference, which is taken from it.
    Scene& scene = engine.GetScene();
    RenderSystem* renderer = nullptr;
    Camera* camera = nullptr;

    explicit RenderTest(Vector2Int screen = {64, 64}) {
        RegisterRenderTypes(engine.Types());
        auto added = RenderSystem::AddHeadless(engine, screen);
        // ADD_FAILURE only records the problem and carries on. Aborting keeps the tests from
        // running with a null renderer.
        if (!added) {
            ADD_FAILURE() << added.Error();
            std::abort();
        }
        renderer = *added;
        GameObject* eye = scene.CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        camera->ClearFlags = CameraClearFlags::SolidColor;
        camera->BackgroundColor = Color::Black();
    }

    Image Draw() {
        // Each call moves the engine on by one sixtieth of a second, so drawing twice also means
        // two frames of updates.
        engine.Frame(1.0f / 60.0f);
        return renderer->Screenshot();
    }

    /// An unlit quad of `color` at `position`, facing the camera, `size` across.
    GameObject* Quad(Color color, Vector3 position, float size = 1, const char* shader = "Unlit") {
        GameObject* quad = Primitives::Create(PrimitiveType::Quad);
        quad->transform().SetPosition(position);
        quad->transform().SetLocalScale(Vector3(size));
        // Every quad gets a material of its own, so recolouring one leaves the others alone.
        auto material = std::make_shared<Material>(shader);
        material->SetColor("_Color", color);
        quad->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
        return quad;
    }

    /// Saves a screenshot for people to look at when KORVEL_SHOTS names a folder.
    static void Keep(const Image& image, const std::string& name) {
        // Without the variable nothing is written, and a failed encode or open is passed over
        // silently, so saving pictures can't fail a test.
        if (const char* folder = std::getenv("KORVEL_SHOTS")) {
            auto png = ImageCodec::EncodePng(image);
            if (png) {
                std::filesystem::create_directories(folder);
                FILE* file = std::fopen((std::filesystem::path(folder) / (name + ".png")).c_str(), "wb");
                if (file) {
                    std::fwrite(png->data(), 1, png->size(), file);
                    std::fclose(file);
                }
            }
        }
    }
};

/// The pixel at (x, y), y counted from the top as in the screenshot.
inline Color32 PixelAt(const Image& image, int x, int y) {
    // Both coordinates must lie inside the image. A y counted from the bottom has to be flipped
    // first, for example 95 - y on a picture 96 high.
    const std::uint8_t* p = image.Row(y) + static_cast<std::size_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Alpha is not compared. The tolerance is inclusive and applies to each channel alone: with the
// default, 252 matches 255 and 251 does not.
inline bool Near(Color32 a, Color32 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline std::string Describe(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

} // namespace korvel::testing
