#pragma once

// The keeper's animator: every state the game plays, each a small clip of its parts.

#include <map>
#include <string>

namespace soccer {

/// The animator controller's JSON, naming its clips under `clipFolder`.
std::string KeeperController(const std::string& clipFolder);
/// Each clip's JSON by its state's name.
std::map<std::string, std::string> KeeperClips();

} // namespace soccer
