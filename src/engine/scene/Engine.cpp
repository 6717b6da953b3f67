/*
 * Runs the frame loop and keeps track of the current engine. Each frame advances the clock first,
 * then drives the scene and the systems in a fixed order, so every hook in a frame sees the same
 * delta time unless something changes it. The `Time` functions read the current engine's clock and
 * throw when there is none.
 */
#include "engine/scene/Engine.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "platform/Http.h"
#include "platform/Preferences.h"

#include <stdexcept>

namespace korvel {
namespace {
Engine* current = nullptr;
}

// The engine becomes current before its scene is built, so code run by the scene's constructor can
// already reach it. The one it replaces is remembered and restored on destruction.
Engine::Engine() : types(std::make_unique<TypeRegistry>()), previous(current) {
    current = this;
    time.realStart = Clock::Current().MonotonicSeconds();
    scene = std::make_unique<Scene>(*types);
}

Engine::~Engine() {
    // Raised first, while the scene and the systems still exist for the handlers to use.
    Quitting.Raise();
    // The scene stays reachable while it is destroyed: a hook that runs in its teardown may search
    // it (resetting the pointer would empty it first).
    delete scene.get();
    (void)scene.release();
    // Systems outlive the scene, so teardown hooks can still reach them, and this engine stays
    // current until both are gone.
    systems.clear();
    current = previous;
}

Engine& Engine::Current() {
    if (!current) {
        throw std::logic_error("no engine is running");
    }
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

void Engine::Frame(float deltaTime) {
    time.frameCount += 1;
    // A 2 second stall counts as 1/3 second and a negative delta as 0, so the unscaled time can
    // fall behind the real clock.
    time.unscaledDeltaTime = std::clamp(deltaTime, 0.0f, time.maximumDeltaTime);
    time.deltaTime = time.unscaledDeltaTime * time.timeScale;
    time.unscaledTime += time.unscaledDeltaTime;
    time.time += time.deltaTime;

    Http::Pump();
    // A system must not add another from its hooks: that can reallocate the vector being walked.
    for (auto& entry : systems) {
        entry.system->FrameStart();
    }
    scene->RunStarts();

    time.fixedAccumulator += time.deltaTime;
    // Whole steps are run and the rest carries over: a delta of 0.05 runs two steps and leaves
    // 0.01. The small tolerance keeps rounding from putting off a step that is due.
    while (time.fixedAccumulator + 1e-7 >= time.fixedDeltaTime) {
        time.fixedAccumulator -= time.fixedDeltaTime;
        time.fixedTime += time.fixedDeltaTime;
        scene->RunFixedUpdate(time.fixedDeltaTime);
        for (auto& entry : systems) {
            entry.system->FixedStep(time.fixedDeltaTime);
        }
    }

    scene->RunUpdate(time.deltaTime);
    scene->RunTasks();
    for (auto& entry : systems) {
        entry.system->Animate(time.deltaTime);
    }
    scene->RunLateUpdate(time.deltaTime);
    for (auto& entry : systems) {
        entry.system->Draw();
    }
    Http::Pump();
    for (auto& entry : systems) {
        entry.system->Drawn();
    }
    scene->RunEndOfFrameTasks();
    scene->RunDestruction();
    // Comes after destruction, so preferences changed by OnDestroy hooks are saved in the same
    // frame. A failed save is logged and the frame goes on.
    if (Preferences::IsDirty()) {
        if (Status saved = Preferences::Save(); !saved) {
            Log::Error("Preferences not saved: {}", saved.Error());
        }
    }
    for (auto& entry : systems) {
        entry.system->FrameEnd();
    }
}

namespace Time {
float DeltaTime() {
    return Engine::Current().Time().deltaTime;
}
float UnscaledDeltaTime() {
    return Engine::Current().Time().unscaledDeltaTime;
}
double TimeSinceStart() {
    return Engine::Current().Time().time;
}
double UnscaledTime() {
    return Engine::Current().Time().unscaledTime;
}
double RealtimeSinceStartup() {
    // Reads the clock on each call, so unlike the frame times it moves on within a frame.
    return Clock::Current().MonotonicSeconds() - Engine::Current().Time().realStart;
}
std::int64_t FrameCount() {
    return Engine::Current().Time().frameCount;
}
float TimeScale() {
    return Engine::Current().Time().timeScale;
}
void SetTimeScale(float scale) {
    // A negative scale becomes 0, which holds game time and adds nothing towards fixed steps.
    Engine::Current().Time().timeScale = std::max(0.0f, scale);
}
float FixedDeltaTime() {
    return Engine::Current().Time().fixedDeltaTime;
}
} // namespace Time

namespace detail {
std::int64_t CurrentFrame() {
    return Time::FrameCount();
}
double CurrentGameTime() {
    return Time::TimeSinceStart();
}
double CurrentRealTime() {
    return Time::RealtimeSinceStartup();
}
} // namespace detail

} // namespace korvel
