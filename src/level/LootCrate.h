#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/render/SpriteRef.h"

namespace rotavo {

namespace platform {
class SpriteRenderer;
}

// A crate of coins in the level, collected by touching it; the kind, drawn when it appears,
// decides how many coins it is worth and how it looks, in season too.
class LootCrate : public platform::Component {
public:
    enum class LootType { REGULAR, X2, X3 };

    // The draw: above these a crate is worth triple or double (1 % and 24 % of crates).
    static constexpr float X3_ABOVE = 0.99f;
    static constexpr float X2_ABOVE = 0.75f;

    platform::SpriteRef regularSprite;
    platform::SpriteRef x2Sprite;
    platform::SpriteRef x3Sprite;
    platform::SpriteRef regularSpriteChristmas;
    platform::SpriteRef x2SpriteChristmas;
    platform::SpriteRef x3SpriteChristmas;
    platform::SpriteRef regularSpriteAnniversary;
    platform::SpriteRef x2SpriteAnniversary;
    platform::SpriteRef x3SpriteAnniversary;
    LootType type = LootType::REGULAR;
    platform::TemplateRef coinSpray;
    // Layer names whose objects collect the crate.
    std::vector<std::string> collectingLayers;
    // Date-range switches; their season's sprites show while they are active.
    platform::Ref<platform::GameObject> anniversaryStuff;
    platform::Ref<platform::GameObject> christmasStuff;
    platform::Ref<platform::SpriteRenderer> spriteRenderer;

    // The kind for a uniform draw r in [0, 1].
    static LootType DrawType(float r);

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    // Its markings stay readable in a mirrored module.
    void LateUpdate() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;

private:
    const platform::SpriteRef& SpriteOfType(const platform::SpriteRef& regular,
                                            const platform::SpriteRef& x2,
                                            const platform::SpriteRef& x3) const;
    void ReadCollectingLayers();
    void Touched(platform::GameObject& other);

    std::uint32_t collectingMask = 0;
    bool collected = false;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::LootCrate::LootType, "REGULAR", "X2", "X3");
