#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rotavo {

enum class AchievementEnum {
    STUNTMAN,
    PEST_CONTROL,
    FIRST_DEGREE_BURN,
    BAYWATCH,
    THREE_POINTER,
    IM_WALKING_IN_THE_AIR,
    GET_TO_DA_ROTAVO,
    DANCING_IN_DOUGH,
    ACE_PILOT,
    TOP_GUN,
    GETTING_WARMED_UP,
    BLACK_RESCUE_OPS,
    RED_RESCUE_OPS,
    HEAVY_LIFTING,
    UPGRADED_RESCUE_GEAR,
    ROSES_ARE_RED_FALCON_IS_BLUE,
    MAXED_OUT_BABY,
    PLAUSIBLE_DENIABILITY,
    LOOK_HOW_SHINY_IT_IS,
    HEAVY_LIFTING_IN_SAHARA,
    HOT_AIR_HOT_RESCUE,
    COMING_TO_TOWN,
    COME_AT_ME_BRO,
    GOOD_AS_NEW,
    WORKING_HARD,
    RICH_GUYVER,
    SAVE_OUR_SOULS,
    REDEEMER,
    WRECKED,
    IF_AT_FIRST_YOU_DONT_SUCCEED,
    WHOS_GOING_TO_CLEAN_UP_THIS_MESS,
    ERRAND_BOY,
    LUDICROUS_SPEED,
    HANDSOME_MAN,
    VINTAGE_RIDE,
    UGH,
    STILL_ALIVE,
    BAMF,
    FULL_UFO,
    VACUUM_ROTAVO
};

// The one entry for unlocking an achievement: gameplay names it, the utility reports it as
// complete to the game services under its identifier, again each time its condition is met
// (the services keep it unlocked). Signed out, the trigger is lost, as on the phones.
class AchievementUtil {
public:
    // An achievement the game services know, with the keys of its texts in the localization.
    struct Entry {
        AchievementEnum achievement;
        std::string id;
        std::string titleKey;        // "achievement.<name>.title"
        std::string descriptionKey;  // "achievement.<name>.description"
    };

    static void TriggerAchievement(AchievementEnum achievement);
    // Every achievement with an identifier, in the enumeration's order; the others (the
    // enumeration's unfinished ideas) are unknown to the services.
    static const std::vector<Entry>& AndroidIds();
    static std::optional<AchievementEnum> AchievementForId(const std::string& id);

    // Every trigger of this process, in order, signed in or not (the conditions met).
    static const std::vector<AchievementEnum>& Triggered();
    static void ClearTriggered();

private:
    // Empty for an achievement the services do not know, which they then refuse.
    static std::string GetAchievementId(AchievementEnum achievement);
};

}  // namespace rotavo

#include "platform/engine/Fields.h"
ROTAVO_ENUM_NAMES(rotavo::AchievementEnum, "STUNTMAN", "PEST_CONTROL", "FIRST_DEGREE_BURN",
                  "BAYWATCH", "THREE_POINTER", "IM_WALKING_IN_THE_AIR", "GET_TO_DA_ROTAVO",
                  "DANCING_IN_DOUGH", "ACE_PILOT", "TOP_GUN", "GETTING_WARMED_UP",
                  "BLACK_RESCUE_OPS", "RED_RESCUE_OPS", "HEAVY_LIFTING", "UPGRADED_RESCUE_GEAR",
                  "ROSES_ARE_RED_FALCON_IS_BLUE", "MAXED_OUT_BABY", "PLAUSIBLE_DENIABILITY",
                  "LOOK_HOW_SHINY_IT_IS", "HEAVY_LIFTING_IN_SAHARA", "HOT_AIR_HOT_RESCUE",
                  "COMING_TO_TOWN", "COME_AT_ME_BRO", "GOOD_AS_NEW", "WORKING_HARD", "RICH_GUYVER",
                  "SAVE_OUR_SOULS", "REDEEMER", "WRECKED", "IF_AT_FIRST_YOU_DONT_SUCCEED",
                  "WHOS_GOING_TO_CLEAN_UP_THIS_MESS", "ERRAND_BOY", "LUDICROUS_SPEED",
                  "HANDSOME_MAN", "VINTAGE_RIDE", "UGH", "STILL_ALIVE", "BAMF", "FULL_UFO",
                  "VACUUM_ROTAVO");
