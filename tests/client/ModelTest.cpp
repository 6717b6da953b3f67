/*
 * Checks the model classes on their own, without JSON: the defaults of new objects, the choice
 * between pin and password, the depth of Clone, and Present as the way to walk lists that may be
 * null or have gaps. The clone tests build a small object graph, copy it and compare pointers, so
 * equal means shared and different means copied. Where the copy is meant to be independent, one
 * test also changes it and looks at the source again.
 */
#include "client/models/Campaign.h"
#include "client/models/ContentTypes.h"

#include <gtest/gtest.h>

#include <functional>

namespace KorvelLibrary::Models {
namespace {

using namespace ContentTypes;
using namespace TriggerTypes;

TEST(ModelTest, NewContentOfEveryKindHasItsDefaults) {
    // Each entry pairs the expected discriminator with a function that makes the object through
    // its default constructor, so a new kind of content needs just one more entry.
    const std::vector<std::pair<std::string, std::function<Ref<Content>()>>> kinds = {
        {"SimpleImage", [] { return std::make_shared<SimpleImage>(); }},
        {"SimpleVideo", [] { return std::make_shared<SimpleVideo>(); }},
        {"ExternalVideo", [] { return std::make_shared<ExternalVideo>(); }},
        {"PanoramaImage", [] { return std::make_shared<PanoramaImage>(); }},
        {"PanoramaVideo", [] { return std::make_shared<PanoramaVideo>(); }},
        {"Audio", [] { return std::make_shared<Audio>(); }},
        {"TextBox", [] { return std::make_shared<TextBox>(); }},
        {"AssetModel", [] { return std::make_shared<AssetModel>(); }},
        {"AssetBundle", [] { return std::make_shared<AssetBundle>(); }},
        {"OfflinePackage", [] { return std::make_shared<OfflinePackage>(); }},
    };
    for (const auto& [name, make] : kinds) {
        SCOPED_TRACE(name);
        const Ref<Content> content = make();
        EXPECT_EQ(content->Type, name);
        ASSERT_TRUE(content->Behaviors && content->Shaders);
        EXPECT_TRUE(content->Behaviors->empty());
        EXPECT_TRUE(content->Shaders->empty());
        // Restrictions start as null while behaviours and shaders start as empty lists, so code
        // that reads restrictions has to allow for null.
        EXPECT_EQ(content->Restrictions, nullptr);
        ASSERT_TRUE(content->Transform && content->Transform->Scale);
        EXPECT_EQ(content->Transform->Scale->X + content->Transform->Scale->Y + content->Transform->Scale->Z,
                  0);
    }
}

TEST(ModelTest, NewCampaignAndTriggerHaveTheirDefaults) {
    const Campaign campaign;
    ASSERT_TRUE(campaign.Triggers && campaign.Competitions);
    EXPECT_TRUE(campaign.Triggers->empty() && campaign.Competitions->empty());
    EXPECT_EQ(campaign.PresentationInfo, nullptr);
    // Without a security method the campaign reports no authentication method at all, which
    // differs from "password".
    EXPECT_FALSE(campaign.AuthenticationMethod());

    const CloudFrustum frustum;
    EXPECT_EQ(frustum.Behavior, "cloudfrustum");
    EXPECT_EQ(frustum.TopRadius + frustum.BottomRadius + frustum.Height, 0);
    EXPECT_EQ(Addressable().Behavior, "addressable");
    EXPECT_EQ(PrizeTypes::GiveawayPrize().Type, "giveaway");
}

TEST(ModelTest, SecurityMethodIsAPinOnlyForFourToSixDigits) {
    // A pin has four to six characters, all of them digits. 3 and 7 digits lie just outside the
    // range, and "12a4" has a fitting length but contains a letter. Empty and null values count as
    // passwords, and the value is handed back unchanged, so null stays distinct from empty text.
    const std::vector<std::pair<String, std::string>> cases = {
        {"1234", "pin"},         {"12345", "pin"},     {"123456", "pin"}, {"123", "password"},
        {"1234567", "password"}, {"12a4", "password"}, {"", "password"},  {std::nullopt, "password"},
    };
    for (const auto& [value, method] : cases) {
        SCOPED_TRACE(value.value_or("(null)"));
        SecurityMethod security;
        security.SetValue(value);
        EXPECT_EQ(security.Method(), method);
        EXPECT_EQ(security.Value(), value);
    }
    Campaign campaign;
    // The campaign takes its answer from the security method it holds, so a value set later
    // through the pointer still counts.
    campaign.SecurityMethod = std::make_shared<SecurityMethod>();
    campaign.SecurityMethod->SetValue("4321");
    EXPECT_EQ(campaign.AuthenticationMethod(), "pin");
}

TEST(ModelTest, ContentCloneCopiesWhatItOwnsAndSharesTheRest) {
    auto model = std::make_shared<AssetModel>();
    // This list is null in new content. Without a real one, the pointer comparison below would
    // compare null with null and prove nothing.
    model->Restrictions = NewList<Restriction>();
    model->AssetUrls->push_back(std::make_shared<AssetUrl>());
    auto behavior = std::make_shared<Behavior>();
    behavior->Name = "Rotate";
    auto argument = std::make_shared<BehaviorArgument>();
    argument->Value = "30";
    behavior->Arguments->push_back(argument);
    model->Behaviors->push_back(behavior);
    model->Behaviors->push_back(nullptr);
    model->Transform->Position->X = 2;

    // Clone must give back the same kind, not just the common part of the content; the cast fails
    // otherwise.
    const auto copy = std::dynamic_pointer_cast<AssetModel>(model->Clone());
    ASSERT_TRUE(copy);
    // Restrictions and asset addresses are shared with the source, so a change made through the
    // copy's lists shows in both. Behaviours, their arguments and the transform belong to the
    // copy.
    EXPECT_EQ(copy->Restrictions, model->Restrictions);
    EXPECT_EQ(copy->AssetUrls, model->AssetUrls);
    EXPECT_NE(copy->Behaviors, model->Behaviors);
    ASSERT_EQ(copy->Behaviors->size(), 2u);
    EXPECT_EQ((*copy->Behaviors)[1], nullptr);
    (*(*copy->Behaviors)[0]->Arguments)[0]->Value = "90";
    copy->Transform->Position->X = 5;
    // The argument was changed two levels down, from "30" to "90" in the copy. A clone that copied
    // only the list of behaviours would have changed the source too.
    EXPECT_EQ(argument->Value, "30");
    EXPECT_EQ(model->Transform->Position->X, 2);
}

TEST(ModelTest, CampaignCloneCopiesTriggersAndPassesOverMissingOnes) {
    auto campaign = std::make_shared<Campaign>();
    campaign->Company = std::make_shared<Company>();
    campaign->SecurityMethod = std::make_shared<SecurityMethod>();
    auto image = std::make_shared<CloudImage>();
    image->Contents->push_back(std::make_shared<TextBox>());
    image->Contents->push_back(nullptr);
    campaign->Triggers->push_back(image);
    campaign->Triggers->push_back(nullptr);
    auto competition = std::make_shared<Competition>();
    campaign->Competitions->push_back(competition);

    const Ref<Campaign> copy = campaign->Clone();
    // Cloned before any presentation is set, to show that null is carried over as null.
    EXPECT_EQ(copy->PresentationInfo, nullptr);
    EXPECT_EQ(copy->Company, campaign->Company);
    EXPECT_EQ(copy->SecurityMethod, campaign->SecurityMethod);
    ASSERT_EQ(copy->Triggers->size(), 2u);
    EXPECT_EQ((*copy->Triggers)[1], nullptr);
    const auto copiedImage = std::dynamic_pointer_cast<CloudImage>((*copy->Triggers)[0]);
    ASSERT_TRUE(copiedImage);
    EXPECT_NE(copiedImage, image);
    // The copy goes down through the trigger to its contents, and null elements keep their index
    // on both levels.
    EXPECT_NE((*copiedImage->Contents)[0], (*image->Contents)[0]);
    EXPECT_EQ((*copiedImage->Contents)[1], nullptr);
    EXPECT_NE((*copy->Competitions)[0], competition);
    // The competition itself is copied, but its list of prizes is shared with the source.
    EXPECT_EQ((*copy->Competitions)[0]->Prizes, competition->Prizes);

    campaign->PresentationInfo = std::make_shared<PresentationInfo>();
    campaign->PresentationInfo->PresentationObjects->push_back(std::make_shared<PresentationObject>());
    (*campaign->PresentationInfo->PresentationObjects)[0]->Trigger = image;
    const Ref<Campaign> presented = campaign->Clone();
    EXPECT_NE(presented->PresentationInfo, campaign->PresentationInfo);
    // The presentation in the clone must not lead back to the source's trigger, or edits made
    // through it would reach the original campaign.
    EXPECT_NE((*presented->PresentationInfo->PresentationObjects)[0]->Trigger, image);
}

TEST(ModelTest, PresentSkipsMissingListsAndElements) {
    List<Behavior> missing;
    EXPECT_TRUE(Present(missing).empty());
    List<Behavior> list = NewList<Behavior>();
    list->push_back(nullptr);
    list->push_back(std::make_shared<Behavior>());
    list->push_back(nullptr);
    int count = 0;
    // Of null, an object and null, just the middle element is visited, so the loop body needs no
    // null check of its own.
    for (const Ref<Behavior>& behavior : Present(list)) {
        EXPECT_TRUE(behavior);
        ++count;
    }
    EXPECT_EQ(count, 1);
}

} // namespace
} // namespace KorvelLibrary::Models
