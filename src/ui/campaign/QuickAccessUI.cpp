/*
 * Builds a row of clickable elements from a campaign's presentation objects. Init clears the old
 * row, instantiates a prefab for each usable object, then sets the bar's visibility and width from
 * the number made. The handles kept in elements are what Clear later uses to destroy the row.
 */
#include "ui/campaign/QuickAccessUI.h"

#include "base/Log.h"
#include "client/Config.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "ui/campaign/PresentationObjectUIElement.h"

#include <algorithm>

namespace Korvel {

void QuickAccessUI::Describe(korvel::Properties<QuickAccessUI>& properties) {
    properties.Field("ElementParent", &QuickAccessUI::ElementParent);
}

// Up to five elements the bar grows, so 3 give 3 * 110 + 40 = 370 and 5 give 590; from six on it
// stays at 620. A negative count is treated as 0 and gives 40.
float QuickAccessUI::WidthFor(int count) {
    return count <= 5 ? static_cast<float>(std::max(count, 0)) * 110 + 40 : 5 * 110 + 70;
}

void QuickAccessUI::Init(
    const KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationInfo>& presInfo) {
    Clear();
    korvel::Transform* parent = ElementParent ? &ElementParent->transform() : &transform();
    if (presInfo) {
        for (const auto& object : KorvelLibrary::Models::Present(presInfo->PresentationObjects)) {
            // An object lacking a picture or a name gets no element and does not count towards the
            // width.
            if (object->ImageUrl.value_or("").empty() || object->Name.value_or("").empty()) {
                continue;
            }
            auto made = korvel::Resources::Instantiate(Config::QuickAccessPresObjectResourcePath, parent);
            if (!made) {
                korvel::Log::Error("A quick-access element: {}", made.Error());
                break;
            }
            (*made)->transform().SetLocalScale(korvel::Vector3(1));
            auto* element = (*made)->GetComponent<PresentationObjectUIElement>();
            if (!element) {
                // The object is not yet in elements, so Clear would not reach it; it has to be
                // destroyed here.
                GetScene().Destroy(*made);
                break;
            }
            element->SetData(presInfo, object);
            element->Action = UIButton::ActionType::LoadTrigger;
            elements.emplace_back(element);
        }
    }
    const int count = static_cast<int>(elements.size());
    gameObject().SetActive(count > 0);
    if (auto* rect = GetComponent<korvel::RectTransform>()) {
        rect->SetSizeWithCurrentAnchors(korvel::RectAxis::Horizontal, WidthFor(count));
    }
}

void QuickAccessUI::Hide() {
    gameObject().SetActive(false);
}

void QuickAccessUI::Clear() {
    for (const auto& element : elements) {
        if (element) {
            GetScene().Destroy(&element->gameObject());
        }
    }
    elements.clear();
}

} // namespace Korvel
