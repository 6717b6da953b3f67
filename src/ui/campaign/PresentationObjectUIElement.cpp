/*
 * Binds one presentation object to a button: SetData fills the label and picture and keeps both
 * models, which OnClick later sends as the click's arguments.
 */
#include "ui/campaign/PresentationObjectUIElement.h"

#include "engine/gui/graphics/Label.h"
#include "ui/dashboard/PresentationUIImage.h"

namespace Korvel {

void PresentationObjectUIElement::Describe(korvel::Properties<PresentationObjectUIElement>& properties) {
    properties.Include<UIButton>();
    properties.Field("nameText", &PresentationObjectUIElement::nameText);
    properties.Field("assetImage", &PresentationObjectUIElement::assetImage);
}

void PresentationObjectUIElement::SetData(
    const KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationInfo>& presInfo,
    const KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationObject>& presObject) {
    // Both models are stored before the null check, so a null presObject replaces the old one for
    // later clicks while the displayed name and picture stay.
    presentationInfo = presInfo;
    presentationObject = presObject;
    if (!presObject) {
        return;
    }
    if (nameText) {
        nameText->SetText(presObject->Name.value_or(""));
    }
    if (assetImage) {
        assetImage->LoadImage(presObject->ImageUrl.value_or(""));
    }
}

void PresentationObjectUIElement::OnClick() {
    InvokeClick({presentationInfo, presentationObject});
}

} // namespace Korvel
