/*
 * Fills a question popup and turns its two plain buttons into answer buttons. On creation each
 * wired button gets a ConfirmationPopupButton that knows its popup and its answer. A tap and a
 * forced cancel both end in ForceInvoke, so listeners receive the same broadcast either way.
 * Nothing here closes the popup.
 */
#include "widgets/ConfirmationPopup.h"

#include "engine/gui/controls/Button.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/UiImage.h"

namespace Korvel {

void ConfirmationPopup::Describe(korvel::Properties<ConfirmationPopup>& properties) {
    properties.Field("Type", &ConfirmationPopup::Type);
    properties.Field("popupImage", &ConfirmationPopup::popupImage);
    properties.Field("bodyText", &ConfirmationPopup::bodyText);
    properties.Field("okText", &ConfirmationPopup::okText);
    properties.Field("cancelText", &ConfirmationPopup::cancelText);
    properties.Field("okButton", &ConfirmationPopup::okButton);
    properties.Field("cancelButton", &ConfirmationPopup::cancelButton);
}

void ConfirmationPopup::OnCreate() {
    AddAnswer(okButton.Get(), Interaction::Ok);
    AddAnswer(cancelButton.Get(), Interaction::Cancel);
}

// Returns null for an unwired button, which leaves the popup without that answer.
ConfirmationPopupButton* ConfirmationPopup::AddAnswer(korvel::Button* button, Interaction interaction) {
    if (!button) {
        return nullptr;
    }
    auto* answer = button->gameObject().AddComponent<ConfirmationPopupButton>();
    answer->Interaction = interaction;
    answer->Action = UIButton::ActionType::PopupInteraction;
    answer->Owner = this;
    return answer;
}

void ConfirmationPopup::Init(std::shared_ptr<korvel::Sprite> graphic, const std::string& body,
                             const std::string& ok, const std::string& cancel) {
    if (popupImage) {
        // The null test has to come before the move, which leaves `graphic` empty.
        popupImage->SetEnabled(graphic != nullptr);
        popupImage->Sprite = std::move(graphic);
    }
    if (bodyText) {
        bodyText->SetText(body);
    }
    if (okText) {
        okText->SetText(ok);
    }
    if (cancelText) {
        cancelText->SetText(cancel);
    }
}

void ConfirmationPopup::ForceCancel() {
    if (!cancelButton) {
        return;
    }
    // Finds the component that OnCreate attached, so this has no effect on a popup that has not
    // been created yet.
    if (auto* answer = cancelButton->GetComponent<ConfirmationPopupButton>()) {
        answer->ForceInvoke();
    }
}

void ConfirmationPopupButton::ForceInvoke() {
    InvokeClick({Owner.Get(), Interaction});
}

} // namespace Korvel
