/*
 * Derives service identifiers and localization keys from the enumeration's names and reports
 * unlocked achievements. The table is built on first use and serves lookups in both directions.
 * Triggers go first into a process-wide list and then, when signed in, to the game services.
 */
#include "services/achievements/AchievementUtil.h"

#include <cctype>

#include "services/gameservices/GameServices.h"
#include "services/logging/Log.h"

namespace rotavo {

using A = AchievementEnum;

namespace {

// A function-local static is constructed on first call, so the list is ready even if another
// static's initialization triggers an achievement.
std::vector<AchievementEnum>& triggered() {
    static std::vector<AchievementEnum> list;
    return list;
}

// "PEST_CONTROL" -> "pestControl", the style of the localization keys.
std::string LowerCamel(std::string_view name) {
    std::string text;
    bool upper = false;
    for (char c : name) {
        if (c == '_') {
            upper = true;
            continue;
        }
        // The <cctype> functions are undefined for negative values other than EOF, which a plain
        // char can hold.
        unsigned char letter = static_cast<unsigned char>(c);
        text += static_cast<char>(upper ? std::toupper(letter) : std::tolower(letter));
        upper = false;
    }
    return text;
}

// Keeps the underscores, unlike LowerCamel: "PEST_CONTROL" becomes "pest_control".
std::string Lower(std::string_view name) {
    std::string text(name);
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// PEST_CONTROL yields the id "achievement_pest_control" and the keys
// "achievement.pestControl.title" and "achievement.pestControl.description". As all three come
// from the name, respelling an entry of ROTAVO_ENUM_NAMES changes what the services and the
// localization are asked for. An enumerator gets an identifier only by being listed here.
const std::vector<AchievementUtil::Entry>& AchievementUtil::AndroidIds() {
    static const std::vector<Entry> table = [] {
        std::vector<Entry> entries;
        for (A achievement : {A::STUNTMAN,
                              A::PEST_CONTROL,
                              A::FIRST_DEGREE_BURN,
                              A::BAYWATCH,
                              A::THREE_POINTER,
                              A::IM_WALKING_IN_THE_AIR,
                              A::GET_TO_DA_ROTAVO,
                              A::DANCING_IN_DOUGH,
                              A::ACE_PILOT,
                              A::TOP_GUN,
                              A::GETTING_WARMED_UP,
                              A::BLACK_RESCUE_OPS,
                              A::RED_RESCUE_OPS,
                              A::HEAVY_LIFTING,
                              A::UPGRADED_RESCUE_GEAR,
                              A::ROSES_ARE_RED_FALCON_IS_BLUE,
                              A::MAXED_OUT_BABY,
                              A::PLAUSIBLE_DENIABILITY,
                              A::LOOK_HOW_SHINY_IT_IS,
                              A::HEAVY_LIFTING_IN_SAHARA,
                              A::HOT_AIR_HOT_RESCUE,
                              A::COMING_TO_TOWN,
                              A::VINTAGE_RIDE,
                              A::UGH,
                              A::STILL_ALIVE,
                              A::BAMF,
                              A::FULL_UFO,
                              A::VACUUM_ROTAVO}) {
            std::string_view name = platform::EnumName(achievement);
            std::string key = "achievement." + LowerCamel(name);
            entries.push_back(
                {achievement, "achievement_" + Lower(name), key + ".title", key + ".description"});
        }
        return entries;
    }();
    return table;
}

// Matches the whole identifier, case included; an unknown one gives nullopt.
std::optional<AchievementEnum> AchievementUtil::AchievementForId(const std::string& id) {
    for (const Entry& entry : AndroidIds())
        if (entry.id == id) return entry.achievement;
    return std::nullopt;
}

// Enumerators left out of the table, such as COME_AT_ME_BRO, give an empty string.
std::string AchievementUtil::GetAchievementId(AchievementEnum achievement) {
    for (const Entry& entry : AndroidIds())
        if (entry.achievement == achievement) return entry.id;
    return {};
}

void AchievementUtil::TriggerAchievement(AchievementEnum achievement) {
    // Recorded before the sign-in check, so Triggered() also shows what was never reported.
    // Repeats are kept as separate entries.
    triggered().push_back(achievement);
    if (!GameServices::IsAuthenticated()) return;
    Log::Debug("Triggered achievement {}", std::string(platform::EnumName(achievement)));
    GameServices::ReportProgress(GetAchievementId(achievement), 100.0);
}

// Returns the live list, not a copy: a later trigger or ClearTriggered changes it and can
// invalidate iterators held by the caller.
const std::vector<AchievementEnum>& AchievementUtil::Triggered() {
    return triggered();
}

void AchievementUtil::ClearTriggered() {
    triggered().clear();
}

}  // namespace rotavo
