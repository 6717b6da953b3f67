/*
 * Compares the fingers down now with those remembered from the last update and derives a touch
 * phase from the difference. Update handles lifted fingers first, then new and continuing ones;
 * the `lastTap` fields carry a finished tap over to the next finger that comes down.
 */
#include "host/input/TouchTracker.h"

#include <algorithm>
#include <set>

namespace korvel {

// Gives the lowest id not in use: with 0 and 2 taken it returns 1.
int TouchTracker::FreeFingerId() const {
    std::set<int> used;
    for (const auto& [source, finger] : fingers) {
        used.insert(finger.fingerId);
    }
    int id = 0;
    while (used.contains(id)) {
        ++id;
    }
    return id;
}

std::vector<Touch> TouchTracker::Update(const std::vector<FingerSample>& down, double now) {
    std::vector<Touch> touches;
    // Fingers that lifted end first, so that their ids are free for fingers that came down.
    for (auto it = fingers.begin(); it != fingers.end();) {
        const bool stillDown = std::any_of(down.begin(), down.end(), [&](const FingerSample& sample) {
            return sample.sourceId == it->first;
        });
        if (stillDown) {
            ++it;
            continue;
        }
        const Finger& finger = it->second;
        // The source no longer reports this finger, so the touch ends at its last known position
        // with no movement.
        touches.push_back({finger.fingerId, finger.position, Vector2(0),
                           static_cast<float>(now - finger.lastSeen), finger.tapCount, TouchPhase::Ended});
        if (now - finger.began <= MultiTapSeconds) {
            // A short touch is a tap that the next one may follow; a long press is none.
            lastTapEnd = now;
            lastTapPosition = finger.position;
            lastTapCount = finger.tapCount;
        } else {
            lastTapCount = 0;
            // A time far in the past, so that the next touch cannot count as a repeat and starts
            // at 1.
            lastTapEnd = -1e9;
        }
        it = fingers.erase(it);
    }
    for (const FingerSample& sample : down) {
        auto found = fingers.find(sample.sourceId);
        if (found == fingers.end()) {
            // After a first tap that ended at 10.0 s, a finger landing 30 pixels away at 10.4 s
            // gets tap count 2; at 10.6 s, or 50 pixels away, it gets 1.
            const bool repeat = now - lastTapEnd <= MultiTapSeconds &&
                                glm::length(sample.position - lastTapPosition) <= MultiTapPixels;
            Finger finger{FreeFingerId(), sample.position, now, now, repeat ? lastTapCount + 1 : 1};
            fingers.emplace(sample.sourceId, finger);
            touches.push_back(
                {finger.fingerId, sample.position, Vector2(0), 0.0f, finger.tapCount, TouchPhase::Began});
            continue;
        }
        Finger& finger = found->second;
        // Must be taken before `finger.position` is overwritten below; the same goes for
        // `lastSeen` and the time step.
        const Vector2 delta = sample.position - finger.position;
        touches.push_back({finger.fingerId, sample.position, delta, static_cast<float>(now - finger.lastSeen),
                           finger.tapCount,
                           delta == Vector2(0) ? TouchPhase::Stationary : TouchPhase::Moved});
        finger.position = sample.position;
        finger.lastSeen = now;
    }
    std::sort(touches.begin(), touches.end(),
              [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
    return touches;
}

std::vector<Touch> TouchTracker::CancelAll(double now) {
    std::vector<Touch> touches;
    for (const auto& [source, finger] : fingers) {
        touches.push_back({finger.fingerId, finger.position, Vector2(0),
                           static_cast<float>(now - finger.lastSeen), finger.tapCount, TouchPhase::Canceled});
    }
    // A source that is still down at the next Update begins as a new touch.
    fingers.clear();
    return touches;
}

} // namespace korvel
