/*
 * Shows one listed mission and folds its details in and out. SetData stores the shared record,
 * hands it to the buttons, creates the event rows and works out the progress; it has to come
 * first, because the visibility methods act on those rows and that record. The element does not
 * react to taps itself: its buttons broadcast the record, and the page finds the entry and calls
 * back into it.
 */
#include "ui/missions/MissionUIElement.h"

#include "base/Log.h"
#include "engine/gui/controls/Button.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "services/localization/Localization.h"
#include "ui/dashboard/PresentationUIImage.h"
#include "ui/missions/MissionEventUIElement.h"
#include "ui/missions/MissionUIButton.h"

#include <cmath>

namespace Korvel {

void MissionUIElement::Describe(korvel::Properties<MissionUIElement>& properties) {
    properties.Field("missionName", &MissionUIElement::missionName);
    properties.Field("description", &MissionUIElement::description);
    properties.Field("dropdownArrowImage", &MissionUIElement::dropdownArrowImage);
    properties.Field("movableTopArea", &MissionUIElement::movableTopArea);
    properties.Field("MissionImage", &MissionUIElement::MissionImage);
    properties.Field("DefaultMissionImage", &MissionUIElement::DefaultMissionImage);
    properties.Field("contentButton", &MissionUIElement::contentButton);
    properties.Field("openButton", &MissionUIElement::openButton);
    properties.Field("deleteButton", &MissionUIElement::deleteButton);
    properties.Field("claimButton", &MissionUIElement::claimButton);
    properties.Field("fillImage", &MissionUIElement::fillImage);
    properties.Field("fillText", &MissionUIElement::fillText);
    properties.Field("eventElementPrefab", &MissionUIElement::eventElementPrefab);
    properties.Field("eventListParent", &MissionUIElement::eventListParent);
}

namespace {

void SetLabelOf(MissionUIButton& button, const std::string& text) {
    if (auto* label = button.gameObject().GetComponentInChildren<korvel::Label>(true)) {
        label->SetText(text);
    }
}

} // namespace

// Both parts are needed: the text labels the button, and the trigger's identifier is what the page
// loads on a tap.
bool MissionUIElement::HasContentButton() const {
    return Data && !Data->Record.ContentButton.empty() && !Data->Record.TriggerId.empty();
}

// Rows are appended to eventList and never cleared, so call this once per element. With a null
// record it only stores the null and leaves the widgets as they are.
void MissionUIElement::SetData(const ListedMissionRef& data) {
    Data = data;
    if (!data) {
        return;
    }
    const MissionData& record = data->Record;
    // The buttons share the very pointer kept in Data. The page compares these pointers to find
    // the entry a tap came from, so a copy of the record would not match.
    for (MissionUIButton* button : {openButton.Get(), deleteButton.Get(), claimButton.Get()}) {
        if (button) {
            button->Data = data;
        }
    }
    if (MissionUIButton* button = contentButton.Get()) {
        if (HasContentButton()) {
            button->Data = data;
            // This is the one button whose action is set in code here; the others get only their
            // record.
            button->Action = UIButton::ActionType::MissionContentButton;
            SetLabelOf(*button, record.ContentButton);
        }
        button->gameObject().SetActive(HasContentButton());
    }
    if (missionName) {
        missionName->SetText(record.Name);
    }
    if (description) {
        description->SetText(record.Description);
    }
    if (PresentationUIImage* image = MissionImage.Get()) {
        if (record.ImageUrl.empty()) {
            image->UseSprite(DefaultMissionImage);
        } else {
            image->LoadImage(record.ImageUrl);
        }
    }

    // Without a list parent the rows go directly under this element.
    korvel::Transform* rows = eventListParent ? &eventListParent->transform() : &transform();
    for (const MissionEventData& event : record.Events) {
        auto made = korvel::Resources::Instantiate(eventElementPrefab, rows);
        if (!made) {
            korvel::Log::Error("A mission's event row: {}", made.Error());
            // The rows share one template, so a failure would repeat for each event. The loop
            // ends, but the claim button and the progress below are still set.
            break;
        }
        (*made)->transform().SetLocalScale(korvel::Vector3(1));
        auto* row = (*made)->GetComponent<MissionEventUIElement>();
        if (!row) {
            korvel::Log::Error("The event row template {} has no MissionEventUIElement", eventElementPrefab);
            break;
        }
        // The row is filled first and then hidden, to agree with eventListOpen, which starts as
        // false. SetMissionEventsVisible shows it later.
        row->SetData(event);
        (*made)->SetActive(false);
        eventList.emplace_back(row);
    }

    if (MissionUIButton* button = claimButton.Get()) {
        const bool offered = OffersReward(*data);
        button->gameObject().SetActive(offered);
        if (offered) {
            if (auto* control = button->GetComponent<korvel::Button>()) {
                control->SetInteractable(true);
            }
            SetLabelOf(*button, Utils::Localization::GetString("Missions.ClaimRewardButton"));
        }
    }

    // A mission without events, such as a listed competition, counts as full, which also avoids
    // dividing zero by zero.
    const float fill = record.Events.empty() ? 1.0f
                                             : static_cast<float>(CompletedEvents(record)) /
                                                   static_cast<float>(record.Events.size());
    if (fillImage) {
        fillImage->FillAmount = fill;
    }
    if (fillText) {
        // Rounded down: 2 of 3 events give a fill of about 0.667 and the text 66%, so an
        // unfinished mission is not rounded up to 100%.
        fillText->SetText(std::to_string(static_cast<int>(std::floor(fill * 100))) + "% " +
                          Utils::Localization::GetString("Missions.CompletedStatus"));
    }
}

void MissionUIElement::ToggleMissionEventsVisible() {
    SetMissionEventsVisible(!eventListOpen);
}

// Also works when the state does not change, since each part is set outright and not flipped.
void MissionUIElement::SetMissionEventsVisible(bool visible) {
    if (korvel::UiImage* arrow = dropdownArrowImage.Get()) {
        arrow->transform().SetLocalEulerAngles({0, 0, visible ? 0.0f : 180.0f});
    }
    for (const auto& row : eventList) {
        if (row) {
            row->gameObject().SetActive(visible);
        }
    }
    // An empty description keeps the state it has, so opening the entry does not bring up a blank
    // label.
    if (description && !description->GetText().empty()) {
        description->gameObject().SetActive(visible);
    }
    // The button is checked again here because opening the entry would otherwise show one that
    // SetData had hidden for lack of a text or trigger.
    if (contentButton && HasContentButton()) {
        contentButton->gameObject().SetActive(visible);
    }
    eventListOpen = visible;
}

// Changes the display only. The page marks the record as claimed and saves it.
void MissionUIElement::ClaimReward() {
    if (claimButton) {
        claimButton->gameObject().SetActive(false);
    }
}

void MissionUIElement::SetDeleteMode(bool enabled) {
    // Under the top panel in normal mode, where it must not take taps.
    if (deleteButton) {
        deleteButton->gameObject().SetActive(enabled);
    }
    if (korvel::RectTransform* top = movableTopArea.Get()) {
        // Only x moves, from 365 to 210 and back, a shift of 155; y is kept.
        top->SetAnchoredPosition({enabled ? DeleteModeTopX : NormalTopX, top->AnchoredPosition().y});
    }
}

} // namespace Korvel
