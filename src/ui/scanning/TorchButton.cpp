/*
 * Shows one of two icons by asking Torch for its state after creation and after each click,
 * keeping no copy of that state.
 */
#include "ui/scanning/TorchButton.h"

#include "core/camera/Torch.h"
#include "engine/scene/GameObject.h"

namespace Korvel {

void TorchButton::Describe(korvel::Properties<TorchButton>& properties) {
    properties.Include<UIButton>();
    properties.Field("onIcon", &TorchButton::onIcon);
    properties.Field("offIcon", &TorchButton::offIcon);
}

void TorchButton::OnCreate() {
    // Comes before the queries below, which ask Torch for its state and for support.
    Torch::Init();
    ShowState();
    gameObject().SetActive(Torch::DeviceSupported());
}

void TorchButton::OnClick() {
    Torch::ToggleTorch();
    ShowState();
    UIButton::OnClick();
}

void TorchButton::ShowState() {
    const bool on = Torch::IsOn();
    if (korvel::GameObject* icon = onIcon.Get()) {
        icon->SetActive(on);
    }
    if (korvel::GameObject* icon = offIcon.Get()) {
        icon->SetActive(!on);
    }
}

} // namespace Korvel
