/*
 * Runs the campaign choice page inside a whole menu and checks what a user would see of it. The
 * fixture redirects storage to a temporary folder and opens the page; a test then adds campaigns
 * under a category, which decides the block they land in, and reads the result from the blocks,
 * the local storage or the menu's history. Frames are advanced by hand with Step, so a change that
 * needs a frame is visible only after one. The scroll handler is tested both by calling it
 * directly and through simulated touches.
 */
#include "client/models/Campaign.h"
#include "engine/assets/AssetSystem.h"
#include "engine/gui/controls/ScrollRect.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/events/PointerEventData.h"
#include "engine/gui/graphics/Sprite.h"
#include "engine/gui/graphics/UiImage.h"
#include "engine/render/resources/Texture.h"
#include "platform/TemporaryFolder.h"
#include "platform/phone/Application.h"
#include "services/storage/LocalStorage.h"
#include "ui/MenuFixture.h"
#include "ui/dashboard/CampaignPageUIView.h"
#include "ui/dashboard/FeaturedPresentation.h"
#include "ui/dashboard/FeaturedPresentationList.h"
#include "ui/dashboard/PresentationUIImage.h"
#include "ui/dashboard/ScrollRectHandler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Korvel::testing {
namespace {

using KorvelLibrary::Models::PresentationInfo;
using KorvelLibrary::Models::Ref;

/// A campaign whose pictures are at an address that refuses at once.
Ref<PresentationInfo> Campaign(const std::string& name, const std::string& shortDescription = "Short") {
    // The name becomes part of the picture's address, so two campaigns share a picture address
    // only when they share a name. Each call makes a new object, which matters to the tests that
    // compare entries by identity.
    auto info = std::make_shared<PresentationInfo>();
    info->Name = name;
    info->ShortDescription = shortDescription;
    info->ImageUrl = "http://127.0.0.1:1/" + name + ".png";
    return info;
}

// `data` is declared last but is already built when the constructor body runs, so its path can be
// handed over there. That happens before the page is opened, and storage calls made by the tests
// then work in the temporary folder.
class CampaignPageTest : public MenuTest {
public:
    CampaignPageTest() {
        korvel::Application::State().persistentDataPath = data.path;
        menu->ChangeView(ViewType::CampaignChoice);
        Step();
    }

    CampaignPageUIView& Page() { return *menu->CampaignPageView; }
    // Positions grow more negative down the page, so a lower block has a smaller y.
    static float TopOf(const korvel::Handle<FeaturedPresentationList>& block) {
        return block->transform().LocalPosition().y;
    }

    korvel::TemporaryFolder data;
};

// A block's height is 186 for an entry plus a fixed 180. Two promoted entries give 2 * 186 + 180 =
// 552, which puts the next block's top at -480 - 552 = -1032; the three featured ones give a
// height of 738.
TEST_F(CampaignPageTest, BlocksStackInTheOrderFirstFilledAndKeepOneEntryPerName) {
    using C = ContentCategory;
    for (const char* name : {"A", "B"}) {
        Page().AddPresentationToCategoryList(Campaign(name), C::Promoted, "");
    }
    for (const char* name : {"C", "D", "E"}) {
        Page().AddPresentationToCategoryList(Campaign(name), C::Featured, "");
    }
    ASSERT_EQ(Page().Blocks().size(), 2u);
    EXPECT_FLOAT_EQ(TopOf(Page().Blocks()[0]), -480);
    EXPECT_FLOAT_EQ(TopOf(Page().Blocks()[1]), -480 - (2 * 186 + 180)) << "under a block of two";
    EXPECT_FLOAT_EQ(Page().Blocks()[1]->GetHeight(), 3 * 186 + 180);

    // The same name again in one block: one entry, moved to the end. In another block: allowed.
    const Ref<PresentationInfo> again = Campaign("A");
    // The new object replaces the older "A", which is why the check on the last entry compares
    // pointers and not names. Promoted stays at two entries, while Featured, which had no "A",
    // grows from three to four.
    Page().AddPresentationToCategoryList(again, C::Promoted, "");
    Page().AddPresentationToCategoryList(again, C::Featured, "");
    const auto promoted = Page().GetPromotedPresentationInfos();
    ASSERT_EQ(promoted.size(), 2u);
    EXPECT_EQ(promoted[0]->Name, "B");
    EXPECT_EQ(promoted[1], again);
    EXPECT_EQ(Page().GetFeaturedPresentationInfos().size(), 4u);

    Page().Clear();
    EXPECT_TRUE(Page().Blocks().empty());
    EXPECT_TRUE(Page().GetPromotedPresentationInfos().empty());
}

// A saved campaign lives in two places: its id in local storage and its entry on the page. Both
// are set up separately here, and one removal call has to undo both.
TEST_F(CampaignPageTest, RemovingTheLastSavedEntryDropsTheBlockAndTheSavedCopy) {
    const Ref<PresentationInfo> kept = Campaign("Kept");
    const Ref<PresentationInfo> removed = Campaign("Removed");
    LocalStorage::AddIDTocampaignIDList(kept, "c-kept");
    LocalStorage::AddIDTocampaignIDList(removed, "c-removed");
    Page().AddPresentationToCategoryList(Campaign("Promoted"), ContentCategory::Promoted, "");
    Page().AddPresentationToCategoryList(kept, ContentCategory::Saved, "c-kept");
    Page().AddPresentationToCategoryList(removed, ContentCategory::Saved, "c-removed");

    // Removal goes by the very object, not by name.
    Page().RemovePresentationFromSavedList(Campaign("Removed"));
    // The saved block was filled after the promoted one, so it is the last. It still has two
    // entries, because the campaign passed above is a different object with an equal name.
    EXPECT_EQ(Page().Blocks().back()->GetElementCount(), 2);
    Page().RemovePresentationFromSavedList(removed);
    EXPECT_EQ(LocalStorage::GetCampaignIDList(), std::vector<std::string>{"c-kept"});
    // One saved entry is left, so its block remains beside the promoted one; only the next removal
    // empties it.
    ASSERT_EQ(Page().Blocks().size(), 2u);
    Page().RemovePresentationFromSavedList(kept);
    EXPECT_EQ(Page().Blocks().size(), 1u) << "the emptied saved block goes";
    EXPECT_TRUE(LocalStorage::GetCampaignIDList().empty());
    EXPECT_TRUE(LocalStorage::GetSavedCampaigns().empty());
}

// The second campaign has an empty short description, which is what moves its text block from 0 to
// -50.
TEST_F(CampaignPageTest, AnEntryShowsItsCampaignAndOpensItsPage) {
    Page().AddPresentationToCategoryList(Campaign("Described"), ContentCategory::Featured, "");
    Page().AddPresentationToCategoryList(Campaign("Plain", ""), ContentCategory::Featured, "");
    Step(2);
    const auto& entries = Page().Blocks()[0]->Elements();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->headerText->GetText(), "Described");
    EXPECT_FLOAT_EQ(entries[0]->textParent->AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(entries[1]->textParent->AnchoredPosition().y, -50) << "a name alone is lowered";
    EXPECT_EQ(entries[1]->Action, UIButton::ActionType::ChoosePresentation);

    ASSERT_TRUE(TapControl("Plain"));
    Step();
    // The newest item in the history is the view now shown. The name in the header then proves
    // that the page was opened for the campaign tapped and not for the first in the list.
    EXPECT_EQ(menu->History().back(), ViewType::CampaignContent);
    EXPECT_EQ(TextAt(menu->gameObject(), "SafeArea/Screens/ContentPageView/Content/Header/Texts/Name"),
              "Plain");
    EXPECT_EQ(TextAt(menu->gameObject(), "SafeArea/Navigation/Header/Title"), "Discover");
}

// The address refuses connections, so the picture can come only from the cache. It therefore has
// to be saved there before the entry is added.
TEST_F(CampaignPageTest, ACoverIsCutOnAWorkerToTheAspectAndPixelsItIsShownAt) {
    auto& assets = engine.AddSystem<korvel::AssetSystem>();
    const Ref<PresentationInfo> campaign = Campaign("Covered");
    campaign->ImageUrl = "http://127.0.0.1:1/covers/covered.png"; // a key the cache takes
    korvel::Image picture;
    picture.width = 3000;
    picture.height = 3000;
    // Four bytes a pixel: 3000 * 3000 * 4 = 36,000,000. The cast comes first so that the whole
    // product is computed as size_t.
    picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height * 4, 200);
    LocalStorage::SaveImageToCache(picture, *campaign->ImageUrl);
    Page().AddPresentationToCategoryList(campaign, ContentCategory::Featured, "");
    const auto& entry = Page().Blocks()[0]->Elements()[0];
    auto* image = entry->campaignImage->GetComponent<korvel::UiImage>();
    // Waiting finishes the asset work, and the frame after it lets the entry show the result.
    // Without the wait the check could run before the picture is ready.
    ASSERT_TRUE(assets.WaitAll(30));
    Step();
    ASSERT_TRUE(entry->campaignImage->HasPicture());
    const korvel::Vector2 units = entry->campaignImage->GetComponent<korvel::RectTransform>()->Size();
    const auto& texture = image->Sprite->GetTexture();
    // The menu's canvas is laid out for a screen twice this one's width: half a pixel a unit.
    EXPECT_EQ(texture->Width(), static_cast<int>(std::ceil(units.x * 0.5f)));
    // Sizes round up: a side of 301 units would need 150.5 pixels and so get 151. Checking both
    // sides of a square source shows that it was shrunk and also cut to the entry's shape.
    EXPECT_EQ(texture->Height(), static_cast<int>(std::ceil(units.y * 0.5f)));
}

// The text is asked for twice so that a second label, if one were made, would be counted below.
TEST_F(CampaignPageTest, TheConnectionProblemTextGoesWithTheNextLoaderChange) {
    Page().SetConnectionProblemText(true);
    Page().SetConnectionProblemText(true);
    Step();
    EXPECT_TRUE(Page().ShowsConnectionProblem());
    int shown = 0;
    for (korvel::Label* label : scene.FindObjectsOfType<korvel::Label>()) {
        // The comparison adds 1 for a label with exactly this text and 0 otherwise, over the
        // labels found in the scene.
        shown += label->GetText() == "No connection. Check your network and try again.";
    }
    EXPECT_EQ(shown, 1) << "made once";
    Page().SetListLoadingAnimation(true);
    EXPECT_FALSE(Page().ShowsConnectionProblem());
    EXPECT_TRUE(Page().listLoadingAnimation->ActiveSelf());
    Page().SetListLoadingAnimation(false);
    EXPECT_FALSE(Page().listLoadingAnimation->ActiveSelf());
}

// The limit itself does not count as beyond it: 130 does nothing and 131 refreshes. A pull
// downwards is a negative content position, so the -40 case stands for content moved up, which
// must not refresh.
TEST_F(CampaignPageTest, APullBeyondTheThresholdRefreshesOnRelease) {
    ScrollRectHandler& handler = *Page().ScrollHandler;
    int refreshes = 0;
    handler.Refreshed.Subscribe([&] { ++refreshes; });
    korvel::RectTransform& content = *handler.GetComponent<korvel::ScrollRect>()->Content;
    korvel::PointerEventData release;
    for (const auto& [pull, refreshed] : {std::pair{130.0f, 0}, {131.0f, 1}, {-40.0f, 0}}) {
        // Reset for each case, so the expected number is that of one release and not a running
        // total.
        refreshes = 0;
        content.SetAnchoredPosition({0, -pull});
        handler.OnEndDrag(release);
        EXPECT_EQ(refreshes, refreshed) << "a pull of " << pull;
    }

    // A real drag down from the top shows the bubble while pulled and refreshes once released.
    content.SetAnchoredPosition({0, 0});
    // The last case above set the content to y = 40, so the drag needs it put back to the top
    // first.
    Step();
    refreshes = 0;
    Press({270, 600});
    // Ten moves of 30 bring the pointer from y = 600 to 300. The second argument is the step since
    // the previous position and has to agree with the first.
    for (int i = 1; i <= 10; ++i) {
        MoveTo({270, 600 - 30.0f * i}, {0, -30});
    }
    EXPECT_GT(handler.PullDistance(), 130);
    // A fatal check, because the next line dereferences the bubble.
    ASSERT_NE(handler.RefreshBubble(), nullptr);
    EXPECT_TRUE(handler.RefreshBubble()->ActiveSelf());
    Lift({270, 300});
    EXPECT_EQ(refreshes, 1);
    // The bubble stays until the content has sprung back, which takes a number of frames.
    Step(60);
    EXPECT_FALSE(handler.RefreshBubble()->ActiveSelf()) << "sprung back";
}

} // namespace
} // namespace Korvel::testing
