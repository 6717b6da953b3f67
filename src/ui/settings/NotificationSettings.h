#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

namespace korvel {
class GameObject;
class Label;
class Toggle;
} // namespace korvel

namespace Korvel {

/// The settings' notification section: the consent to push notifications, on unless the user opted
/// out. Absent from the alternative-store build, which has no push service.
class NotificationSettings final : public korvel::Component {
public:
    static void Describe(korvel::Properties<NotificationSettings>& properties);

    korvel::Handle<korvel::Toggle> Toggle;
    korvel::Handle<korvel::Label> ToggleText, HeaderText, BodyText;
    korvel::Handle<korvel::GameObject> ToggleCheck;

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    void OnToggled(bool on);
};

} // namespace Korvel
