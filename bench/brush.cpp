// One sample of a brush stroke that has nearly reached its vertex limit: the whole tube is swept
// again through every sample (the cost the 3-D brush pays per finger move), with a capsule shape
// at the default size. The stroke holds 59,954 vertices after the sample.
#include "engine/render/RenderTypes.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "games/brush/BrushStroke.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace Korvel {
namespace {

/// A loose helix one unit in front of the camera, its samples 3 cm apart.
korvel::Vector3 HelixPoint(int i) {
    const float turn = static_cast<float>(i) * 0.1f;
    return {0.3f * std::cos(turn), 0.3f * std::sin(turn) + 0.0004f * static_cast<float>(i), 1};
}

void SampleNearTheVertexLimit(benchmark::State& state) {
    korvel::Engine engine;
    korvel::RegisterRenderTypes(engine.Types());
    korvel::GameObject* parent = engine.GetScene().CreateObject("ContentParent");
    BrushSettings settings;
    settings.scale = 2.5f;
    auto built = BrushStroke::Create(parent->transform(), HelixPoint(0), settings);
    if (!built) {
        state.SkipWithError("no capsule shape");
        return;
    }
    const int samples = 1243;
    for (int i = 0; i + 1 < samples; ++i) {
        built->AddSample(HelixPoint(i));
    }
    const BrushStroke before = *built;
    for (auto _ : state) {
        state.PauseTiming();
        BrushStroke stroke = before;
        state.ResumeTiming();
        stroke.AddSample(HelixPoint(samples - 1));
        benchmark::DoNotOptimize(stroke.VertexCount());
        state.counters["vertices"] = stroke.VertexCount();
    }
}
BENCHMARK(SampleNearTheVertexLimit)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Korvel
