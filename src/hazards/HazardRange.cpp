#include "hazards/HazardRange.h"

#include "level/LevelConfig.h"

namespace rotavo {

void HazardRange::Update() {
    // Once the controller has started up; pausing and dying are left to it.
    LevelConfig* level = LevelConfig::instance.Get();
    if (level && level->levelState == LevelConfig::LevelState::STARTING_UP) level->Run();
}

}  // namespace rotavo
