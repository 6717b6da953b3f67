#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Properties.h"

namespace Korvel {

KORVEL_ENUM(PermissionPopupType, None = 0, ARCoreInstall = 1, Camera = 2, Location = 3, Storage = 4,
            Microphone = 5, CameraDenied = 6, StorageDenied = 7)

/// Marks the onboarding popup with what it asks, so that the Back key knows what to do with it.
class PermissionPopup final : public korvel::Component {
public:
    static void Describe(korvel::Properties<PermissionPopup>& properties);

    PermissionPopupType Type = PermissionPopupType::None;

    /// True: Back goes on to the menu's next step; false: this popup used it up.
    bool BackButtonClicked();

    /// Closed popups are gone for Back at once, though their object goes at the end of the frame.
    bool IsOpen() const { return !closed && !gameObject().IsDestroyed(); }
    void MarkClosed() { closed = true; }

private:
    bool closed = false;
};

} // namespace Korvel
