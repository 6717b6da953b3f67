/*
 * Passes a deep link from a second start to the app already running, over a Unix stream socket
 * whose name follows from the data folder. The exchange is one line each way: Send writes the link
 * and a newline, and the listener's Loop answers "ok" and calls the receiver. Start also uses
 * Send, with an empty link, to tell a live socket from one left behind. Loop runs on its own
 * thread until the destructor wakes it through a pipe and joins it.
 */
#include "host/LinkHandOver.h"

#include "platform/Files.h"
#include "platform/Hash.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace korvel {
namespace {

// In bytes. Send refuses a longer link, and ReadLine gives up on a line that has grown past this
// without ending.
constexpr std::size_t MaxLink = 8192;
constexpr int TimeoutMs = 2000;

// Reads errno, so call it before close, unlink or anything else that may overwrite the value.
std::string SystemError(std::string_view what) {
    return fmt::format("{}: {}", what, std::strerror(errno));
}

Result<sockaddr_un> Address(const std::filesystem::path& socket) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socket.string();
    // An equal length is refused too, because the terminating zero copied below needs a byte: with
    // Linux's 108-byte sun_path the longest path is 107 bytes.
    if (path.size() >= sizeof(address.sun_path)) {
        return Failure{fmt::format("{}: too long for a socket", path)};
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

/// Closes a descriptor when it goes.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) {
            close(fd);
        }
    }
    // A copy would close the same descriptor a second time, by when the number may belong to
    // something else.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // send may take just part of the data, so the loop goes on with the rest. MSG_NOSIGNAL
        // makes a peer that has gone an error here instead of a SIGPIPE, which by default ends the
        // process.
        const ssize_t written = send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (written <= 0) {
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

/// Reads up to a newline (not kept), within the time-out.
std::optional<std::string> ReadLine(int fd) {
    std::string line;
    char buffer[1024];
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, TimeoutMs) <= 0) {
            return std::nullopt;
        }
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        // Zero means that the peer closed before finishing its line, so the partial text is
        // dropped.
        if (got <= 0) {
            return std::nullopt;
        }
        line.append(buffer, static_cast<std::size_t>(got));
        // A lone newline gives an empty string, which is a valid line and differs from the null of
        // a failure. Anything received after the newline is discarded.
        if (auto end = line.find('\n'); end != std::string::npos) {
            line.resize(end);
            return line;
        }
        if (line.size() > MaxLink) {
            return std::nullopt;
        }
    }
}

} // namespace

namespace LinkHandOver {

std::filesystem::path SocketPath(const std::filesystem::path& dataFolder) {
    std::error_code error;
    // Resolves links and relative parts, so "data" and "./data" lead to the same socket. It also
    // accepts a folder that does not exist yet.
    std::filesystem::path absolute = std::filesystem::weakly_canonical(dataFolder, error);
    if (error) {
        absolute = dataFolder;
    }
    // The hash keeps the name at 28 characters however long the folder's path is, which matters
    // because a socket path has a small fixed limit.
    const std::string name = "korvel-" + Hash::Sha256Hex(absolute.string()).substr(0, 16) + ".sock";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && std::filesystem::is_directory(runtime)) {
        return std::filesystem::path(runtime) / name;
    }
    // For user id 1000 the folder is "korvel-1000". LinkListener::Start recognises it by the
    // "korvel-" prefix before restricting its mode, so change both together.
    const std::filesystem::path own =
        std::filesystem::temp_directory_path() / fmt::format("korvel-{}", static_cast<unsigned>(getuid()));
    return own / name;
}

Result<bool> Send(const std::filesystem::path& socketPath, std::string_view link) {
    // A newline inside the link would end the line early, and the receiver would take just the
    // first part.
    if (link.size() > MaxLink || link.find('\n') != std::string_view::npos) {
        return Failure{"a link is one line of at most 8 KiB"};
    }
    auto address = Address(socketPath);
    if (!address) {
        return Failure{address.Error()};
    }
    Descriptor fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.fd < 0) {
        return Failure{SystemError("socket")};
    }
    if (connect(fd.fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_un)) != 0) {
        // No socket file, or a file that nobody listens on: both mean that no app is running,
        // which is an ordinary answer and not a failure.
        if (errno == ENOENT || errno == ECONNREFUSED) {
            return false;
        }
        return Failure{SystemError(socketPath.string())};
    }
    if (!WriteAll(fd.fd, std::string(link) + "\n")) {
        return Failure{SystemError("handing over the link")};
    }
    // The answer is sent before the receiver is called, so "ok" means that the link was read, not
    // that it has been acted on.
    auto answer = ReadLine(fd.fd);
    if (!answer || *answer != "ok") {
        return Failure{fmt::format("the running Korvel did not take the link ({})", socketPath.string())};
    }
    return true;
}

} // namespace LinkHandOver

struct LinkListener::State {
    std::filesystem::path path;
    int listening = -1;
    // A pipe that ends the thread: Loop polls the first end, and the destructor writes to the
    // second.
    int wake[2] = {-1, -1};
    std::function<void(std::string)> received;
    std::thread thread;
};

Result<std::unique_ptr<LinkListener>> LinkListener::Start(const std::filesystem::path& socketPath,
                                                          std::function<void(std::string)> received) {
    auto address = Address(socketPath);
    if (!address) {
        return Failure{address.Error()};
    }
    std::error_code error;
    // An error here is not reported by itself; if the folder is missing, bind fails below and
    // gives the reason.
    std::filesystem::create_directories(socketPath.parent_path(), error);
    // In the runtime folder the parent is the system's own directory, whose mode is left alone
    // unless its name has this prefix.
    if (socketPath.parent_path().filename().string().starts_with("korvel-")) {
        // Our own folder under the temporary one: nobody else may reach into it.
        chmod(socketPath.parent_path().c_str(), 0700);
    }
    // The listener gets its state once everything is set up. Until then its destructor does
    // nothing, so each failure below has to close what was opened itself.
    std::unique_ptr<LinkListener> listener(new LinkListener());
    auto state = std::make_unique<State>();
    state->path = socketPath;
    state->received = std::move(received);
    state->listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (state->listening < 0) {
        return Failure{SystemError("socket")};
    }
    if (bind(state->listening, reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_un)) != 0) {
        if (errno != EADDRINUSE) {
            const std::string reason = SystemError(socketPath.string());
            close(state->listening);
            return Failure{reason};
        }
        // Someone is there, or a socket was left behind: only a live app answers.
        auto probe = LinkHandOver::Send(socketPath, "");
        if (probe && *probe) {
            close(state->listening);
            return Failure{fmt::format("another Korvel listens at {}", socketPath.string())};
        }
        // bind refuses a path that exists, even when no process uses it, so the old file has to go
        // first.
        unlink(socketPath.c_str());
        if (bind(state->listening, reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_un)) != 0) {
            const std::string reason = SystemError(socketPath.string());
            close(state->listening);
            return Failure{reason};
        }
    }
    if (listen(state->listening, 8) != 0 || pipe2(state->wake, O_CLOEXEC) != 0) {
        const std::string reason = SystemError("listen");
        close(state->listening);
        unlink(socketPath.c_str());
        return Failure{reason};
    }
    // The state must be in place before the thread starts, since Loop reaches the descriptors and
    // the receiver through it.
    listener->state = std::move(state);
    listener->state->thread = std::thread([raw = listener.get()] { raw->Loop(); });
    return listener;
}

LinkListener::~LinkListener() {
    if (!state) {
        return;
    }
    const char stop = 'x';
    // The byte makes the wake end readable, which ends Loop. The join comes before the closes so
    // that the thread cannot poll a closed descriptor. As the receiver runs on that thread, it
    // must not destroy the listener: the thread would be joining itself.
    [[maybe_unused]] const ssize_t ignored = write(state->wake[1], &stop, 1);
    state->thread.join();
    close(state->listening);
    close(state->wake[0]);
    close(state->wake[1]);
    unlink(state->path.c_str());
}

void LinkListener::Loop() {
    for (;;) {
        pollfd ready[2] = {{state->listening, POLLIN, 0}, {state->wake[0], POLLIN, 0}};
        if (poll(ready, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // Checked before the listening socket, so a stop wins over clients still waiting to
        // connect.
        if (ready[1].revents != 0) {
            return;
        }
        if ((ready[0].revents & POLLIN) == 0) {
            continue;
        }
        Descriptor client(accept4(state->listening, nullptr, nullptr, SOCK_CLOEXEC));
        if (client.fd < 0) {
            continue;
        }
        // Answering first spares the sender from waiting for the receiver. A client whose line
        // never completes gets no answer, and its Send reports a failure.
        if (auto link = ReadLine(client.fd)) {
            WriteAll(client.fd, "ok\n");
            state->received(std::move(*link));
        }
    }
}

} // namespace korvel
