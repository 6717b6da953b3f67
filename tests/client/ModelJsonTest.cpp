/*
 * Checks the JSON conversion of campaigns and triggers in both directions: which kind an element
 * becomes, how keys and values are matched, how a bad document is reported and what the written
 * form leaves out. Literal documents go through two helpers that record a failed read and hand
 * back null, and the tests then inspect the model or write it and parse the text again. The last
 * tests send the sample campaigns from backend text to model, to disk text and back to model, and
 * compare the two ends. The tests share no state, so they can run in any order.
 */
#include "BackendFixture.h"

#include "base/Text.h"
#include "client/converters/LoopTimeConverter.h"
#include "client/converters/ModelJson.h"
#include "client/models/ContentTypes.h"
#include "platform/Files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <typeinfo>

namespace KorvelLibrary::Converters {
namespace {

using namespace Models;
using namespace Models::ContentTypes;
using namespace Models::TriggerTypes;
using korvel::Json;

// A failed read is recorded without stopping the test, and null comes back. Callers therefore
// assert on the result before they use it, or they would go through a null pointer.
Ref<Campaign> Read(std::string_view text) {
    auto campaign = ReadCampaign(text, "test");
    EXPECT_TRUE(campaign) << campaign.Error();
    return campaign ? *campaign : nullptr;
}

// Null has two meanings here. After a failed read the expectation has already marked the test as
// failed; after a successful read it means that the kind is unknown. Expecting nullptr from this
// helper thus checks that an unknown kind is a success with no object, not an error.
Ref<Trigger> ReadOne(std::string_view text) {
    auto trigger = ReadTrigger(text, "test");
    EXPECT_TRUE(trigger) << trigger.Error();
    return trigger ? *trigger : nullptr;
}

Json Parsed(const std::string& text) {
    return Json::parse(text);
}

TEST(ModelJsonTest, TriggerKindsComeFromTheirDiscriminator) {
    // The image address and the rating sit inside "config" but end up as plain members of the
    // trigger, next to "Identifier" from the outer object. The cast gives null if another kind was
    // built.
    const auto image = std::dynamic_pointer_cast<CloudImage>(ReadOne(
        R"({"behavior": "cloudimage", "Identifier": "abc", "config": {"ImageUrl": "http://x/p.jpg", "StarRating": 4}})"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Identifier, "abc");
    EXPECT_EQ(image->ImageUrl, "http://x/p.jpg");
    EXPECT_EQ(image->StarRating, 4);

    // The comparison is exact; an empty "behavior" falls back on "Behavior".
    EXPECT_EQ(ReadOne(R"({"Behavior": "CloudImage"})"), nullptr);
    // Both keys match the member too, which keeps the value that chose the kind.
    const Ref<Trigger> mark = ReadOne(R"({"behavior": "", "Behavior": "cloudmark"})");
    EXPECT_TRUE(std::dynamic_pointer_cast<CloudMark>(mark));
    EXPECT_EQ(mark->Behavior, "cloudmark");
    // A number as discriminator counts as an unknown kind and reads as null without an error,
    // whereas an object in the same place makes the whole read fail, as the test of bad documents
    // shows.
    EXPECT_EQ(ReadOne(R"({"behavior": 7, "Identifier": "x"})"), nullptr);

    // The trigger file's form: lower-cased keys with the kind's members in "config".
    const auto frustum = std::dynamic_pointer_cast<CloudFrustum>(
        ReadOne(R"({"identifier": "can", "scaleFactor": 2, "behavior": "cloudfrustum",
                    "config": {"topRadius": 0.5, "height": 1.5}})"));
    ASSERT_TRUE(frustum);
    EXPECT_EQ(frustum->Identifier, "can");
    EXPECT_EQ(frustum->ScaleFactor, 2);
    // 0.5 and 1.5 have exact binary forms, so comparing for equality is sound.
    EXPECT_EQ(frustum->TopRadius, 0.5f);
    EXPECT_EQ(frustum->Height, 1.5f);
}

TEST(ModelJsonTest, OnlyOneConfigObjectIsFoldedIntoTheTrigger) {
    struct Case {
        const char* json;
        const char* imageUrl;
    };
    const Case cases[] = {
        // "Config" wins; "config" then matches no member and is passed over.
        {R"({"behavior": "cloudmark", "Config": {"ImageUrl": "upper"}, "config": {"ImageUrl": "lower"}})",
         "upper"},
        {R"({"behavior": "cloudmark", "config": {"imageUrl": "lower"}})", "lower"},
        // A config that is no object is dropped; the kind may come from inside it.
        {R"({"behavior": "cloudmark", "config": "none", "ImageUrl": "top"})", "top"},
        {R"({"config": {"behavior": "cloudmark", "ImageUrl": "inside"}})", "inside"},
    };
    for (const Case& test : cases) {
        // Names the document in the failure output, since the cases share the same assertions.
        SCOPED_TRACE(test.json);
        const auto mark = std::dynamic_pointer_cast<CloudMark>(ReadOne(test.json));
        ASSERT_TRUE(mark);
        EXPECT_EQ(mark->ImageUrl, test.imageUrl);
    }
}

TEST(ModelJsonTest, UnknownKindsAreMissingElementsThatEveryReaderPassesOver) {
    // Content and prizes choose their kind by the lower-case "type" alone: "Video" under "Type"
    // gives null, and so does a giveaway under "Type". "hologram" and "jackpot" are unknown values
    // and give null too. An unknown element keeps its place in the list, so the indexes below
    // match those of the document.
    const Ref<Campaign> campaign = Read(R"({"Triggers": [
        {"behavior": "hologram", "Identifier": "later"},
        {"behavior": "addressable", "Identifier": "a", "Contents": [
            {"Type": "Video", "Id": "v"}, {"type": "SimpleImage", "Type": "Image", "Id": "i"}, null]}],
      "Competitions": [{"Prizes": [{"Type": "giveaway", "Nane": "no type key"}, {"type": "jackpot"}]}]})");
    ASSERT_TRUE(campaign);
    ASSERT_EQ(campaign->Triggers->size(), 2u);
    EXPECT_EQ((*campaign->Triggers)[0], nullptr);
    const Ref<Trigger> addressable = (*campaign->Triggers)[1];
    ASSERT_EQ(addressable->Contents->size(), 3u);
    EXPECT_EQ((*addressable->Contents)[0], nullptr);
    EXPECT_EQ((*addressable->Contents)[1]->Id, "i");
    // With both spellings present, "type" picks the kind and its value also stays in the member;
    // the "Image" under "Type" does not replace it.
    EXPECT_EQ((*addressable->Contents)[1]->Type, "SimpleImage");
    EXPECT_EQ((*addressable->Contents)[2], nullptr);
    EXPECT_EQ((*(*campaign->Competitions)[0]->Prizes)[0], nullptr);
    EXPECT_EQ((*(*campaign->Competitions)[0]->Prizes)[1], nullptr);

    // Copying, writing and reading again keep the gaps where they were.
    const Ref<Campaign> copy = campaign->Clone();
    const std::string written = WriteCampaign(copy);
    const Json json = Parsed(written);
    EXPECT_TRUE(json["Triggers"][0].is_null());
    // Inside a trigger the keys are written with a lower-case first letter, hence "contents",
    // while the campaign's own key stays "Triggers".
    EXPECT_TRUE(json["Triggers"][1]["contents"][0].is_null());
    const Ref<Campaign> again = Read(written);
    ASSERT_TRUE(again);
    EXPECT_EQ((*again->Triggers)[0], nullptr);
    EXPECT_EQ((*(*again->Triggers)[1]->Contents)[2], nullptr);
    // The copy made through serialization has to keep the gaps as well, not just the
    // member-by-member Clone above.
    auto cloned = Helpers::ObjectHelper::CloneBySerialization(campaign);
    ASSERT_TRUE(cloned) << cloned.Error();
    EXPECT_EQ((*(*cloned)->Triggers)[0], nullptr);
}

TEST(ModelJsonTest, GeneralReadingRules) {
    // One document holds many lenient cases: a key in another case, an unknown key with nested
    // data, text for a boolean, a number for a boolean, null for a date and for a list, and text
    // with a thousands separator for a number. All of them must read without an error, because the
    // first failure would lose the whole campaign.
    const Ref<Campaign> campaign = Read(R"({
        "name": "by any case", "Unknown": {"deep": [1, 2]}, "CanBeSaved": "true",
        "UpdatedDate": "2026-05-01T10:00:00Z", "CreatedDate": "2026-05-01T10:00:00",
        "PublishEndDate": null, "Competitions": null,
        "SecurityMethod": {"Value": "1234", "Method": "password"},
        "Triggers": [{"behavior": "addressable", "Contents": [
            {"type": "TextBox", "FontColor": {"Red": 1}, "Transform": {"Position": {"X": 3}},
             "Behaviors": [{"Name": "a"}], "behaviors": [{"Name": "b"}], "Width": 4.0},
            {"type": "SimpleVideo", "LoopStartTime": "1,500.00", "LoopEndTime": 2.5, "Loop": 1}]}]})");
    ASSERT_TRUE(campaign);
    EXPECT_EQ(campaign->Name, "by any case");
    EXPECT_TRUE(campaign->CanBeSaved);
    ASSERT_TRUE(campaign->UpdatedDate && campaign->CreatedDate);
    // The trailing Z makes the first date UTC. The second has no zone and stays unspecified
    // instead of being taken as local or UTC.
    EXPECT_EQ(campaign->UpdatedDate->kind, korvel::DateTimeKind::Utc);
    EXPECT_EQ(campaign->CreatedDate->kind, korvel::DateTimeKind::Unspecified);
    EXPECT_FALSE(campaign->PublishEndDate);
    // An explicit null replaces the empty list that a new campaign starts with, so code that walks
    // the list goes through Present, which treats null as empty.
    EXPECT_EQ(campaign->Competitions, nullptr);
    EXPECT_TRUE(Present(campaign->Competitions).empty());
    // The method follows from the value alone.
    EXPECT_EQ(campaign->AuthenticationMethod(), "pin");

    const auto& contents = *(*campaign->Triggers)[0]->Contents;
    const auto text = std::dynamic_pointer_cast<TextBox>(contents[0]);
    ASSERT_TRUE(text && text->FontColor);
    EXPECT_EQ(text->FontColor->Red, 1);
    // A colour given only in part leaves its other channels at 0, alpha included.
    EXPECT_EQ(text->FontColor->Green + text->FontColor->Blue + text->FontColor->Alpha, 0);
    // A partial transform fills the constructor's records in place; the rest stays 0.
    EXPECT_EQ(text->Transform->Position->X, 3);
    EXPECT_EQ(text->Transform->Scale->X, 0);
    // "Behaviors" and "behaviors" match the same member, and the second list is appended to the
    // first: one element from each gives 2.
    ASSERT_EQ(text->Behaviors->size(), 2u);
    EXPECT_EQ(text->Width, 4);
    const auto video = std::dynamic_pointer_cast<SimpleVideo>(contents[1]);
    ASSERT_TRUE(video);
    // The comma is a thousands separator, so "1,500.00" reads as 1500 and not as 1.5. The end time
    // shows that a plain number is accepted as well.
    EXPECT_EQ(video->LoopStartTime, 1500);
    EXPECT_EQ(video->LoopEndTime, 2.5f);
    EXPECT_TRUE(video->Loop);
    // No transform in the document: the default, scale 0.
    EXPECT_EQ(video->Transform->Scale->Y, 0);
}

/// A competition whose answer to a win holds `levels` levels of objects and arrays.
std::string NestedResponse(int levels) {
    // The outer object and the innermost empty object are two of the levels, and arrays make up
    // the rest: 3 gives {"a": [{}]}, and 100 gives 98 brackets on each side. The argument must be
    // at least 2, because a negative count would turn into a huge string length.
    return R"({"Competitions": [{"ResponseWin": {"a": )" + std::string(levels - 2, '[') + "{}" +
           std::string(levels - 2, ']') + "}}]}";
}

TEST(ModelJsonTest, BadDocumentsFailNamingTheSourceAndTheMember) {
    // Kept whole and written back by recursion: a deep one would overflow the stack when stored.
    const std::string deep = NestedResponse(200'000);
    // 101 is the smallest depth that is refused. Together with the document of 100 levels read at
    // the end, it fixes the limit from both sides.
    const std::string tooDeep = NestedResponse(101);
    // The table keeps bare pointers into the two strings above, so these must outlive it. Each
    // message begins with the source name given to the reader, followed by the path to the member,
    // with list positions counted from 0.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {deep.c_str(), "test: Competitions[0].ResponseWin: nested deeper than 100 levels"},
        {tooDeep.c_str(), "test: Competitions[0].ResponseWin: nested deeper than 100 levels"},
        {"{\"Name\": ", "test: not valid JSON"},
        {"<html>Bad gateway</html>", "test: not valid JSON"},
        {"[1]", "test: expected an object, found an array"},
        {R"({"Triggers": [{"behavior": "cloudimage", "ImageUrl": "a", "Config": {"ImageUrl": "b"}}]})",
         "test: Triggers[0]: \"ImageUrl\" is given both in \"Config\" and beside it"},
        {R"({"Triggers": [{"behavior": {"kind": "cloudimage"}}]})",
         "test: Triggers[0].behavior: expected text"},
        {R"({"CanBeSaved": null})", "test: CanBeSaved: expected true or false, found null"},
        {R"({"Triggers": [{"behavior": "addressable", "ScaleFactor": "wide"}]})",
         "test: Triggers[0].ScaleFactor: \"wide\" is not a number"},
        {R"({"Triggers": [{"behavior": "addressable", "Order": 2.5}]})",
         "test: Triggers[0].Order: 2.5 is not"},
        {R"({"Name": {"en": "x"}})", "test: Name: expected text, found an object"},
        {R"({"UpdatedDate": "yesterday"})", "test: UpdatedDate: \"yesterday\" is not an ISO 8601 date"},
        {R"({"Competitions": [{"ResponseWin": "won"}]})",
         "test: Competitions[0].ResponseWin: expected an object"},
    };
    for (const auto& [text, message] : cases) {
        // Cuts the trace to 100 characters, because the deepest document has some 400,000.
        SCOPED_TRACE(std::string(text).substr(0, 100));
        const auto campaign = ReadCampaign(text, "test");
        ASSERT_FALSE(campaign);
        // Only the beginning has to match, so an entry may stop early, as "2.5 is not" does, and
        // leave the parser's own wording after "not valid JSON" open.
        EXPECT_TRUE(korvel::Text::StartsWith(campaign.Error(), message)) << campaign.Error();
    }
    const Ref<Campaign> deepest = Read(NestedResponse(100));
    ASSERT_TRUE(deepest);
    // At the limit nothing may be lost: the stored answer is written back with all of its 98
    // arrays and the empty object inside them.
    EXPECT_EQ(Parsed(WriteCampaign(deepest))["Competitions"][0]["ResponseWin"].dump(),
              "{\"a\":" + std::string(98, '[') + "{}" + std::string(98, ']') + "}");
}

// Null members are left out, but zero is a value: the unset name is missing from the text, while
// the unset scale factor is written as 0.
TEST(ModelJsonTest, TriggerWriterLowerCasesKeysAndLeavesOutNulls) {
    auto image = std::make_shared<CloudImage>();
    image->Id = "t1";
    image->Identifier = "poster";
    image->StarRating = 3;
    image->ImageUrl = "http://x/p.jpg";
    const Json written = Parsed(WriteTrigger(image));
    EXPECT_FALSE(written.contains("name"));
    EXPECT_FALSE(written.contains("Behavior"));
    EXPECT_EQ(written["behavior"], "cloudimage");
    EXPECT_EQ(written["id"], "t1");
    EXPECT_EQ(written["scaleFactor"], 0);
    // Compares the whole object, so a common member that slipped into "config", or a further
    // member of the kind, would fail the test.
    EXPECT_EQ(written["config"], Json::parse(R"({"starRating": 3, "imageUrl": "http://x/p.jpg"})"));
    const auto back = std::dynamic_pointer_cast<CloudImage>(ReadOne(written.dump()));
    ASSERT_TRUE(back);
    // The name that was left out reads back as null, not as empty text.
    EXPECT_FALSE(back->Name);
    EXPECT_EQ(back->Identifier, "poster");
    EXPECT_EQ(back->StarRating, 3);
    EXPECT_EQ(back->ImageUrl, "http://x/p.jpg");

    // This kind has nothing to put there, yet "config" is still written, as an empty object.
    EXPECT_EQ(Parsed(WriteTrigger(std::make_shared<Addressable>()))["config"], Json::object());
}

TEST(ModelJsonTest, PrizesAndSecurityMethodsHaveTheirOwnForms) {
    // The prize is named under the key "Nane", which the reader maps to Name. Its chance lies in
    // "Config" and is lifted into the prize, as with triggers.
    const Ref<Campaign> campaign = Read(R"({"SecurityMethod": {"Value": "1234"}, "Competitions": [
        {"type": "daily", "Prizes": [{"type": "giveaway", "Nane": "Mug", "Config": {"Chance": 0.5}}]}]})");
    ASSERT_TRUE(campaign);
    const auto prize =
        std::dynamic_pointer_cast<PrizeTypes::GiveawayPrize>((*(*campaign->Competitions)[0]->Prizes)[0]);
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->Name, "Mug");
    EXPECT_EQ(prize->Chance, 0.5f);
    EXPECT_EQ((*campaign->Competitions)[0]->Type, "daily");

    const Json written = Parsed(WriteCampaign(campaign));
    // Neither the code nor the password ever reaches a file.
    EXPECT_EQ(written["SecurityMethod"], Json::parse(R"({"Method": "pin"})"));
    EXPECT_EQ(written["Competitions"][0]["type"], "daily");
    const Json& prizeJson = written["Competitions"][0]["Prizes"][0];
    // The exact comparison shows three things at once: the name is written under "Name", the
    // chance goes back into "Config", and no "type" is written. Without "type", a later read
    // yields null for this prize.
    EXPECT_EQ(prizeJson, Json::parse(R"({"Name": "Mug", "Config": {"Chance": 0.5}})"));
}

TEST(ModelJsonTest, LoopTimesAreWrittenAsTextWithTwoDecimals) {
    // The float nearest to 12.345 lies slightly above it and rounds up to 12.35. 0.125 and 0.375
    // are exact ties and go to the even digit, giving 0.12 and 0.38. The large values check the
    // grouping by thousands, and -2.5 the sign.
    const std::vector<std::pair<float, const char*>> cases = {
        {12.345f, "12.35"},           {0.125f, "0.12"}, {0.375f, "0.38"}, {1500, "1,500.00"}, {0, "0.00"},
        {1234567.5f, "1,234,567.50"}, {-2.5f, "-2.50"},
    };
    for (const auto& [seconds, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LoopTimeConverter::Format(seconds), text);
        auto audio = std::make_shared<Audio>();
        audio->LoopEndTime = seconds;
        auto trigger = std::make_shared<Addressable>();
        trigger->Contents->push_back(audio);
        const Json written = Parsed(WriteTrigger(trigger));
        EXPECT_EQ(written["contents"][0]["LoopEndTime"], text);
        const auto back = std::dynamic_pointer_cast<Audio>((*ReadOne(written.dump())->Contents)[0]);
        ASSERT_TRUE(back);
        // Two decimals lose precision, so the value read back is compared with the written text
        // and not with the input: 12.345 comes back as 12.35. The commas are removed before the
        // expected number is parsed.
        EXPECT_FLOAT_EQ(back->LoopEndTime,
                        *korvel::Text::ParseFloat(korvel::Text::ReplaceAll(text, ",", "")));
    }
}

/// The sample campaigns as the backend serves them.
std::vector<std::string> SampleCampaignTexts() {
    std::vector<std::string> texts;
    const auto files = korvel::Files::List(korvel::testing::SampleCampaigns() / "campaigns");
    EXPECT_TRUE(files) << files.Error();
    // If the folder can't be listed, the failure is recorded and the loop runs over an empty list
    // instead of reading through the failed result.
    for (const auto& file : files ? *files : std::vector<korvel::Files::FileInfo>()) {
        auto text = korvel::Files::ReadText(file.path);
        EXPECT_TRUE(text) << text.Error();
        // The samples carry a placeholder for the file host. A fixed address stands in for it,
        // since these tests only read the text and compare it.
        texts.push_back(korvel::Text::ReplaceAll(*text, "{files}", "http://127.0.0.1:1/files/"));
    }
    return texts;
}

TEST(ModelJsonTest, EveryKindSurvivesBackendFormModelDiskFormModel) {
    std::set<std::string> triggerKinds;
    std::set<std::string> contentKinds;
    for (const std::string& text : SampleCampaignTexts()) {
        const Ref<Campaign> fromBackend = Read(text);
        ASSERT_TRUE(fromBackend);
        const std::string disk = WriteCampaign(fromBackend);
        const Ref<Campaign> fromDisk = Read(disk);
        // The first disk text can differ from the next one: a prize is written without its "type",
        // reads back as null and is null from then on. The comparison therefore starts with the
        // model read from disk.
        ASSERT_TRUE(fromDisk);
        // Stable from the first disk form on.
        EXPECT_EQ(WriteCampaign(fromDisk), WriteCampaign(Read(WriteCampaign(fromDisk))));

        ASSERT_EQ(fromDisk->Triggers->size(), fromBackend->Triggers->size());
        for (std::size_t i = 0; i < fromBackend->Triggers->size(); ++i) {
            const Ref<Trigger>& before = (*fromBackend->Triggers)[i];
            const Ref<Trigger>& after = (*fromDisk->Triggers)[i];
            // Both sides must have their gaps in the same places. Stopping here also keeps the
            // code below from using a null trigger that is missing on one side only.
            ASSERT_EQ(before == nullptr, after == nullptr);
            if (!before) {
                continue;
            }
            // Dereferencing gives the dynamic type, so this compares the real kinds and not the
            // common base.
            EXPECT_EQ(typeid(*before), typeid(*after));
            EXPECT_EQ(WriteTrigger(before), WriteTrigger(after));
            triggerKinds.insert(*before->Behavior);
            for (const Ref<Content>& content : Present(before->Contents)) {
                contentKinds.insert(*content->Type);
            }
        }
        EXPECT_EQ(fromDisk->Id, fromBackend->Id);
        EXPECT_EQ(fromDisk->UpdatedDate, fromBackend->UpdatedDate);
        // Compared as written text, because the two models hold separate objects whose pointers
        // differ.
        EXPECT_EQ(WritePresentationInfo(fromDisk->PresentationInfo),
                  WritePresentationInfo(fromBackend->PresentationInfo));
        // Kept forms: a prize goes to disk without its discriminator and a security method without
        // its value, so both come back without what they held.
        for (const Ref<Competition>& competition : Present(fromDisk->Competitions)) {
            EXPECT_TRUE(Present(competition->Prizes).empty());
        }
        if (fromBackend->SecurityMethod) {
            EXPECT_FALSE(fromDisk->AuthenticationMethod());
        }
    }
    // Guards the coverage of the samples: if no sample used one of these kinds any more, the loop
    // above would pass without having tested it. A sample with a further kind needs an entry here,
    // and for content a new count below.
    EXPECT_EQ(triggerKinds, (std::set<std::string>{"cloudimage", "cloudmark", "addressable", "cloudfrustum",
                                                   "webarimage"}));
    EXPECT_EQ(contentKinds.size(), 10u);
}

TEST(ModelJsonTest, SampleValuesReadAsAuthored) {
    const std::vector<std::string> texts = SampleCampaignTexts();
    ASSERT_FALSE(texts.empty());
    for (const std::string& text : texts) {
        // Each campaign passes through the disk form once before its values are checked, so the
        // expectations cover reader and writer together.
        const Ref<Campaign> campaign = Read(WriteCampaign(Read(text)));
        ASSERT_TRUE(campaign);
        if (campaign->Id != "c-poster") {
            continue;
        }
        const auto image = std::dynamic_pointer_cast<CloudImage>((*campaign->Triggers)[0]);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->StarRating, 4);
        EXPECT_EQ(image->ImageUrl, "http://127.0.0.1:1/files/targets/poster.jpg");
        const auto video = std::dynamic_pointer_cast<SimpleVideo>((*image->Contents)[1]);
        ASSERT_TRUE(video);
        EXPECT_EQ(video->LoopStartTime, 1.5f);
        EXPECT_EQ(video->LoopEndTime, 1500);
        const auto caption = std::dynamic_pointer_cast<TextBox>((*image->Contents)[2]);
        ASSERT_TRUE(caption && caption->FontColor && caption->Restrictions);
        // 0.8 has no exact binary form, so the float nearest to it is expected; 1.25 is exact.
        EXPECT_EQ(caption->FontColor->Green, 0.8f);
        EXPECT_EQ(caption->LineSpacing, 1.25);
        // The argument's value stays text, even though it looks like a number.
        EXPECT_EQ((*(*caption->Restrictions)[0]->Arguments)[1]->Value, "23");
    }
}

} // namespace
} // namespace KorvelLibrary::Converters
