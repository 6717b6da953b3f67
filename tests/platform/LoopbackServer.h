#pragma once

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace korvel {

/// An httplib server (plain or TLS) on 127.0.0.1 and a free port, answering on its own thread from
/// Start until it is destroyed. Handlers that wait for a client to give up call WaitUntilStopped,
/// which returns at once when the server goes down, so tear-down never waits on them.
class LoopbackServer {
public:
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server(std::move(server)) {}
    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        stopped.notify_all();
        if (thread.joinable()) {
            server->stop();
            thread.join();
        }
    }

    httplib::Server& Routes() { return *server; }

    /// Binds and serves; returns once the server accepts connections.
    void Start() {
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server->is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
    }

    std::string Url(std::string_view path, std::string_view host = "127.0.0.1",
                    std::string_view scheme = "http") const {
        return std::string(scheme) + "://" + std::string(host) + ":" + std::to_string(port) +
               std::string(path);
    }

    /// Blocks a handler for at most `limit`, or until the server stops.
    void WaitUntilStopped(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex);
        stopped.wait_for(lock, limit, [this] { return stopping; });
    }
    bool Stopping() {
        std::lock_guard lock(mutex);
        return stopping;
    }

    int port = 0;

private:
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
};

} // namespace korvel
