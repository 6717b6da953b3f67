/*
 * Builds the dashboard page from blocks made on demand, one for each category, and stacks them by
 * hand. An added entry goes to the block of its category, which is instantiated if missing, and
 * PlaceBlocks then recomputes the positions and the height of the scrolled content. The order of
 * categoryLists is the order on the page. Whatever changes a block's entry count or the list of
 * blocks has to be followed by PlaceBlocks, since positions are not updated anywhere else.
 */
#include "ui/dashboard/CampaignPageUIView.h"

#include "base/Log.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "services/localization/Localization.h"
#include "ui/dashboard/FeaturedPresentation.h"
#include "ui/dashboard/FeaturedPresentationList.h"
#include "ui/dashboard/ScrollRectHandler.h"

#include <algorithm>

namespace Korvel {

// The blocks and the connection-problem text are left out: they are runtime state that this class
// creates and destroys itself.
void CampaignPageUIView::Describe(korvel::Properties<CampaignPageUIView>& properties) {
    properties.Field("ScrollHandler", &CampaignPageUIView::ScrollHandler);
    properties.Field("categoryListPrefab", &CampaignPageUIView::categoryListPrefab);
    properties.Field("categoryListHolder", &CampaignPageUIView::categoryListHolder);
    properties.Field("staticArea", &CampaignPageUIView::staticArea);
    properties.Field("listLoadingAnimation", &CampaignPageUIView::listLoadingAnimation);
    properties.Field("connectionProblemTextPrefab", &CampaignPageUIView::connectionProblemTextPrefab);
}

void CampaignPageUIView::Show() {
    gameObject().SetActive(true);
    if (staticArea) {
        staticArea->SetActive(true);
    }
}

void CampaignPageUIView::Hide() {
    gameObject().SetActive(false);
    if (staticArea) {
        staticArea->SetActive(false);
    }
}

// Null means that the category has no block yet. Handles whose block is gone are skipped, so the
// result can be used directly.
FeaturedPresentationList* CampaignPageUIView::FirstBlockOf(Category category) const {
    for (const auto& block : categoryLists) {
        if (block && block->Category == category) {
            return block.Get();
        }
    }
    return nullptr;
}

// Returns null, with nothing added to categoryLists, when the holder is missing, the template
// cannot be instantiated or it lacks the list component. The new block is not positioned here; the
// caller does that once the entry is in and the height is known.
FeaturedPresentationList* CampaignPageUIView::AddCategory(Category category) {
    if (!categoryListHolder) {
        return nullptr;
    }
    auto made = korvel::Resources::Instantiate(categoryListPrefab, &categoryListHolder->transform());
    if (!made) {
        korvel::Log::Error("A dashboard block: {}", made.Error());
        return nullptr;
    }
    auto* block = (*made)->GetComponent<FeaturedPresentationList>();
    if (!block) {
        korvel::Log::Error("The dashboard block template {} has no FeaturedPresentationList",
                           categoryListPrefab);
        // The instance already hangs under the holder, so it has to be destroyed or it would stay
        // on the page without being tracked.
        GetScene().Destroy(*made);
        return nullptr;
    }
    categoryLists.emplace_back(block);
    block->Category = category;
    block->HideTitle();
    (*made)->transform().SetLocalScale(korvel::Vector3(1));
    return block;
}

void CampaignPageUIView::AddPresentationToCategoryList(const PresentationRef& presInfo, Category category,
                                                       const std::string& savedID) {
    FeaturedPresentationList* block = FirstBlockOf(category);
    if (!block) {
        block = AddCategory(category);
        if (!block) {
            return;
        }
        // The loader stays below the blocks.
        if (listLoadingAnimation) {
            listLoadingAnimation->transform().SetAsLastSibling();
        }
    }
    // The action is set here and not by the block, so entries added to a block directly do not get
    // it from there.
    if (FeaturedPresentation* entry = block->AddPresentation(presInfo, category, savedID)) {
        entry->Action = UIButton::ActionType::ChoosePresentation;
    }
    PlaceBlocks();
}

// Walks down the page, adding up block heights. With blocks of two and one entries the heights are
// 2 * 186 + 180 = 552 and 186 + 180 = 366: the blocks go to y = -480 and -1032, the end is 480 +
// 552 + 366 = 1398 and the content becomes 1398 + 360 = 1758 tall. With no blocks the end is 480
// and the content 840.
void CampaignPageUIView::PlaceBlocks() {
    float above = 0;
    for (const auto& block : categoryLists) {
        if (!block) {
            continue;
        }
        block->transform().SetLocalPosition({0, -FirstBlockTop - above, 0});
        above += block->GetHeight();
    }
    // What follows the blocks (the loader, the connection-problem text) sits under them, and the
    // content is as tall as all of it, so that the page scrolls to its end.
    const float end = FirstBlockTop + above;
    const auto placeBelow = [end](korvel::GameObject* object) {
        if (auto* rect = object ? object->GetComponent<korvel::RectTransform>() : nullptr) {
            // Half the object's height is taken off as well, which puts the top edge of an object
            // with a centred pivot at the end of the blocks.
            rect->SetAnchoredPosition({0, -end - rect->Size().y / 2});
        }
    };
    placeBelow(listLoadingAnimation.Get());
    if (connectionProblemText) {
        placeBelow(&connectionProblemText->gameObject());
    }
    if (categoryListHolder) {
        categoryListHolder->SetSizeWithCurrentAnchors(korvel::RectAxis::Vertical, end + TrailingSpace);
    }
}

void CampaignPageUIView::RemovePresentationFromSavedList(const PresentationRef& presInfo) {
    FeaturedPresentationList* saved = FirstBlockOf(Category::Saved);
    if (!saved) {
        return;
    }
    saved->RemovePresentation(presInfo);
    if (saved->GetElementCount() == 0) {
        // The handle leaves the list before its object is destroyed, so PlaceBlocks no longer
        // counts the block's height. The blocks below it move up.
        std::erase_if(categoryLists, [saved](const auto& block) { return block.Get() == saved; });
        GetScene().Destroy(&saved->gameObject());
        PlaceBlocks();
    }
}

std::vector<CampaignPageUIView::PresentationRef> CampaignPageUIView::GetPromotedPresentationInfos() const {
    const FeaturedPresentationList* block = FirstBlockOf(Category::Promoted);
    return block ? block->GetPresentationInfos() : std::vector<PresentationRef>{};
}

std::vector<CampaignPageUIView::PresentationRef> CampaignPageUIView::GetFeaturedPresentationInfos() const {
    const FeaturedPresentationList* block = FirstBlockOf(Category::Featured);
    return block ? block->GetPresentationInfos() : std::vector<PresentationRef>{};
}

void CampaignPageUIView::Clear() {
    for (const auto& block : categoryLists) {
        if (block) {
            block->Clear();
            GetScene().Destroy(&block->gameObject());
        }
    }
    categoryLists.clear();
    // With the list empty, this brings the loader and the text back up to FirstBlockTop.
    PlaceBlocks();
}

void CampaignPageUIView::SetListLoadingAnimation(bool visible) {
    SetConnectionProblemText(false);
    if (listLoadingAnimation) {
        listLoadingAnimation->SetActive(visible);
    }
}

// Asking for a text that is already shown does nothing, so there is at most one. Hiding it leaves
// the layout alone, because the room at the end is reserved with or without it.
void CampaignPageUIView::SetConnectionProblemText(bool visible) {
    if (!visible) {
        if (korvel::Label* shown = connectionProblemText.Get()) {
            GetScene().Destroy(&shown->gameObject());
        }
        // Emptied at once, so that ShowsConnectionProblem answers false and the next request makes
        // a new text.
        connectionProblemText.Reset();
        return;
    }
    if (connectionProblemText || !categoryListHolder) {
        return;
    }
    auto made = korvel::Resources::Instantiate(connectionProblemTextPrefab, &categoryListHolder->transform());
    if (!made) {
        korvel::Log::Error("The connection-problem text: {}", made.Error());
        return;
    }
    (*made)->transform().SetAsLastSibling();
    (*made)->transform().SetLocalScale(korvel::Vector3(1));
    connectionProblemText = (*made)->GetComponent<korvel::Label>();
    if (korvel::Label* label = connectionProblemText.Get()) {
        label->SetText(Utils::Localization::GetString("Error.NetworkError"));
        // The text has to be in connectionProblemText by now, since PlaceBlocks finds it through
        // that handle.
        PlaceBlocks();
    } else {
        GetScene().Destroy(*made);
    }
}

} // namespace Korvel
