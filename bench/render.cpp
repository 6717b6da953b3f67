// What a frame of the app costs to draw at 540 x 960 in software (llvmpipe): the camera picture
// on a full-screen quad (a new 1280 x 720 frame uploaded each time), 50,000 lit triangles, the
// directional light's shadow map and a shadow catcher, and a UI page of 40 quads with text laid
// out by the UI toolkit (UiPage.h). And the worst frame while a 10 MB model loads in the background.
//
// KORVEL_BENCH_SKIP=shadow,model,picture,ui,catcher leaves parts out (unlit or diffuse draws the
// model with a cheaper shader, lod draws the meshes without their levels of detail, keep draws the
// shadow map every frame) to see what each costs; KORVEL_BENCH_SHOT=file.png keeps the last frame of a
// benchmark; KORVEL_BENCH_TRACE=1 prints each frame of the model load with its main-thread CPU time.
#include "UiPage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/GltfModel.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Mesh.h"
#include "engine/render/resources/Texture.h"
#include "engine/render/text/Font.h"
#include "engine/render/text/TextLayout.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "support/BumpyGrid.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace korvel {
namespace {

constexpr Vector2Int Screen{540, 960};

/// A bumpy grid of `cells` x `cells` quads (two triangles each), one unit across.
std::shared_ptr<Mesh> Terrain(int cells) {
    return testing::BumpyGrid(cells, [](float u, float v) {
        return Vector3(u - 0.5f, 0.05f * std::sin(u * 40) * std::cos(v * 40), v - 0.5f);
    });
}

/// CPU time so far of `clock`: CLOCK_PROCESS_CPUTIME_ID (every thread, the software rasteriser's
/// included; on a loaded machine it moves far less than the wall time does) or CLOCK_THREAD_CPUTIME_ID.
double CpuMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct AppFrame {
    Engine engine;
    Scene& scene = engine.GetScene();
    RenderSystem* renderer = nullptr;
    std::shared_ptr<Texture2D> cameraPicture;
    GameObject* eye = nullptr;
    GameObject* sun = nullptr;
    int frames = 0;
    std::vector<std::uint8_t> frame = std::vector<std::uint8_t>(1280 * 720 * 4, 90);
    bool uploadFrames = true;

    static bool Skip(const char* part) {
        const char* skip = std::getenv("KORVEL_BENCH_SKIP");
        return skip && std::strstr(skip, part);
    }

    AppFrame() {
        RegisterRenderTypes(engine.Types());
        renderer = *RenderSystem::AddHeadless(engine, Screen);
        // The camera picture: its own camera behind everything, a quad filling the view.
        GameObject* backgroundEye = scene.CreateObject("Background camera");
        backgroundEye->transform().SetPosition({0, 0, -100});
        Camera* background = backgroundEye->AddComponent<Camera>();
        background->Depth = -1;
        background->Orthographic = true;
        background->OrthographicSize = 1;
        background->CullingMask = 1 << 30;
        background->ClearFlags = CameraClearFlags::SolidColor;
        cameraPicture = std::make_shared<Texture2D>(1280, 720, TextureFormat::RGBA32, false);
        GameObject* picture = Primitives::Create(PrimitiveType::Quad);
        picture->SetLayer(30);
        picture->SetActive(!Skip("picture"));
        picture->transform().SetPosition({0, 0, -99});
        picture->transform().SetLocalScale({2.0f * 540 / 960, 2, 1});
        auto pictureMaterial = std::make_shared<Material>("Unlit");
        pictureMaterial->SetMainTexture(cameraPicture);
        picture->GetComponent<MeshRenderer>()->SetSharedMaterial(pictureMaterial);

        eye = scene.CreateObject("AR camera");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0, 1.2f, -1.6f});
        eye->transform().LookAt({0, 0, 0});
        Camera* camera = eye->AddComponent<Camera>();
        camera->ClearFlags = CameraClearFlags::Depth;
        camera->CullingMask = ~(1 << 30);
        camera->NearClipPlane = 0.05f;
        camera->FarClipPlane = 50;

        sun = scene.CreateObject("Sun");
        sun->transform().SetEulerAngles({50, -30, 0});
        Light* light = sun->AddComponent<Light>();
        light->Shadows = Skip("shadow") ? LightShadows::None : LightShadows::Hard;

        GameObject* floor = Primitives::Create(PrimitiveType::Plane);
        floor->transform().SetLocalScale(Vector3(0.2f));
        floor->SetActive(!Skip("catcher"));
        floor->GetComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("ShadowCatcher"));

        // 50,000 lit triangles: a bumpy sheet of 25,000 quads, standing up so that it casts a shadow.
        GameObject* model = scene.CreateObject("Model");
        std::shared_ptr<Mesh> terrain = Terrain(158);
        if (!Skip("lod")) {
            // As a model's loading worker makes them.
            terrain->SetLevelsOfDetail(MeshSimplifier::LevelsOf(*terrain));
        }
        model->AddComponent<MeshFilter>()->SharedMesh = terrain;
        auto lit = std::make_shared<Material>(Skip("unlit")     ? "Unlit"
                                              : Skip("diffuse") ? "Diffuse"
                                                                : "Standard");
        lit->SetColor("_Color", {0.8f, 0.5f, 0.3f, 1});
        lit->SetFloat("_Glossiness", 0.6f);
        model->AddComponent<MeshRenderer>()->SetSharedMaterial(lit);
        model->transform().SetPosition({0, 0.35f, 0});
        model->transform().SetEulerAngles({-60, 20, 0});
        model->transform().SetLocalScale(Vector3(0.7f));
        model->SetActive(!Skip("model"));

        // The UI page, through the UI toolkit: 40 quads and 20 labels laid out on a screen canvas.
        bench::AddUiPage(engine, 1).canvas->SetActive(!Skip("ui"));
    }

    void Frame() {
        if (uploadFrames) {
            frame[0]++;
            cameraPicture->UploadFrame(frame.data(), 1280, 720, 1280 * 4);
        }
        // The phone sways as a user walking about with it does: 10 cm either way over two seconds
        // (up to 5 mm a frame), still aimed at the scene.
        const float sway = 0.1f * std::sin(static_cast<float>(frames++) * 2 * Pi / 120);
        eye->transform().SetPosition({sway, 1.2f + 0.3f * sway, -1.6f});
        eye->transform().LookAt({0, 0, 0});
        if (Skip("keep")) {
            // A hair's turn of the sun: the shadow map is drawn again every frame.
            sun->transform().SetEulerAngles({50 + 1e-3f * static_cast<float>(frames % 2), -30, 0});
        }
        engine.Frame(1.0f / 60);
        renderer->Finish();
    }
};

/// Keeps the frame last drawn where KORVEL_BENCH_SHOT says.
void KeepShot(AppFrame& app) {
    if (const char* shot = std::getenv("KORVEL_BENCH_SHOT")) {
        if (auto png = ImageCodec::EncodePng(app.renderer->Screenshot())) {
            (void)Files::Replace(shot, *png);
        }
    }
}

void BM_AppFrame(benchmark::State& state) {
    AppFrame app;
    app.uploadFrames = state.range(0) != 0;
    for (int i = 0; i < 5; ++i) {
        app.Frame();
    }
    const double cpuStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    int shadowsKept = 0;
    for (auto _ : state) {
        app.Frame();
        shadowsKept += app.renderer->LastFrame().shadowMapReused ? 1 : 0;
    }
    state.counters["process_cpu_ms"] =
        (CpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / static_cast<double>(state.iterations());
    KeepShot(app);
    state.counters["triangles"] = static_cast<double>(app.renderer->LastFrame().triangles);
    state.counters["draw_calls"] = app.renderer->LastFrame().drawCalls;
    state.counters["shadow"] = app.renderer->LastFrame().shadowMapDrawn ? 1 : 0;
    state.counters["shadow_kept"] =
        static_cast<double>(shadowsKept) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AppFrame)->ArgName("upload")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2);

/// A model of about 10 MB: a dense grid with normals, UVs and indices, as a .glb.
std::string BigModel() {
    const int cells = 420;
    std::vector<float> positions, normals, uvs;
    std::vector<std::uint32_t> indices;
    for (int y = 0; y <= cells; ++y) {
        for (int x = 0; x <= cells; ++x) {
            const float u = static_cast<float>(x) / cells, v = static_cast<float>(y) / cells;
            positions.insert(positions.end(), {u - 0.5f, 0.02f * std::sin(u * 50), v - 0.5f});
            normals.insert(normals.end(), {0, 1, 0});
            uvs.insert(uvs.end(), {u, v});
        }
    }
    for (int y = 0; y < cells; ++y) {
        for (int x = 0; x < cells; ++x) {
            const std::uint32_t i = y * (cells + 1) + x;
            indices.insert(indices.end(), {i, i + 1, i + cells + 2, i, i + cells + 2, i + cells + 1});
        }
    }
    std::string binary;
    auto append = [&](const void* data, std::size_t bytes) {
        const std::size_t offset = binary.size();
        binary.append(static_cast<const char*>(data), bytes);
        return offset;
    };
    const std::size_t vertices = positions.size() / 3;
    const std::size_t p = append(positions.data(), positions.size() * 4);
    const std::size_t n = append(normals.data(), normals.size() * 4);
    const std::size_t t = append(uvs.data(), uvs.size() * 4);
    const std::size_t i = append(indices.data(), indices.size() * 4);
    nlohmann::json document = {
        {"asset", {{"version", "2.0"}}},
        {"buffers", {{{"byteLength", binary.size()}}}},
        {"bufferViews",
         {{{"buffer", 0}, {"byteOffset", p}, {"byteLength", positions.size() * 4}},
          {{"buffer", 0}, {"byteOffset", n}, {"byteLength", normals.size() * 4}},
          {{"buffer", 0}, {"byteOffset", t}, {"byteLength", uvs.size() * 4}},
          {{"buffer", 0}, {"byteOffset", i}, {"byteLength", indices.size() * 4}}}},
        {"accessors",
         {{{"bufferView", 0}, {"componentType", 5126}, {"count", vertices}, {"type", "VEC3"}},
          {{"bufferView", 1}, {"componentType", 5126}, {"count", vertices}, {"type", "VEC3"}},
          {{"bufferView", 2}, {"componentType", 5126}, {"count", vertices}, {"type", "VEC2"}},
          {{"bufferView", 3}, {"componentType", 5125}, {"count", indices.size()}, {"type", "SCALAR"}}}},
        {"meshes",
         {{{"primitives",
            {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"TEXCOORD_0", 2}}}, {"indices", 3}}}}}}},
        {"nodes", {{{"mesh", 0}}}},
        {"scenes", {{{"nodes", {0}}}}}};
    std::string json = document.dump();
    while (json.size() % 4) {
        json += ' ';
    }
    std::string glb;
    auto put = [&](std::uint32_t value) { glb.append(reinterpret_cast<const char*>(&value), 4); };
    put(0x46546C67);
    put(2);
    put(static_cast<std::uint32_t>(28 + json.size() + binary.size()));
    put(static_cast<std::uint32_t>(json.size()));
    put(0x4E4F534A);
    glb += json;
    put(static_cast<std::uint32_t>(binary.size()));
    put(0x004E4942);
    glb += binary;
    return glb;
}

/// Frames while a 10 MB model loads: the worst before it is placed (loading proper), the frame that
/// places and first draws it, and the frames after, which only draw it. The placed frame's cost
/// beyond a drawn one is what loading adds to a frame.
void BM_FramesWhileABigModelLoads(benchmark::State& state) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "korvel-bench-model.glb";
    const std::string bytes = BigModel();
    (void)Files::Replace(file, bytes);
    double worstLoading = 0;
    double worstPlaced = 0;
    double worstDrawn = 0;
    double frames = 0;
    const bool trace = std::getenv("KORVEL_BENCH_TRACE") != nullptr;
    auto timed = [trace](AppFrame& app) {
        const auto start = std::chrono::steady_clock::now();
        const double mainStart = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        app.Frame();
        const double took =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (trace) {
            std::fprintf(stderr, "frame %.1f ms (main thread %.1f ms of CPU)\n", took,
                         CpuMs(CLOCK_THREAD_CPUTIME_ID) - mainStart);
        }
        return took;
    };
    for (auto _ : state) {
        AppFrame app;
        RegisterAssetTypes(app.engine.Types());
        app.engine.AddSystem<AssetSystem>();
        for (int i = 0; i < 3; ++i) {
            app.Frame();
        }
        GameObject* holder = app.scene.CreateObject("Big model");
        holder->transform().SetLocalScale(Vector3(0.3f));
        holder->transform().SetPosition({0, 0, 0.5f});
        auto* model = holder->AddComponent<GltfModel>();
        model->Url = file.string();
        bool done = false;
        model->Loaded.Subscribe([&](GltfModel& loaded, bool) {
            done = true;
            if (AppFrame::Skip("lod")) {
                for (MeshFilter* filter : loaded.gameObject().GetComponentsInChildren<MeshFilter>()) {
                    filter->SharedMesh->SetLevelsOfDetail({});
                }
            }
        });
        if (trace) {
            std::fprintf(stderr, "loading\n");
        }
        while (frames < 5000) {
            const double took = timed(app);
            ++frames;
            if (done) {
                // Placed in this frame's update and drawn at its end.
                worstPlaced = std::max(worstPlaced, took);
                if (trace) {
                    std::fprintf(stderr, "placed and drawn above; drawn only below\n");
                }
                break;
            }
            worstLoading = std::max(worstLoading, took);
        }
        for (int i = 0; i < 3; ++i) {
            worstDrawn = std::max(worstDrawn, timed(app));
        }
        KeepShot(app);
    }
    std::filesystem::remove(file);
    state.counters["model_mb"] = static_cast<double>(bytes.size()) / (1 << 20);
    state.counters["worst_loading_ms"] = worstLoading;
    state.counters["placed_frame_ms"] = worstPlaced;
    state.counters["drawn_frame_ms"] = worstDrawn;
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FramesWhileABigModelLoads)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace korvel
