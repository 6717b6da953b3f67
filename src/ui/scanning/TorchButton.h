#pragma once

#include "engine/scene/Handle.h"
#include "widgets/UIButton.h"

namespace korvel {
class GameObject;
}

namespace Korvel {

/// The scanner's torch button. It asks the phone for a flashlight when it is made and shows itself
/// only on a phone that has one; each tap switches the torch, and its icon tells which way.
class TorchButton final : public UIButton {
public:
    static void Describe(korvel::Properties<TorchButton>& properties);

    /// Shown while the torch is on, and while it is off.
    korvel::Handle<korvel::GameObject> onIcon;
    korvel::Handle<korvel::GameObject> offIcon;

    void OnClick() override;

protected:
    void OnCreate() override;

private:
    void ShowState();
};

} // namespace Korvel
