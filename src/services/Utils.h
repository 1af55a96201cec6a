#pragma once

#include <string_view>

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

namespace rotavo {

namespace platform {
class Collider2D;
}

class PlayerLogic;

// Small helpers shared by the whole game.
class Utils {
public:
    static constexpr float POSITIONAL_MIN_DISTANCE = 1.f;
    static constexpr float POSITIONAL_MAX_DISTANCE = 50.f;
    static constexpr const char* MIXER = "Main";
    static constexpr const char* MIXER_GROUP = "Default";

    // Adds a fully positional audio source to the object: full volume within 1 unit of the
    // listener, falling linearly to silence at 50, into the mixer group "Default" of "Main".
    static platform::AudioSource& AddPositionalAudioSource(platform::GameObject& object);

    // A uniformly random element (from the engine's shared random source), or null for an
    // empty list.
    template <class List>
    static auto GetRandom(List& list) -> decltype(&list[0]) {
        if (list.empty()) return nullptr;
        int count = static_cast<int>(list.size());
        return &list[static_cast<size_t>(platform::Random::Shared().RangeExclusive(0, count))];
    }

    // Where the infinite line through ps1 and pe1 crosses the one through ps2 and pe2; (0, 0)
    // for parallel lines.
    static platform::Vector2 LineIntersectionPoint(platform::Vector2 ps1, platform::Vector2 pe1,
                                                   platform::Vector2 ps2, platform::Vector2 pe2);

    // The first direct child carrying the tag, or null.
    static platform::GameObject* GetChildWithTag(const platform::GameObject& object,
                                                 std::string_view tag);

    // The helicopter a collider belongs to: the PlayerLogic on the collider's parent object, or
    // null when the collider has no parent or the parent is no helicopter.
    static PlayerLogic* DigPlayerFromCollision(const platform::Collider2D& collider);
};

}  // namespace rotavo
