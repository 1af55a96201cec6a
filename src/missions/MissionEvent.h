#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>

namespace rotavo {

// What happened in the game, as the missions count it.
enum class MissionEventType {
    BARREL_EXPLODE,
    COLLECT_CRATE,
    PASS_LEVEL,
    TRAVERSE_HARD_ROUTE,
    START_LEVEL,
    PERSON_GRAB,
    PLAYER_DEATH,
    SOMERSAULT,
    PERSON_DAMAGE,
    SEAGULL_ATTACK_SURVIVED,
    PERSON_SAVE,
    PERSON_CLEANSED,
    NEUTRALIZE_SEAGULL,
    PERSON_BURN,
    SURVIVE_MISSILE_HIT,
    DESTROY_SAWBLADE,
    DESTROY_MISSILE_CANNON
};

// One game event with its optional named values ("submerged" is the only key in use).
class MissionEvent {
public:
    using PropertyMap = std::map<std::string, std::any>;
    static constexpr const char* SUBMERGED = "submerged";

    explicit MissionEvent(MissionEventType type) : type(type) {}
    MissionEvent(MissionEventType type, PropertyMap properties)
        : type(type), properties(std::move(properties)) {}

    MissionEventType Type() const { return type; }
    // Absent for an event made without properties.
    const std::optional<PropertyMap>& Properties() const { return properties; }
    // True when the event carries the property as a bool that is true.
    bool IsSet(const std::string& key) const {
        if (!properties) return false;
        auto found = properties->find(key);
        const bool* value =
            found == properties->end() ? nullptr : std::any_cast<bool>(&found->second);
        return value && *value;
    }

private:
    MissionEventType type;
    std::optional<PropertyMap> properties;
};

}  // namespace rotavo

#include "platform/engine/Fields.h"
ROTAVO_ENUM_NAMES(rotavo::MissionEventType, "BARREL_EXPLODE", "COLLECT_CRATE", "PASS_LEVEL",
                  "TRAVERSE_HARD_ROUTE", "START_LEVEL", "PERSON_GRAB", "PLAYER_DEATH", "SOMERSAULT",
                  "PERSON_DAMAGE", "SEAGULL_ATTACK_SURVIVED", "PERSON_SAVE", "PERSON_CLEANSED",
                  "NEUTRALIZE_SEAGULL", "PERSON_BURN", "SURVIVE_MISSILE_HIT", "DESTROY_SAWBLADE",
                  "DESTROY_MISSILE_CANNON");
