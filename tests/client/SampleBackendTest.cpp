/*
 * Runs the sample backend and talks to it over HTTP: media with ranges, campaigns behind a scope
 * header, signed analytics requests, the time and place services, and dataset lists with their
 * archives. The fixture builds a request, waits for the transfer and hands the response to the
 * test. The dataset tests use the same fixture on a temporary folder of their own, which is filled
 * once before the first of them and removed after the last.
 */
#include "BackendFixture.h"

#include "base/Text.h"
#include "platform/Files.h"
#include "platform/Hash.h"
#include "platform/Zip.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

namespace korvel::testing {
namespace {

class SampleBackendTest : public BackendTest {
public:
    // The folder is a parameter so that a derived fixture can serve its own files instead of the
    // samples.
    explicit SampleBackendTest(std::filesystem::path folder = SampleCampaigns())
        : BackendTest(std::move(folder)) {}

    // The path is appended straight to the root address, so it is given without a leading slash.
    // The response is taken after the wait; if the transfer is not finished within 5 seconds, a
    // failure is recorded and the test goes on.
    HttpResponse Fetch(const std::string& path, HttpHeaders headers = {}, std::string method = "GET",
                       std::string body = {}) {
        HttpRequest request;
        request.method = std::move(method);
        request.url = backend.RootUrl() + path;
        request.headers = std::move(headers);
        request.body = std::move(body);
        request.timeoutSeconds = 5;
        const auto transfer = Http::Send(std::move(request));
        EXPECT_TRUE(Http::WaitAll(5));
        return transfer->Response();
    }

    // The hash runs over secret, payload and date in this order with nothing between them. The
    // date has to be the very text sent in the X-Analytics-Date header, or the signature does not
    // match.
    std::string Signature(const std::string& payload, const std::string& date) const {
        return "AnalyticsAuth " +
               Hash::Sha256Hex(backend.Credentials().analyticsClientSecret + payload + date);
    }
};

TEST_F(SampleBackendTest, MediaComeWithRangeRequests) {
    const HttpResponse whole = Fetch("files/media/welcome.txt");
    ASSERT_EQ(whole.status, 200);
    EXPECT_TRUE(Text::StartsWith(whole.body, "Hello from the sample backend."));
    EXPECT_EQ(whole.Header("Accept-Ranges"), "bytes");

    // Both ends of a range are included and counting starts at 0: in "Hello from", bytes 6 to 9
    // are the four letters of "from". The total in Content-Range is the size of the whole file.
    const HttpResponse part = Fetch("files/media/welcome.txt", {{"Range", "bytes=6-9"}});
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, "from");
    EXPECT_EQ(part.Header("Content-Range"), fmt::format("bytes 6-9/{}", whole.body.size()));
    // The range starts past the end of this short file, so there is nothing to send and the answer
    // is 416.
    EXPECT_EQ(Fetch("files/media/welcome.txt", {{"Range", "bytes=5000-6000"}}).status, 416);

    EXPECT_EQ(Fetch("files/media/missing.png").status, 404);
    // Escaped dots and slashes that would lead out of the file folder to a campaign are answered
    // like a missing file.
    EXPECT_EQ(Fetch("files/media/%2E%2E/%2E%2E/campaigns/poster.json").status, 404);
    EXPECT_EQ(Fetch("files/..%2Fcampaigns%2Fposter.json").status, 404);
}

TEST_F(SampleBackendTest, CampaignsAnswerOnlyWithTheScope) {
    const HttpResponse refused = Fetch("api/v3/triggers/cloudimage/poster/");
    EXPECT_EQ(refused.status, 403);
    const HttpResponse answered =
        Fetch("api/v3/triggers/cloudimage/poster/", {{"X-Korvel-Scope", backend.Credentials().scope}});
    ASSERT_EQ(answered.status, 200);
    EXPECT_EQ(answered.Header("X-Korvel-Api-MinimumVersion"), "5.0.0");
    // Media addresses point at this backend's file host.
    EXPECT_TRUE(Text::Contains(answered.body, backend.RootUrl() + "files/targets/poster.jpg"));
    // The placeholder in the stored campaign must have been replaced by the time it is served.
    EXPECT_FALSE(Text::Contains(answered.body, "{files}"));
}

TEST_F(SampleBackendTest, AnalyticsRequestsMustBeSigned) {
    const std::string body = R"({"DeviceKey":"d1","Name":"AppStarted","ScopeId":"s","Properties":{}})";
    const std::string date = "Thu, 17 Dec 2026 15:23:36 GMT";
    const HttpHeaders good = {{"Content-Type", "application/json"},
                              {"X-Analytics-Date", date},
                              {"Authorization", Signature(Base64::Encode(body), date)}};
    EXPECT_EQ(Fetch("api/analytics/event", good, "POST", body).status, 200);
    HttpHeaders forged = good;
    // Changes the date but keeps the signature made for the old one. As the date is part of the
    // hash, the request must be refused.
    forged.find("X-Analytics-Date")->second = "Fri, 18 Dec 2026 15:23:36 GMT";
    EXPECT_EQ(Fetch("api/analytics/event", forged, "POST", body).status, 401);

    backend.SetExemptedDevices({"d1"});
    const HttpResponse exempted =
        Fetch("api/analytics/exempted",
              {{"X-Analytics-Date", date},
               {"Authorization", Signature(backend.Credentials().exemptedPayload, date)}});
    ASSERT_EQ(exempted.status, 200);
    EXPECT_EQ(Json::parse(exempted.body), Json::parse(R"(["d1"])"));

    const auto received = backend.Received();
    // The refused request is recorded as well, in order of arrival, so there are three entries and
    // the middle one is marked invalid.
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].signatureValid, true);
    EXPECT_EQ(received[1].signatureValid, false);
    EXPECT_EQ(received[2].signatureValid, true);
}

TEST_F(SampleBackendTest, TimeAndPlaceServices) {
    const DateTime noon = *DateTime::FromCivil(2026, 12, 24, 12, 0, 0, 0, DateTimeKind::Utc);
    // Sets the backend's clock, which makes the Date headers predictable. The time service and the
    // API root must both report it.
    backend.SetTime(noon);
    const HttpResponse time = Fetch("time");
    EXPECT_EQ(time.status, 200);
    EXPECT_EQ(time.Header("Date"), "Thu, 24 Dec 2026 12:00:00 GMT");
    EXPECT_EQ(Fetch("api/").Header("Date"), "Thu, 24 Dec 2026 12:00:00 GMT");

    const Config& config = Config::Current();
    // The configured address is complete, but Fetch adds the root itself, so the root is cut off
    // first.
    const std::string lookup = config.IpLookupURL.substr(backend.RootUrl().size()) + "/check?access_key=";
    const HttpResponse place = Fetch(lookup + config.IpLookupAccessKey);
    ASSERT_EQ(place.status, 200);
    const Json answer = Json::parse(place.body);
    EXPECT_EQ(answer["country_code"], "FI");
    EXPECT_TRUE(answer["latitude"].is_number() && answer["longitude"].is_number() &&
                answer["city"].is_string());
    EXPECT_EQ(Fetch(lookup + "0000").status, 401);
}

/// A folder with a dataset, as a folder and as a ready archive.
class DatasetTest : public SampleBackendTest {
public:
    // The process id keeps test processes that run at the same time apart. Within one process each
    // call gives the same path, so setup, constructor and removal agree on it.
    static std::filesystem::path Folder() {
        return std::filesystem::temp_directory_path() / ("korvel-dataset-test-" + std::to_string(::getpid()));
    }
    // GoogleTest calls this before it constructs the first fixture of the suite, so the files
    // exist when the backend is given the folder.
    static void SetUpTestSuite() {
        const auto root = Folder();
        EXPECT_TRUE(Files::Replace(root / "campaigns" / "empty.json", R"({"Id": "e"})"));
        // "room" is a plain folder and "tags" is already an archive, which covers both ways a
        // dataset can be stored.
        EXPECT_TRUE(Files::Replace(root / "datasets" / "images" / "room" / "room.xml", "<dataset/>"));
        EXPECT_TRUE(
            Files::Replace(root / "datasets" / "images" / "room" / "poster.json", R"({"target_id": "p"})"));
        EXPECT_TRUE(Zip::Write(root / "datasets" / "markers" / "tags.zip", {{"tags.xml", "<dataset/>"}}));
    }
    static void TearDownTestSuite() { EXPECT_TRUE(Files::Remove(Folder())); }
    DatasetTest() : SampleBackendTest(Folder()) {}
};

TEST_F(DatasetTest, DatasetListsNameEveryArchive) {
    const Config& config = Config::Current();
    const auto path = [&](const std::string& url) { return url.substr(backend.RootUrl().size()); };
    const HttpResponse images = Fetch(path(config.AndroidPreloadedDatasetUrl));
    ASSERT_EQ(images.status, 200);
    // The list has one address per line, each ended by a line break, and the folder appears under
    // the name of an archive, room.zip.
    EXPECT_EQ(images.body, config.FileHostURL + "datasets/images/room.zip\n");
    const HttpResponse markers = Fetch(path(config.AndroidCodedMarkerDatasetUrl));
    EXPECT_EQ(markers.body, config.FileHostURL + "datasets/markers/tags.zip\n");

    // The list has a single entry, so trimming the line break leaves a usable address.
    const HttpResponse archive = Fetch(path(std::string(Text::Trim(images.body))));
    ASSERT_EQ(archive.status, 200);
    // The archive is made from the folder's contents: the entry is called "poster.json", without
    // "room/" in front.
    const auto entry = Zip::ReadEntryFromMemory(archive.body, "poster.json");
    ASSERT_TRUE(entry) << entry.Error();
    EXPECT_EQ(*entry, R"({"target_id": "p"})");
    EXPECT_EQ(Fetch("files/datasets/markers/tags.zip").status, 200);
    EXPECT_EQ(Fetch("files/datasets/markers/other.zip").status, 404);
}

} // namespace
} // namespace korvel::testing
