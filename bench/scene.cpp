// The scene's frame cost: 10,000 objects, 1,000 of them with a component that updates, and a
// search by type among them (which must not walk the scene).
#include "engine/scene/Scene.h"
#include "engine/scene/Engine.h"

#include <benchmark/benchmark.h>

namespace korvel {
namespace {

class Spinner final : public Component {
protected:
    void OnUpdate(float deltaTime) override { transform().Rotate({0, 90 * deltaTime, 0}); }
};

class Marker final : public Component {};

struct Populated {
    Engine engine;
    Scene& scene = engine.GetScene();
    explicit Populated(int objects, int updating) {
        Transform* parent = nullptr;
        for (int i = 0; i < objects; ++i) {
            // Groups of ten under a common parent, like real content trees.
            GameObject* object = scene.CreateObject("object", i % 10 == 0 ? nullptr : parent);
            if (i % 10 == 0) {
                parent = &object->transform();
            }
            if (i < updating) {
                object->AddComponent<Spinner>();
            } else {
                object->AddComponent<Marker>();
            }
        }
        engine.Frame(1.0f / 60); // starts everything
    }
};

void Frame(benchmark::State& state) {
    Populated world(10'000, 1'000);
    for (auto _ : state) {
        world.engine.Frame(1.0f / 60);
    }
}
BENCHMARK(Frame)->Unit(benchmark::kMicrosecond);

void FindByType(benchmark::State& state) {
    Populated world(static_cast<int>(state.range(0)), 1'000);
    world.scene.CreateObject("needle")->AddComponent<Spinner>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.scene.FindObjectOfType<Spinner>());
    }
}
// The same time whatever the number of objects.
BENCHMARK(FindByType)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kNanosecond);

} // namespace
} // namespace korvel
