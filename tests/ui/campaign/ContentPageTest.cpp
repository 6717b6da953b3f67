/*
 * Feeds the same small campaign to the campaign page and to the quick access bar and compares what
 * each makes of its items, then follows the navigation bar from screen to screen. The page merges
 * items by trigger, the bar does not, and both leave out an item without a picture. A tap on a
 * page element goes out through the buttons' shared click event, carrying the campaign and the
 * item.
 */
#include "client/Config.h"
#include "client/models/Campaign.h"
#include "client/models/Trigger.h"
#include "engine/gui/controls/ScrollRect.h"
#include "engine/gui/graphics/UiImage.h"
#include "ui/MenuFixture.h"
#include "ui/campaign/ContentPageUIView.h"
#include "ui/campaign/PresentationObjectList.h"
#include "ui/campaign/PresentationObjectUIElement.h"
#include "ui/campaign/QuickAccessUI.h"
#include "ui/menu/Navigation.h"

#include <gtest/gtest.h>

namespace Korvel::testing {
namespace {

using namespace KorvelLibrary::Models;

// The trigger's id serves as its identifier too. Items given the same id count as one trigger on
// the page, even though each has a trigger object of its own.
Ref<PresentationObject> Item(const std::string& name, const std::string& triggerId,
                             const std::string& image) {
    auto item = std::make_shared<PresentationObject>();
    item->Name = name;
    item->ImageUrl = image;
    item->Trigger = std::make_shared<TriggerTypes::Addressable>();
    item->Trigger->Id = triggerId;
    item->Trigger->Identifier = triggerId;
    return item;
}

/// Two items of one trigger, one of another, and one without a picture.
Ref<PresentationInfo> Campaign(const std::string& name) {
    auto info = std::make_shared<PresentationInfo>();
    info->Name = name;
    info->ShortDescription = "Short";
    info->Description = "Long";
    info->ImageUrl = "http://127.0.0.1:1/cover.png";
    *info->PresentationObjects = {Item("Front", "t-1", "http://127.0.0.1:1/front.png"),
                                  Item("Back", "t-1", "http://127.0.0.1:1/back.png"),
                                  Item("Marker", "t-2", "http://127.0.0.1:1/marker.png"),
                                  Item("Blank", "t-3", "")};
    return info;
}

using ContentPageTest = MenuTest;

// Of the four items, Front and Back share t-1 and Blank has no picture, which leaves two elements;
// the first item of a trigger is the one listed.
TEST_F(ContentPageTest, ListsEachTriggerOnceAndOffersDeleteOnlyForSavedCampaigns) {
    ContentPageUIView& page = *menu->ContentPageView;
    menu->ChangeView(ViewType::CampaignContent);
    page.SetData(Campaign("First"), ContentCategory::Saved);
    Step();
    const auto& elements = page.contentListHolder->Contents();
    ASSERT_EQ(elements.size(), 2u) << "one per trigger, none without a picture";
    EXPECT_EQ(elements[0]->nameText->GetText(), "Front");
    EXPECT_EQ(elements[1]->nameText->GetText(), "Marker");
    EXPECT_EQ(elements[1]->Action, UIButton::ActionType::LoadTrigger);
    EXPECT_TRUE(page.deleteButton->ActiveSelf());
    EXPECT_FLOAT_EQ(page.textParent->AnchoredPosition().y, -500);

    // A second campaign replaces the first one's elements; from another block, no delete.
    auto second = Campaign("Second");
    // Two things differ from the first campaign, the empty short description and the category, so
    // the text's move from -500 to -550 cannot be put down to one of them by this test alone.
    second->ShortDescription = "";
    page.SetData(second, ContentCategory::Featured);
    Step();
    EXPECT_EQ(page.contentListHolder->Contents().size(), 2u);
    // Counts the elements among the page's objects, not in its list, so leftovers of the first
    // campaign would make it four.
    EXPECT_EQ(page.gameObject().GetComponentsInChildren<PresentationObjectUIElement>().size(), 2u)
        << "the old ones are gone";
    EXPECT_FALSE(page.deleteButton->ActiveSelf());
    EXPECT_FLOAT_EQ(page.textParent->AnchoredPosition().y, -550);
    // Compares pointers: the page holds the very campaign it was given, not a copy.
    EXPECT_EQ(page.GetCurrentPresentationInfo(), second);

    // Tapping an element broadcasts the campaign and its item.
    std::optional<ClickArgs> sent;
    UIButton::Clicked().Subscribe([&](UIButton& sender, const ClickArgs& args) {
        // Clicks of other buttons come through the same event, so they are filtered out by their
        // action.
        if (sender.Action == UIButton::ActionType::LoadTrigger) {
            sent = args;
        }
    });
    ASSERT_TRUE(TapControl("Marker"));
    ASSERT_TRUE(sent.has_value());
    ASSERT_EQ(sent->size(), 2u);
    // The order is fixed, campaign first and item second, and any_cast throws unless the stored
    // type matches exactly.
    EXPECT_EQ(std::any_cast<Ref<PresentationInfo>>((*sent)[0]), second);
    EXPECT_EQ(std::any_cast<Ref<PresentationObject>>((*sent)[1])->Name, "Marker");
}

TEST_F(ContentPageTest, TheQuickAccessBarHoldsEveryPicturedItemAndGrowsUpToFive) {
    auto* bar = scene.FindObjectOfType<QuickAccessUI>(true);
    ASSERT_NE(bar, nullptr);
    bar->Init(Campaign("Bar"));
    EXPECT_EQ(bar->Elements().size(), 3u) << "the bar does not merge items of one trigger";
    EXPECT_TRUE(bar->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(bar->GetComponent<korvel::RectTransform>()->Size().x, 370);
    bar->Init(std::make_shared<PresentationInfo>());
    EXPECT_FALSE(bar->gameObject().ActiveSelf()) << "empty";
    // Each element adds 110 to a base of 40: 1 gives 150, 3 gives the 370 above and 5 gives 590.
    // Six would need 700, but the width stops at 620.
    for (const auto& [count, width] : {std::pair{1, 150.0f}, {5, 590.0f}, {6, 620.0f}, {12, 620.0f}}) {
        EXPECT_FLOAT_EQ(QuickAccessUI::WidthFor(count), width) << count << " elements";
    }
}

TEST_F(ContentPageTest, TheNavigationFollowsTheScreenShown) {
    korvel::GameObject& navigation = menu->NavigationBar->gameObject();
    EXPECT_FALSE(navigation.ActiveSelf()) << "not over the scanner at start";
    const auto header = [&] { return TextAt(menu->gameObject(), "SafeArea/Navigation/Header/Title"); };
    const auto tint = [&](const char* tab) {
        return menu->transform()
            .Find(std::string("SafeArea/Navigation/Tabs/") + tab + "/Icon")
            ->gameObject()
            .GetComponent<korvel::UiImage>()
            ->Color;
    };
    menu->ChangeView(ViewType::Settings);
    Step();
    EXPECT_TRUE(navigation.ActiveSelf());
    EXPECT_EQ(header(), "Settings");
    EXPECT_EQ(TextAt(menu->gameObject(), "SafeArea/Navigation/Tabs/Extras/Text"), "Missions");
    EXPECT_EQ(tint("Settings"), Config::UIAppHighlight);
    EXPECT_EQ(tint("Discover"), Config::UIAppGrey);
    menu->ChangeView(ViewType::Gallery);
    EXPECT_EQ(header(), "Gallery");
    EXPECT_EQ(tint("Settings"), Config::UIAppGrey) << "no tab for the gallery";
    // Onboarding has no screen of its own to name, so the bar keeps the gallery's title.
    menu->ChangeView(ViewType::Onboarding);
    EXPECT_TRUE(navigation.ActiveSelf()) << "unchanged";
    EXPECT_EQ(header(), "Gallery");
    menu->ChangeView(ViewType::CaptureViewer);
    EXPECT_FALSE(navigation.ActiveSelf());
}

} // namespace
} // namespace Korvel::testing
