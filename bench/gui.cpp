// What the UI toolkit costs a frame at 540 x 960 in software (llvmpipe): a page of 40 quads (20
// rows, each a sliced panel and an icon) and 40 labels in a vertical layout group on a scaled
// screen canvas, over a camera that only clears. "still" draws the page unchanged (layout and
// meshes kept); "changing" writes a new text into one label and moves a slider every frame (that
// label is shaped again, the layout runs once). The renderer's own frame benchmark (bench/render)
// draws the same amount of UI straight into its sprite batch.
//
// KORVEL_BENCH_SHOT=file.png keeps a frame.
#include "engine/gui/GuiSystem.h"
#include "engine/gui/GuiTypes.h"
#include "engine/gui/controls/Slider.h"
#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/CanvasScaler.h"
#include "engine/gui/core/CanvasUpdate.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/gui/layout/LayoutElement.h"
#include "engine/gui/layout/LayoutGroup.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/components/Camera.h"
#include "engine/render/resources/Texture.h"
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

// The scene both benchmarks draw, built whole in the constructor. The engine is declared first
// because scene is bound to it during initialisation; the raw pointers refer to objects made
// through the engine and are used only while the page lives.
struct UiPage {
    Engine engine;
    Scene& scene = engine.GetScene();
    RenderSystem* renderer = nullptr;
    Label* changing = nullptr;
    Slider* slider = nullptr;

    UiPage() {
        // The screen size is shared state outside the engine, so it is set before the renderer and
        // the canvas are made, to the same size the renderer gets.
        Screen::State().width = ScreenSize.x;
        Screen::State().height = ScreenSize.y;
        RegisterRenderTypes(engine.Types());
        RegisterGuiTypes(engine.Types());
        renderer = *RenderSystem::AddHeadless(engine, ScreenSize);
        engine.AddSystem<GuiSystem>();
        GameObject* eye = scene.CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        auto* camera = eye->AddComponent<Camera>();
        camera->ClearFlags = CameraClearFlags::SolidColor;

        GameObject* root = scene.CreateObject("Canvas");
        root->AddComponent<Canvas>();
        auto* scaler = root->AddComponent<CanvasScaler>();
        scaler->ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
        // The screen is half the reference in both directions (540 / 1080 and 960 / 1920), so the
        // scale is 0.5 whatever the match weight. The sizes below are in reference units: a row of
        // 80 covers 40 pixels.
        scaler->ReferenceResolution = {1080, 1920};
        scaler->MatchWidthOrHeight = 0.5f;

        auto panelTexture = std::make_shared<Texture2D>(48, 48, TextureFormat::RGBA32, false);
        panelTexture->SetPixels32(std::vector<Color32>(48 * 48, {235, 238, 245, 255}));
        panelTexture->Apply(false);
        // Borders of 16 on each side of a 48 pixel texture leave a 16 pixel middle to stretch.
        auto panel = Sprite::Create(panelTexture, {0, 0, 48, 48}, {0.5f, 0.5f}, 100, {16, 16, 16, 16});
        auto iconTexture = std::make_shared<Texture2D>(64, 64, TextureFormat::RGBA32, true);
        iconTexture->SetPixels32(std::vector<Color32>(64 * 64, {63, 81, 181, 255}));
        iconTexture->Apply();
        auto icon = Sprite::Create(iconTexture);

        GameObject* list = scene.CreateObject("List", &root->transform());
        RectTransform* listRect = list->AddComponent<RectTransform>();
        // Anchored to all four corners with no size delta, the list fills the canvas.
        listRect->SetAnchors({0, 0}, {1, 1});
        listRect->SetSizeDelta({0, 0});
        auto* column = list->AddComponent<VerticalLayoutGroup>();
        column->Padding = {30, 30, 30, 30};
        column->Spacing = 8;
        // Rows keep their preferred height instead of sharing out what is left. Twenty rows of 80,
        // 19 gaps of 8 and 60 of padding make 1812, which fits in the 1920 of the reference
        // height.
        column->ChildForceExpandHeight = false;
        for (int i = 0; i < 20; ++i) {
            GameObject* row = scene.CreateObject("Row", &list->transform());
            auto* background = row->AddComponent<UiImage>();
            background->Sprite = panel;
            background->Type = ImageType::Sliced;
            row->AddComponent<LayoutElement>()->SetPreferredHeight(80);
            auto* across = row->AddComponent<HorizontalLayoutGroup>();
            across->Spacing = 20;
            // Padding of 8 above and below leaves 64 of the row's 80, matching the icon's
            // preferred width.
            across->Padding = {20, 20, 8, 8};
            // Spare width goes by the flexible widths alone, so the two labels take it and the
            // icon gets none.
            across->ChildForceExpandWidth = false;
            GameObject* picture = scene.CreateObject("Icon", &row->transform());
            picture->AddComponent<UiImage>()->Sprite = icon;
            picture->AddComponent<LayoutElement>()->SetPreferredWidth(64);
            for (const char* text : {"Setting number ", "Asetus numero "}) {
                GameObject* name = scene.CreateObject("Label", &row->transform());
                auto* label = name->AddComponent<Label>();
                label->SetText(text + std::to_string(i + 1));
                label->FontSize = 30;
                label->Color = {0.1f, 0.1f, 0.1f, 1};
                label->Alignment = TextAnchor::MiddleLeft;
                name->AddComponent<LayoutElement>()->SetFlexibleWidth(1);
                // Keeps the first label made, "Setting number 1" in the top row, as the one the
                // benchmark rewrites.
                changing = changing ? changing : label;
            }
        }
        // A child of the canvas and not of the list, so the column does not place it or count it
        // in its height.
        GameObject* track = scene.CreateObject("Slider", &root->transform());
        track->AddComponent<RectTransform>()->SetSizeDelta({600, 40});
        GameObject* fill = scene.CreateObject("Fill", &track->transform());
        fill->AddComponent<RectTransform>();
        slider = track->AddComponent<Slider>();
        // The slider has only a fill to move; no handle is set.
        slider->FillRect = fill->GetComponent<RectTransform>();
    }

    // Each frame advances app time by a fixed 1/60 s however long it really takes. Finish is part
    // of the frame, so its cost is in the measured time.
    void Frame() {
        engine.Frame(1.0f / 60);
        renderer->Finish();
    }
};

// An argument of 0 measures the still page, 1 the changing one.
void BM_UiPage(benchmark::State& state) {
    const bool changing = state.range(0) != 0;
    UiPage page;
    // Five untimed frames take the first layout, text shaping and mesh building out of the
    // figures.
    for (int i = 0; i < 5; ++i) {
        page.Frame();
    }
    // The counter is not the page's own and already holds the passes of the warm-up, so only the
    // difference from here is reported.
    const int layoutsBefore = CanvasUpdate::Stats().layoutPasses;
    int frame = 0;
    for (auto _ : state) {
        if (changing) {
            // Counting starts at 1 and both values derive from it, so every frame differs from the
            // one before. The slider runs from 0.01 to 0.99 and then returns to 0: frame 250 sets
            // 0.5.
            ++frame;
            page.changing->SetText("Setting number " + std::to_string(frame));
            page.slider->SetValue(static_cast<float>(frame % 100) / 100);
        }
        page.Frame();
    }
    // Taken after the timed loop, so encoding and writing the picture cost the measurement
    // nothing.
    if (const char* shot = std::getenv("KORVEL_BENCH_SHOT")) {
        if (auto png = ImageCodec::EncodePng(page.renderer->Screenshot())) {
            (void)Files::Replace(shot, *png);
        }
    }
    // The count of the last frame alone, not an average.
    state.counters["draw_calls"] = page.renderer->LastFrame().drawCalls;
    // Passes divided by timed frames: 600 passes over 600 frames read as 1, and a page that keeps
    // its layout reads 0.
    state.counters["layouts_per_frame"] =
        static_cast<double>(CanvasUpdate::Stats().layoutPasses - layoutsBefore) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiPage)->ArgName("changing")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1);

/// The same frame without the page: what the camera's clear and the screen cost alone.
void BM_EmptyFrame(benchmark::State& state) {
    UiPage page;
    // Switching off the root takes the list and the slider with it, while the engine, its systems
    // and the camera stay as in the other benchmark. The difference between the two times is
    // therefore the page's share.
    page.scene.Find("Canvas")->SetActive(false);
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
