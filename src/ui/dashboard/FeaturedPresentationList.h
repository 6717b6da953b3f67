#pragma once

#include "client/models/Campaign.h"
#include "contracts/ScreenEnums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"

#include <string>
#include <vector>

namespace korvel {
class Label;
}

namespace Korvel {

class FeaturedPresentation;

/// One block of the dashboard: the entries of one category, one under another, 186 canvas units
/// each, plus 180 of the block's own margins.
class FeaturedPresentationList final : public korvel::Component {
public:
    static void Describe(korvel::Properties<FeaturedPresentationList>& properties);

    static constexpr float EntryHeight = 186;
    static constexpr float BlockMargins = 180;

    /// Adds an entry at the end; an entry of the same campaign name already here goes first.
    FeaturedPresentation*
    AddPresentation(const KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationInfo>& presInfo,
                    ContentCategory category, const std::string& savedID);
    /// Removes the entry of this very presentation, deleting its saved copy when it has one.
    void
    RemovePresentation(const KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationInfo>& presInfo);

    int GetElementCount() const { return static_cast<int>(elementList.size()); }
    std::vector<KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationInfo>>
    GetPresentationInfos() const;
    float GetHeight() const { return static_cast<float>(elementList.size()) * EntryHeight + BlockMargins; }
    void Clear();
    void HideTitle();
    void SetName(const std::string& name);

    korvel::Handle<korvel::Label> categoryName;
    /// The entry template (a resource path).
    std::string uiElementPrefab;
    ContentCategory Category = ContentCategory::Promoted;

    const std::vector<korvel::Handle<FeaturedPresentation>>& Elements() const { return elementList; }

private:
    void SetTopPadding(int padding);

    std::vector<korvel::Handle<FeaturedPresentation>> elementList;
};

} // namespace Korvel
