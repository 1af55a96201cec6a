#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

namespace rotavo {

class CoinTextUpdater;

// A coin earned in the level: it pops up, flies to the HUD's coin counter and adds itself to it.
// The balance was paid already; the coin only makes the counter catch up.
class Coin : public platform::Component {
public:
    static constexpr const char* COIN_TEXT_NAME = "CoinText";
    static constexpr float POP_SECONDS = 0.5f;
    static constexpr float POP_RISE = 2.f;
    static constexpr float POP_GROWTH = 10.f;
    // Fraction of the remaining way covered per second of chase.
    static constexpr float CHASE_RATE = 5.f;
    static constexpr float SHRINK_AT = 1.5f;
    static constexpr float SHRINK_SECONDS = 0.5f;

    platform::Ref<platform::GameObject> coinText;
    float stateTime = 0.f;
    platform::Ref<CoinTextUpdater> coinTextUpdater;
    platform::Vector3 startScale;
    bool isDead = false;

    // Creates a coin spray (a template with a ConstantSpawner of coins) moved by `offset` from
    // its template's own position (under `parent` when given, so it follows it), and has it throw
    // `coins` coins.
    static void Spray(const platform::TemplateRef& spray, platform::Vector3 offset, int coins,
                      platform::Transform* parent = nullptr);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetTrail(bool emitting);
    // Where the counter is in the world, or the origin without one.
    platform::Vector2 CounterPosition() const;
    void Arrive();
};

}  // namespace rotavo
