#pragma once

#include "engine/scene/Engine.h"

#include <vector>

namespace korvel {

/// Marks the end of a frame's drawing: the app adds it after every system that draws, so that
/// drawing is measured from the phone's Draw (the first) to this one's.
class DrawEndMark final : public EngineSystem {
public:
    void Draw() override;
    double At() const { return at; }

private:
    double at = 0;
};

/// Milliseconds per frame of main-thread work and of drawing, collected between two reports.
class FrameStats {
public:
    void Add(double mainMs, double drawMs);
    std::size_t Frames() const { return main.size(); }
    struct Summary {
        double p50 = 0, p99 = 0, max = 0;
    };
    static Summary Summarise(std::vector<double> values);
    Summary Main() const { return Summarise(main); }
    Summary Drawing() const { return Summarise(draw); }
    void Clear();

private:
    std::vector<double> main;
    std::vector<double> draw;
};

} // namespace korvel
