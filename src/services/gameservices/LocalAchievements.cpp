/*
 * Keeps the unlocked identifiers and their times in a map that mirrors the file. The constructor
 * fills it from a document that CheckUnlocked has passed, so its string conversions meet strings
 * only. Unlock adds to the map and writes all of it back.
 */
#include "services/gameservices/LocalAchievements.h"

#include "platform/engine/Logger.h"
#include "services/achievements/AchievementUtil.h"
#include "services/gameservices/ServiceFile.h"
#include "services/gameservices/UtcTime.h"

namespace rotavo {

namespace {

bool CheckUnlocked(const nlohmann::json& document, std::string& error) {
    auto unlocked = document.find("unlocked");
    // A missing entry is accepted; the constructor reads it as no unlocks.
    if (unlocked == document.end()) return true;
    if (!unlocked->is_object()) {
        error = "\"unlocked\" is not an object";
        return false;
    }
    for (const auto& [id, time] : unlocked->items()) {
        if (!time.is_string()) {
            error = "\"unlocked\".\"" + id + "\" is not a time";
            return false;
        }
    }
    return true;
}

}  // namespace

LocalAchievements::LocalAchievements(std::filesystem::path file) : file_(std::move(file)) {
    nlohmann::json document =
        ServiceFile::Load(file_, CheckUnlocked, "Unable to read the unlocked achievements");
    // Identifiers of an older build that no longer exist are kept, not shown.
    const nlohmann::json unlocked = document.value("unlocked", nlohmann::json::object());
    // items() refers to its object, so `unlocked` is a named variable that outlives the loop, not
    // a temporary.
    for (const auto& [id, time] : unlocked.items()) unlocked_[id] = time.get<std::string>();
}

bool LocalAchievements::Unlock(const std::string& id) {
    if (!AchievementUtil::AchievementForId(id)) {
        platform::Logger::Warning("Game services: no achievement has the identifier \"" + id +
                                  "\"");
        return false;
    }
    // emplace leaves an existing key alone, so a repeated unlock keeps its first time and writes
    // nothing.
    if (unlocked_.emplace(id, UtcTime::Now()).second) Save();
    return true;
}

std::string LocalAchievements::UnlockDate(const std::string& id) const {
    auto found = unlocked_.find(id);
    return found == unlocked_.end() ? std::string() : UtcTime::DateOf(found->second);
}

void LocalAchievements::Save() const {
    ServiceFile::Save(file_, {{"unlocked", unlocked_}});
}

}  // namespace rotavo
