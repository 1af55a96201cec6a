#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRef.h"

namespace rotavo::platform {

enum class SimulationSpace { Local, World };

// `count` particles at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.f;
    int count = 10;
    void Reflect(Fields& fields);
};

// Particles born at a rate and in bursts, moving in a straight line under gravity, growing or
// shrinking and changing colour over their life. Ranges are (min, max) pairs, drawn uniformly
// for each particle. Local space particles move with the object; world space ones stay where
// they were born. All of an emitter's particles are drawn in one batch. Particles live in a
// fixed pool of maxParticles; when it is full no more are born.
// Particles collide with the solid colliders on collisionLayers: a particle ends where it hits,
// and the objects hit (the collider's and its body's) hear OnParticleCollision with this
// emitter's object, at most once per physics step.
class ParticleEmitter : public Renderer {
public:
    struct Particle {
        Vector2 position;  // in the simulation space
        Vector2 checked;   // world position at the last collision check
        Vector2 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;
        float spin;
        Color color;
    };

    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.f;  // one cycle: bursts repeat each cycle; without looping, emission ends
    float emissionRate = 10.f;  // particles a second, changeable at any time
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    Vector2 startLifetime{1.f, 1.f};  // seconds
    Vector2 startSpeed{5.f, 5.f};     // world units a second
    Vector2 startSize{0.1f, 0.1f};    // world units
    Vector2 startRotation{0.f, 0.f};  // degrees
    Vector2 rotationSpeed{0.f, 0.f};  // degrees a second
    Color startColor = Color::White();
    float direction = 90.f;   // degrees counter-clockwise from the emitter's x axis: 90 is up
    float spread = 0.f;       // width of the cone of directions, in degrees
    float shapeRadius = 0.f;  // born anywhere in a disc of this radius
    Vector2 gravity;          // world units a second squared, in world space
    Vector2 sizeOverLifetime{1.f, 1.f};   // size multiplier at birth and at death
    Color colorAtBirth = Color::White();  // colour multipliers over the life
    Color colorAtDeath = Color::White();
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool additive = false;
    SpriteRef sprite;                          // none: a soft round dot
    std::vector<std::string> collisionLayers;  // layer names; none: particles pass through all

    ParticleEmitter();
    void Reflect(Fields& fields) override;
    void Awake() override;
    void Update() override;

    // Starts emitting (a new cycle when stopped); a paused emitter goes on where it was.
    void Play();
    // No new particles; those alive live on unless cleared.
    void Stop(bool clear = false);
    // Freezes the particles and the emission until Play.
    void Pause();
    void Clear() { particles_.clear(); }
    void Emit(int count);

    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Where a particle is in the world (for collision checks).
    Vector2 WorldPosition(const Particle& particle) const;

    void Submit(DrawList& list) const override;

private:
    void Simulate(float seconds);
    void Collide(std::uint32_t layerMask);
    void Spawn();
    float Draw(Vector2 range) { return random_.Range(range.x, range.y); }

    std::vector<Particle> particles_;
    Random random_;
    bool playing_ = false;
    bool paused_ = false;
    float cycleTime_ = 0.f;
    float emissionDebt_ = 0.f;
    double collisionCheckedAt_ = -1.0;  // physics clock of the last collision check
};

}  // namespace rotavo::platform

ROTAVO_ENUM_NAMES(rotavo::platform::SimulationSpace, "Local", "World");
