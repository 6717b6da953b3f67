#include "host/drive/FrameStats.h"

#include "base/Clock.h"

#include <algorithm>
#include <cmath>

namespace korvel {

void DrawEndMark::Draw() {
    at = SystemClock().MonotonicSeconds();
}

void FrameStats::Add(double mainMs, double drawMs) {
    main.push_back(mainMs);
    draw.push_back(drawMs);
}

FrameStats::Summary FrameStats::Summarise(std::vector<double> values) {
    if (values.empty()) {
        return {};
    }
    std::sort(values.begin(), values.end());
    // Nearest rank: the smallest value with at least that share of the values at or below it.
    auto rank = [&](double share) {
        const auto index = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
        return values[std::clamp<std::size_t>(index, 1, values.size()) - 1];
    };
    return {rank(0.5), rank(0.99), values.back()};
}

void FrameStats::Clear() {
    main.clear();
    draw.clear();
}

} // namespace korvel
