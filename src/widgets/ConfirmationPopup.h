#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "widgets/UIButton.h"

#include <memory>
#include <string>

namespace korvel {
class Button;
class Label;
class Sprite;
class UiImage;
} // namespace korvel

namespace Korvel {

class ConfirmationPopupButton;

/// A modal question with an icon, a body and Ok and Cancel buttons. Its answers are broadcast as
/// the button action PopupInteraction with [the popup, its Interaction]; `Type` tells listeners
/// whose question it was. Only the menu removes it (through PopupController).
class ConfirmationPopup final : public korvel::Component {
public:
    KORVEL_MEMBER_ENUM(ConfirmationType, GalleryDelete = 0, GalleryDeleteAll = 1, DeleteContent = 2,
                       DeleteContentAll = 3, PlaygroundToScanner = 4, DeleteContentPage = 5, ExitApp = 6,
                       ClearCache = 7, ClearSavedAssets = 8, ResetAnalyticsID = 9, DeleteMission = 10,
                       ClaimMissionReward = 11, DeleteSavedAsset = 12, ForceUpdate = 13,
                       PushNotificationConsent = 14, OptOutNotifications = 15)
    KORVEL_MEMBER_ENUM(Interaction, Ok = 0, Cancel = 1)

    static void Describe(korvel::Properties<ConfirmationPopup>& properties);

    /// Set by the creator right after creation.
    ConfirmationType Type = ConfirmationType::GalleryDelete;

    // Wired in the template.
    korvel::Handle<korvel::UiImage> popupImage;
    korvel::Handle<korvel::Label> bodyText;
    korvel::Handle<korvel::Label> okText;
    korvel::Handle<korvel::Label> cancelText;
    korvel::Handle<korvel::Button> okButton;
    korvel::Handle<korvel::Button> cancelButton;

    /// Shows `graphic` (the image is switched off without one) and the three texts, as given.
    void Init(std::shared_ptr<korvel::Sprite> graphic, const std::string& body, const std::string& ok,
              const std::string& cancel);
    /// Answers Cancel as a tap on Cancel would; nothing when the Cancel button is missing.
    void ForceCancel();

protected:
    void OnCreate() override;

private:
    ConfirmationPopupButton* AddAnswer(korvel::Button* button, Interaction interaction);
};

/// One answer button of a confirmation popup: broadcasts [Owner, Interaction].
class ConfirmationPopupButton final : public UIButton {
public:
    ConfirmationPopup::Interaction Interaction = ConfirmationPopup::Interaction::Ok;
    korvel::Handle<ConfirmationPopup> Owner;

    void OnClick() override { ForceInvoke(); }
    /// The same broadcast without a tap.
    void ForceInvoke();
};

} // namespace Korvel
