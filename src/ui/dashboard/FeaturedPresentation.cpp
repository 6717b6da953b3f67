/*
 * Fills one dashboard entry from a presentation and sends that presentation with its category when
 * tapped. SetData stores what OnClick later passes on, so it has to run before a tap can carry
 * anything useful.
 */
#include "ui/dashboard/FeaturedPresentation.h"

#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/Label.h"
#include "ui/dashboard/PresentationUIImage.h"

namespace Korvel {

void FeaturedPresentation::Describe(korvel::Properties<FeaturedPresentation>& properties) {
    properties.Include<UIButton>();
    properties.Field("textParent", &FeaturedPresentation::textParent);
    properties.Field("headerText", &FeaturedPresentation::headerText);
    properties.Field("shortDescription", &FeaturedPresentation::shortDescription);
    properties.Field("campaignImage", &FeaturedPresentation::campaignImage);
}

// The three values are stored even for a null presentation, but the texts and the picture then
// stay as they were. Missing optional fields are shown as empty texts.
void FeaturedPresentation::SetData(
    const KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationInfo>& presInfo,
    ContentCategory category, const std::string& savedID) {
    PresInfo = presInfo;
    contentCategory = category;
    SavedCampaignID = savedID;
    if (!presInfo) {
        return;
    }
    if (headerText) {
        headerText->SetText(presInfo->Name.value_or(""));
    }
    if (shortDescription) {
        shortDescription->SetText(presInfo->ShortDescription.value_or(""));
    }
    if (campaignImage) {
        campaignImage->LoadImage(presInfo->ImageUrl.value_or(""));
    }
    CenterLines();
}

// Reads PresInfo, so SetData calls it last. An entry with a description has its text at y = 0, one
// with a missing or empty description at -50.
void FeaturedPresentation::CenterLines() {
    korvel::Canvas::ForceUpdateCanvases();
    if (!textParent) {
        return;
    }
    const bool described = PresInfo && !PresInfo->ShortDescription.value_or("").empty();
    textParent->SetAnchoredPosition({325, described ? 0.0f : -50.0f});
}

void FeaturedPresentation::OnClick() {
    InvokeClick({PresInfo, contentCategory});
}

} // namespace Korvel
