#include "services/achievements/AchievementUtil.h"

#include <string>

#include "services/logging/Log.h"

namespace rotavo {

namespace {

std::vector<AchievementEnum>& triggered() {
    static std::vector<AchievementEnum> list;
    return list;
}

}  // namespace

void AchievementUtil::TriggerAchievement(AchievementEnum achievement) {
    triggered().push_back(achievement);
    Log::Debug("Achievement {} completed", std::string(platform::EnumName(achievement)));
}

const std::vector<AchievementEnum>& AchievementUtil::Triggered() {
    return triggered();
}

void AchievementUtil::ClearTriggered() {
    triggered().clear();
}

}  // namespace rotavo
