/*
 * Simulates and draws short-lived particles kept in one vector. Each unpaused Update ages and
 * moves the living, drops the expired and, while playing, emits new ones; then, if the physics
 * clock has advanced, it sweeps their paths against solid colliders. Positions are held in the
 * simulation space, and WorldPosition converts them for both collision and drawing. Submit only
 * reads the particles, as the last change left them.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PointSweep.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderDevice.h"

namespace rotavo::platform {

namespace {

// Each emitter draws from its own sequence, so effects never shift the game's random draws;
// emitters made in the same order get the same sequences in every run.
std::uint64_t nextSeed = 0x9a27;

}  // namespace

void ParticleBurst::Reflect(Fields& fields) {
    fields.Field("time", time, Range::SECONDS);
    fields.Field("count", count, Range::NON_NEGATIVE);
}

ParticleEmitter::ParticleEmitter() : random_(nextSeed++) {}

void ParticleEmitter::Reflect(Fields& fields) {
    Renderer::Reflect(fields);
    fields.Field("playOnAwake", playOnAwake);
    fields.Field("looping", looping);
    fields.Field("duration", duration, Range::SECONDS);
    fields.Field("emissionRate", emissionRate, Range::NON_NEGATIVE);
    fields.Field("bursts", bursts);
    fields.Field("maxParticles", maxParticles, Range{0.0, 1e5});
    fields.Field("startLifetime", startLifetime, Range::SECONDS);
    fields.Field("startSpeed", startSpeed);
    fields.Field("startSize", startSize, Range::DISTANCE);
    fields.Field("startRotation", startRotation);
    fields.Field("rotationSpeed", rotationSpeed);
    fields.Field("startColor", startColor);
    fields.Field("direction", direction);
    fields.Field("spread", spread, Range{0.0, 360.0});
    fields.Field("shapeRadius", shapeRadius, Range::DISTANCE);
    fields.Field("gravity", gravity);
    fields.Field("sizeOverLifetime", sizeOverLifetime, Range::NON_NEGATIVE);
    fields.Field("colorAtBirth", colorAtBirth);
    fields.Field("colorAtDeath", colorAtDeath);
    fields.Field("simulationSpace", simulationSpace);
    fields.Field("additive", additive);
    fields.Field("sprite", sprite);
    fields.Field("collisionLayers", collisionLayers);
}

void ParticleEmitter::Awake() {
    if (playOnAwake) Play();
}

void ParticleEmitter::Play() {
    // Resuming leaves playing_ as it was: if emission had already ended before the pause, this
    // call only lets the remaining particles move on, and a further Play starts a new cycle.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0.f;
    emissionDebt_ = 0.f;
    // Bursts at the very start of a cycle go off at once.
    for (const ParticleBurst& burst : bursts)
        if (burst.time <= 0.f) Emit(burst.count);
}

void ParticleEmitter::Stop(bool clear) {
    playing_ = false;
    paused_ = false;
    if (clear) Clear();
}

void ParticleEmitter::Pause() {
    // An idle emitter is not paused; otherwise the next Play would only lift the pause and start
    // nothing.
    if (playing_ || !particles_.empty()) paused_ = true;
}

// Works on a stopped emitter too. Births beyond maxParticles are dropped, not put off until there
// is room.
void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn();
}

void ParticleEmitter::Spawn() {
    float angle = (direction + random_.Range(-spread / 2.f, spread / 2.f)) * DEG2RAD;
    Vector2 heading{std::cos(angle), std::sin(angle)};
    Vector2 offset;
    if (shapeRadius > 0.f) {
        float around = random_.Range(0.f, 2.f * PI);
        // The square root spreads births evenly over the disc's area, where a plain draw would
        // crowd the centre: 0.25 lands at half the radius.
        float out = shapeRadius * std::sqrt(random_.Value());
        offset = {std::cos(around) * out, std::sin(around) * out};
    }
    Particle p{};
    p.velocity = heading * Draw(startSpeed);
    p.position = offset;
    if (simulationSpace == SimulationSpace::World) {
        const Affine2D& toWorld = transform().LocalToWorld();
        p.position = toWorld.Apply(offset);
        // Directions turn with the object; speeds are world units either way.
        p.velocity = transform().TransformDirection(heading) * p.velocity.Length();
    }
    // The floor keeps Submit's division by the lifetime valid when the range yields 0.
    p.lifetime = std::max(Draw(startLifetime), 1e-3f);
    p.size = Draw(startSize);
    p.rotation = Draw(startRotation);
    p.spin = Draw(rotationSpeed);
    p.color = startColor;
    // The first collision sweep then starts at the birthplace instead of the world's origin.
    p.checked = WorldPosition(p);
    particles_.push_back(p);
}

void ParticleEmitter::Collide(std::uint32_t layerMask) {
    // Each particle's path since the last check, so fast ones do not tunnel through thin parts.
    std::vector<Ref<GameObject>> hit;
    auto note = [&hit](GameObject& object) {
        for (const Ref<GameObject>& seen : hit)
            if (seen.Get() == &object) return;
        hit.emplace_back(&object);
    };
    for (Particle& p : particles_) {
        Vector2 now = WorldPosition(p);
        Collider2D* collider = FirstSolidOnPath(p.checked, now, layerMask);
        p.checked = now;
        if (!collider) continue;
        // Marks the particle for the erase after the loop, since removing it here would upset the
        // iteration.
        p.age = p.lifetime;
        note(collider->gameObject());
        // When the body sits on the collider's own object, note drops the repeat, so that object
        // is still told once.
        if (Rigidbody2D* body = collider->AttachedRigidbody()) note(body->gameObject());
    }
    if (hit.empty()) return;
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Told after the sweep: a receiver may change this emitter or destroy what was hit.
    for (const Ref<GameObject>& target : hit) {
        GameObject* object = target.Get();
        if (!object || object->IsBeingDestroyed()) continue;
        const auto& components = object->Components();
        size_t count = components.size();  // components added meanwhile wait for the next hit
        // Checked before each call, because a receiver may destroy its own object and the
        // remaining components must then hear nothing.
        for (size_t i = 0; i < count && !object->IsBeingDestroyed(); ++i)
            if (components[i]->IsActiveAndEnabled())
                components[i]->OnParticleCollision(gameObject());
    }
}

void ParticleEmitter::Update() {
    if (paused_) return;
    Simulate(Time::DeltaTime());
    // After the move, so no particle is drawn past what stopped it; at most once per physics
    // step, which is as often as colliders move.
    if (collisionLayers.empty() || Time::FixedElapsed() <= collisionCheckedAt_) return;
    // The stored time starts at -1, so a check can run even at physics time 0. Frames that skip
    // the check leave each particle's checked position alone, so the next sweep covers their whole
    // path.
    collisionCheckedAt_ = Time::FixedElapsed();
    std::uint32_t mask = 0;
    // A name whose layer comes back negative adds nothing to the mask; layer 3 sets the bit worth
    // 8.
    for (const std::string& name : collisionLayers)
        if (int layer = Layers::NameToLayer(name); layer >= 0) mask |= 1u << layer;
    if (!particles_.empty()) Collide(mask);
}

void ParticleEmitter::Simulate(float seconds) {
    if (seconds <= 0.f) return;
    Vector2 fall = gravity;
    // Gravity is given in world space but local velocities are not, so it is carried back through
    // the inverse transform: for an unscaled emitter turned 90 degrees, (0, -10) becomes (-10, 0).
    if (simulationSpace == SimulationSpace::Local)
        fall = transform().LocalToWorld().Inverse().ApplyVector(gravity);
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += fall * seconds;
        p.position += p.velocity * seconds;
        p.rotation += p.spin * seconds;
    }
    // The expired go before the births below, so their places count as free under maxParticles.
    // Newborns first move in the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;

    float before = cycleTime_;
    cycleTime_ += seconds;
    // The window excludes its start and includes its end, so a burst at 0.5 goes off in the step
    // from 0.48 to 0.5 and not again in the next. Bursts at 0 are left to Play and to the wrap
    // below.
    for (const ParticleBurst& burst : bursts)
        if (burst.time > before && burst.time <= cycleTime_) Emit(burst.count);
    // The fraction of a particle is carried over, so low rates still emit: 10 a second in steps of
    // 0.016 adds 0.16 each time, and the seventh step reaches 1.12, emits one and keeps 0.12.
    emissionDebt_ += std::max(emissionRate, 0.f) * seconds;
    int due = static_cast<int>(emissionDebt_);
    emissionDebt_ -= static_cast<float>(due);
    Emit(due);
    if (cycleTime_ >= duration) {
        if (!looping) {
            playing_ = false;
            return;
        }
        // Keeps the overshoot so that cycles do not drift: with duration 5, 5.02 becomes 0.02.
        // Bursts up to that time go off now, because the next step's window begins after it.
        cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
        for (const ParticleBurst& burst : bursts)
            if (burst.time <= cycleTime_) Emit(burst.count);
    }
}

Vector2 ParticleEmitter::WorldPosition(const Particle& particle) const {
    if (simulationSpace == SimulationSpace::World) return particle.position;
    return transform().LocalToWorld().Apply(particle.position);
}

void ParticleEmitter::Submit(DrawList& list) const {
    if (particles_.empty()) return;
    std::vector<Vector2> centres;
    centres.reserve(particles_.size());
    float largest = 0.f;
    for (const Particle& p : particles_) {
        centres.push_back(WorldPosition(p));
        // The multiplier runs straight from one end to the other, so the larger end bounds the
        // size at any age. Growing the box by a full size also covers turned squares, whose
        // corners reach about 0.71 of it.
        largest = std::max(largest, p.size * std::max(sizeOverLifetime.x, sizeOverLifetime.y));
    }
    if (!list.Visible(
            WorldBox::Around(centres.data(), static_cast<int>(centres.size())).Grown(largest)))
        return;

    SpriteImage image{list.Device().DotTexture()};
    if (const auto& picture = sprite.Get()) {
        // One image serves the whole batch, so it is scaled for the largest particle: size 0.5 at
        // 100 pixels a unit with a 25 pixel sprite gives 2.
        float scale = largest * list.PixelsPerUnit() /
                      static_cast<float>(std::max(picture->PixelWidth(), picture->PixelHeight()));
        image = list.Device().SpriteTexture(*picture, scale, false);
        if (!image) return;
    }
    static constexpr Vector2 UVS[4] = {{0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}, {0.f, 0.f}};
    Color tint = MaterialTint();
    list.BeginItem(Key(), image, additive ? BlendMode::Additive : BlendMode::Alpha);
    for (size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        float life = p.age / p.lifetime;
        float half =
            p.size * Mathf::LerpUnclamped(sizeOverLifetime.x, sizeOverLifetime.y, life) / 2.f;
        // The corners below lie at -1 and 1, so the scale is half the size: a particle 0.2 wide
        // uses 0.1.
        Affine2D place = Affine2D::TRS(centres[i], p.rotation, {half, half});
        Vector2 corners[4] = {place.Apply({-1.f, -1.f}), place.Apply({1.f, -1.f}),
                              place.Apply({1.f, 1.f}), place.Apply({-1.f, 1.f})};
        Color color =
            Modulate(Modulate(p.color, Color::Lerp(colorAtBirth, colorAtDeath, life)), tint);
        list.Quad(corners, UVS, Color32::From(color));
    }
}

}  // namespace rotavo::platform
