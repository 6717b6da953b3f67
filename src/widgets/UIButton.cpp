/*
 * Gathers the clicks of separate buttons into one shared event, and keeps a shared list of started
 * buttons and a switch that lets them turn. OnStart puts a button on the list and ties it to the
 * toolkit's click and, if it rotates, to the scene's orientation handler; OnDestroy takes it off
 * the list. An orientation change then reaches OnDeviceRotate, which the shared switch can stop.
 */
#include "widgets/UIButton.h"

#include "base/Statics.h"
#include "engine/gui/controls/Button.h"
#include "engine/scene/Scene.h"
#include "widgets/ScreenOrientationHandler.h"

#include <algorithm>

namespace Korvel {
namespace {

struct ButtonState {
    korvel::Event<UIButton&, const ClickArgs&> clicked;
    bool allowRotations = true;
    std::vector<UIButton*> buttons;
};

ButtonState& State() {
    return korvel::Static<ButtonState>();
}

} // namespace

void UIButton::Describe(korvel::Properties<UIButton>& properties) {
    properties.Field("Action", &UIButton::Action);
    properties.Field("RotateWithScreen", &UIButton::RotateWithScreen);
}

korvel::Event<UIButton&, const ClickArgs&>& UIButton::Clicked() {
    return State().clicked;
}

void UIButton::SetAllowRotations(bool allow) {
    State().allowRotations = allow;
    for (UIButton* button : State().buttons) {
        // Done when allowing as well as when forbidding; the button then stays at 0 until the next
        // orientation change, as the present orientation is not applied here.
        button->transform().SetLocalRotation(korvel::Identity());
    }
}

bool UIButton::AllowRotations() {
    return State().allowRotations;
}

const std::vector<UIButton*>& UIButton::Buttons() {
    return State().buttons;
}

void UIButton::OnStart() {
    State().buttons.push_back(this);
    registered = true;
    if (auto* button = GetComponent<korvel::Button>()) {
        button->OnClick.Subscribe(this, [this] { OnClick(); });
    }
    if (RotateWithScreen) {
        // Looked up once, at the start: without a handler in the scene by then, the button does
        // not follow the device.
        if (auto* handler = GetScene().FindObjectOfType<ScreenOrientationHandler>()) {
            handler->DeviceOrientationChanged.Subscribe(
                this, [this](korvel::DeviceOrientation orientation) { OnDeviceRotate(orientation); });
        }
    }
}

void UIButton::OnDestroy() {
    // A button destroyed before its first frame was never listed.
    if (registered) {
        auto& buttons = State().buttons;
        buttons.erase(std::remove(buttons.begin(), buttons.end(), this), buttons.end());
        registered = false;
    }
}

void UIButton::OnClick() {
    InvokeClick({});
}

void UIButton::InvokeClick(const ClickArgs& args) {
    auto& clicked = State().clicked;
    if (clicked.HasListeners()) {
        clicked.Raise(*this, args);
    }
}

void UIButton::OnDeviceRotate(korvel::DeviceOrientation orientation) {
    // RotateWithScreen is tested again because it is a public field and may change after the
    // subscription was made.
    if (!RotateWithScreen || !State().allowRotations) {
        return;
    }
    if (const auto z = CounterRotationFor(orientation)) {
        transform().SetLocalEulerAngles({0, 0, *z});
    }
}

std::optional<float> CounterRotationFor(korvel::DeviceOrientation orientation) {
    switch (orientation) {
    case korvel::DeviceOrientation::Portrait:
        return 0.0f;
    case korvel::DeviceOrientation::PortraitUpsideDown:
        return -180.0f;
    case korvel::DeviceOrientation::LandscapeLeft:
        return -90.0f;
    case korvel::DeviceOrientation::LandscapeRight:
        return 90.0f;
    default:
        return std::nullopt;
    }
}

} // namespace Korvel
