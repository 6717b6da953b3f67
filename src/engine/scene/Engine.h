#pragma once

#include "base/Event.h"
#include "base/Statics.h"

#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

namespace korvel {

class Scene;
class TypeRegistry;

/// A service driven by the frame: physics, animation, drawing, audio, the host's input. Hooks
/// run in the order the systems were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Input and platform callbacks, before any component runs.
    virtual void FrameStart() {}
    /// After the components' OnFixedUpdate, once per 0.02 s step.
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    /// After OnUpdate and the tasks.
    virtual void Animate(float /*deltaTime*/) {}
    /// After OnLateUpdate.
    virtual void Draw() {}
    /// After drawing, before the end-of-frame tasks: results that came while the frame ran are
    /// handed on, so that a load's next step starts in this frame rather than the next.
    virtual void Drawn() {}
    /// After destruction, last in the frame.
    virtual void FrameEnd() {}
};

/// Frame timing, read through Time:: while an engine runs.
struct FrameTime {
    std::int64_t frameCount = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    /// A longer frame is simulated as this long, so that a stall does not explode physics.
    float maximumDeltaTime = 1.0f / 3.0f;
    double realStart = 0;
    double fixedAccumulator = 0;
};

/// The engine: its static state, type registry, scene and systems. One at a time; everything it
/// made dies with it, so each test starts clean.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    Scene& GetScene() { return *scene; }
    TypeRegistry& Types() { return *types; }
    FrameTime& Time() { return time; }

    /// Runs one frame of `deltaTime` seconds: input, OnStart, fixed steps, OnUpdate, tasks and
    /// delayed calls, animation, OnLateUpdate, drawing, end-of-frame tasks, destruction.
    void Frame(float deltaTime);

    template <class S, class... Args>
    S& AddSystem(Args&&... args) {
        auto system = std::make_unique<S>(std::forward<Args>(args)...);
        S& raw = *system;
        systems.push_back({typeid(S), std::move(system)});
        return raw;
    }
    template <class S>
    S* GetSystem() const {
        for (const auto& entry : systems) {
            if (entry.type == typeid(S)) {
                return static_cast<S*>(entry.system.get());
            }
        }
        return nullptr;
    }

    /// The app's lifecycle, raised by the host: true on pause, false on resume.
    Event<bool> ApplicationPaused;
    /// Raised once when the app is about to quit.
    Event<> Quitting;

private:
    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<EngineSystem> system;
    };

    // Declared first so that it is destroyed last: scene objects may touch static state as they die.
    StaticScope statics;
    std::unique_ptr<TypeRegistry> types;
    FrameTime time;
    std::unique_ptr<Scene> scene;
    std::vector<SystemEntry> systems;
    Engine* previous = nullptr;
};

/// Frame timing of the running engine.
namespace Time {
float DeltaTime();
float UnscaledDeltaTime();
/// Game time since start, scaled.
double TimeSinceStart();
double UnscaledTime();
/// Real seconds since the engine started, from Clock::Current().
double RealtimeSinceStartup();
std::int64_t FrameCount();
float TimeScale();
void SetTimeScale(float scale);
float FixedDeltaTime();
} // namespace Time

} // namespace korvel
