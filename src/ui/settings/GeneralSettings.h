#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

namespace korvel {
class GameObject;
class Label;
class Toggle;
} // namespace korvel

namespace Korvel {

/// The settings' general section: the hint switch (stored under `Config::HintSystemKey`, on when
/// absent) and the app's version.
class GeneralSettings final : public korvel::Component {
public:
    static void Describe(korvel::Properties<GeneralSettings>& properties);

    /// Raised when the hint switch changes, with its new state; every hint follows it.
    static korvel::Event<bool>& TipsToggled();

    korvel::Handle<korvel::Label> VersionText, HeaderText;
    korvel::Handle<korvel::Toggle> HintToggle;
    korvel::Handle<korvel::Label> HintText;
    /// The toggle's check mark, shown while it is on.
    korvel::Handle<korvel::GameObject> ToggleCheck;

protected:
    void OnStart() override;

private:
    void OnHintToggled(bool enabled);
};

} // namespace Korvel
