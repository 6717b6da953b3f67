#pragma once

#include "engine/render/components/Renderer.h"
#include "engine/scene/Enum.h"

#include <vector>

namespace korvel {

KORVEL_ENUM(ParticleShape, None = 0, Sphere = 1, Cone = 2)
KORVEL_ENUM(ParticleSpace, Local = 0, World = 1)

/// A number of particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
    static void Describe(Properties<ParticleBurst>& properties) {
        properties.Field("Time", &ParticleBurst::Time);
        properties.Field("Count", &ParticleBurst::Count);
    }
    float Time = 0;
    int Count = 10;
};

/// Emits and moves particles: a rate over time and bursts, each particle with a lifetime, speed,
/// size and colour (random between the value and its Max when Max is larger), under gravity,
/// from a cone (along +Z) or a sphere. Its ParticleSystemRenderer (added when missing) draws
/// them as camera-facing quads. Time is game time.
class ParticleSystem final : public Component {
public:
    static void Describe(Properties<ParticleSystem>& properties);

    float Duration = 5;
    bool Looping = true;
    bool PlayOnAwake = true;
    float StartLifetime = 5;
    float StartLifetimeMax = 0;
    float StartSpeed = 5;
    float StartSpeedMax = 0;
    float StartSize = 1;
    float StartSizeMax = 0;
    /// sRGB, as authored.
    Color StartColor = Color::White();
    /// Multiplies the world's gravity, (0, -9.81, 0).
    float GravityModifier = 0;
    ParticleSpace SimulationSpace = ParticleSpace::Local;
    int MaxParticles = 1000;
    /// The emission module: rate and bursts. Off stops emitting; living particles go on.
    bool EmissionEnabled = true;
    float RateOverTime = 10;
    std::vector<ParticleBurst> Bursts;
    ParticleShape Shape = ParticleShape::Cone;
    /// Cone half-angle in degrees.
    float ShapeAngle = 25;
    float ShapeRadius = 1;
    /// Colour over lifetime: from Start to End (both multiply StartColor) when enabled.
    bool ColorOverLifetime = false;
    Color LifetimeStartColor = Color::White();
    Color LifetimeEndColor{1, 1, 1, 0};
    /// Size at the end of a life, as a factor of the start size (linear in between).
    float EndSizeFactor = 1;

    void Play();
    /// Stops emitting; with `clear`, removes the living particles too.
    void Stop(bool clear = false);
    void Pause();
    void Clear();
    /// Emits `count` particles now, playing or not.
    void Emit(int count);
    bool IsPlaying() const { return playing && !paused; }
    bool IsEmitting() const { return IsPlaying() && EmissionEnabled && (Looping || cycleTime < Duration); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    /// Runs the simulation by `seconds` (what each frame does).
    void Simulate(float seconds);

    struct Particle {
        Vector3 position{0};
        Vector3 velocity{0};
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
    };
    const std::vector<Particle>& Particles() const { return particles; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    void Spawn(int count);

    std::vector<Particle> particles;
    bool playing = false;
    bool paused = false;
    float cycleTime = 0;
    float emissionCarry = 0;
};

/// Draws the particles of the ParticleSystem on its object as quads facing the camera, back to
/// front, with "Particles/Alpha Blended" unless a material is set.
class ParticleSystemRenderer final : public Renderer {
public:
    static void Describe(Properties<ParticleSystemRenderer>& properties);

    Bounds WorldBounds() const override;
    bool HasBounds() const override;
    void Collect(DrawCollector& collector) override;

private:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> defaultMaterial;
};

} // namespace korvel
