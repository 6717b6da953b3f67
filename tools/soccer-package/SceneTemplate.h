#pragma once

// The penalty game's object template: pitch, goal with its volumes, ball, keeper, display, prize
// popup, game-over view, inventory and top list.

#include <map>
#include <string>

namespace soccer {

/// The template's JSON.
std::string SoccerTemplate();
/// The materials it names, by file.
std::map<std::string, std::string> SoccerMaterials();

} // namespace soccer
