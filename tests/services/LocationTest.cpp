/*
 * Covers both ways of finding the device: its own location service and a lookup by IP address. The
 * tracker test plays the host by writing to the shared Location state and stepping the engine, so
 * a fix is seen on the next step. The lookup tests point the configuration at a loopback server,
 * set its answer, and run one new lookup component for each LookUp() call.
 */
#include "ServicesFixture.h"

#include "platform/LoopbackServer.h"
#include "platform/phone/Location.h"
#include "services/location/LocationLookup.h"
#include "services/location/LocationTracker.h"

#include <gmock/gmock.h>

#include <atomic>
#include <mutex>

namespace Korvel::testing {
namespace {
using korvel::LocationStatus;

/// Plays the host's location service: a started service runs with the given fix.
void HostDelivers(double latitude, double longitude) {
    auto& state = korvel::Location::State();
    // Does nothing unless a start is pending. A fix that arrives in the test therefore also proves
    // that the tracker had started the service.
    if (state.status == LocationStatus::Initializing) {
        state.status = LocationStatus::Running;
        state.lastFix = korvel::LocationFix{latitude, longitude};
    }
}

TEST_F(ServicesTest, TrackerReadsOneFixPerStartAndStartsAgainOnResume) {
    auto* tracker = engine.GetScene().CreateObject("Root")->AddComponent<LocationTracker>();
    std::vector<Coordinate> fixes;
    tracker->LocationUpdated.Subscribe([&](const Coordinate& fix) { fixes.push_back(fix); });

    // With location turned off by the user, Init() must leave the service stopped.
    korvel::Location::State().enabledByUser = false;
    tracker->Init();
    EXPECT_EQ(korvel::Location::Status(), LocationStatus::Stopped) << "location services off";

    korvel::Location::State().enabledByUser = true;
    tracker->Init();
    EXPECT_EQ(korvel::Location::State().desiredAccuracy, 5);
    HostDelivers(60.17, 24.94);
    // Three steps but one fix: the tracker stops the service after reading, so the later steps add
    // nothing.
    Step(3);
    ASSERT_EQ(fixes.size(), 1u) << "the service stops after its fix";
    // The host gives doubles and the coordinate holds floats, so the expected values are written
    // as floats.
    EXPECT_TRUE(tracker->LastCoordinate->ValueEquals({60.17f, 24.94f}));
    EXPECT_EQ(korvel::Location::Status(), LocationStatus::Stopped);

    // Raised with false, the event means the app has resumed, and the tracker starts the service
    // again without another Init().
    engine.ApplicationPaused.Raise(false);
    HostDelivers(61.5, 23.75);
    Step();
    ASSERT_EQ(fixes.size(), 2u);
    EXPECT_TRUE(tracker->LastCoordinate->ValueEquals({61.5f, 23.75f}));

    tracker->SetContinuousTracking(true);
    HostDelivers(1, 2);
    Step(3);
    // Two earlier fixes plus one for each of the three steps. The host delivered a single
    // position, so the same one is reported again each time.
    EXPECT_EQ(fixes.size(), 5u) << "continuous tracking keeps reading";
}

/// A stand-in IP-geolocation service.
struct GeoServer {
    GeoServer() {
        server.Routes().Get("/check", [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(mutex);
                keys.push_back(request.get_param_value("access_key"));
            }
            response.status = status;
            response.set_content(body, "application/json");
        });
        server.Start();
    }
    std::mutex mutex;
    std::vector<std::string> keys;
    // Not guarded by the mutex, so set it only while no lookup is running. LookUp() returns after
    // its lookup is done, which makes it fine to change the answer between calls.
    std::string body;
    std::atomic<int> status = 200;
    korvel::LoopbackServer server; // last, so that it stops first
};

// First base of the fixture, so its server already has an address when the constructor writes it
// into the configuration.
struct WithGeoServer {
    GeoServer geo;
};

class LocationLookupTest : public WithGeoServer, public ServicesTest {
public:
    LocationLookupTest() {
        Configure([&](Config& config) { config.IpLookupURL = geo.server.Url(""); });
        Configure([&](Config& config) { config.IpLookupAccessKey = "0123456789abcdef0123456789abcdef"; });
        Services().DebugBuild = true;
    }
    // Each call adds a new component, so nothing from an earlier answer carries over. EXPECT_TRUE
    // is used because ASSERT_TRUE does not compile in a function that returns a value.
    Utils::LocationLookup* LookUp() {
        auto* lookup = engine.GetScene().CreateObject("Root")->AddComponent<Utils::LocationLookup>();
        EXPECT_TRUE(StepUntil([&] { return lookup->LookupDone(); }));
        return lookup;
    }
};

TEST_F(LocationLookupTest, ReadsTheCountryCityAndPosition) {
    geo.body =
        R"({"ip":"192.0.2.1","latitude":60.1699,"longitude":24.9384,"country_code":"FI","city":"Helsinki"})";
    LogCapture log;
    const auto* lookup = LookUp();
    EXPECT_EQ(lookup->GetLookedUpCountry(), "FI");
    ASSERT_TRUE(lookup->IpLookUpLocation());
    EXPECT_EQ(lookup->IpLookUpLocation()->City, "Helsinki");
    EXPECT_FLOAT_EQ(lookup->IpLookUpLocation()->Latitude, 60.1699f);
    // A position looked up by IP address is marked as not highly accurate.
    EXPECT_FALSE(lookup->IpLookUpLocation()->HighAccuracy);
    EXPECT_EQ(geo.keys, std::vector<std::string>{"0123456789abcdef0123456789abcdef"});
    // Searches for the first half of the access key, so a log line with only part of it fails too.
    EXPECT_FALSE(log.Contains("0123456789abcdef"));
}

TEST_F(LocationLookupTest, ErrorAnswersAreParsedAndGarbageGivesNothing) {
    // The status stays 403 for all three lookups; only the body changes.
    geo.status = 403;
    geo.body = R"({"error":"access_key 0123456789abcdef0123456789abcdef invalid"})";
    LogCapture log;
    EXPECT_EQ(LookUp()->GetLookedUpCountry(), "") << "an answer without a country";
    // Valid JSON with a number where text is expected gives no location at all, like the HTML body
    // after it.
    geo.body = R"({"country_code": 7})";
    EXPECT_FALSE(LookUp()->IpLookUpLocation());
    geo.body = "<html>";
    EXPECT_FALSE(LookUp()->IpLookUpLocation());
    EXPECT_TRUE(log.Contains("Error looking up location. Response: <html>"));
    // The service's answer repeats the access key, and the log has to mask it there as well.
    EXPECT_TRUE(log.Contains("access_key *** invalid"));
    EXPECT_FALSE(log.Contains("0123456789abcdef"));
}

TEST_F(LocationLookupTest, NoServiceMeansNoCountry) {
    // Nothing is expected to listen on this port, so the connection itself fails. LookUp() also
    // checks that such a lookup still reports being done and does not wait forever.
    Configure([&](Config& config) { config.IpLookupURL = "http://127.0.0.1:1"; });
    EXPECT_EQ(LookUp()->GetLookedUpCountry(), "");
    Configure([&](Config& config) { config.IpLookupURL = ""; });
    EXPECT_FALSE(LookUp()->IpLookUpLocation());
}

} // namespace
} // namespace Korvel::testing
