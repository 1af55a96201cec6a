/*
 * Ties the strength of two particle emitters to the helicopter's height above this object. Awake
 * finds the emitters among the children, FixedUpdate moves the object under the helicopter and
 * measures the distance, and Update turns that distance into an emission rate. An emitter that was
 * not found is warned about once and then skipped.
 */
#include "helicopter/ChopperLandingParticle.h"

#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/ParticleEmitter.h"
#include "progress/Constants.h"

namespace rotavo {

using namespace platform;

namespace {

ParticleEmitter* FindEmitter(const Transform& parent, const char* name) {
    Transform* child = parent.Find(name);
    ParticleEmitter* emitter =
        child ? child->gameObject().GetComponent<ParticleEmitter>() : nullptr;
    if (!emitter)
        Logger::Warning("ChopperLandingParticle on \"" + parent.gameObject().Name() +
                        "\" has no child \"" + name + "\" with a ParticleEmitter");
    return emitter;
}

}  // namespace

void ChopperLandingParticle::Reflect(Fields& fields) {
    fields.Field("maxEmissionRate", maxEmissionRate, Range::NON_NEGATIVE);
    fields.Field("minEmissionDistance", minEmissionDistance, Range::DISTANCE);
}

void ChopperLandingParticle::Awake() {
    steamParticle = FindEmitter(transform(), STEAM_EMITTER);
    waterParticle = FindEmitter(transform(), WATER_EMITTER);
}

void ChopperLandingParticle::FixedUpdate() {
    if (!player) {
        player = SceneManager::FindWithTag(Constants::TAG_PLAYER);
        return;
    }
    Vector3 helicopter = player->transform().Position();
    // Moved before measuring, so the sideways gap is already gone and does not count in the
    // distance.
    transform().SetPosition({helicopter.x, transform().Position().y, 0.f});
    distance = Vector3::Distance(helicopter, transform().Position());
}

void ChopperLandingParticle::Update() {
    // With the default fields, a distance of 4 gives (7 - 4) * 5 = 15, a distance of 2 gives 25
    // cut to 20, and from 7 upward the rate is 0.
    emissionRate =
        Mathf::Clamp((minEmissionDistance - distance) * EMISSION_PER_UNIT, 0.f, maxEmissionRate);
    for (const Ref<ParticleEmitter>& emitter : {steamParticle, waterParticle})
        if (emitter) emitter->emissionRate = emissionRate;
}

}  // namespace rotavo
