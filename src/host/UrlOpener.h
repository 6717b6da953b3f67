#pragma once

#include <string>

namespace korvel {

/// Opens an address with the desktop's handler for it: xdg-open, started with an argument vector
/// (never through a shell) and not waited for.
bool OpenWithSystem(const std::string& url);

/// Without a display nothing can be shown: the address is only logged (Application records it).
bool OpenHeadless(const std::string& url);

} // namespace korvel
