/*
 * Simulates particles on the CPU and draws them as one mesh of camera-facing quads. Each update
 * runs Simulate, which ages and moves the living particles, removes expired ones and then emits
 * through Spawn, from the rate and from bursts. Positions are stored in the object's space or the
 * world's, as SimulationSpace says, and the renderer converts them to world space. It reads the
 * particle list without changing it, sorts by depth and rebuilds its mesh in each Collect that
 * draws.
 */
#include "engine/render/components/ParticleSystem.h"

#include "base/Clock.h"
#include "engine/render/components/Camera.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/Mesh.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace korvel {
namespace {

// A `high` not above `low` means no random range, so a Max left at 0 gives the plain value.
float Between(float low, float high) {
    return high > low ? Random::Current().Range(low, high) : low;
}

// Evenly spread over the sphere: equal steps of z cut equal areas from it, so z and the angle can
// be drawn independently. For z = 0.6 the circle's radius is 0.8. The max keeps rounding from
// handing sqrt a negative number.
Vector3 RandomDirection() {
    Random& random = Random::Current();
    const float z = random.Range(-1.0f, 1.0f);
    const float angle = random.Range(0.0f, 2 * Pi);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace

void ParticleSystem::Describe(Properties<ParticleSystem>& properties) {
    properties.Field("Duration", &ParticleSystem::Duration);
    properties.Field("Looping", &ParticleSystem::Looping);
    properties.Field("PlayOnAwake", &ParticleSystem::PlayOnAwake);
    properties.Field("StartLifetime", &ParticleSystem::StartLifetime);
    properties.Field("StartLifetimeMax", &ParticleSystem::StartLifetimeMax);
    properties.Field("StartSpeed", &ParticleSystem::StartSpeed);
    properties.Field("StartSpeedMax", &ParticleSystem::StartSpeedMax);
    properties.Field("StartSize", &ParticleSystem::StartSize);
    properties.Field("StartSizeMax", &ParticleSystem::StartSizeMax);
    properties.Field("StartColor", &ParticleSystem::StartColor).Hint("Color");
    properties.Field("GravityModifier", &ParticleSystem::GravityModifier);
    properties.Field("SimulationSpace", &ParticleSystem::SimulationSpace);
    properties.Field("MaxParticles", &ParticleSystem::MaxParticles).Range(0, 100000);
    properties.Field("EmissionEnabled", &ParticleSystem::EmissionEnabled);
    properties.Field("RateOverTime", &ParticleSystem::RateOverTime);
    properties.Field("Bursts", &ParticleSystem::Bursts);
    properties.Field("Shape", &ParticleSystem::Shape);
    properties.Field("ShapeAngle", &ParticleSystem::ShapeAngle).Range(0, 90);
    properties.Field("ShapeRadius", &ParticleSystem::ShapeRadius);
    properties.Field("ColorOverLifetime", &ParticleSystem::ColorOverLifetime);
    properties.Field("LifetimeStartColor", &ParticleSystem::LifetimeStartColor).Hint("Color");
    properties.Field("LifetimeEndColor", &ParticleSystem::LifetimeEndColor).Hint("Color");
    properties.Field("EndSizeFactor", &ParticleSystem::EndSizeFactor);
}

// Adds a renderer only when the object has none, so one that is already there keeps its settings.
void ParticleSystem::OnCreate() {
    if (!GetComponent<ParticleSystemRenderer>()) {
        gameObject().AddComponent<ParticleSystemRenderer>();
    }
}

void ParticleSystem::OnStart() {
    if (PlayOnAwake) {
        Play();
    }
}

// A stopped system begins a new cycle. A paused one is still `playing`, so it keeps its cycle time
// and carry, and emission goes on from the same point.
void ParticleSystem::Play() {
    if (!playing || !IsEmitting()) {
        if (!playing) {
            cycleTime = 0;
            emissionCarry = 0;
        }
    }
    playing = true;
    paused = false;
}

// Without `clear`, living particles keep moving and ageing, as Simulate handles them before it
// checks IsPlaying.
void ParticleSystem::Stop(bool clear) {
    playing = false;
    paused = false;
    cycleTime = 0;
    emissionCarry = 0;
    if (clear) {
        Clear();
    }
}

void ParticleSystem::Pause() {
    paused = true;
}

void ParticleSystem::Clear() {
    particles.clear();
}

void ParticleSystem::Emit(int count) {
    Spawn(count);
}

// Stops at MaxParticles and drops the rest: with 990 alive and a limit of 1000, a count of 30 adds
// 10. Emit is held to the same limit.
void ParticleSystem::Spawn(int count) {
    const Matrix4& world = transform().LocalToWorld();
    for (int i = 0; i < count && static_cast<int>(particles.size()) < MaxParticles; ++i) {
        Particle particle;
        Vector3 direction(0, 0, 1);
        Vector3 origin(0);
        if (Shape == ParticleShape::Sphere) {
            direction = RandomDirection();
            // Volume grows with the cube of the radius, so the cube root fills the ball evenly
            // instead of crowding its centre.
            origin = direction * ShapeRadius * std::cbrt(Random::Current().Value());
        } else if (Shape == ParticleShape::Cone) {
            const float angle = Random::Current().Range(0.0f, 2 * Pi);
            // The square root does the same for the area of the cone's base disc.
            const float spread = std::sqrt(Random::Current().Value());
            const Vector2 disc(std::cos(angle) * spread, std::sin(angle) * spread);
            origin = Vector3(disc * ShapeRadius, 0);
            const float tilt = std::tan(ShapeAngle * Deg2Rad);
            // The same disc point sets place and tilt, so particles fan out: the centre goes
            // straight along +Z and the rim leans by the full ShapeAngle. At 25 degrees, halfway
            // out leans about 13.
            direction = SafeNormalize(Vector3(disc * tilt, 1));
        }
        const float speed = Between(StartSpeed, StartSpeedMax);
        if (SimulationSpace == ParticleSpace::World) {
            particle.position = MultiplyPoint(world, origin);
            // Normalized after the transform, so the object's scale moves the origin but leaves
            // the speed alone.
            particle.velocity = SafeNormalize(MultiplyVector(world, direction)) * speed;
        } else {
            particle.position = origin;
            particle.velocity = direction * speed;
        }
        // The minimum keeps the renderer's age / lifetime from dividing by zero.
        particle.lifetime = std::max(1e-3f, Between(StartLifetime, StartLifetimeMax));
        particle.size = Between(StartSize, StartSizeMax);
        particle.color = StartColor;
        particles.push_back(particle);
    }
}

// Steps of zero or less do nothing. New particles are spawned after the move, so they stay at
// their origin with age 0 until the next step.
void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) {
        return;
    }
    // Gravity acts in world space; a local simulation feels it through the object's rotation.
    Vector3 gravity = Vector3(0, -9.81f, 0) * GravityModifier;
    if (SimulationSpace == ParticleSpace::Local) {
        gravity = transform().InverseTransformDirection(gravity);
    }
    for (Particle& particle : particles) {
        particle.age += seconds;
        // Velocity changes before position, so this step's gravity already counts in its movement.
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
    }
    particles.erase(
        std::remove_if(particles.begin(), particles.end(),
                       [](const Particle& particle) { return particle.age >= particle.lifetime; }),
        particles.end());
    if (!IsPlaying()) {
        return;
    }
    const float before = cycleTime;
    cycleTime += seconds;
    if (EmissionEnabled && (Looping || before < Duration)) {
        // A single run emits only for the time left: with Duration 5, a step of 0.2 from 4.9
        // counts 0.1 seconds.
        emissionCarry +=
            RateOverTime * std::min(seconds, std::max(0.0f, (Looping ? cycleTime : Duration) - before));
        // The fraction is carried over. At a rate of 10 and 60 steps a second each step adds a
        // sixth of a particle, which would otherwise be cut to none every time.
        const int whole = static_cast<int>(emissionCarry);
        emissionCarry -= static_cast<float>(whole);
        Spawn(whole);
        for (const ParticleBurst& burst : Bursts) {
            // A burst fires when its time falls in (before, now], in every cycle while looping.
            const float cycle = std::max(Duration, 1e-3f);
            // While looping, `cycleTime` isn't wrapped, so the start of the cycle holding `before`
            // is worked out here. With a cycle of 5, a burst at 1 and a step from 5.9 to 6.1,
            // start is 5 and the burst fires at 6.
            const float start = Looping ? std::floor(before / cycle) * cycle : 0;
            // Going on cycle by cycle catches every burst in a long step: from 0.5 to 11.5 the
            // same burst fires at 1, 6 and 11.
            for (float at = start + burst.Time; at <= cycleTime; at += cycle) {
                // The interval leaves out `before`, so a burst at time 0 needs its own case on the
                // first step.
                if (at > before || (before == 0 && at == 0)) {
                    Spawn(burst.Count);
                }
                if (!Looping) {
                    break;
                }
            }
        }
    }
    // A single run counts as playing until its last particle is gone.
    if (!Looping && cycleTime >= Duration && particles.empty()) {
        playing = false;
    }
}

void ParticleSystem::OnUpdate(float deltaTime) {
    Simulate(deltaTime);
}

// ---- The renderer ----

void ParticleSystemRenderer::Describe(Properties<ParticleSystemRenderer>& properties) {
    properties.Include<Renderer>();
}

bool ParticleSystemRenderer::HasBounds() const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    return system && system->ParticleCount() > 0;
}

Bounds ParticleSystemRenderer::WorldBounds() const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    Bounds bounds{transform().Position(), Vector3(0)};
    if (!system || system->Particles().empty()) {
        return bounds;
    }
    const bool local = system->SimulationSpace == ParticleSpace::Local;
    const Matrix4& world = transform().LocalToWorld();
    float largest = 0;
    // The first particle replaces the starting box, so the object's position isn't included when
    // the particles are elsewhere.
    bool first = true;
    for (const auto& particle : system->Particles()) {
        const Vector3 at = local ? MultiplyPoint(world, particle.position) : particle.position;
        if (first) {
            bounds = {at, Vector3(0)};
            first = false;
        } else {
            bounds.Encapsulate(at);
        }
        largest = std::max(largest, particle.size);
    }
    const Vector3 scale = local ? transform().LossyScale() : Vector3(1);
    // Uses the largest scale axis, and at least 1: size 2 under scale (1, 3, 1) adds 6 on each
    // side.
    bounds.extents +=
        Vector3(largest) * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z), 1.0f});
    return bounds;
}

void ParticleSystemRenderer::Collect(DrawCollector& collector) {
    ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system || system->Particles().empty() || collector.View().shadowPass) {
        return;
    }
    Material* material = SharedMaterial().get();
    if (!material) {
        if (!defaultMaterial) {
            defaultMaterial = std::make_shared<Material>("Particles/Alpha Blended");
        }
        material = defaultMaterial.get();
    }
    const CameraView& view = collector.View();
    const bool local = system->SimulationSpace == ParticleSpace::Local;
    const Matrix4& world = transform().LocalToWorld();
    // One axis scales both sides of a quad, which keeps it square; abs stops a mirrored object
    // from flipping it.
    const float scale = local ? std::abs(transform().LossyScale().x) : 1.0f;
    struct Sorted {
        Vector3 position;
        float distance;
        const ParticleSystem::Particle* particle;
    };
    std::vector<Sorted> sorted;
    sorted.reserve(system->Particles().size());
    for (const auto& particle : system->Particles()) {
        const Vector3 at = local ? MultiplyPoint(world, particle.position) : particle.position;
        // Depth along the view direction, not straight distance. The pointer holds because the
        // particle list doesn't change during Collect.
        sorted.push_back({at, glm::dot(at - view.position, view.forward), &particle});
    }
    // Farthest first, since blended quads must be laid over those behind them.
    std::sort(sorted.begin(), sorted.end(),
              [](const Sorted& a, const Sorted& b) { return a.distance > b.distance; });
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    positions.reserve(sorted.size() * 4);
    for (const Sorted& entry : sorted) {
        const ParticleSystem::Particle& particle = *entry.particle;
        const float life = Mathf::Clamp01(particle.age / particle.lifetime);
        // Size 2 with EndSizeFactor 0 at a quarter of its life and scale 1 gives 2 * 0.75 / 2 =
        // 0.75.
        const float half = particle.size * Mathf::LerpUnclamped(1, system->EndSizeFactor, life) * scale / 2;
        Color color = particle.color;
        if (system->ColorOverLifetime) {
            color = Multiply(color, Lerp(system->LifetimeStartColor, system->LifetimeEndColor, life));
        }
        const Vector3 right = view.right * half;
        const Vector3 up = view.up * half;
        // Taken before the corners are added: the third quad has base 8 and triangles 8, 9, 10 and
        // 8, 10, 11. Corners, UVs and colours must keep the same order.
        const auto base = static_cast<std::uint32_t>(positions.size());
        positions.insert(positions.end(), {entry.position - right - up, entry.position - right + up,
                                           entry.position + right + up, entry.position + right - up});
        uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        colors.insert(colors.end(), {color, color, color, color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!mesh) {
        mesh = std::make_shared<Mesh>();
        mesh->SetName("Particles");
        mesh->MarkDynamic();
    }
    mesh->Clear();
    mesh->SetVertices(std::move(positions));
    mesh->SetUV(std::move(uvs));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(indices), 0, true);
    // The vertices are already in world space, hence the identity matrix.
    collector.Add(*mesh, 0, *material, Matrix4(1), *this);
}

} // namespace korvel
