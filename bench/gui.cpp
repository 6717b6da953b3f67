// What the UI toolkit costs a frame at 540 x 960 in software (llvmpipe): the page of UiPage.h (40
// quads, 20 rows of a sliced panel and an icon, and here two labels a row) over a camera that only
// clears. "changing:0" draws the page unchanged (layout and meshes kept); "changing:1" writes a
// new text into one label and moves a slider every frame (that label is shaped again, the layout
// runs once). The renderer's frame benchmark (bench/render.cpp)
// draws the same page, with a label a row, over the camera picture and the lit model.
//
// KORVEL_BENCH_SHOT=file.png keeps a frame.
#include "UiPage.h"
#include "engine/gui/core/CanvasUpdate.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/phone/Screen.h"

#include <benchmark/benchmark.h>

#include <string>

namespace korvel {
namespace {

constexpr Vector2Int ScreenSize{540, 960};

struct UiPage {
    Engine engine;
    Scene& scene = engine.GetScene();
    RenderSystem* renderer = nullptr;
    bench::UiPageParts parts;

    UiPage() {
        Screen::State().width = ScreenSize.x;
        Screen::State().height = ScreenSize.y;
        RegisterRenderTypes(engine.Types());
        renderer = *RenderSystem::AddHeadless(engine, ScreenSize);
        GameObject* eye = scene.CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        auto* camera = eye->AddComponent<Camera>();
        camera->ClearFlags = CameraClearFlags::SolidColor;
        parts = bench::AddUiPage(engine, 2);
    }

    void Frame() {
        engine.Frame(1.0f / 60);
        renderer->Finish();
    }
};

void BM_UiPage(benchmark::State& state) {
    const bool changing = state.range(0) != 0;
    UiPage page;
    for (int i = 0; i < 5; ++i) {
        page.Frame();
    }
    const int layoutsBefore = CanvasUpdate::Stats().layoutPasses;
    int frame = 0;
    for (auto _ : state) {
        if (changing) {
            ++frame;
            page.parts.firstLabel->SetText("Setting number " + std::to_string(frame));
            page.parts.slider->SetValue(static_cast<float>(frame % 100) / 100);
        }
        page.Frame();
    }
    if (const char* shot = std::getenv("KORVEL_BENCH_SHOT")) {
        if (auto png = ImageCodec::EncodePng(page.renderer->Screenshot())) {
            (void)Files::Replace(shot, *png);
        }
    }
    state.counters["draw_calls"] = page.renderer->LastFrame().drawCalls;
    state.counters["layouts_per_frame"] =
        static_cast<double>(CanvasUpdate::Stats().layoutPasses - layoutsBefore) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiPage)->ArgName("changing")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1);

/// The same frame without the page: what the camera's clear and the screen cost alone.
void BM_EmptyFrame(benchmark::State& state) {
    UiPage page;
    page.parts.canvas->SetActive(false);
    for (int i = 0; i < 5; ++i) {
        page.Frame();
    }
    for (auto _ : state) {
        page.Frame();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(1);

} // namespace
} // namespace korvel
