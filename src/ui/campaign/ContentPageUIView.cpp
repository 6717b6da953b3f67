/*
 * Shows one campaign's page: its texts, top image and a list with one element per distinct
 * trigger. SetData fills the page and can be called again for another campaign, while Show and
 * Hide only switch the object and reset the scrolling. Interface references are tested before use,
 * so a page that lacks one still fills the others.
 */
#include "ui/campaign/ContentPageUIView.h"

#include "base/Log.h"
#include "core/content/ComparisonUtility.h"
#include "engine/gui/controls/ScrollRect.h"
#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "ui/campaign/PresentationObjectList.h"
#include "ui/campaign/PresentationObjectUIElement.h"
#include "ui/dashboard/PresentationUIImage.h"

#include <algorithm>
#include <vector>

namespace Korvel {

// Binds field names to members. scrollRect is not among them because OnCreate looks it up on the
// page's own object.
void ContentPageUIView::Describe(korvel::Properties<ContentPageUIView>& properties) {
    properties.Field("deleteButton", &ContentPageUIView::deleteButton);
    properties.Field("contentUiElementPrefab", &ContentPageUIView::contentUiElementPrefab);
    properties.Field("contentListHolder", &ContentPageUIView::contentListHolder);
    properties.Field("topImage", &ContentPageUIView::topImage);
    properties.Field("shortDescriptionText", &ContentPageUIView::shortDescriptionText);
    properties.Field("headerText", &ContentPageUIView::headerText);
    properties.Field("descriptionText", &ContentPageUIView::descriptionText);
    properties.Field("textParent", &ContentPageUIView::textParent);
}

void ContentPageUIView::OnCreate() {
    scrollRect = GetComponent<korvel::ScrollRect>();
}

void ContentPageUIView::Show() {
    gameObject().SetActive(true);
    if (korvel::ScrollRect* scroll = scrollRect.Get()) {
        // Leftover scrolling is stopped first, so that it cannot carry the page away from the top,
        // which is position 1.
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(1);
    }
}

void ContentPageUIView::Hide() {
    gameObject().SetActive(false);
}

void ContentPageUIView::SetData(const PresentationRef& presInfo, ContentCategory category) {
    currentPresentationInfo = presInfo;
    // Cleared before the null check: a null presentation empties the list but leaves the earlier
    // texts and image in place.
    if (contentListHolder) {
        contentListHolder->Clear();
    }
    if (!presInfo) {
        return;
    }
    const std::string shortDescription = presInfo->ShortDescription.value_or("");
    if (headerText) {
        headerText->SetText(presInfo->Name.value_or(""));
    }
    if (descriptionText) {
        descriptionText->SetText(presInfo->Description.value_or(""));
    }
    if (shortDescriptionText) {
        shortDescriptionText->SetText(shortDescription);
    }
    // Brings the layout up to date with the new texts before the text block is positioned.
    korvel::Canvas::ForceUpdateCanvases();
    if (textParent) {
        // Without a short description the block sits at -550 instead of -500.
        textParent->SetAnchoredPosition({365, shortDescription.empty() ? -550.0f : -500.0f});
    }
    if (deleteButton) {
        deleteButton->SetActive(category == ContentCategory::Saved);
    }
    // Several objects can share a trigger, and just the first valid one is listed. Objects without
    // a trigger all compare as the same default id, so they get one element at most.
    std::vector<KorvelLibrary::Models::String> listedTriggers;
    for (const auto& object : KorvelLibrary::Models::Present(presInfo->PresentationObjects)) {
        if (!ComparisonUtility::IsValidPresentationObject(object)) {
            continue;
        }
        const KorvelLibrary::Models::String triggerId =
            object->Trigger ? object->Trigger->Id : KorvelLibrary::Models::String();
        if (std::find(listedTriggers.begin(), listedTriggers.end(), triggerId) != listedTriggers.end()) {
            continue;
        }
        if (!contentListHolder) {
            break;
        }
        auto made = korvel::Resources::Instantiate(contentUiElementPrefab, &contentListHolder->transform());
        if (!made) {
            // Every element uses the same template, so a failure ends the list; the top image is
            // still loaded below.
            korvel::Log::Error("A campaign page element: {}", made.Error());
            break;
        }
        (*made)->transform().SetLocalScale(korvel::Vector3(1));
        auto* element = (*made)->GetComponent<PresentationObjectUIElement>();
        if (!element) {
            korvel::Log::Error("The element template {} has no PresentationObjectUIElement",
                               contentUiElementPrefab);
            // The instance already hangs under the list holder and would stay there as a stray
            // element.
            GetScene().Destroy(*made);
            break;
        }
        element->SetData(presInfo, object);
        contentListHolder->AddElement(element);
        // Set after SetData, so LoadTrigger holds whatever action the element had before.
        element->Action = UIButton::ActionType::LoadTrigger;
        listedTriggers.push_back(triggerId);
    }
    if (topImage) {
        topImage->LoadImage(presInfo->ImageUrl.value_or(""));
    }
}

} // namespace Korvel
