/*
 * Runs a table of links through DeepLink::Parse and compares the kind, trigger type and id of each
 * result.
 */
#include "core/DeepLink.h"

#include <gtest/gtest.h>

namespace Korvel::testing {
namespace {

TEST(DeepLinkTest, ReadsTriggerAndPresentationLinksAndNothingElse) {
    using Kind = DeepLink::Kind;
    // Scheme and trigger type match in any case, but "presentation" only in lower case. A link
    // needs exactly a type and an id: a trailing slash, an empty part or an unknown type gives
    // None with both strings empty.
    const struct {
        const char* url;
        Kind kind;
        const char* type;
        const char* id;
    } cases[] = {
        {"korvel://CloudImage/1234", Kind::Trigger, "CloudImage", "1234"},
        {"korvel://cloudimage/1234", Kind::Trigger, "CloudImage", "1234"}, // any case, spelt as the class
        {"KORVEL://ADDRESSABLE/a-b", Kind::Trigger, "Addressable", "a-b"},
        {"korvel://presentation/c-poster", Kind::Presentation, "", "c-poster"},
        {"korvel://Presentation/c-poster", Kind::None, "", ""},
        {"korvel://CloudImage/1234/", Kind::None, "", ""},
        {"korvel://CloudImage", Kind::None, "", ""},
        {"korvel://CloudImage/", Kind::None, "", ""},
        {"korvel:///1234", Kind::None, "", ""},
        {"korvel://Hologram/1", Kind::None, "", ""},
        {"korvel://", Kind::None, "", ""},
        {"korvel:/", Kind::None, "", ""},
        {"https://x/CloudImage/1", Kind::None, "", ""},
    };
    for (const auto& c : cases) {
        const DeepLink link = DeepLink::Parse(c.url);
        EXPECT_EQ(link.kind, c.kind) << c.url;
        EXPECT_EQ(link.triggerType, c.type) << c.url;
        EXPECT_EQ(link.id, c.id) << c.url;
    }
}

} // namespace
} // namespace Korvel::testing
