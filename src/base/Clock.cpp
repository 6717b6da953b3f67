/*
 * Supplies time and chance through replaceable objects, so that a run can be repeated exactly.
 * Clock::Current hands out whichever clock was last installed, and a SystemClock until then.
 * Random expands one seed into four state words, and its ranges all draw from NextBits, so each
 * draw moves the shared sequence on.
 */
#include "base/Clock.h"

#include "base/Statics.h"

#include <chrono>

namespace korvel {
namespace {

struct CurrentClock {
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
};

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    // Shifts and odd multipliers mix the stepped counter, so that neighbouring seeds give
    // unrelated words.
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

Clock& Clock::Current() {
    // The reference is good only while the clock stays installed or has another owner. Install
    // must not be given null, as nothing is checked here.
    return *Static<CurrentClock>().clock;
}

void Clock::Install(std::shared_ptr<Clock> clock) {
    Static<CurrentClock>().clock = std::move(clock);
}

double SystemClock::MonotonicSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

DateTime SystemClock::UtcNow() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Nanoseconds since 1970 divided by 100 give ticks, which are then moved to the origin of
    // DateTime.
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return DateTime{DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc};
}

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
    for (auto& word : state) {
        // SplitMix advances the local seed by reference, so the four words differ. Seeding again
        // with the same value restarts the same sequence.
        word = SplitMix(seed);
    }
}

// xoshiro256**: fast, and the same numbers on every machine.
std::uint64_t Random::NextBits() {
    // The result comes from the state before it is stirred; the order of the updates below is part
    // of the algorithm, and changing it changes every sequence.
    const std::uint64_t result = Rotl(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

float Random::Value() {
    // Keeps the top 24 bits, as many as a float holds exactly. Dividing by 2^24 - 1 lets the
    // largest draw give exactly 1.
    return static_cast<float>(NextBits() >> 40) / static_cast<float>((1ULL << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Widened to 64 bits first, since max - min can overflow an int. Range(2, 5) has span 3 and
    // gives 2, 3 or 4.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextBits() % span));
}

Random& Random::Current() {
    return Static<Random>();
}

} // namespace korvel
