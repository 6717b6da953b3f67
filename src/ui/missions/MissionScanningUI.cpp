/*
 * Builds the picture of a mission and the icons of its events from one record. Init creates an
 * object per event from a shared template and passes the event to the icon's SetData, which tints
 * and loads the picture or hides the icon. Taps are left to UIButton, which needs only the action
 * set in OnStart.
 */
#include "ui/missions/MissionScanningUI.h"

#include "base/Log.h"
#include "client/Config.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "ui/dashboard/PresentationUIImage.h"

namespace Korvel {

void MissionScanningUIElement::Describe(korvel::Properties<MissionScanningUIElement>& properties) {
    properties.Include<UIButton>();
    properties.Field("EventImage", &MissionScanningUIElement::EventImage);
}

void MissionScanningUIElement::OnStart() {
    // Set before the base class starts, so that UIButton::OnStart already finds the action in
    // place.
    Action = ActionType::OpenMissionsPage;
    UIButton::OnStart();
}

void MissionScanningUIElement::SetData(const MissionEventData& data) {
    if (data.ImageUrl.empty()) {
        gameObject().SetActive(false);
        return;
    }
    if (PresentationUIImage* image = EventImage.Get()) {
        image->Tint = data.Completed ? korvel::Color::White() : korvel::Color{0.3f, 0.3f, 0.3f, 1};
        image->LoadImage(data.ImageUrl);
    }
}

void MissionScanningUI::Describe(korvel::Properties<MissionScanningUI>& properties) {
    properties.Field("ElementParent", &MissionScanningUI::ElementParent);
    properties.Field("MissionImage", &MissionScanningUI::MissionImage);
}

// Icons are added and never removed here, so a second call would put another set beside the first.
void MissionScanningUI::Init(const MissionData& mission) {
    for (const MissionEventData& event : mission.Events) {
        auto made = korvel::Resources::Instantiate(Config::MissionScanningElementResourcePath,
                                                   ElementParent ? &ElementParent->transform() : nullptr);
        if (!made) {
            korvel::Log::Error("A mission panel icon: {}", made.Error());
            // All icons come from the same path, so after one failure the others are not tried.
            // The mission's picture below is still set.
            break;
        }
        (*made)->transform().SetLocalScale(korvel::Vector3(1));
        if (auto* icon = (*made)->GetComponent<MissionScanningUIElement>()) {
            icon->SetData(event);
        }
    }
    if (PresentationUIImage* image = MissionImage.Get()) {
        if (mission.ImageUrl.empty()) {
            auto sprite = korvel::Resources::Load<korvel::Sprite>(Config::MissionIconResourcePath);
            // If the default icon cannot be loaded, the image is given a null sprite.
            image->UseSprite(sprite ? *sprite : nullptr);
        } else {
            image->LoadImage(mission.ImageUrl);
        }
    }
}

} // namespace Korvel
