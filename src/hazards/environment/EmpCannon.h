#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform {
class AudioSource;
}

class Lightning;

// Throws an electric field now and then: whatever stays in its trigger zone while it fires is
// hit by an EMP, which stalls a vulnerable helicopter. The bolts among its children show the
// field. Once disabled (its drone shot down) it stays silent.
class EmpCannon : public platform::Component {
public:
    enum class EmpCannonState { IDLE, FIRING, DISABLED };

    EmpCannonState state = EmpCannonState::IDLE;
    float stateTime = 0.f;
    // Seconds between fields, and how long one lasts.
    float idleTime = 3.f;
    float fireTime = 1.5f;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;
    void OnTriggerStay2D(platform::Collider2D& other) override;

    void Idle();
    void Firing();
    // Off for good.
    void Disabled();

private:
    void SetBolts(bool on);

    platform::Ref<platform::AudioSource> audioSource;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::EmpCannon::EmpCannonState, "IDLE", "FIRING", "DISABLED");
