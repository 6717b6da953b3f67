#pragma once

#include "base/Maths.h"
#include "platform/phone/Input.h"

#include <cstdint>
#include <map>
#include <vector>

namespace korvel {

/// A finger that is down, as a pointer source reports it: the source's own id and a position in
/// screen pixels from the bottom-left.
struct FingerSample {
    std::int64_t sourceId = 0;
    Vector2 position{0};
};

/// Turns the fingers down in each frame into touches with phases, deltas, small finger ids and tap
/// counts, as a phone reports them: a new finger begins; one that is still down moves or stays; one
/// that is gone ends, and is forgotten the frame after.
class TouchTracker {
public:
    /// This frame's touches for the fingers down at `now` (seconds).
    std::vector<Touch> Update(const std::vector<FingerSample>& down, double now);
    /// Ends every touch as canceled (the app lost the screen); forgets them the frame after.
    std::vector<Touch> CancelAll(double now);

    /// Touches that begin within this many seconds and pixels of the last tap's end count up.
    static constexpr double MultiTapSeconds = 0.5;
    static constexpr float MultiTapPixels = 40;

private:
    struct Finger {
        int fingerId;
        Vector2 position;
        double lastSeen;
        double began;
        int tapCount;
    };
    int FreeFingerId() const;

    std::map<std::int64_t, Finger> fingers;
    double lastTapEnd = -1e9;
    Vector2 lastTapPosition{0};
    int lastTapCount = 0;
};

} // namespace korvel
