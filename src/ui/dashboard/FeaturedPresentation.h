#pragma once

#include "client/models/Campaign.h"
#include "contracts/ScreenEnums.h"
#include "engine/scene/Handle.h"
#include "widgets/UIButton.h"

#include <string>

namespace korvel {
class Label;
class RectTransform;
} // namespace korvel

namespace Korvel {

class PresentationUIImage;

/// One dashboard entry: a campaign's picture, name and short description. A tap broadcasts
/// [PresInfo, its category]; entries carry the action ChoosePresentation.
class FeaturedPresentation final : public UIButton {
public:
    static void Describe(korvel::Properties<FeaturedPresentation>& properties);

    void SetData(const KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationInfo>& presInfo,
                 ContentCategory category, const std::string& savedID);
    void OnClick() override;

    KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationInfo> PresInfo;
    korvel::Handle<korvel::RectTransform> textParent;
    korvel::Handle<korvel::Label> headerText;
    korvel::Handle<korvel::Label> shortDescription;
    korvel::Handle<PresentationUIImage> campaignImage;
    /// The id under which the campaign is saved on the device; empty for entries that are not.
    std::string SavedCampaignID;

    ContentCategory Category() const { return contentCategory; }

private:
    /// Lowers the name into the middle when there is no short description under it.
    void CenterLines();

    ContentCategory contentCategory = ContentCategory::Promoted;
};

} // namespace Korvel
