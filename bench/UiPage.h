/*
 * Puts a fixed widget tree into a scene and hands back pointers into it, so that a benchmark can
 * change one label or the slider between frames without searching for them. AddUiPage is the entry
 * for a bare engine: types first, then the GUI system, then the page. BuildUiPage does only the
 * last step, for an engine that already has the others.
 */
#pragma once

// The UI page the frame benchmarks draw: on a screen canvas scaled from the app's 1080 x 1920
// reference, a vertical layout group of 20 rows, each a sliced panel and an icon (40 quads) and
// `labelsPerRow` labels, and a slider below.

#include "engine/gui/GuiSystem.h"
#include "engine/gui/GuiTypes.h"
#include "engine/gui/controls/Slider.h"
#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/CanvasScaler.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/gui/layout/LayoutElement.h"
#include "engine/gui/layout/LayoutGroup.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace korvel::bench {

// Raw pointers that free nothing, of use only while the scene keeps the objects. With labelsPerRow
// at zero or below, firstLabel stays null.
struct UiPageParts {
    GameObject* canvas = nullptr;
    /// The first row's first label, and the slider: what the changing benchmark changes.
    Label* firstLabel = nullptr;
    Slider* slider = nullptr;
};

// The pixel count is multiplied as int before the cast, so size must not exceed 46340; a size of
// 48 gives 2304 pixels.
inline std::shared_ptr<Texture2D> FlatTexture(int size, Color32 color, bool mipmaps) {
    auto texture = std::make_shared<Texture2D>(size, size, TextureFormat::RGBA32, mipmaps);
    texture->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(size * size), color));
    texture->Apply(mipmaps);
    return texture;
}

/// Builds the page; the engine needs RegisterGuiTypes and a GuiSystem (see AddUiPage).
inline UiPageParts BuildUiPage(Scene& scene, int labelsPerRow) {
    UiPageParts parts;
    parts.canvas = scene.CreateObject("Canvas");
    parts.canvas->AddComponent<Canvas>();
    auto* scaler = parts.canvas->AddComponent<CanvasScaler>();
    scaler->ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = {1080, 1920};
    scaler->MatchWidthOrHeight = 0.5f;

    // Borders of 16 on a 48-pixel sprite leave a 16-pixel middle to stretch when the image is
    // drawn sliced.
    auto panel = Sprite::Create(FlatTexture(48, {235, 238, 245, 220}, false), {0, 0, 48, 48}, {0.5f, 0.5f},
                                100, {16, 16, 16, 16});
    auto icon = Sprite::Create(FlatTexture(64, {63, 81, 181, 255}, true));

    GameObject* list = scene.CreateObject("List", &parts.canvas->transform());
    RectTransform* listRect = list->AddComponent<RectTransform>();
    listRect->SetAnchors({0, 0}, {1, 1});
    // The anchors span the whole canvas, so the list is 160 units shorter than it: 1760 at the
    // reference height of 1920.
    listRect->SetSizeDelta({0, -160});
    auto* column = list->AddComponent<VerticalLayoutGroup>();
    column->Padding = {30, 30, 30, 30};
    column->Spacing = 8;
    // Rows keep their preferred height instead of sharing what is left over. They need 20 * 72 +
    // 19 * 8 + 60 of padding = 1652 units, which fits in 1760.
    column->ChildForceExpandHeight = false;
    for (int i = 0; i < 20; ++i) {
        GameObject* row = scene.CreateObject("Row", &list->transform());
        auto* background = row->AddComponent<UiImage>();
        background->Sprite = panel;
        background->Type = ImageType::Sliced;
        row->AddComponent<LayoutElement>()->SetPreferredHeight(72);
        auto* across = row->AddComponent<HorizontalLayoutGroup>();
        across->Spacing = 20;
        // The 8 above and below leave 56 of the row's 72 units, matching the icon's preferred
        // width, so the icon is square.
        across->Padding = {20, 20, 8, 8};
        across->ChildForceExpandWidth = false;
        GameObject* picture = scene.CreateObject("Icon", &row->transform());
        picture->AddComponent<UiImage>()->Sprite = icon;
        picture->AddComponent<LayoutElement>()->SetPreferredWidth(56);
        for (int n = 0; n < labelsPerRow; ++n) {
            GameObject* name = scene.CreateObject("Label", &row->transform());
            auto* label = name->AddComponent<Label>();
            label->SetText((n == 0 ? "Setting number " : "Asetus numero ") + std::to_string(i + 1));
            label->FontSize = 30;
            label->Color = {0.1f, 0.1f, 0.1f, 1};
            label->Alignment = TextAnchor::MiddleLeft;
            // Equal weights split the row's spare width evenly between its labels, while the icon,
            // without one, stays at 56.
            name->AddComponent<LayoutElement>()->SetFlexibleWidth(1);
            // Only the first label made is kept; later passes assign the pointer to itself.
            parts.firstLabel = parts.firstLabel ? parts.firstLabel : label;
        }
    }
    GameObject* track = scene.CreateObject("Slider", &parts.canvas->transform());
    auto* trackRect = track->AddComponent<RectTransform>();
    trackRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    trackRect->SetSizeDelta({800, 40});
    trackRect->SetAnchoredPosition({0, 80});
    track->AddComponent<UiImage>()->Color = {0.85f, 0.86f, 0.92f, 1};
    GameObject* fill = scene.CreateObject("Fill", &track->transform());
    fill->AddComponent<UiImage>()->Color = {0.25f, 0.32f, 0.71f, 1};
    // No RectTransform is added here by hand, so this relies on UiImage having brought one.
    fill->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    parts.slider = track->AddComponent<Slider>();
    parts.slider->FillRect = fill->GetComponent<RectTransform>();
    // Set after FillRect, so the slider already has its fill when the value arrives.
    parts.slider->SetValue(0.4f);
    return parts;
}

/// Adds the toolkit to `engine` and builds the page in its scene.
inline UiPageParts AddUiPage(Engine& engine, int labelsPerRow) {
    RegisterGuiTypes(engine.Types());
    engine.AddSystem<GuiSystem>();
    return BuildUiPage(engine.GetScene(), labelsPerRow);
}

} // namespace korvel::bench
