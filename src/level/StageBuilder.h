#pragma once

#include <string>
#include <vector>

#include "level/ModuleList.h"
#include "level/StagePlan.h"
#include "level/TemplatePreview.h"

namespace rotavo {

// The bounds a stage is generated within.
struct StageBounds {
    int objectives = 0;
    int minDifficulty = 0;
    int maxDifficulty = 0;
    int minLen = 0;
    int maxLen = 0;
    int minPlatform = 0;
    int maxPlatform = 0;
    bool operator==(const StageBounds&) const = default;
};

// Builds a stage from a plan into the active scene: draws the layout for the stage number, then
// walks it from left to right placing obstacles, rescue platforms, the spawn point and the raft
// with random gaps between them, and a boundary at each end.
class StageBuilder {
public:
    // What a build made.
    struct Stage {
        std::u16string layout;
        int platforms = 0;  // rescue platforms placed
    };

    // Problems are reported naming `owner` ("LevelConfig on \"Level\"").
    explicit StageBuilder(StagePlan& plan, std::string owner = "The stage");

    // One list per folder `basePath` + 0, 1, 2...; the first empty folder ends the lists.
    static std::vector<ModuleList> LoadModules(const std::string& basePath);
    StageBounds ComputeStageBounds(int stage, int blockerLists, int platformLists) const;
    Stage Build(int stage);
    // The template's Blocker size, or the plan's default width without one.
    float GetModuleSize(const platform::Template& source);
    bool ExistsAlreadyInLevel(const platform::Template& source) const;

    void SetOwner(std::string owner) { owner_ = std::move(owner); }

private:
    const platform::Template* PickObstacle(int list);
    const platform::Template* PickPlatform(int list);
    // Places a module at the running position `x` and moves `x` past it; obstacles are tilted
    // to the ground, platforms stand upright.
    platform::GameObject* PlaceModule(const platform::Template& source, float& x, bool tilt);
    // The spawn point and the raft; returns the raft.
    platform::GameObject* PlaceStart(float& x);
    // `side` is -1 for the left end, 1 for the right.
    void PlaceBoundary(float x, float side);

    StagePlan& plan_;
    std::string owner_;
    TemplatePreview preview_;
};

}  // namespace rotavo
