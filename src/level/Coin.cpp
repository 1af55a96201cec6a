/*
 * Moves a coin by the clock `stateTime`: tweens pop it for 0.5 seconds, then Update chases the
 * counter, and at 1.5 seconds a shrink starts whose completion calls Arrive. Arrival therefore
 * depends on time, not on reaching the counter. Awake looks up the counter that both the chase and
 * Arrive use. Spray stands apart: it sets up a spawner that throws the coins.
 */
#include "level/Coin.h"

#include "level/CoinTextUpdater.h"
#include "level/ConstantSpawner.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/TrailRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "services/logging/Log.h"

namespace rotavo {

using namespace platform;

namespace {

// The HUD sits somewhere in a menu canvas, so the counter is looked for by name at any depth.
GameObject* FindByName(Transform& root, std::string_view name) {
    // The object itself is tested before its children, depth first, and the first match wins.
    if (root.gameObject().Name() == name) return &root.gameObject();
    for (Transform* child : root.Children())
        if (GameObject* found = FindByName(*child, name)) return found;
    return nullptr;
}

GameObject* FindCoinText() {
    for (GameObject* root : SceneManager::ActiveScene().Roots())
        if (GameObject* found = FindByName(root->transform(), Coin::COIN_TEXT_NAME)) return found;
    return nullptr;
}

}  // namespace

void Coin::Spray(const TemplateRef& spray, Vector3 offset, int coins, Transform* parent) {
    const Template* source = spray.Get();
    GameObject* instance = source ? Templates::Instantiate(*source, parent) : nullptr;
    if (!instance) return;
    Transform& placed = instance->transform();
    placed.SetPosition(placed.Position() + offset);
    placed.SetRotation(0.f);
    // The count has to be set here because a spawner is unlimited by default and would go on
    // throwing coins.
    if (auto* spawner = instance->GetComponent<ConstantSpawner>())
        spawner->spawnCount = coins;
    else
        Logger::Warning("The coin spray \"" + spray.Path() + "\" has no ConstantSpawner");
}

void Coin::Awake() {
    coinText = FindCoinText();
    // The trail stays off during the pop and comes on with the chase.
    SetTrail(false);
    startScale = transform().LocalScale();
    // The growth is added to the scale, not multiplied: a start scale of 10 grows to 20. Depth is
    // left alone.
    Tweens::Scale(transform(), {startScale.x + POP_GROWTH, startScale.y + POP_GROWTH, startScale.z},
                  POP_SECONDS)
        .SetEase(Ease::InOutCubic);
    Tweens::MoveY(transform(), transform().Position().y + POP_RISE, POP_SECONDS)
        .SetEase(Ease::InOutCubic);
    if (GameObject* counter = coinText.Get())
        coinTextUpdater = counter->GetComponent<CoinTextUpdater>();
}

void Coin::Start() {
    // Its audio source is enabled only once the whole coin is awake.
    if (auto* sound = GetComponent<AudioSource>()) sound->Play();
}

void Coin::Update() {
    const float dt = Time::DeltaTime();
    stateTime += dt;
    // The chase waits for the pop to end, as both write the coin's height.
    if (stateTime >= POP_SECONDS) {
        SetTrail(true);
        const Vector3 at = transform().Position();
        const Vector2 target = CounterPosition();
        // At 60 frames a second the step is about 0.083 of the remaining way. The clamp matters on
        // frames longer than 0.2 seconds, where the coin lands on the target instead of
        // overshooting it.
        const float step = Mathf::Clamp01(dt * CHASE_RATE);
        transform().SetPosition(
            {at.x + (target.x - at.x) * step, at.y + (target.y - at.y) * step, at.z});
    }
    if (stateTime >= SHRINK_AT && !isDead) {
        // The flag keeps later frames from starting the shrink again; the chase above goes on
        // while the coin shrinks.
        isDead = true;
        Tweens::Scale(transform(), {0.f, 0.f, 0.f}, SHRINK_SECONDS)
            .SetEase(Ease::InOutCubic)
            .OnComplete([self = Ref<Coin>(this)] {
                // The reference is checked because the coin may be gone by the time the tween
                // completes.
                if (Coin* coin = self.Get()) coin->Arrive();
            });
    }
}

void Coin::SetTrail(bool emitting) {
    if (auto* trail = gameObject().GetComponentInChildren<TrailRenderer>())
        trail->emitting = emitting;
}

Vector2 Coin::CounterPosition() const {
    GameObject* counter = coinText.Get();
    if (!counter) return {};
    // A HUD element is placed on the screen: the coin flies to the world point under it.
    auto* element = counter->GetComponent<ui::RectTransform>();
    Camera* camera = Camera::Main();
    // Without a canvas or a main camera the screen point cannot be converted, so the counter's own
    // transform position is used below.
    if (element && element->RootCanvas() && camera) {
        const Vector2 screen = element->ScreenBounds().Center();
        const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.f});
        return {world.x, world.y};
    }
    const Vector3 at = counter->transform().Position();
    return {at.x, at.y};
}

void Coin::Arrive() {
    if (CoinTextUpdater* counter = coinTextUpdater.Get())
        counter->IncreaseCoinText(1);
    else
        Log::Debug("Unable to find CoinTextUpdate");
    // The coin is removed even when no counter was there to receive it.
    Destroy(gameObject());
}

}  // namespace rotavo
