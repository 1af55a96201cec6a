/*
 * Checks how a stage number becomes a built stage: first the numeric bounds, then a strip of cells
 * drawn at random within them, then objects placed along that strip. The first tests need no scene
 * and fix the shared generator's seed, so each layout can be repeated. The later ones build from
 * module templates written to temporary content, once through a full level and once straight from
 * a plan. Bounds, strip and scene have to agree: a route of length 5 puts its platform five cells
 * from the start, with four obstacles in between.
 */
#include "level/LevelGenerator.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "level/Blocker.h"
#include "level/LevelSandbox.h"
#include "level/OilRigLevelConfig.h"
#include "level/Platform.h"
#include "level/PlayerSpawn.h"
#include "level/StageBuilder.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "progress/Constants.h"
#include "support/ContentSandbox.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;
using Bounds = StageBounds;

TEST(StageBoundsTest, FollowTheStageNumberWithTheDefaults) {
    // routes, difficulty min..max, route length min..max, platform list min..max
    auto expected = [](int n) -> Bounds {
        // The fields follow the order given above. Later conditions overwrite earlier ones, so
        // their order matters: stage 15 takes the line for 10, then a platform maximum of 3, then
        // two routes, giving {2, 1, 2, 5, 5, 1, 3}.
        Bounds b{1, 0, 0, 2, 3, 0, 0};
        if (n == 2) b = {1, 0, 0, 3, 4, 0, 0};
        if (n == 3) b = {1, 0, 1, 4, 5, 0, 0};
        if (n >= 4) b = {1, 0, 1, 5, 5, 0, 1};
        if (n >= 6) b.maxDifficulty = 2;
        if (n >= 8) b.maxPlatform = 2;
        if (n >= 10) b = {1, 1, 2, 5, 5, 1, 2};
        if (n >= 12) b.maxPlatform = 3;
        if (n >= 15) b.objectives = 2;
        if (n >= 20) b = {2, 2, 2, 5, 5, 2, 3};
        if (n >= 30) b.minPlatform = 3;
        return b;
    };
    StagePlan plan;
    StageBuilder builder(plan);
    // 3 and 4 are the numbers of difficulty folders for obstacles and platforms. Lists count from
    // 0, so the highest usable ones are 2 and 3.
    for (int stage = 1; stage <= 30; ++stage)
        EXPECT_EQ(builder.ComputeStageBounds(stage, 3, 4), expected(stage)) << "stage " << stage;
    EXPECT_EQ(builder.ComputeStageBounds(60, 3, 4).maxDifficulty, 2) << "capped by the folders";
    // With five obstacle folders the cap rises to list 4, which shows that the limit comes from
    // the folders and not from the stage.
    EXPECT_EQ(builder.ComputeStageBounds(60, 5, 4).maxDifficulty, 4);
}

struct LayoutCheck {
    int middle;
    std::vector<int> platforms;
};

// Scans from left to right, so the platform positions come out in ascending order and can be
// compared with a plain list.
LayoutCheck Inspect(const std::u16string& layout) {
    LayoutCheck check{static_cast<int>(layout.size()) / 2, {}};
    for (int i = 0; i < static_cast<int>(layout.size()); ++i)
        if (layout[i] == LevelGenerator::PLATFORM) check.platforms.push_back(i);
    return check;
}

// Whether a seed's first route runs right: the generator's first draw.
bool FirstRouteGoesRight(std::uint64_t seed) {
    // Uses a generator of its own, so asking does not advance the shared one.
    return Random(seed).Value() < 0.5f;
}

TEST(LevelGeneratorTest, StageOneHasOneShortEasyRoute) {
    std::set<int> distances, sides;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Random::Shared().Seed(seed);
        // The arguments are shortest and longest route, number of routes, then lowest and highest
        // difficulty. The longest route sets the strip: 2 * 3 + 1 = 7 cells with the start at
        // index 3.
        std::u16string layout = LevelGenerator::Generate(2, 3, 1, 0, 0);
        ASSERT_EQ(layout.size(), 7u);
        LayoutCheck check = Inspect(layout);
        EXPECT_EQ(layout[3], LevelGenerator::START);
        ASSERT_EQ(check.platforms.size(), 1u) << "seed " << seed;
        int p = check.platforms[0];
        int side = p > 3 ? 1 : -1;
        EXPECT_EQ(side > 0, FirstRouteGoesRight(seed)) << "seed " << seed;
        int distance = std::abs(p - 3);
        distances.insert(distance);
        sides.insert(side);
        for (int i = 0; i < 7; ++i) {
            // True for cells on the route's side that are nearer to the start than the platform.
            // With the platform at 5, side is 1 and distance 2, so only cell 4 holds '0' and cells
            // 0 to 2 and 6 stay empty.
            bool between = (i - 3) * side > 0 && std::abs(i - 3) < distance;
            char16_t expectedCell = between  ? u'0'
                                    : i == 3 ? LevelGenerator::START
                                    : i == p ? LevelGenerator::PLATFORM
                                             : LevelGenerator::EMPTY;
            EXPECT_EQ(layout[i], expectedCell) << "seed " << seed << " cell " << i;
        }
    }
    // Forty seeds have to produce both lengths and both sides, so a generator stuck on one choice
    // is caught.
    EXPECT_EQ(distances, (std::set<int>{2, 3}));
    EXPECT_EQ(sides, (std::set<int>{-1, 1}));
}

TEST(LevelGeneratorTest, StageFifteenHasARouteOnEachSide) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Random::Shared().Seed(seed);
        std::u16string layout = LevelGenerator::Generate(5, 5, 2, 1, 2);
        ASSERT_EQ(layout.size(), 11u);
        EXPECT_EQ(layout[5], LevelGenerator::START);
        // Both routes have the fixed length 5, so the platforms stand at 5 - 5 = 0 and 5 + 5 = 10,
        // at the ends of the strip.
        EXPECT_EQ(Inspect(layout).platforms, (std::vector<int>{0, 10})) << "seed " << seed;
        for (int i : {1, 2, 3, 4, 6, 7, 8, 9})
            EXPECT_TRUE(layout[i] == u'1' || layout[i] == u'2') << "seed " << seed << " cell " << i;
    }
}

TEST(LevelGeneratorTest, NoObjectivesGiveAnEmptyStripButStillDrawTheSide) {
    Random::Shared().Seed(3);
    std::u16string layout = LevelGenerator::Generate(2, 3, 0, 0, 0);
    EXPECT_EQ(layout, std::u16string(7, LevelGenerator::EMPTY));
    Random reference(3);
    // Takes the one value that the side costs. If both generators then give the same next number,
    // exactly that much was drawn.
    reference.Value();
    EXPECT_EQ(Random::Shared().NextUInt(), reference.NextUInt());
}

TEST(LevelGeneratorTest, InconsistentBoundsStayInsideTheStrip) {
    Random::Shared().Seed(5);
    // The shortest length, 7, exceeds the longest, 4. The longest wins: the strip has 2 * 4 + 1 =
    // 9 cells and both routes stop at its ends.
    std::u16string layout = LevelGenerator::Generate(7, 4, 2, 0, 0);
    ASSERT_EQ(layout.size(), 9u);
    EXPECT_EQ(Inspect(layout).platforms, (std::vector<int>{0, 8}));
    EXPECT_EQ(layout[4], LevelGenerator::START);
}

class LevelBuildTest : public LevelSandbox {
protected:
    // Looks at root objects only and keeps the scene's order.
    std::vector<GameObject*> Roots(std::string_view name) {
        std::vector<GameObject*> found;
        for (GameObject* root : SceneManager::ActiveScene().Roots())
            if (root->Name() == name) found.push_back(root);
        return found;
    }
    float X(GameObject* object) { return object->transform().Position().x; }
};

TEST_F(LevelBuildTest, ModulesStandAlongTheStripInLayoutOrder) {
    // Set before loading, because the stage is built when the level starts. Stage 15 is the first
    // with a route on each side.
    LevelConfig::levelNumber = 15;
    LevelConfig& level = LoadLevel();
    std::string layout = LevelConfig::LevelDataText();
    ASSERT_EQ(layout.size(), 11u);
    EXPECT_EQ(layout[0], 'P');
    EXPECT_EQ(layout[5], 'S');
    EXPECT_EQ(layout[10], 'P');

    std::vector<GameObject*> decks = Roots("Deck");
    ASSERT_EQ(decks.size(), 2u);
    std::vector<GameObject*> boundaries = Roots("Boundary");
    ASSERT_EQ(boundaries.size(), 2u);
    float raftX = level.raftPosition.x;
    // Sorted by position, since the decks need not have been created from left to right.
    float left = std::min(X(decks[0]), X(decks[1])), right = std::max(X(decks[0]), X(decks[1]));
    EXPECT_LT(X(boundaries[0]), left);
    EXPECT_LT(left, raftX);
    EXPECT_LT(raftX, right);
    EXPECT_LT(right, X(boundaries[1]));
    // The spawn point sits half a start cell in, the raft template 2 units further.
    EXPECT_FLOAT_EQ(raftX - level.playerSpawn->transform().Position().x, 2.f);

    for (GameObject* deck : decks) {
        auto difficulty = deck->GetComponent<Blocker>()->difficulty;
        EXPECT_GE(static_cast<int>(difficulty), 1) << "stage 15 platforms come from lists 1 to 3";
        EXPECT_LE(static_cast<int>(difficulty), 3);
    }
    // The raft comes from a template of its own and not from a numbered list, so it has no
    // difficulty.
    EXPECT_EQ(SceneManager::FindWithTag(Constants::TAG_RAFT)->GetComponent<Blocker>()->difficulty,
              Blocker::Difficulty::UNKNOWN);
    for (std::string_view name : {"Tower", "Cannon"}) {
        for (GameObject* module : Roots(name)) {
            // A module's difficulty is the number of the folder it was loaded from: Tower lies in
            // 1 and Cannon in 2.
            int expected = name == "Tower" ? 1 : 2;
            EXPECT_EQ(static_cast<int>(module->GetComponent<Blocker>()->difficulty), expected);
        }
    }
    // Two routes with four cells each between start and platform.
    EXPECT_EQ(level.spawnedObstacles.size(), 8u);
}

// A stage built straight from a plan on the stage content, with no level scene around it.
class StageBuildTest : public EngineTest {
protected:
    StageBuildTest() {
        // The templates have to be on disk before a build loads its module lists.
        WriteStageContent(content);
        plan.chopper = TemplateRef("Level/SpawnPoint");
        plan.raft = TemplateRef("Level/Raft");
        plan.levelBoundary = TemplateRef("Level/Boundary");
        plan.minWideness = 1.f;
        plan.maxWideness = 2.f;
    }
    // Two routes of four easy obstacles each.
    void EightEasyObstacles() {
        // Brings the second route forward, so that stage 1 already has two.
        plan.increaseRescueesLevel = 1;
        plan.minLengthBase = plan.maxLengthBase = 4;
        // A ratio this large keeps the difficulty at 0 on stage 1, so all obstacles come from the
        // first list.
        plan.minObstacleDifficultyRatio = plan.maxObstacleDifficultyRatio = 1000.f;
    }
    StageBuilder::Stage Build(int stage = 1) {
        // The lists are read again for each build, so a test can add or remove template files
        // after the fixture is set up.
        plan.blockerModules = StageBuilder::LoadModules("Oil Rig/Blockers/");
        plan.rescueeModules = StageBuilder::LoadModules("Oil Rig/Platforms/");
        return builder.Build(stage);
    }
    int Count(std::string_view name) {
        int count = 0;
        for (GameObject* root : SceneManager::ActiveScene().Roots()) count += root->Name() == name;
        return count;
    }

    ContentSandbox content;
    StagePlan plan;
    // Works on the plan by reference, so later changes to the plan take effect. It therefore has
    // to be declared after it.
    StageBuilder builder{plan};
};

TEST_F(StageBuildTest, ModuleWidthsComeFromTheirBlocker) {
    auto width = [&](const char* path) { return builder.GetModuleSize(*Templates::Load(path)); };
    EXPECT_FLOAT_EQ(width("Oil Rig/Blockers/0/Crate"), 4.f);
    EXPECT_FLOAT_EQ(width("Oil Rig/Blockers/0/Pipe"), 6.f) << "the Blocker default";
    EXPECT_FLOAT_EQ(width("Oil Rig/Blockers/0/Crane"), 10.f) << "no Blocker: the default width";
    plan.defaultModuleWidth = 7.f;
    EXPECT_FLOAT_EQ(width("Oil Rig/Blockers/0/Crane"), 7.f);
    // A module stands on its template's own height.
    EightEasyObstacles();
    Build();
    // Eight cells are filled from three templates without needless repeats, so at least one Pipe
    // is present to check.
    for (GameObject* root : SceneManager::ActiveScene().Roots()) {
        if (root->Name() == "Pipe") {
            EXPECT_FLOAT_EQ(root->transform().Position().y, 2.f);
        }
    }
}

TEST_F(StageBuildTest, ObstaclesDoNotRepeatWhileTheListOffersAnother) {
    // Five extra templates join Crate, Pipe and Crane, which makes exactly as many as there are
    // cells to fill.
    for (int i = 0; i < 5; ++i)
        content.Write("templates/Oil Rig/Blockers/0/Extra" + std::to_string(i) + ".json",
                      R"({"components": [{"type": "Blocker", "size": 2}]})");
    EightEasyObstacles();
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        Random::Shared().Seed(seed);
        // The plan is reused for each seed, and its list of spawned obstacles has to start empty
        // for the no-repeat check.
        plan.spawnedObstacles.clear();
        StageBuilder::Stage stage = Build();
        EXPECT_EQ(stage.platforms, 2);
        ASSERT_EQ(plan.spawnedObstacles.size(), 8u);
        std::set<std::string> names;
        for (const Template* module : plan.spawnedObstacles) names.insert(module->Name());
        EXPECT_EQ(names.size(), 8u) << "seed " << seed << ": eight templates, eight obstacles";
        EXPECT_TRUE(builder.ExistsAlreadyInLevel(*Templates::Load("Oil Rig/Blockers/0/Crate")));
        EXPECT_FALSE(builder.ExistsAlreadyInLevel(*Templates::Load("Oil Rig/Blockers/1/Tower")));
    }
}

TEST_F(StageBuildTest, ASingleTemplateListRepeatsIt) {
    // Leaves Crate alone in the list. Repeating it is then preferred to leaving cells empty.
    std::filesystem::remove(content.Root() / "templates/Oil Rig/Blockers/0/Pipe.json");
    std::filesystem::remove(content.Root() / "templates/Oil Rig/Blockers/0/Crane.json");
    EightEasyObstacles();
    Build();
    EXPECT_EQ(Count("Crate"), 8);
    EXPECT_EQ(plan.spawnedObstacles.size(), 8u);
}

TEST_F(StageBuildTest, OverridesPickTheNamedModulesInTurn) {
    EightEasyObstacles();
    plan.overrideObstacles = {TemplateRef("Oil Rig/Blockers/2/Cannon"),
                              TemplateRef("Oil Rig/Blockers/1/Tower")};
    // Begins with the second entry, so the picks run Tower, Cannon, Tower and so on. After eight
    // of them the index is (1 + 8) % 2 = 1 again. The named modules are used although the plan
    // asks for list 0.
    plan.overrideIndex = 1;
    Build();
    EXPECT_EQ(Count("Tower"), 4);
    EXPECT_EQ(Count("Cannon"), 4);
    EXPECT_EQ(plan.overrideIndex, 1) << "eight picks from index 1, wrapping past the end";
}

TEST_F(StageBuildTest, TheStartAndTheBoundariesStandWhereTheStripSaysWithoutALevel) {
    StageBuilder::Stage stage = Build();
    ASSERT_EQ(stage.layout.size(), 7u);
    EXPECT_EQ(stage.platforms, 1);
    ASSERT_NE(plan.playerSpawn.Get(), nullptr);
    // The position kept in the plan must be where the spawn point really stands.
    EXPECT_EQ(plan.playerSpawn->transform().Position(), plan.playerPosition);
    // The spawn point template stands at (0, 5), the raft's at (2, 0.5).
    EXPECT_FLOAT_EQ(plan.raftPosition.x - plan.playerPosition.x, 2.f);
    EXPECT_FLOAT_EQ(plan.raftPosition.y, 0.5f);
    EXPECT_FLOAT_EQ(plan.playerPosition.y, 5.f);
    EXPECT_EQ(Count("Boundary"), 2);
    EXPECT_EQ(Count("Deck"), 1);
}

TEST_F(LevelBuildTest, MissingModuleFoldersAreReportedAndLeaveCellsEmpty) {
    // Removed before loading, so the platform lists come out empty while the obstacle lists
    // remain.
    std::filesystem::remove_all(content.Root() / "templates/Oil Rig/Platforms");
    LogCapture log;
    LevelConfig& level = LoadLevel();
    EXPECT_EQ(log.Count("No module templates in \"Oil Rig/Platforms/0\""), 1);
    EXPECT_TRUE(level.rescueeModules.empty());
    EXPECT_TRUE(Roots("Deck").empty());
    EXPECT_NE(level.playerSpawn.Get(), nullptr) << "the rest of the stage is built";
}

TEST_F(LevelBuildTest, BoundsThatWouldDivideByZeroAreContentProblemsAndKeepTheDefaults) {
    content.Write("scenes/bounds.json", R"({"objects": [{"name": "Level", "components": [
        {"type": "OilRigLevelConfig", "increaseRescueesLevel": 0, "maxObstacleDifficultyRatio": -1}]}]})");
    ContentReport report;
    // Validation reads the scene file without loading it and collects each problem with the path
    // of the offending field.
    SceneManager::Validate("bounds", report);
    ASSERT_EQ(report.Errors().size(), 2u);
    EXPECT_EQ(
        report.Errors()[0].Message(),
        "content/scenes/bounds.json: /objects/0/components/0/increaseRescueesLevel: 0 is out of "
        "range (at least 1)");
    EXPECT_EQ(report.Errors()[1].jsonPath, "/objects/0/components/0/maxObstacleDifficultyRatio");

    OilRigLevelConfig defaults;
    // A newly constructed config serves as the plan and gives the same bounds for stage 15 as the
    // table in the first test.
    EXPECT_EQ(StageBuilder(defaults).ComputeStageBounds(15, 3, 4), (Bounds{2, 1, 2, 5, 5, 1, 3}));
}

}  // namespace
}  // namespace rotavo::test
