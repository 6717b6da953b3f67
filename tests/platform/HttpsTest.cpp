/*
 * Checks how HTTPS requests treat the server's certificate, using a real TLS server on loopback.
 * One key and certificate serve the whole suite, while each test starts its own server from them
 * and judges the HttpResponse that Fetch returns. Because the certificate is self-signed, the same
 * file can be installed as an extra authority, and that setting is what moves a request between
 * refusal and acceptance.
 */
#include "LoopbackServer.h"
#include "TemporaryFolder.h"

#include "base/Statics.h"
#include "platform/Http.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace korvel {
namespace {

namespace fs = std::filesystem;

/// A TLS server on loopback whose certificate, made afresh for the suite, is self-signed and
/// names only "localhost".
class HttpsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<TemporaryFolder>();
        const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 "
                                    "-nodes -days 2 -subj /CN=localhost"
                                    " -addext subjectAltName=DNS:localhost -keyout " +
                                    (*folder / "key.pem").string() + " -out " +
                                    (*folder / "cert.pem").string() + " 2>/dev/null";
        // Runs the openssl command-line tool, so it must be on the path. Its error output is
        // discarded, which is why a failure prints the command instead.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    static void TearDownTestSuite() { folder.reset(); }

    // The files in the folder must exist by now, since the server loads them as it is constructed.
    // The route is added before Start.
    HttpsTest()
        : server(std::make_unique<httplib::SSLServer>((*folder / "cert.pem").c_str(),
                                                      (*folder / "key.pem").c_str())) {
        server.Routes().Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("hello over TLS", "text/plain");
        });
        server.Start();
    }

    // Blocks until the transfer is done, so callers get a finished response. The host is a
    // parameter because the certificate check depends on the name used, even when the server is
    // the same.
    HttpResponse Fetch(std::string_view host) {
        HttpRequest request;
        request.url = server.Url("/hello", host, "https");
        auto transfer = Http::Send(request);
        EXPECT_TRUE(Http::WaitAll(10));
        return transfer->Response();
    }

    static inline std::unique_ptr<TemporaryFolder> folder;
    LoopbackServer server;
    StaticScope scope;
};

TEST_F(HttpsTest, UntrustedCertificateIsRefused) {
    const HttpResponse response = Fetch("localhost");
    EXPECT_EQ(response.outcome, HttpOutcome::NetworkError);
    // The text must mention the certificate, so that a plain connection failure cannot pass for a
    // refusal.
    EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
    EXPECT_EQ(response.body, "");
}

TEST_F(HttpsTest, TrustedAuthorityIsAcceptedForTheNameItCertifies) {
    ASSERT_TRUE(Http::SetExtraCertificateAuthorities(*folder / "cert.pem").Ok());
    const HttpResponse trusted = Fetch("localhost");
    EXPECT_TRUE(trusted.Succeeded()) << trusted.error;
    EXPECT_EQ(trusted.body, "hello over TLS");

    // Same server, same trust, but an address the certificate does not name.
    const HttpResponse mismatched = Fetch("127.0.0.1");
    EXPECT_EQ(mismatched.outcome, HttpOutcome::NetworkError);
    EXPECT_NE(mismatched.error.find("127.0.0.1"), std::string::npos) << mismatched.error;

    // Trusting nothing extra again refuses it once more.
    ASSERT_TRUE(Http::SetExtraCertificateAuthorities({}).Ok());
    EXPECT_EQ(Fetch("localhost").outcome, HttpOutcome::NetworkError);
}

TEST_F(HttpsTest, UnusableAuthorityFilesAreRejected) {
    EXPECT_NE(Http::SetExtraCertificateAuthorities(*folder / "none.pem").Error().find("cannot read"),
              std::string::npos);
    // A key is PEM but no certificate.
    EXPECT_NE(Http::SetExtraCertificateAuthorities(*folder / "key.pem").Error().find("no PEM certificate"),
              std::string::npos);
    // After two rejected files the server is still refused, so neither attempt left its
    // certificate trusted.
    EXPECT_EQ(Fetch("localhost").outcome, HttpOutcome::NetworkError);
}

} // namespace
} // namespace korvel
