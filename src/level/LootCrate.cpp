/*
 * A crate draws its kind once, in Start, then dresses itself in the matching sprite and waits to
 * be touched. Trigger and collision callbacks both lead to Touched, which filters by layer, lets
 * the helicopter turn the kind into a coin count, sprays that many coins and destroys the crate.
 * The kind must be drawn before a sprite is chosen, because SpriteOfType reads it.
 */
#include "level/LootCrate.h"

#include "frontend/DisableByDateRange.h"
#include "helicopter/PlayerLogic.h"
#include "level/Coin.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/SpriteRenderer.h"

namespace rotavo {

using namespace platform;

// The rarer kind is tested first; the other way round X3 could not be reached. Both limits are
// exclusive: 0.995 gives X3, exactly 0.99 gives X2 and exactly 0.75 stays REGULAR.
LootCrate::LootType LootCrate::DrawType(float r) {
    if (r > X3_ABOVE) return LootType::X3;
    if (r > X2_ABOVE) return LootType::X2;
    return LootType::REGULAR;
}

void LootCrate::Reflect(Fields& fields) {
    fields.Field("regularSprite", regularSprite);
    fields.Field("x2Sprite", x2Sprite);
    fields.Field("x3Sprite", x3Sprite);
    fields.Field("regularSpriteChristmas", regularSpriteChristmas);
    fields.Field("x2SpriteChristmas", x2SpriteChristmas);
    fields.Field("x3SpriteChristmas", x3SpriteChristmas);
    fields.Field("regularSpriteAnniversary", regularSpriteAnniversary);
    fields.Field("x2SpriteAnniversary", x2SpriteAnniversary);
    fields.Field("x3SpriteAnniversary", x3SpriteAnniversary);
    fields.Field("coinSpray", coinSpray);
    fields.Field("collectingLayers", collectingLayers);
    fields.Field("anniversaryStuff", anniversaryStuff);
    fields.Field("christmasStuff", christmasStuff);
    fields.Field("spriteRenderer", spriteRenderer);
    // Published as a number (X2 is 1) and not as a scene field; Start would overwrite a loaded
    // value anyway.
    fields.Property("type", [this] { return static_cast<int>(type); });
}

void LootCrate::Start() {
    if (!spriteRenderer) spriteRenderer = gameObject().GetComponentInChildren<SpriteRenderer>();
    ReadCollectingLayers();
    type = DrawType(Random::Shared().Value());
    // A pointer, so that the season checks can redirect it without copying; it refers to members,
    // which outlive this call.
    const SpriteRef* sprite = &SpriteOfType(regularSprite, x2Sprite, x3Sprite);
    if (DisableByDateRange::InSeason(christmasStuff.Get()))
        sprite = &SpriteOfType(regularSpriteChristmas, x2SpriteChristmas, x3SpriteChristmas);
    // The anniversary wins when both seasons meet.
    if (DisableByDateRange::InSeason(anniversaryStuff.Get()))
        sprite = &SpriteOfType(regularSpriteAnniversary, x2SpriteAnniversary, x3SpriteAnniversary);
    if (SpriteRenderer* renderer = spriteRenderer.Get()) renderer->sprite = *sprite;
}

// Until this has run the mask is 0, and Touched ignores every layer.
void LootCrate::ReadCollectingLayers() {
    collectingMask = Layers::GetMask(
        collectingLayers, "Loot crate \"" + gameObject().Name() + "\": collectingLayers");
}

void LootCrate::LateUpdate() {
    // The world scale includes mirrored parents, so a module scaled by -1 in x flips the sprite
    // back. Checking each frame also follows a scale that changes later.
    if (SpriteRenderer* renderer = spriteRenderer.Get())
        renderer->flipX = renderer->transform().LossyScale().x < 0.f;
}

const SpriteRef& LootCrate::SpriteOfType(const SpriteRef& regular, const SpriteRef& x2,
                                         const SpriteRef& x3) const {
    switch (type) {
        case LootType::X3:
            return x3;
        case LootType::X2:
            return x2;
        case LootType::REGULAR:
            break;
    }
    return regular;
}

void LootCrate::OnTriggerEnter2D(Collider2D& other) {
    Touched(other.gameObject());
}

void LootCrate::OnCollisionEnter2D(const Collision2D& collision) {
    Touched(collision.gameObject());
}

void LootCrate::Touched(GameObject& other) {
    // Two colliders of the helicopter may touch it in one step; it pays once.
    if (collected || !(collectingMask & (1u << other.Layer()))) return;
    PlayerLogic* helicopter = SceneManager::FindObjectOfType<PlayerLogic>();
    // Leaves before the crate is marked as collected, so a touch without a helicopter in the scene
    // doesn't use it up.
    if (!helicopter) return;
    collected = true;
    const int coins = helicopter->CollectLootCrate(type);
    Coin::Spray(coinSpray, transform().Position(), coins);
    Destroy(gameObject());
}

}  // namespace rotavo
