#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Properties.h"

#include "base/Event.h"

#include <any>
#include <optional>
#include <vector>

namespace korvel {
enum class DeviceOrientation;
}

namespace Korvel {

class UIButton;

/// What a button's click carries to the listeners: values of the types its action promises.
using ClickArgs = std::vector<std::any>;

/// A menu control that says what a tap means through its `Action`. A tap is broadcast to every
/// listener of the static `Clicked()` event with the button and its arguments; each listener acts
/// only on the actions it handles and checks their arguments. Sits beside the toolkit's Button,
/// whose clicks it turns into broadcasts.
class UIButton : public korvel::Component {
public:
    KORVEL_MEMBER_ENUM(ActionType, None = 0, Back = 1, Dashboard = 2, ChangePhotoMode = 3, RecordMedia = 4,
                       DeleteContent = 5, DeleteContentAll = 6, GalleryDelete = 7, GalleryDeleteAll = 8,
                       Share = 9, ScreenCaptureThumb = 10, Gallery = 11, Settings = 12,
                       ChoosePresentation = 13, LoadTrigger = 14, DeleteContentPage = 15,
                       PlayCapturePreview = 16, ClearCache = 17, PopupInteraction = 18, ClearSavedAssets = 19,
                       ResetAnalyticsID = 20, OpenPrivacyPolicy = 21, OpenMission = 22, OpenMissionsPage = 23,
                       DeleteMission = 24, ClaimMissionReward = 25, ToggleMissionDeleteMode = 26,
                       DeleteSavedAsset = 27, Torch = 28, MissionContentButton = 29,
                       OpenNotificationPrivacyPolicy = 30, OptOutNotifications = 31, OpenScanUI = 32)

    static void Describe(korvel::Properties<UIButton>& properties);

    /// Every click of every button, with the sender and its arguments (never null, maybe empty).
    static korvel::Event<UIButton&, const ClickArgs&>& Clicked();

    /// Whether rotating buttons may turn; every registered button turns back to rotation 0.
    /// The menu forbids it while the whole UI rotates.
    static void SetAllowRotations(bool allow);
    static bool AllowRotations();
    /// The buttons past their first frame and not destroyed.
    static const std::vector<UIButton*>& Buttons();

    ActionType Action = ActionType::None;
    /// Counter-rotates with the device, so that its icon stays upright in a fixed portrait UI.
    bool RotateWithScreen = false;

    /// The tap: broadcasts `Clicked` with no arguments. Subclasses send theirs through InvokeClick.
    virtual void OnClick();

protected:
    /// First-frame set-up; subclasses that extend it call this first.
    void OnStart() override;
    void OnDestroy() override;

    /// Broadcasts `Clicked(*this, args)` when anyone listens.
    void InvokeClick(const ClickArgs& args);

private:
    void OnDeviceRotate(korvel::DeviceOrientation orientation);

    bool registered = false;
};

/// The rotation about z, in degrees, that keeps a button upright for `orientation`; none for
/// face-up, face-down and unknown, which leave it as it is.
std::optional<float> CounterRotationFor(korvel::DeviceOrientation orientation);

} // namespace Korvel
