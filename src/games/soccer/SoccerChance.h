#pragma once

#include "base/Clock.h"

#include <cstdint>

namespace PlunSoccer {

/// The game's own stream of chance (the keeper's errors, the choice of sounds and celebrations),
/// apart from the engine's shared one, so that a game plays out the same whatever else draws
/// numbers. One per engine; the controller seeds it when a game starts.
class SoccerChance {
public:
    static korvel::Random& Stream();
    static void Seed(std::uint64_t seed);
};

} // namespace PlunSoccer
