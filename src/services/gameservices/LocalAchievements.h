#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace rotavo {

// The achievements the local player has unlocked, kept in "achievements.json" in the data folder
// ({"version": 1, "unlocked": {identifier: UTC time of the first unlock}}). Each unlock is
// written at once.
class LocalAchievements {
public:
    static constexpr const char* FILE_NAME = "achievements.json";

    // Reads the file; a damaged one is set aside (see ServiceFile) and the list starts empty.
    explicit LocalAchievements(std::filesystem::path file);

    // False for an identifier the game does not have (the empty one included), which is
    // refused with a warning. Unlocking again keeps the first time.
    bool Unlock(const std::string& id);
    bool IsUnlocked(const std::string& id) const { return unlocked_.contains(id); }
    // "YYYY-MM-DD"; empty while locked.
    std::string UnlockDate(const std::string& id) const;
    const std::map<std::string, std::string>& Unlocked() const { return unlocked_; }

private:
    void Save() const;

    std::filesystem::path file_;
    std::map<std::string, std::string> unlocked_;
};

}  // namespace rotavo
