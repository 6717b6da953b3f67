#include "Journey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace korvel::testing {
namespace {

/// The backend fails the poster's campaign (an error status, then an error page in place of the
/// campaign): the loader goes and nothing stands on the print, and once the backend answers again
/// the print shows its content the next time it is found.
TEST(BackendFailureJourney, AFailedCampaignShowsNothingAndTheNextLookWorks) {
    Journey journey;
    ASSERT_TRUE(journey.Start()) << journey.Errors();
    ASSERT_TRUE(journey.PassOnboarding()) << journey.Errors();
    const struct {
        sample::FaultKind kind;
        int status;
    } faults[] = {{sample::FaultKind::Fail, 500}, {sample::FaultKind::Garbage, 200}};
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.status);
        journey.Backend().ClearFaults();
        journey.Backend().AddFault({fault.kind, fault.status, "/api/v3/triggers/", -1});
        const int asked = journey.CampaignRequests("poster");
        ASSERT_TRUE(journey.Do("look poster").value("ok", false));
        ASSERT_TRUE(
            journey.StepUntil([&](const Json&) { return journey.CampaignRequests("poster") > asked; }, 600))
            << journey.Errors();
        ASSERT_TRUE(journey.Settle());
        EXPECT_TRUE(journey.StepUntil(
            [](const Json& objects) { return !Journey::Find(objects, "LoaderAnimation").has_value(); }, 60))
            << "the loader goes";
        journey.Do("step 30");
        EXPECT_FALSE(Journey::Find(journey.Objects(), "poster-image").has_value());
        journey.Shot("backend-failure");
        ASSERT_TRUE(journey.Do("look floor").value("ok", false));
        journey.Do("step 60");
    }
    journey.Backend().ClearFaults();
    ASSERT_TRUE(journey.LookUntilShown("poster", "poster-image")) << journey.Errors();
    EXPECT_TRUE(journey.StepUntilText("Welcome to the poster tour", 120)) << journey.Errors();
    EXPECT_EQ(journey.Quit(), 0) << journey.Errors();
}

} // namespace
} // namespace korvel::testing
