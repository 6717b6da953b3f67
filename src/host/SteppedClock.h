#pragma once

#include "base/Clock.h"

namespace korvel {

/// A clock that a driver moves a frame at a time, from the wall-clock time it was made at: the
/// app's real time is then its frames' time, however fast the machine draws them.
class SteppedClock final : public Clock {
public:
    SteppedClock() : start(SystemClock().UtcNow()) {}
    double MonotonicSeconds() const override { return elapsed; }
    DateTime UtcNow() const override { return start.AddSeconds(elapsed); }
    void Advance(double seconds) { elapsed += seconds; }

private:
    DateTime start;
    double elapsed = 0;
};

} // namespace korvel
