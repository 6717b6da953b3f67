#pragma once

#include <string>
#include <string_view>

namespace PlunSoccer {

/// Where the game reports what happens. It records nothing: the calls mark the moments an
/// analytics service would hear of.
class PlunAnalytics {
public:
    static inline const std::string eventCategory = "PlunSoccer";

    static void BallShot() {}
    static void GotGoal() {}
    static void GotItemDrop(std::string_view /*itemName*/) {}
    static void TopListReached(int /*score*/) {}
    static void TopListScoreSent() {}
    static void GameEnded(int /*score*/) {}
    static void PropWorn(std::string_view /*itemName*/) {}
    static void GotPersonalBest(int /*score*/) {}
};

} // namespace PlunSoccer
