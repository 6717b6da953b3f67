/*
 * Checks how a configuration is read, refused and installed, and that credentials stay out of
 * messages and the log. The first tests parse literal JSON and need no backend. Those on
 * SecretsTest use a running sample backend: one drives the client through several failures and a
 * login and then searches all that was logged for each credential, the other writes the backend's
 * configuration to disk and loads it back.
 */
#include "ClientFixture.h"

#include "base/Log.h"
#include "base/Text.h"
#include "client/Config.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace korvel::testing {
namespace {

TEST(ConfigTest, AddressesAndCredentialsComeFromTheFile) {
    const Result<Config> config = Config::Parse(R"({
        "ApiURL": "https://api.example.com/", "FileHostURL": "http://files.example.com/",
        "Scope": "0f8fad5b-d9cb-469f-a165-70867728950e", "AnalyticsClientSecret": "secret",
        "IpLookupURL": "https://lookup.example.com/", "DashboardURL": null})",
                                                "config.json");
    ASSERT_TRUE(config) << config.Error();
    // Several settings are derived from one address: the API address gets its version segment
    // appended, and the file host address gets the path of each data set.
    EXPECT_EQ(config->BaseURL, "https://api.example.com/v3/");
    EXPECT_EQ(config->ProductionBaseURL, config->BaseURL);
    EXPECT_EQ(config->AndroidPreloadedDatasetUrl,
              "http://files.example.com/data/app/android_datasets_502.txt");
    EXPECT_EQ(config->AndroidCodedMarkerDatasetUrl,
              "http://files.example.com/data/app/android_codedmarker_502.txt");
    // This address loses its closing slash, unlike the API address, which has to keep one so that
    // paths can be appended.
    EXPECT_EQ(config->IpLookupURL, "https://lookup.example.com");
    EXPECT_EQ(config->ProdAnalyticsClientSecret, "secret");
    // The JSON above does not mention this setting, so the value is a built-in default.
    EXPECT_EQ(config->AnalyticsExemptedPayload, "ExemptedDevices");
    // A service without an address is off.
    EXPECT_EQ(config->AnalyticsDashboard, "");
    EXPECT_EQ(config->StagingBaseURL, "");

    // Nothing is configured until a configuration is installed.
    Engine engine;
    // Parsing alone does not touch the current configuration; the values checked above apply only
    // after Install.
    EXPECT_EQ(Config::Current().ApiURL, "");
    EXPECT_EQ(Config::Current().BaseURL, "");
    Config::Install(*config);
    EXPECT_EQ(Config::Current().Scope, "0f8fad5b-d9cb-469f-a165-70867728950e");
}

TEST(ConfigTest, BadFilesFailNamingTheKeyButNeverTheValue) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"[]", "config.json: not a JSON object"},
        {"{\"Scope\": ", "config.json: not valid JSON"},
        {R"({"Scope": 123456789})", "config.json: \"Scope\" must be text"},
        {R"({"ApiURL": "https://api.example.com"})", "config.json: \"ApiURL\" must end in \"/\""},
        {R"({"FileHostURL": "ftp://files.example.com/"})",
         "config.json: \"FileHostURL\" is not an absolute http or https address"},
        {R"({"TimeServiceURL": "time.example.com"})",
         "config.json: \"TimeServiceURL\" is not an absolute http or https address"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        const Result<Config> config = Config::Parse(text, "config.json");
        ASSERT_FALSE(config);
        // Compared as a prefix, so a message may go on with further detail.
        EXPECT_TRUE(Text::StartsWith(config.Error(), message)) << config.Error();
        // This number is the Scope of the third case. A scope counts as a credential, so even a
        // value of the wrong type must not be quoted.
        EXPECT_FALSE(Text::Contains(config.Error(), "123456789"));
    }
    std::vector<std::string> logged;
    const SubscriptionId listening =
        Log::Received().Subscribe([&](const LogMessage& m) { logged.push_back(m.text); });
    Log::SetEcho(false);
    // An unknown key is no error: parsing succeeds and leaves one message, which names the key but
    // not its value.
    EXPECT_TRUE(Config::Parse(R"({"NoSuchSetting": "x"})", "config.json"));
    Log::SetEcho(true);
    // The handler refers to the local vector, so it has to be taken off before that vector goes.
    Log::Received().Unsubscribe(listening);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "config.json: \"NoSuchSetting\" is not a setting; passed over");
}

class SecretsTest : public ClientTest {};

TEST_F(SecretsTest, NoCredentialEverReachesTheLog) {
    std::vector<std::string> logged;
    Log::Received().Subscribe([&](const LogMessage& message) { logged.push_back(message.text); });
    Log::SetEcho(false);
    // Three answers go wrong in different ways: a minimum version above the client's 5.0.0, one
    // that is not a version, and a garbled body. Each raises one event, so the waits count up from
    // 1 to 3.
    backend.SetMinimumVersion("9.0.0");
    ASSERT_TRUE(client->Campaign().GetByTrigger(MakeTrigger("poster")));
    ASSERT_TRUE(StepUntilEvents(1));
    backend.SetMinimumVersion("nine");
    ASSERT_TRUE(client->Campaign().GetByTrigger(MakeTrigger("poster")));
    ASSERT_TRUE(StepUntilEvents(2));
    // Back to an acceptable version, so that the garbled body is what makes the third request
    // fail.
    backend.SetMinimumVersion("5.0.0");
    backend.AddFault({sample::FaultKind::Garbage, 0, "", 1});
    ASSERT_TRUE(client->Campaign().GetByTrigger(MakeTrigger("poster")));
    ASSERT_TRUE(StepUntilEvents(3));
    // A user login brings a password and an access token into play. The token can be read further
    // down only because the connection is ready by then.
    auto login = KorvelLibrary::KorvelClient::Create(
        KorvelLibrary::Authentication::ClientAuthentication::ForUser(
            Config::Current().Scope, backend.Credentials().userName, backend.Credentials().userPassword),
        Config::Current().BaseURL, "5.0.0", Config::Current().OAuthClientIdProd,
        Config::Current().OAuthClientSecretProd);
    ASSERT_TRUE(login);
    ASSERT_TRUE(StepUntil([&] { return (*login)->Connection().ConnectionReady(); }));
    Log::SetEcho(true);

    // With nothing logged, the search below would pass without having checked anything.
    EXPECT_FALSE(logged.empty());
    const sample::SampleCredentials& secrets = backend.Credentials();
    const std::string token = *(*login)->Connection().Authentication()->AccessToken;
    for (const std::string& message : logged) {
        for (const std::string& secret : {secrets.scope, secrets.analyticsClientSecret, secrets.oauthClientId,
                                          secrets.oauthClientSecret, secrets.userPassword, token}) {
            EXPECT_FALSE(Text::Contains(message, secret)) << message;
        }
    }
}

TEST_F(SecretsTest, TheBackendsConfigFileIsForItsOwnerOnly) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "korvel-config-test.json";
    ASSERT_TRUE(backend.WriteConfig(file));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type; 0600 lets the owner read and
    // write and gives others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    const Result<Config> config = Config::Load(file);
    ASSERT_TRUE(config) << config.Error();
    EXPECT_EQ(config->Scope, backend.Credentials().scope);
    // Parsing appends the version segment, so the address in the written file ends in api/.
    EXPECT_EQ(config->BaseURL, backend.RootUrl() + "api/v3/");
    EXPECT_TRUE(Files::Remove(file));

    // Credentials are made up at each start.
    sample::SampleBackend another(SampleCampaigns());
    ASSERT_TRUE(another.Start());
    EXPECT_NE(another.Credentials().scope, backend.Credentials().scope);
    EXPECT_NE(another.Credentials().oauthClientSecret, backend.Credentials().oauthClientSecret);
    // Thirty-six characters is also the length of the Scope literal in the first test.
    EXPECT_EQ(another.Credentials().scope.size(), 36u);
    EXPECT_EQ(another.Credentials().oauthClientId.size(), 40u);
    EXPECT_EQ(another.Credentials().oauthClientSecret.size(), 128u);
    EXPECT_EQ(another.Credentials().ipLookupAccessKey.size(), 32u);
}

} // namespace
} // namespace korvel::testing
