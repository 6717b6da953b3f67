/*
 * Keeps one random stream in engine-held static state; callers draw from it by reference and Seed
 * restarts it.
 */
#include "games/soccer/SoccerChance.h"

#include "base/Statics.h"

namespace PlunSoccer {
namespace {

struct ChanceState {
    korvel::Random random{0x50656e616c7479ULL};
};

} // namespace

korvel::Random& SoccerChance::Stream() {
    return korvel::Static<ChanceState>().random;
}

void SoccerChance::Seed(std::uint64_t seed) {
    Stream().Seed(seed);
}

} // namespace PlunSoccer
