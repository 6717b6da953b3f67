#pragma once

#include "base/DateTime.h"

#include <cstdint>
#include <memory>

namespace korvel {

/// The source of real time. The app reads it through Clock::Current(), which tests replace with a
/// ManualClock so that nothing depends on how fast the machine is.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds on a monotonic clock with an arbitrary origin.
    virtual double MonotonicSeconds() const = 0;
    /// The wall-clock time, UTC.
    virtual DateTime UtcNow() const = 0;

    static Clock& Current();
    /// Makes `clock` current for the running engine (or the process, outside one).
    static void Install(std::shared_ptr<Clock> clock);
};

class SystemClock final : public Clock {
public:
    double MonotonicSeconds() const override;
    DateTime UtcNow() const override;
};

/// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start = *DateTime::FromCivil(2026, 1, 1, 12, 0, 0, 0, DateTimeKind::Utc))
        : start(start) {}
    double MonotonicSeconds() const override { return elapsed; }
    DateTime UtcNow() const override { return start.AddSeconds(elapsed); }
    void Advance(double seconds) { elapsed += seconds; }

private:
    DateTime start;
    double elapsed = 0;
};

/// The source of chance: seeded, replaceable, and one per engine.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x6b6f7276656cULL);
    /// Uniform 64 random bits.
    std::uint64_t NextBits();
    /// Uniform in [0, 1].
    float Value();
    /// Uniform in [min, max].
    float Range(float min, float max);
    /// Uniform in [min, max); min when max <= min.
    int Range(int min, int max);
    void Seed(std::uint64_t seed);

    static Random& Current();

private:
    std::uint64_t state[4];
};

} // namespace korvel
