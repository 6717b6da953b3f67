/*
 * Fills one row from an event record. SetData keeps a copy of the record and sets each optional
 * part either way, shown or hidden, so a row that is filled again carries nothing over from the
 * event before. Parts that are not set are skipped.
 */
#include "ui/missions/MissionEventUIElement.h"

#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/Label.h"
#include "engine/scene/GameObject.h"
#include "ui/dashboard/PresentationUIImage.h"

namespace Korvel {

void MissionEventUIElement::Describe(korvel::Properties<MissionEventUIElement>& properties) {
    properties.Field("eventName", &MissionEventUIElement::eventName);
    properties.Field("eventDescription", &MissionEventUIElement::eventDescription);
    properties.Field("completedImage", &MissionEventUIElement::completedImage);
    properties.Field("EventImage", &MissionEventUIElement::EventImage);
}

void MissionEventUIElement::SetData(const MissionEventData& data) {
    Data = data;
    const bool described = !data.Description.empty();
    if (korvel::Label* name = eventName.Get()) {
        name->SetText(data.Name);
        if (auto* rect = name->GetComponent<korvel::RectTransform>()) {
            // Only y depends on the description; x is read back and kept as it was.
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, described ? -25.0f : -50.0f});
        }
    }
    if (korvel::Label* description = eventDescription.Get()) {
        description->SetText(data.Description);
        description->gameObject().SetActive(described);
    }
    if (PresentationUIImage* image = EventImage.Get()) {
        // Without an address the picture is hidden and no load starts, so an earlier image cannot
        // show for this event.
        image->gameObject().SetActive(!data.ImageUrl.empty());
        if (!data.ImageUrl.empty()) {
            image->LoadImage(data.ImageUrl);
        }
    }
    if (korvel::GameObject* tick = completedImage.Get()) {
        tick->SetActive(data.Completed);
    }
}

} // namespace Korvel
