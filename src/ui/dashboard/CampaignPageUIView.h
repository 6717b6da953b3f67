#pragma once

#include "client/models/Campaign.h"
#include "contracts/ScreenEnums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Properties.h"
#include "ui/menu/IAppUIView.h"

#include <string>
#include <vector>

namespace korvel {
class GameObject;
class Label;
class RectTransform;
} // namespace korvel

namespace Korvel {

class FeaturedPresentationList;
class ScrollRectHandler;

/// The dashboard: a scrolling page of campaign entries in up to three blocks (promoted, featured,
/// saved), in the order in which the menu first filled them, with a loader below them while lists
/// load and a connection-problem text when there is no network. The menu decides what goes in.
class CampaignPageUIView final : public korvel::Component, public IAppUIView {
public:
    using Category = ContentCategory;
    using PresentationRef = KorvelLibrary::Models::Ref<KorvelLibrary::Models::PresentationInfo>;

    static void Describe(korvel::Properties<CampaignPageUIView>& properties);

    /// The first block starts this far below the top of the content, under the page's header.
    static constexpr float FirstBlockTop = 480;
    /// Room under the last block for the loader or the connection-problem text.
    static constexpr float TrailingSpace = 360;

    void Show() override;
    void Hide() override;

    /// Adds an entry to the block of its category, making the block when it is the first.
    void AddPresentationToCategoryList(const PresentationRef& presInfo, Category category,
                                       const std::string& savedID);
    /// Removes an entry of the saved block and its saved copy; an emptied saved block goes.
    void RemovePresentationFromSavedList(const PresentationRef& presInfo);
    std::vector<PresentationRef> GetPromotedPresentationInfos() const;
    std::vector<PresentationRef> GetFeaturedPresentationInfos() const;
    /// Empties and destroys every block; the loader and the connection-problem text stay.
    void Clear();
    /// Takes the connection-problem text away, then shows or hides the loader.
    void SetListLoadingAnimation(bool visible);
    void SetConnectionProblemText(bool visible);

    const std::vector<korvel::Handle<FeaturedPresentationList>>& Blocks() const { return categoryLists; }
    bool ShowsConnectionProblem() const { return static_cast<bool>(connectionProblemText); }

    korvel::Handle<ScrollRectHandler> ScrollHandler;
    /// The block template (a resource path).
    std::string categoryListPrefab;
    korvel::Handle<korvel::RectTransform> categoryListHolder;
    korvel::Handle<korvel::GameObject> staticArea;
    korvel::Handle<korvel::GameObject> listLoadingAnimation;
    /// The connection-problem text's template (a resource path).
    std::string connectionProblemTextPrefab;

private:
    FeaturedPresentationList* FirstBlockOf(Category category) const;
    FeaturedPresentationList* AddCategory(Category category);
    void PlaceBlocks();

    korvel::Handle<korvel::Label> connectionProblemText;
    std::vector<korvel::Handle<FeaturedPresentationList>> categoryLists;
};

} // namespace Korvel
