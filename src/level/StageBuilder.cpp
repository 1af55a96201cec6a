/*
 * Turns a stage number into placed modules. Build derives the bounds, has LevelGenerator draw a
 * layout string, and walks it with a running position x that each placing step moves to the right.
 * The plan is both input and output: it supplies templates and limits, and receives the used
 * obstacles, the override index and the start positions. Sizes and offsets are read from template
 * previews, because they are needed before an instance exists.
 */
#include "level/StageBuilder.h"

#include <algorithm>

#include "level/Blocker.h"
#include "level/LevelGenerator.h"
#include "level/PlayerSpawn.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "services/Utils.h"
#include "services/logging/Log.h"

namespace rotavo {

using namespace platform;

namespace {

// Limits the redraws for an unused obstacle. Once every module of a list has been used no draw can
// succeed, so the last one is kept and a repeat appears.
constexpr int MAX_OBSTACLE_DRAWS = 100;
// The boundaries stand this far outside the outermost gaps.
constexpr float BOUNDARY_MARGIN = 30.f;

// The digits are indexes into blockerModules: '0' is the first list, '2' the third.
bool IsBlockerCell(char16_t cell) {
    return cell >= u'0' && cell <= u'2';
}

}  // namespace

StageBuilder::StageBuilder(StagePlan& plan, std::string owner)
    : plan_(plan), owner_(std::move(owner)) {}

std::vector<ModuleList> StageBuilder::LoadModules(const std::string& basePath) {
    std::vector<ModuleList> lists;
    // The folders must be numbered without a gap: if folder 1 is empty, folder 2 is never looked
    // at.
    for (int folder = 0;; ++folder) {
        std::string path = basePath + std::to_string(folder);
        Log::Debug("Loading assets from " + path);
        std::vector<const Template*> found = Templates::LoadAll(path);
        Log::Debug("{} assets found", found.size());
        if (found.empty()) {
            Log::Debug("No assets found, discontinuing load");
            return lists;
        }
        lists.push_back({std::move(found)});
    }
}

// With the plan's defaults and three lists of each kind, stage 7 gives 1 objective (7 / 15 + 1),
// difficulty 0 to 2, length 5 to 5 and platform lists 0 to 1. Stage 2 is still growing in length,
// with 3 to 4. The integer divisions need increaseRescueesLevel to be non-zero.
StageBounds StageBuilder::ComputeStageBounds(int stage, int blockerLists, int platformLists) const {
    StageBounds b;
    b.objectives = std::min(stage / plan_.increaseRescueesLevel + 1, plan_.maxRescuees);
    b.minDifficulty =
        std::min(static_cast<int>(stage / plan_.minObstacleDifficultyRatio), blockerLists - 1);
    b.maxDifficulty =
        std::min(static_cast<int>(stage / plan_.maxObstacleDifficultyRatio), blockerLists - 1);
    b.minLen = std::min(plan_.minLengthBase + stage, plan_.minLength);
    b.maxLen = std::min(plan_.maxLengthBase + stage, plan_.maxLength);
    // Without platform lists both bounds become -1, which PickPlatform answers with null.
    b.minPlatform = std::min(stage / 10, platformLists - 1);
    b.maxPlatform = std::min(stage / 4, platformLists - 1);
    return b;
}

StageBuilder::Stage StageBuilder::Build(int stage) {
    StageBounds b = ComputeStageBounds(stage, static_cast<int>(plan_.blockerModules.size()),
                                       static_cast<int>(plan_.rescueeModules.size()));
    Log::Debug(std::string(81, '='));
    Log::Debug("Level {}", stage);
    Log::Debug("generating with {} rescuees", b.objectives);
    Log::Debug("diff min=" + std::to_string(b.minDifficulty) +
               " diff max=" + std::to_string(b.maxDifficulty));
    Log::Debug("min len=" + std::to_string(b.minLen) + " max len=" + std::to_string(b.maxLen));
    Log::Debug("min platform=" + std::to_string(b.minPlatform) +
               " max platform=" + std::to_string(b.maxPlatform));
    if (b.minLen > b.maxLen)
        Logger::Warning(owner_ + ": stage " + std::to_string(stage) + " has min len " +
                        std::to_string(b.minLen) + " above max len " + std::to_string(b.maxLen) +
                        "; routes take the max");

    Stage built;
    built.layout = LevelGenerator::Generate(b.minLen, b.maxLen, b.objectives, b.minDifficulty,
                                            b.maxDifficulty);
    // Reported once here, as PlaceBoundary skips a missing template silently at both ends.
    if (!plan_.levelBoundary.Get())
        Logger::Warning(owner_ + " has no levelBoundary: the strip is left open at both ends");
    const int cells = static_cast<int>(built.layout.size());
    Random& random = Random::Shared();
    // Half the cells, rounded down, go left of 0: five cells of width 10 start at -20. Gaps and
    // real module sizes are not counted, so the strip is only roughly centred.
    float x = -(plan_.defaultModuleWidth * static_cast<float>(cells / 2));
    PlaceBoundary(x, -1.f);

    for (char16_t cell : built.layout) {
        // A gap is added before and after each cell, so with the default 1 to 4 neighbours stand 2
        // to 8 apart. A cell that places nothing still adds both gaps.
        x += random.Range(plan_.minWideness, plan_.maxWideness);
        GameObject* created = nullptr;
        int list = -1;
        if (IsBlockerCell(cell)) {
            list = cell - u'0';
            if (const Template* module = PickObstacle(list)) {
                created = PlaceModule(*module, x, true);
                // PickObstacle consults this list to avoid repeats. Build does not clear it, so
                // another build on the same plan goes on avoiding these modules.
                plan_.spawnedObstacles.push_back(module);
            }
        } else if (cell == LevelGenerator::PLATFORM) {
            list = random.RangeInclusive(b.minPlatform, b.maxPlatform);
            if (const Template* module = PickPlatform(list)) {
                created = PlaceModule(*module, x, false);
                ++built.platforms;
            }
        } else if (cell == LevelGenerator::START) {
            created = PlaceStart(x);
        }
        // The list index doubles as the difficulty, so the order of the lists has to match the
        // Difficulty values.
        if (Blocker* blocker = created ? created->GetComponent<Blocker>() : nullptr)
            blocker->SetDifficulty(static_cast<Blocker::Difficulty>(list));
        x += random.Range(plan_.minWideness, plan_.maxWideness);
    }
    PlaceBoundary(x, 1.f);
    return built;
}

float StageBuilder::GetModuleSize(const Template& source) {
    const Blocker* blocker = preview_.GetComponent<Blocker>(source);
    return blocker ? blocker->size : plan_.defaultModuleWidth;
}

bool StageBuilder::ExistsAlreadyInLevel(const Template& source) const {
    // Templates are compared by name, so two different ones sharing a name count as the same
    // obstacle.
    return std::any_of(plan_.spawnedObstacles.begin(), plan_.spawnedObstacles.end(),
                       [&](const Template* used) { return used->Name() == source.Name(); });
}

const Template* StageBuilder::PickObstacle(int list) {
    // A digit beyond the available lists yields null, and the cell stays empty.
    if (list >= static_cast<int>(plan_.blockerModules.size())) return nullptr;
    const std::vector<const Template*>& modules = plan_.blockerModules[list].list;
    const Template* chosen = nullptr;
    for (int draw = 0; draw < MAX_OBSTACLE_DRAWS; ++draw) {
        chosen = *Utils::GetRandom(modules);
        if (!ExistsAlreadyInLevel(*chosen)) break;
    }
    // Level designers try one module after another with this in development builds.
    std::vector<TemplateRef>& overrides = plan_.overrideObstacles;
    if (Logger::IsDevelopmentBuild() && !overrides.empty()) {
        // Wraps round after the last entry, so three overrides are used in the order 0, 1, 2, 0.
        // An entry that gives no template leaves the random draw in place but still uses up its
        // turn.
        if (plan_.overrideIndex < 0 || plan_.overrideIndex >= static_cast<int>(overrides.size()))
            plan_.overrideIndex = 0;
        if (const Template* forced = overrides[plan_.overrideIndex].Get()) chosen = forced;
        ++plan_.overrideIndex;
    }
    return chosen;
}

const Template* StageBuilder::PickPlatform(int list) {
    if (list < 0 || list >= static_cast<int>(plan_.rescueeModules.size())) return nullptr;
    const Template* const* module = Utils::GetRandom(plan_.rescueeModules[list].list);
    return module ? *module : nullptr;
}

GameObject* StageBuilder::PlaceModule(const Template& source, float& x, bool tilt) {
    float half = GetModuleSize(source) / 2.f;
    Vector3 own = preview_.Position(source);
    // x is the module's left edge, so half the width leads to its centre: from -20, a module of
    // size 10 stands at -15 and x moves on to -10. The template's own offset shifts only this
    // module, not those after it.
    Vector3 base{x + half + own.x, own.y, own.z};
    float rotation = tilt ? -plan_.GetSpawnRotation(base) : 0.f;
    GameObject* instance = Templates::Instantiate(source, plan_.GetSpawnPosition(base), rotation);
    x += 2.f * half;
    return instance;
}

GameObject* StageBuilder::PlaceStart(float& x) {
    // Half the default width is added on each side of the start, whether or not anything could be
    // placed, so the modules that follow keep their distance.
    x += plan_.defaultModuleWidth / 2.f;
    const Template* raftTemplate = plan_.raft.Get();
    const Template* spawnTemplate = plan_.chopper.Get();
    GameObject* raftInstance = nullptr;
    if (!raftTemplate || !spawnTemplate) {
        Logger::Warning(owner_ + " needs both a chopper and a raft template to place the start");
    } else {
        Vector3 raftOwn = preview_.Position(*raftTemplate);
        Vector3 raftBase{x + raftOwn.x, raftOwn.y, raftOwn.z};
        float tilt = plan_.GetSpawnRotation(raftBase);
        // Raft and player are mapped to the ground separately, each from its own template offset.
        // The results are kept in the plan, and the instances are created from these same values.
        plan_.raftPosition = plan_.GetSpawnPosition(raftBase);
        Vector3 spawnOwn = preview_.Position(*spawnTemplate);
        plan_.playerPosition = plan_.GetSpawnPosition({x + spawnOwn.x, spawnOwn.y, spawnOwn.z}) +
                               plan_.GetPlayerSpawnOffset();
        if (GameObject* spawn = Templates::Instantiate(*spawnTemplate, plan_.playerPosition, 0.f)) {
            plan_.playerSpawn = spawn->GetComponent<PlayerSpawn>();
            if (!plan_.playerSpawn)
                Logger::Warning("The chopper template \"" + spawnTemplate->AssetPath() +
                                "\" has no PlayerSpawn");
        }
        raftInstance = Templates::Instantiate(*raftTemplate, plan_.raftPosition, -tilt);
    }
    x += plan_.defaultModuleWidth / 2.f;
    return raftInstance;
}

void StageBuilder::PlaceBoundary(float x, float side) {
    const Template* source = plan_.levelBoundary.Get();
    if (!source) return;
    // The near edge of the boundary ends up 30 beyond x: with size 10 and x at 40, the right one
    // is centred at 75. It stays at height 0, without the plan's spawn hooks.
    float half = GetModuleSize(*source) / 2.f;
    Templates::Instantiate(*source, {x + side * (half + BOUNDARY_MARGIN), 0.f, 0.f}, 0.f);
}

}  // namespace rotavo
