/*
 * Pins down which differences between two triggers count as a change, and which presentations are
 * valid. Most comparison cases parse the same sample twice, edit one copy and compare it with the
 * untouched one. The edits reach contents by their position in the sample, so the order there is
 * part of the tests. The last test builds presentation records by hand and varies one detail at a
 * time.
 */
#include "core/content/ComparisonUtility.h"
#include "client/converters/ModelJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace Korvel {
namespace {

using namespace KorvelLibrary::Models;
using namespace KorvelLibrary::Models::ContentTypes;

/// One trigger with one content of every kind that has members of its own to compare, each with
/// a behaviour, a shader and a restriction.
Ref<Trigger> SampleTrigger() {
    // The cases below use fixed positions: audio is 0, text box 1, image 2 and external video 3.
    // Moving an entry here means changing their indices.
    const char* json = R"({"behavior": "cloudimage", "Identifier": "poster", "Behaviors": [],
      "Contents": [
        {"type": "Audio", "Id": "a", "Name": "Sound", "AudioUrl": "https://host/a.mp3", "Loop": true,
         "LoopStartTime": "1.00", "LoopEndTime": "2.00", "Order": 1, "Localization": "en",
         "Transform": {"Position": {"X": 1, "Y": 2, "Z": 3}, "Rotation": {"X": 90, "Y": 0, "Z": 0},
                       "Scale": {"X": 1, "Y": 1, "Z": 1}},
         "Behaviors": [{"Name": "OnClick", "Arguments": [{"Name": "Target", "Value": "Spin"}]}],
         "Shaders": [{"Name": "Unlit", "Arguments": [{"Name": "_Color", "Value": "#ffffff"}]}],
         "Restrictions": [{"Name": "Language", "Arguments": [{"Name": "ContentLanguage", "Value": "en"}]},
                          {"Name": "Country", "Arguments": [{"Name": "CountryCode", "Value": "FI"}]}]},
        {"type": "TextBox", "Id": "t", "Name": "Text", "Text": "Hello", "Width": 200, "Height": 100,
         "FontFace": "Open Sans", "FontSize": 24, "LineSpacing": 1.0, "TextUrl": null,
         "Transform": {}, "Behaviors": [], "Shaders": []},
        {"type": "SimpleImage", "Id": "i", "Name": "Picture", "ImageUrl": "https://host/i.png",
         "Transform": {}, "Behaviors": [], "Shaders": []},
        {"type": "ExternalVideo", "Id": "e", "Name": "Film", "VideoUrl": "https://video/x", "Loop": false,
         "Transform": {}, "Behaviors": [], "Shaders": []}
      ]})";
    auto trigger = KorvelLibrary::Converters::ReadTrigger(json, "the sample trigger");
    // An EXPECT, because the fatal ASSERT macros of GoogleTest cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(trigger) << trigger.Error();
    return *trigger;
}

// Returns a reference into the trigger, so assignments through it edit the trigger itself. The
// cast is to a reference and throws std::bad_cast when the content at index is of another kind, so
// a wrong index cannot pass unnoticed.
template <class T>
T& Item(const Ref<Trigger>& trigger, std::size_t index) {
    return dynamic_cast<T&>(*(*trigger->Contents)[index]);
}

TEST(ComparisonUtility, ContentChangesThatCountAndThoseThatDoNot) {
    // One edit and its expected verdict. The edit is applied to the second copy only, and the
    // change text names the case when it fails.
    struct Case {
        const char* change;
        std::function<void(const Ref<Trigger>&)> apply;
        bool equal;
    };
    // Addresses of audio, images and text may change without counting as a difference, while the
    // address of an external video counts. Text is compared with case, so "Hello" differs from
    // "hello", but numbers by value, so a spacing of 1.00 equals 1.0. A missing name and an empty
    // one both differ from "Picture".
    const Case cases[] = {
        {"nothing", [](auto&) {}, true},
        {"order and localization",
         [](auto& t) { Item<Audio>(t, 0).Order = 7, Item<Audio>(t, 0).Localization = "fi"; }, true},
        {"audio address", [](auto& t) { Item<Audio>(t, 0).AudioUrl = "https://host/b.mp3"; }, true},
        {"audio loop end", [](auto& t) { Item<Audio>(t, 0).LoopEndTime = 3; }, false},
        {"image address", [](auto& t) { Item<SimpleImage>(t, 2).ImageUrl = "https://host/j.png"; }, true},
        {"line spacing 1.00", [](auto& t) { Item<TextBox>(t, 1).LineSpacing = 1.00; }, true},
        {"line spacing", [](auto& t) { Item<TextBox>(t, 1).LineSpacing = 1.5; }, false},
        {"text", [](auto& t) { Item<TextBox>(t, 1).Text = "hello"; }, false},
        {"text url", [](auto& t) { Item<TextBox>(t, 1).TextUrl = "https://host/t.txt"; }, true},
        {"external address", [](auto& t) { Item<ExternalVideo>(t, 3).VideoUrl = "https://video/y"; }, false},
        {"name missing", [](auto& t) { Item<SimpleImage>(t, 2).Name.reset(); }, false},
        {"name empty", [](auto& t) { Item<SimpleImage>(t, 2).Name = ""; }, false},
        {"position", [](auto& t) { Item<Audio>(t, 0).Transform->Position->Z = 3.5f; }, false},
        {"scale NaN", [](auto& t) { Item<Audio>(t, 0).Transform->Scale->X = std::nanf(""); }, false},
        {"behaviour argument case",
         [](auto& t) { (*(*Item<Audio>(t, 0).Behaviors)[0]->Arguments)[0]->Value = "spin"; }, false},
        {"behaviour added",
         [](auto& t) { Item<SimpleImage>(t, 2).Behaviors->push_back(std::make_shared<Behavior>()); }, false},
        {"shader argument",
         [](auto& t) { (*(*Item<Audio>(t, 0).Shaders)[0]->Arguments)[0]->Value = "#000000"; }, false},
        {"restrictions swapped",
         [](auto& t) {
             // Both restrictions stay in the list and only trade places. The expected false shows
             // that lists are compared position by position, not as sets.
             auto& r = *Item<Audio>(t, 0).Restrictions;
             std::swap(r[0], r[1]);
         },
         false},
        {"restrictions dropped", [](auto& t) { Item<Audio>(t, 0).Restrictions.reset(); }, false},
        {"contents reordered", [](auto& t) { std::swap((*t->Contents)[1], (*t->Contents)[2]); }, false},
        {"kind changed",
         [](auto& t) {
             auto video = std::make_shared<SimpleVideo>();
             // The video takes over the id, name and even the transform object of the image it
             // replaces, so none of these can be the reason for the difference.
             video->Id = "i", video->Name = "Picture", video->Transform = (*t->Contents)[2]->Transform;
             (*t->Contents)[2] = video;
         },
         false},
    };
    for (const Case& c : cases) {
        // Both sides are parsed afresh for every case. The contents are held by pointer, so a
        // shared sample would carry an edit to both sides and on into later cases.
        const Ref<Trigger> before = SampleTrigger();
        const Ref<Trigger> after = SampleTrigger();
        c.apply(after);
        EXPECT_EQ(ComparisonUtility::ValueEqualContents(before->Contents, after->Contents), c.equal)
            << c.change;
    }
}

TEST(ComparisonUtility, EmptyOrMissingListsNeverEqual) {
    // Two empty lists hold the same nothing and still compare as unequal, so a false result does
    // not prove that something changed.
    EXPECT_FALSE(ComparisonUtility::ValueEqualContents(NewList<Content>(), NewList<Content>()));
    EXPECT_FALSE(ComparisonUtility::ValueEqualContents(nullptr, SampleTrigger()->Contents));
    const Ref<Trigger> shorter = SampleTrigger();
    // Leaves three of four contents. Those three match the full sample one by one, so it is the
    // length that has to decide.
    shorter->Contents->pop_back();
    EXPECT_FALSE(ComparisonUtility::ValueEqualContents(SampleTrigger()->Contents, shorter->Contents));
}

TEST(ComparisonUtility, TriggersCompareContentsAndBehavioursNotIdentifiers) {
    const Ref<Trigger> a = SampleTrigger();
    const Ref<Trigger> b = SampleTrigger();
    b->Identifier = "another";
    // The sample has an empty behaviour list on the trigger, so two empty lists are equal here,
    // unlike two empty content lists.
    EXPECT_TRUE(ComparisonUtility::ValueEqualTriggers(a, b));
    auto gyro = std::make_shared<Behavior>();
    gyro->Name = "GyroTracked";
    b->Behaviors->push_back(gyro);
    EXPECT_FALSE(ComparisonUtility::ValueEqualTriggers(a, b));
    // With its behaviours missing, a trigger does not even equal itself, so passing the same
    // pointer twice is no shortcut to true.
    a->Behaviors.reset();
    EXPECT_FALSE(ComparisonUtility::ValueEqualTriggers(a, a));
}

TEST(ComparisonUtility, PresentationValidity) {
    // Both arguments are optional strings: std::nullopt leaves a value missing, which is not the
    // same as passing an empty one.
    const auto object = [](String name, String image) {
        auto o = std::make_shared<PresentationObject>();
        o->Name = std::move(name);
        o->ImageUrl = std::move(image);
        return o;
    };
    // Assigns into the list that a new PresentationInfo already owns, so it relies on that list
    // existing after construction.
    const auto info = [](String image, std::vector<Ref<PresentationObject>> objects) {
        auto p = std::make_shared<PresentationInfo>();
        p->Name = "Poster Tour";
        p->ImageUrl = std::move(image);
        *p->PresentationObjects = std::move(objects);
        return p;
    };
    const auto good = object("The poster", "media/poster.jpg");
    // A space in the address is accepted when written as %20 and refused below when it stands as a
    // bare blank.
    EXPECT_TRUE(ComparisonUtility::IsValidPresentationInfo(info("https://host/a%20b.jpg", {good})));
    // An object with an empty image address does not spoil the presentation when a complete one
    // stands beside it.
    EXPECT_TRUE(ComparisonUtility::IsValidPresentationInfo(info("/p.jpg", {object("x", ""), good})));
    EXPECT_FALSE(ComparisonUtility::IsValidPresentationInfo(info("https://host/a b.jpg", {good})));
    EXPECT_FALSE(ComparisonUtility::IsValidPresentationInfo(info("", {good})));
    // Here the only object has no image address at all, and the presentation is refused.
    EXPECT_FALSE(ComparisonUtility::IsValidPresentationInfo(info("p.jpg", {object("x", std::nullopt)})));
    EXPECT_FALSE(ComparisonUtility::IsValidPresentationInfo(info("p.jpg", {})));
    auto withoutList = info("p.jpg", {good});
    // The list itself is missing now, not merely empty as in the check above; both are refused.
    withoutList->PresentationObjects.reset();
    EXPECT_FALSE(ComparisonUtility::IsValidPresentationInfo(withoutList));
    EXPECT_FALSE(ComparisonUtility::IsValidPresentationObject(object("", "p.jpg")));
    // A null object is a permitted argument and gives false.
    EXPECT_FALSE(ComparisonUtility::IsValidPresentationObject(nullptr));
}

} // namespace
} // namespace Korvel
