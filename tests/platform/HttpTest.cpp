#include "LoopbackServer.h"
#include "TemporaryFolder.h"

#include "base/Statics.h"
#include "platform/Http.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace korvel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// Generous bound for one loopback transfer; none should come near it.
constexpr double waitSeconds = 10;

std::string ReadFile(const fs::path& path) {
    std::ifstream input(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), {});
}

void WriteFile(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

/// A loopback port with nothing listening on it.
int ClosedPort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class HttpTest : public ::testing::Test {
protected:
    HttpTest() {
        httplib::Server& routes = server.Routes();
        routes.Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Reply", "yes");
            response.set_header("X-Remote-Port", std::to_string(request.remote_port));
            response.set_content(request.get_header_value("X-Test"), "text/plain");
        });
        const auto echoBody = [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Method", request.method);
            response.set_header("X-Content-Type", request.get_header_value("Content-Type"));
            response.set_content(request.body, "application/octet-stream");
        };
        routes.Post("/raw", echoBody);
        routes.Put("/raw", echoBody);
        routes.Post("/form", [](const httplib::Request& request, httplib::Response& response) {
            std::string parts;
            for (const auto& [name, part] : request.files) {
                parts += name + "|" + part.filename + "|" + part.content_type + "|" + part.content + "\n";
            }
            response.set_content(parts, "text/plain");
        });
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("nope", "text/plain");
        });
        routes.Get("/redirect", [](const httplib::Request& request, httplib::Response& response) {
            response.set_redirect(request.get_param_value("to"));
        });
        // A byte every 50 ms for five seconds: never stalled, but slow.
        routes.Get("/trickle", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider(
                "text/plain", [this](std::size_t offset, httplib::DataSink& sink) {
                    server.WaitUntilStopped(50ms);
                    if (offset >= 100 || server.Stopping() || !sink.write("x", 1)) {
                        sink.done();
                    }
                    return true;
                });
        });
        // Nothing at all for ten seconds.
        routes.Get("/silent", [this](const httplib::Request&, httplib::Response& response) {
            server.WaitUntilStopped(10s);
            response.set_content("late", "text/plain");
        });
        // 1 MiB in 16 pieces, 20 ms apart, with its length announced.
        routes.Get("/big", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(bigSize, "application/octet-stream",
                                          [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              server.WaitUntilStopped(20ms);
                                              const std::string piece(bigSize / 16,
                                                                      static_cast<char>('a' + offset % 26));
                                              return sink.write(piece.data(), piece.size());
                                          });
        });
        server.Start();
    }

    std::shared_ptr<HttpTransfer> Send(HttpRequest request) { return Http::Send(std::move(request)); }
    std::shared_ptr<HttpTransfer> Get(const std::string& url) {
        HttpRequest request;
        request.url = url;
        return Http::Send(request);
    }
    /// Sends one request and waits for its answer.
    HttpResponse Fetch(HttpRequest request) {
        auto transfer = Http::Send(std::move(request));
        EXPECT_TRUE(Http::WaitAll(waitSeconds));
        return transfer->Response();
    }
    HttpResponse Fetch(const std::string& url) {
        HttpRequest request;
        request.url = url;
        return Fetch(request);
    }

    static constexpr std::size_t bigSize = 1 << 20;
    TemporaryFolder folder;
    LoopbackServer server; // outlives the scope, so the worker hangs up first
    StaticScope scope;
};

TEST_F(HttpTest, GetSendsHeadersAndReusesTheConnection) {
    HttpRequest request;
    request.url = server.Url("/echo");
    request.headers.emplace("X-Test", "hello");
    auto first = Send(request);
    int completions = 0;
    first->Completed.Subscribe([&](const HttpResponse& response) {
        ++completions;
        EXPECT_EQ(response.body, "hello");
    });
    EXPECT_FALSE(first->IsDone()); // only a pump delivers
    ASSERT_TRUE(Http::WaitAll(waitSeconds));
    const HttpResponse second = Fetch(request);

    EXPECT_EQ(completions, 1);
    const HttpResponse& response = first->Response();
    EXPECT_TRUE(response.Succeeded());
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.Header("x-reply"), "yes"); // names ignore case
    EXPECT_EQ(response.Header("Content-Type"), "text/plain");
    EXPECT_EQ(response.finalUrl, server.Url("/echo"));
    // The same client port twice: the second request rode the first one's connection.
    EXPECT_EQ(second.Header("X-Remote-Port"), response.Header("X-Remote-Port"));
    EXPECT_EQ(Http::PendingCount(), 0u);
}

TEST_F(HttpTest, RawAndMultipartBodiesArriveIntact) {
    const std::string binary("one\0two\xff\r\n", 10);
    for (const char* method : {"POST", "PUT"}) {
        HttpRequest raw;
        raw.method = method;
        raw.url = server.Url("/raw");
        raw.headers.emplace("Content-Type", "application/x-thing");
        raw.body = binary;
        const HttpResponse response = Fetch(raw);
        EXPECT_EQ(response.status, 200) << method;
        EXPECT_EQ(response.body, binary) << method;
        EXPECT_EQ(response.Header("X-Method"), method);
        EXPECT_EQ(response.Header("X-Content-Type"), "application/x-thing");
    }

    HttpRequest form;
    form.method = "POST";
    form.url = server.Url("/form");
    form.form = {{"grant_type", "password", "", ""}, {"photo", binary, "me.jpg", "image/jpeg"}};
    const HttpResponse response = Fetch(form);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "grant_type|||password\nphoto|me.jpg|image/jpeg|" + binary + "\n");
}

TEST_F(HttpTest, HttpErrorsAreAnswersUnlikeNetworkErrors) {
    const HttpResponse missing = Fetch(server.Url("/missing"));
    EXPECT_EQ(missing.outcome, HttpOutcome::Answered);
    EXPECT_TRUE(missing.IsHttpError());
    EXPECT_FALSE(missing.IsNetworkError());
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "nope");

    struct Case {
        std::string url;
        std::string error;
    };
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", ""},
        {"ftp://127.0.0.1/file", "scheme 'ftp' is not supported"},
        {"http://bad host/", "not a valid address"},
        {"/relative/path", "not an absolute address"},
    };
    for (const Case& test : cases) {
        const HttpResponse response = Fetch(test.url);
        EXPECT_EQ(response.outcome, HttpOutcome::NetworkError) << test.url;
        EXPECT_EQ(response.status, 0) << test.url;
        EXPECT_FALSE(response.error.empty()) << test.url;
        EXPECT_NE(response.error.find(test.error), std::string::npos) << response.error;
    }
}

TEST_F(HttpTest, WholeTransferTimeOutEndsASlowTransfer) {
    HttpRequest request;
    request.url = server.Url("/trickle");
    request.timeoutSeconds = 0.5;
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse response = Fetch(request);
    EXPECT_EQ(response.outcome, HttpOutcome::NetworkError);
    EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
    EXPECT_GE(SecondsSince(start), 0.45);
    EXPECT_LT(SecondsSince(start), 3.0);
}

TEST_F(HttpTest, StallTimeOutEndsASilentTransfer) {
    EXPECT_EQ(Http::StallSeconds(), 30);
    Http::SetStallSeconds(1);
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse response = Fetch(server.Url("/silent"));
    EXPECT_EQ(response.outcome, HttpOutcome::NetworkError);
    EXPECT_GE(SecondsSince(start), 0.9);
    EXPECT_LT(SecondsSince(start), 4.0);
}

TEST_F(HttpTest, RedirectsFollowHttpButNeverFile) {
    WriteFile(folder / "secret.txt", "secret");
    Http::AllowFileRoot(folder.path); // even a readable file is no redirect target

    const HttpResponse followed = Fetch(server.Url("/redirect?to=/echo"));
    EXPECT_EQ(followed.status, 200);
    EXPECT_EQ(followed.finalUrl, server.Url("/echo"));

    const HttpResponse refused = Fetch(server.Url("/redirect?to=file://" + (folder / "secret.txt").string()));
    EXPECT_EQ(refused.outcome, HttpOutcome::NetworkError);
    EXPECT_EQ(refused.body, "");
}

TEST_F(HttpTest, FileAddressesReadOnlyBelowAllowedRoots) {
    fs::create_directories(folder / "root" / "sub");
    WriteFile(folder / "root" / "sub" / "inside.txt", "inside");
    WriteFile(folder / "outside.txt", "outside");
    fs::create_symlink(folder / "outside.txt", folder / "root" / "link.txt");
    const std::string root = "file://" + (folder / "root").string();

    EXPECT_NE(Fetch(root + "/sub/inside.txt").error.find("not allowed"), std::string::npos);
    Http::AllowFileRoot(folder / "root");

    const HttpResponse inside = Fetch(root + "/sub/inside.txt");
    EXPECT_TRUE(inside.Succeeded());
    EXPECT_EQ(inside.body, "inside");
    EXPECT_TRUE(Fetch(root + "/sub/../sub/inside.txt").Succeeded());

    for (const std::string& url : {root + "/../outside.txt", root + "/sub/%2e%2e/%2E%2E/outside.txt",
                                   root + "/link.txt", "file://" + (folder / "outside.txt").string(),
                                   "file://elsewhere" + (folder / "root" / "sub" / "inside.txt").string()}) {
        const HttpResponse response = Fetch(url);
        EXPECT_EQ(response.outcome, HttpOutcome::NetworkError) << url;
        EXPECT_NE(response.error.find("not allowed"), std::string::npos) << response.error;
        EXPECT_EQ(response.body, "") << url;
    }
    EXPECT_NE(Fetch(root + "/sub/none.txt").error.find("no such file"), std::string::npos);
}

TEST_F(HttpTest, DownloadReplacesItsTargetOnlyOnSuccess) {
    const fs::path target = folder / "file.bin";
    WriteFile(target, "old");

    HttpRequest request;
    request.url = server.Url("/missing");
    request.downloadTo = target;
    EXPECT_EQ(Fetch(request).status, 404);
    EXPECT_EQ(ReadFile(target), "old");

    request.url = server.Url("/trickle");
    request.timeoutSeconds = 0.2;
    EXPECT_TRUE(Fetch(request).IsNetworkError());
    EXPECT_EQ(ReadFile(target), "old");

    request.url = server.Url("/big");
    request.timeoutSeconds = 0;
    const HttpResponse response = Fetch(request);
    EXPECT_TRUE(response.Succeeded());
    EXPECT_EQ(response.body, ""); // it went to the file
    EXPECT_EQ(fs::file_size(target), bigSize);
    // Nothing left beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1);

    request.downloadTo = folder / "no-such-folder" / "file.bin";
    EXPECT_NE(Fetch(request).error.find("cannot write"), std::string::npos);
}

TEST_F(HttpTest, ProgressIsReportedBothWays) {
    auto download = Get(server.Url("/big"));
    std::vector<float> seen;
    while (!download->IsDone() && seen.size() < 1000) {
        Http::WaitAll(0.01);
        seen.push_back(download->DownloadProgress());
    }
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float value) { return value > 0 && value < 1; }));
    EXPECT_EQ(download->DownloadProgress(), 1);
    EXPECT_EQ(download->BytesReceived(), bigSize);

    HttpRequest upload;
    upload.method = "POST";
    upload.url = server.Url("/raw");
    upload.headers.emplace("Content-Type", "application/octet-stream");
    upload.body = std::string(bigSize, 'u');
    auto transfer = Send(upload);
    ASSERT_TRUE(Http::WaitAll(waitSeconds));
    EXPECT_EQ(transfer->UploadProgress(), 1);
    EXPECT_EQ(transfer->Response().body.size(), bigSize);
}

TEST_F(HttpTest, AbortCompletesAtTheNextPump) {
    auto transfer = Get(server.Url("/silent"));
    int completions = 0;
    transfer->Completed.Subscribe([&](const HttpResponse& response) {
        ++completions;
        EXPECT_EQ(response.outcome, HttpOutcome::Aborted);
    });
    transfer->Abort();
    EXPECT_FALSE(transfer->IsDone());
    Http::Pump();
    EXPECT_EQ(transfer->Response().outcome, HttpOutcome::Aborted);
    EXPECT_TRUE(transfer->Response().IsNetworkError());
    transfer->Abort();
    Http::Pump();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Http::PendingCount(), 0u);
}

TEST_F(HttpTest, EachScopeHasItsOwnTransfersAndEndsThemWhenItDies) {
    const auto start = std::chrono::steady_clock::now();
    std::shared_ptr<HttpTransfer> orphan;
    {
        StaticScope inner;
        Http::SetStallSeconds(5);
        orphan = Get(server.Url("/silent"));
        EXPECT_EQ(Http::PendingCount(), 1u);
    }
    EXPECT_LT(SecondsSince(start), 2.0); // the worker stopped without waiting for the server
    EXPECT_FALSE(orphan->IsDone());
    orphan->Abort(); // harmless once its engine is gone
    EXPECT_EQ(Http::PendingCount(), 0u);
    EXPECT_EQ(Http::StallSeconds(), 30);
}

} // namespace
} // namespace korvel
