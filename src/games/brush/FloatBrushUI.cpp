/*
 * Runs the brush's tool panel: it turns slider and window events into the settings for new
 * strokes, and button clicks into calls on the brush. Init must come first, as it stores the brush
 * and the panel's rect and makes every subscription. The colour, scale, shape and material values
 * are only stored here, and CurrentSettings hands them out together. Windows change through
 * hideAll, open and setHeight, which keep the visible window and the panel's height in step and
 * tell the scanning area about each change.
 */
#include "games/brush/FloatBrushUI.h"

#include "engine/gui/controls/Button.h"
#include "engine/gui/controls/Slider.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/scene/GameObject.h"
#include "games/brush/ARBrush.h"
#include "games/brush/FloatBrushBrushWindow.h"
#include "games/brush/FloatBrushLoadWindow.h"
#include "games/brush/FloatBrushMaterialWindow.h"
#include "games/brush/FloatBrushSaveWindow.h"
#include "ui/scanning/ScanningBottomArea.h"

namespace Korvel {

using Behaviours::Trigger::ARBrush;

namespace {

// Accepts null, so callers can pass on an unwired window or button without a test of their own.
void SetActive(korvel::GameObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// Gives the component's object, or null for an empty handle, which SetActive and IsOpen both
// accept.
template <class T>
korvel::GameObject* ObjectOf(const korvel::Handle<T>& component) {
    return component ? &component->gameObject() : nullptr;
}

bool IsOpen(korvel::GameObject* window) {
    return window && window->ActiveSelf();
}

} // namespace

void FloatBrushUI::Describe(korvel::Properties<FloatBrushUI>& properties) {
    properties.Field("SaveWindow", &FloatBrushUI::SaveWindow);
    properties.Field("LoadWindow", &FloatBrushUI::LoadWindow);
    properties.Field("BrushWindow", &FloatBrushUI::BrushWindow);
    properties.Field("MaterialWindow", &FloatBrushUI::MaterialWindow);
    properties.Field("ScaleSlider", &FloatBrushUI::ScaleSlider);
    properties.Field("RedSlider", &FloatBrushUI::RedSlider);
    properties.Field("GreenSlider", &FloatBrushUI::GreenSlider);
    properties.Field("BlueSlider", &FloatBrushUI::BlueSlider);
    properties.Field("MaterialButton", &FloatBrushUI::MaterialButton);
    properties.Field("UndoButton", &FloatBrushUI::UndoButton);
    properties.Field("ClearButton", &FloatBrushUI::ClearButton);
    properties.Field("DeleteConfirmationButton", &FloatBrushUI::DeleteConfirmationButton);
    properties.Field("SaveWindowButton", &FloatBrushUI::SaveWindowButton);
    properties.Field("LoadWindowButton", &FloatBrushUI::LoadWindowButton);
    properties.Field("BrushWindowButton", &FloatBrushUI::BrushWindowButton);
    properties.Field("ToolsWindow", &FloatBrushUI::ToolsWindow);
    properties.Field("ToolsButton", &FloatBrushUI::ToolsButton);
    properties.Field("ClearConfirmation", &FloatBrushUI::ClearConfirmation);
}

void FloatBrushUI::Init(ARBrush& brush) {
    arBrush = &brush;
    brush.StrokeCountChanged.Subscribe(this, [this](int count) { onStrokeCountChanged(count); });

    // The handler is subscribed before the value is set, so that a change raised by SetValue
    // already runs through it. A missing slider leaves its setting at the default from the header.
    auto bind = [this](const korvel::Handle<korvel::Slider>& slider, auto handler, float value) {
        if (slider) {
            slider->OnValueChanged.Subscribe(this, handler);
            slider->SetValue(value);
        }
    };
    bind(
        ScaleSlider, [this](float value) { onScaleChanged(value); }, 0.5f);
    bind(
        RedSlider, [this](float value) { changeColor(RGB::R, value); }, 0);
    bind(
        GreenSlider, [this](float value) { changeColor(RGB::G, value); }, 1);
    bind(
        BlueSlider, [this](float value) { changeColor(RGB::B, value); }, 1);
    auto valueOf = [](const korvel::Handle<korvel::Slider>& slider, float otherwise) {
        return slider ? slider->Value() : otherwise;
    };
    // Reads the colour back from the sliders, so it matches them even if setting a value raised no
    // change. A channel without a slider keeps what it had.
    currentColor = {valueOf(RedSlider, currentColor.r), valueOf(GreenSlider, currentColor.g),
                    valueOf(BlueSlider, currentColor.b), 1};
    // Red is set to the value it already has; the call is made to paint the slider images with the
    // whole colour.
    changeColor(RGB::R, currentColor.r);

    auto onClick = [this](const korvel::Handle<korvel::Button>& button, auto handler) {
        if (button) {
            button->OnClick.Subscribe(this, handler);
        }
    };
    onClick(UndoButton, [this] {
        if (arBrush) {
            arBrush->Undo();
        }
    });
    onClick(ClearButton, [this] {
        // The confirmation closes with the click itself and does not wait for the brush to report
        // a stroke count of 0.
        SetActive(ClearConfirmation.Get(), false);
        if (arBrush) {
            arBrush->Clear();
        }
    });
    // This button clears nothing: one click shows the confirmation and the next hides it. The
    // clearing is done by ClearButton.
    onClick(DeleteConfirmationButton,
            [this] { SetActive(ClearConfirmation.Get(), !IsOpen(ClearConfirmation.Get())); });
    onClick(ToolsButton, [this] { toggleTools(); });
    SetActive(ToolsWindow.Get(), true);
    onClick(MaterialButton, [this] { open(ObjectOf(MaterialWindow)); });
    onClick(LoadWindowButton, [this] { open(ObjectOf(LoadWindow)); });
    onClick(SaveWindowButton, [this] { open(ObjectOf(SaveWindow)); });
    onClick(BrushWindowButton, [this] { open(ObjectOf(BrushWindow)); });

    if (SaveWindow) {
        SaveWindow->SaveClicked.Subscribe(this, [this](const std::string& name) {
            if (arBrush) {
                arBrush->Save(name);
            }
        });
        SaveWindow->BackClicked.Subscribe(this, [this] { backToTools(); });
    }
    if (LoadWindow) {
        LoadWindow->LoadClicked.Subscribe(this, [this](const std::string& path) {
            if (arBrush) {
                arBrush->Load(path);
            }
        });
        LoadWindow->BackClicked.Subscribe(this, [this] { backToTools(); });
        LoadWindow->DeleteClicked.Subscribe(this, [this](const std::string& path) {
            if (arBrush) {
                arBrush->Delete(path);
            }
        });
    }
    if (BrushWindow) {
        BrushWindow->BackClicked.Subscribe(this, [this] { backToTools(); });
        BrushWindow->BrushClicked.Subscribe(this, [this](FloatBrushType type) { currentBrush = type; });
    }
    if (MaterialWindow) {
        // The values are stored without a call to the brush; they take effect when the settings
        // are next read.
        MaterialWindow->MetallicChanged.Subscribe(this, [this](float value) { currentMetallic = value; });
        MaterialWindow->SmoothnessChanged.Subscribe(this, [this](float value) { currentSmoothness = value; });
        MaterialWindow->BackClicked.Subscribe(this, [this] { backToTools(); });
    }
    // Starts as for an empty drawing, until the brush reports a stroke count.
    onStrokeCountChanged(0);
    rect = GetComponent<korvel::RectTransform>();
}

// The values go by position. Metallic and smoothness are both floats, so swapping them would still
// compile.
BrushSettings FloatBrushUI::CurrentSettings() const {
    return {currentColor, currentScale, currentBrush, currentMetallic, currentSmoothness};
}

// A return to state 0 brings back the Tools button but not the window that was open before.
void FloatBrushUI::SetUIState(int state) {
    hideAll();
    SetActive(ObjectOf(ToolsButton), state == 0);
}

void FloatBrushUI::onStrokeCountChanged(int count) {
    for (const auto* button : {&UndoButton, &DeleteConfirmationButton, &SaveWindowButton}) {
        if (*button) {
            (*button)->SetInteractable(count != 0);
        }
    }
    // The button that toggles the confirmation has just been disabled, so an open confirmation
    // could not be closed with it any more.
    if (count == 0) {
        SetActive(ClearConfirmation.Get(), false);
    }
}

// Ten times the square of the slider value, which gives finer steps at small sizes: 0.1 gives 0.1,
// 0.5 gives 2.5 and 1 gives 10.
void FloatBrushUI::onScaleChanged(float value) {
    currentScale = value * 10 * value;
}

void FloatBrushUI::changeColor(RGB channel, float value) {
    switch (channel) {
    case RGB::R:
        currentColor.r = value;
        break;
    case RGB::G:
        currentColor.g = value;
        break;
    case RGB::B:
        currentColor.b = value;
        break;
    }
    // The colour stays opaque whichever channel changed.
    currentColor.a = 1;
    // All three sliders show the mixed colour, not their own channel, so each change repaints
    // every one of them.
    for (const auto* slider : {&RedSlider, &GreenSlider, &BlueSlider}) {
        if (*slider) {
            if (auto* image = (*slider)->gameObject().GetComponentInChildren<korvel::UiImage>(true)) {
                image->Color = currentColor;
            }
        }
    }
}

// Also collapses the panel, so a caller that shows a window afterwards has to call setHeight(true)
// again.
void FloatBrushUI::hideAll() {
    for (korvel::GameObject* window : {ObjectOf(SaveWindow), ObjectOf(LoadWindow), ObjectOf(BrushWindow),
                                       ObjectOf(MaterialWindow), ToolsWindow.Get()}) {
        SetActive(window, false);
    }
    setHeight(false);
}

float FloatBrushUI::Height() const {
    return rect ? rect->SizeDelta().y : 0;
}

void FloatBrushUI::setHeight(bool maximised) {
    if (rect) {
        rect->SetSizeDelta({rect->SizeDelta().x, maximised ? OpenHeight : 0});
    }
    // Comes after the resize, so that the area is updated with the new height in place.
    ScanningBottomArea::UpdateArea();
}

// The order matters: hideAll would hide the new window and set the height back to 0 if it ran
// later.
void FloatBrushUI::open(korvel::GameObject* window) {
    hideAll();
    SetActive(window, true);
    setHeight(true);
}

void FloatBrushUI::backToTools() {
    open(ToolsWindow.Get());
}

// With the save window open, a click closes everything and the height goes to 0; with nothing
// open, it brings up the tools. From the material window it leads to the tools window.
void FloatBrushUI::toggleTools() {
    // The material window does not count as open here, as it never did.
    const bool opening = !IsOpen(ToolsWindow.Get()) && !IsOpen(ObjectOf(SaveWindow)) &&
                         !IsOpen(ObjectOf(LoadWindow)) && !IsOpen(ObjectOf(BrushWindow));
    // `opening` has to be worked out before this call, since afterwards every window is closed and
    // it would always be true.
    hideAll();
    SetActive(ToolsWindow.Get(), opening);
    if (opening) {
        setHeight(true);
    }
}

} // namespace Korvel
