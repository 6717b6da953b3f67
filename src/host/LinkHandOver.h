#pragma once

#include "base/Result.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace korvel {

/// One app per data folder, as on a phone: the running one listens on a Unix socket in the
/// user's runtime folder, and a second start hands it its deep link (or nothing) and ends.
namespace LinkHandOver {

/// The socket of the app that runs with `dataFolder`: in $XDG_RUNTIME_DIR, else in a folder of
/// the user's own under the system's temporary folder.
std::filesystem::path SocketPath(const std::filesystem::path& dataFolder);

/// Hands `link` (empty: none) to the app listening at `socket`. True when it took it; false when
/// no app listens there.
Result<bool> Send(const std::filesystem::path& socket, std::string_view link);

} // namespace LinkHandOver

/// Listens for hand-overs on a thread of its own; `received` is called there with each link
/// (empty when a second start brought none).
class LinkListener {
public:
    /// Fails when another app listens there already, or the socket cannot be made. A socket left
    /// behind by an app that ended is replaced.
    static Result<std::unique_ptr<LinkListener>> Start(const std::filesystem::path& socket,
                                                       std::function<void(std::string)> received);
    ~LinkListener();
    LinkListener(const LinkListener&) = delete;
    LinkListener& operator=(const LinkListener&) = delete;

private:
    LinkListener() = default;
    void Loop();

    struct State;
    std::unique_ptr<State> state;
};

} // namespace korvel
