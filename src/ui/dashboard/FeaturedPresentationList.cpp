/*
 * Keeps the entries of one dashboard block as handles in elementList, in the order they were
 * added. Adding instantiates the entry template under this object and replaces an entry of the
 * same name; removing also drops the campaign's id from local storage if it has one. The block's
 * height follows from the size of elementList, so an entry's object and its handle have to go
 * together.
 */
#include "ui/dashboard/FeaturedPresentationList.h"

#include "base/Log.h"
#include "engine/gui/graphics/Label.h"
#include "engine/gui/layout/LayoutGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "services/storage/LocalStorage.h"
#include "ui/dashboard/FeaturedPresentation.h"

#include <algorithm>

namespace Korvel {

using KorvelLibrary::Models::PresentationInfo;
using KorvelLibrary::Models::Ref;

void FeaturedPresentationList::Describe(korvel::Properties<FeaturedPresentationList>& properties) {
    properties.Field("categoryName", &FeaturedPresentationList::categoryName);
    properties.Field("uiElementPrefab", &FeaturedPresentationList::uiElementPrefab);
    properties.Field("Category", &FeaturedPresentationList::Category);
}

// Returns the new entry, or null when the template cannot be made or has no FeaturedPresentation.
// Adding A, B and then A again leaves B, A: the replaced entry does not keep its place.
FeaturedPresentation* FeaturedPresentationList::AddPresentation(const Ref<PresentationInfo>& presInfo,
                                                                ContentCategory category,
                                                                const std::string& savedID) {
    if (presInfo) {
        // Duplicates are found by name, so a second download of the same campaign replaces the
        // first even though it is another object.
        const auto same = std::find_if(elementList.begin(), elementList.end(), [&](const auto& element) {
            return element && element->PresInfo && element->PresInfo->Name == presInfo->Name;
        });
        if (same != elementList.end()) {
            GetScene().Destroy(&(*same)->gameObject());
            elementList.erase(same);
        }
    }
    auto made = korvel::Resources::Instantiate(uiElementPrefab, &transform());
    if (!made) {
        korvel::Log::Error("A dashboard entry: {}", made.Error());
        return nullptr;
    }
    (*made)->transform().SetLocalScale(korvel::Vector3(1));
    auto* entry = (*made)->GetComponent<FeaturedPresentation>();
    if (!entry) {
        korvel::Log::Error("The dashboard entry template {} has no FeaturedPresentation", uiElementPrefab);
        GetScene().Destroy(*made);
        return nullptr;
    }
    entry->SetData(presInfo, category, savedID);
    elementList.emplace_back(entry);
    return entry;
}

// Compares the reference and not the name, unlike AddPresentation: another object with the same
// name is not removed.
void FeaturedPresentationList::RemovePresentation(const Ref<PresentationInfo>& presInfo) {
    const auto found = std::find_if(elementList.begin(), elementList.end(), [&](const auto& element) {
        return element && element->PresInfo == presInfo;
    });
    if (found == elementList.end()) {
        return;
    }
    // Copied first, because the string belongs to the entry that is destroyed next.
    const std::string savedID = (*found)->SavedCampaignID;
    GetScene().Destroy(&(*found)->gameObject());
    elementList.erase(found);
    if (!savedID.empty()) {
        LocalStorage::RemoveIDFromCampaignIDList(savedID);
    }
}

// Entries that were set without a presentation contribute a null reference, so callers have to
// expect one.
std::vector<Ref<PresentationInfo>> FeaturedPresentationList::GetPresentationInfos() const {
    std::vector<Ref<PresentationInfo>> infos;
    for (const auto& element : elementList) {
        if (element) {
            infos.push_back(element->PresInfo);
        }
    }
    return infos;
}

// Takes away only what is on the page; unlike RemovePresentation it leaves the saved ids in local
// storage.
void FeaturedPresentationList::Clear() {
    for (const auto& element : elementList) {
        if (element) {
            GetScene().Destroy(&element->gameObject());
        }
    }
    elementList.clear();
}

void FeaturedPresentationList::SetTopPadding(int padding) {
    if (auto* group = GetComponent<korvel::VerticalLayoutGroup>()) {
        group->Padding.Top = padding;
    }
}

// Hides the label's parent, and with it whatever else that parent holds, then gives up the room at
// the top. SetName undoes both.
void FeaturedPresentationList::HideTitle() {
    SetTopPadding(0);
    if (categoryName && categoryName->transform().Parent()) {
        categoryName->transform().Parent()->gameObject().SetActive(false);
    }
}

void FeaturedPresentationList::SetName(const std::string& name) {
    if (categoryName) {
        categoryName->SetText(name);
        if (categoryName->transform().Parent()) {
            categoryName->transform().Parent()->gameObject().SetActive(true);
        }
    }
    // Makes room for the title that HideTitle had removed with a padding of 0.
    SetTopPadding(60);
}

} // namespace Korvel
