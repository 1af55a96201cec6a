/*
 * Checks the components that fill a level module when it loads: spawners that swap a placeholder
 * for a template, components that shift or mirror an obstacle, the platform that puts people on
 * its markers and the spawn point that makes the helicopter. Most tests write a tiny scene as
 * JSON, load it, let its first frame run and then look at the resulting hierarchy. Two pure rules,
 * the weighted draw and the height buckets, are tested without a scene. Where chance is involved,
 * the shared random generator is seeded before the scene loads, because the components draw from
 * it while the scene starts.
 */
#include <set>

#include <gtest/gtest.h>

#include "helicopter/PlayerLogic.h"
#include "level/BlockerRandomFlipX.h"
#include "level/MultiSpawner.h"
#include "level/Platform.h"
#include "level/PlayerSpawn.h"
#include "level/RandomizeYPosition.h"
#include "level/Spawner.h"
#include "level/SpawnerSelection.h"
#include "level/WeightedRandomSpawner.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Rigidbody2D.h"
#include "progress/Rotavo.h"
#include "progress/rotavos/BasicRotavo.h"
#include "support/ContentSandbox.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

// Offers a sandbox with two prop templates and helpers to load a scene and search it. A keeps the
// default scale and B is 2 wide, so a copied or mirrored scale shows up in B as a changed number:
// a slot scaled -1 turns B's 2 into -2.
class ModuleComponentsTest : public EngineTest {
protected:
    ModuleComponentsTest() {
        ComponentRegistry::Register<PlayerLogic>("PlayerLogic");
        content.Write("templates/Props/A.json", R"({"name": "A"})");
        content.Write("templates/Props/B.json", R"({"name": "B", "transform": {"scale": [2, 1]}})");
    }
    // Loads a scene of these objects and runs its first frame.
    void Load(std::string_view objects) {
        // Each call writes the same scene file again, so a loop can load a fresh module per seed
        // without leftovers from the pass before.
        content.Write("scenes/module.json", R"({"objects": )" + std::string(objects) + "}");
        // A failed load ends only this helper, before its Step; the calling test goes on to its
        // own checks.
        ASSERT_TRUE(SceneManager::LoadNow("module"));
        Step();
    }
    // Collects objects by name from the whole scene, inactive ones included. Objects already
    // marked for destruction are left out, so a replaced instance doesn't count beside its
    // successor.
    std::vector<GameObject*> All(std::string_view name) {
        std::vector<GameObject*> found;
        for (const Transform* t : AllTransforms())
            if (t->gameObject().Name() == name && !t->gameObject().IsBeingDestroyed())
                found.push_back(&t->gameObject());
        return found;
    }
    GameObject& Find(std::string_view path) { return *SceneManager::Find(path); }

    ContentSandbox content;

private:
    // Walks down from each root of the active scene, so people and helicopters that were spawned
    // without a parent are found as well as nested objects.
    std::vector<const Transform*> AllTransforms() {
        std::vector<const Transform*> all;
        for (GameObject* root : SceneManager::ActiveScene().Roots())
            root->VisitHierarchy(Inactive::Include, [&](const GameObject& go) {
                all.push_back(&go.transform());
                return true;
            });
        return all;
    }
};

// The result is an index into the draws: 0.2, 0.7, 0.5 gives 1. Two draws of 0.7 give 0, since a
// later equal draw doesn't take over. A draw of 0 can't win, so all zeros and an empty list both
// give -1.
TEST(WeightedRandomSpawnerRuleTest, LargestDrawWinsAndTheEarlierKeepsATie) {
    struct Case {
        std::vector<float> draws;
        int winner;
    };
    for (const Case& c : {Case{{0.2f, 0.7f, 0.5f}, 1}, Case{{0.7f, 0.7f}, 0},
                          Case{{0.f, 0.3f, 0.3f}, 1}, Case{{0.f, 0.f}, -1}, Case{{}, -1}}) {
        EXPECT_EQ(WeightedRandomSpawner::PickWinner(c.draws), c.winner)
            << ::testing::PrintToString(c.draws);
    }
}

TEST_F(ModuleComponentsTest, WeightedRandomSpawnerReplacesItselfWithTheWinner) {
    // Ten seeds show that the outcome doesn't hang on one lucky draw: A has weight 0 and must lose
    // every time.
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        Random::Shared().Seed(seed);
        Load(R"([{"name": "Module", "transform": {"position": [10, 0]}, "children": [
            {"name": "Slot", "transform": {"position": [1, 2], "scale": [-1, 1]},
             "components": [{"type": "WeightedRandomSpawner", "items": [
                {"item": "Props/A", "weight": 0}, {"item": "Props/B", "weight": 5}]}]}]}])");
        EXPECT_TRUE(All("A").empty()) << "a weight of 0 never wins";
        ASSERT_EQ(All("B").size(), 1u) << "seed " << seed;
        GameObject& b = *All("B")[0];
        EXPECT_EQ(b.transform().Parent(), &Find("Module").transform());
        // The winner stands where the slot stood: the module's x of 10 plus the slot's 1 gives 11,
        // and the slot's y of 2 stays.
        EXPECT_EQ(b.transform().Position(), Vector3(11, 2, 0));
        EXPECT_EQ(b.transform().LocalScale(), Vector3(-2, 1, 1)) << "mirrored like its slot";
        // The slot is only switched off, not removed, so it can still be found by path.
        EXPECT_FALSE(Find("Module/Slot").ActiveSelf());
    }
}

// With no weight above 0 there is no winner. The component then spawns nothing and logs one
// warning that names its object.
TEST_F(ModuleComponentsTest, WeightedRandomSpawnerWithoutWeightsWarnsAndSpawnsNothing) {
    LogCapture log;
    Load(R"([{"name": "Slot", "components": [{"type": "WeightedRandomSpawner",
        "items": [{"item": "Props/A", "weight": 0}]}]}])");
    EXPECT_TRUE(All("A").empty());
    EXPECT_EQ(log.Count("WeightedRandomSpawner on \"Slot\" has no item with a weight above 0"), 1);
}

// The cases fit buckets of 99999 / count, rounded down. Three buckets are 33333 wide, so 33332 is
// in bucket 0 and 33333 in bucket 1. Two are 49999 wide and end at 99997, which leaves 99998 over.
// Seven are 14285 wide and end at 99994, so 99995 gives -1.
TEST(RandomizeYPositionRuleTest, EqualBucketsAndARemainderThatStays) {
    struct Case {
        int draw, count, bucket;
    };
    for (Case c : {Case{0, 3, 0}, Case{33332, 3, 0}, Case{33333, 3, 1}, Case{99998, 3, 2},
                   Case{49998, 2, 0}, Case{49999, 2, 1}, Case{99998, 2, -1}, Case{99994, 7, 6},
                   Case{99995, 7, -1}, Case{99998, 1, 0}}) {
        EXPECT_EQ(RandomizeYPosition::BucketOf(c.draw, c.count), c.bucket)
            << c.draw << " of " << c.count << " buckets";
    }
}

// With a single entry in the list the result is certain: Fixed takes the 3 as its height, while
// Shifted adds it to its own 1 and ends at 4. Both keep their x of 4.
TEST_F(ModuleComponentsTest, RandomizeYPositionSetsOrShiftsTheHeight) {
    Load(R"([{"name": "Fixed", "transform": {"position": [4, 1]},
              "components": [{"type": "RandomizeYPosition", "yPositions": [3]}]},
             {"name": "Shifted", "transform": {"position": [4, 1]},
              "components": [{"type": "RandomizeYPosition", "yPositions": [3],
                              "relativeToOriginalYPosition": true}]}])");
    EXPECT_EQ(Find("Fixed").transform().Position(), Vector3(4, 3, 0));
    EXPECT_EQ(Find("Shifted").transform().Position(), Vector3(4, 4, 0));

    std::set<float> heights;
    // Thirty seeds are enough for each of the three heights to turn up at least once, and the set
    // comparison also rejects any height that isn't in the list.
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        Random::Shared().Seed(seed);
        Load(R"([{"name": "Crate", "components": [{"type": "RandomizeYPosition",
            "yPositions": [0, 5, 10]}]}])");
        heights.insert(Find("Crate").transform().Position().y);
    }
    EXPECT_EQ(heights, (std::set<float>{0.f, 5.f, 10.f}));
}

TEST_F(ModuleComponentsTest, BlockerRandomFlipXMirrorsHalfTheTime) {
    int flipped = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Random::Shared().Seed(seed);
        // A second generator with the same seed foretells the component's draw. This holds only
        // while that draw is the first one taken from the shared generator after seeding, so an
        // extra draw during loading would break the test.
        bool expected = Random(seed).Value() < 0.5f;
        Load(R"([{"name": "Module", "transform": {"scale": [2, 3]},
                  "components": [{"type": "BlockerRandomFlipX"}]}])");
        Vector3 scale = Find("Module").transform().LocalScale();
        // Only the sign of x changes. The width of 2 and the height of 3 survive, so a flip must
        // negate the scale and not set it to -1.
        EXPECT_EQ(scale, expected ? Vector3(-2, 3, 1) : Vector3(2, 3, 1)) << "seed " << seed;
        flipped += expected ? 1 : 0;
    }
    // Both outcomes must occur among the twenty seeds, otherwise one branch of the expectation
    // above would go untested.
    EXPECT_GT(flipped, 0);
    EXPECT_LT(flipped, 20);
}

// Each direct child with the spawn tag is replaced by an instance that takes over its place and
// scale. Deep has the tag too but sits one level further down, so it stays active and adds nothing
// to the list.
TEST_F(ModuleComponentsTest, SpawnerReplacesItsTaggedChildren) {
    Load(R"([{"name": "Nest", "transform": {"position": [5, 0]},
              "components": [{"type": "Spawner", "spawnTag": "Gull", "spawnTemplate": "Props/A"}],
              "children": [
                {"name": "Gull 1", "tag": "Gull", "transform": {"position": [1, 1]}},
                {"name": "Gull 2", "tag": "Gull", "transform": {"position": [-1, 2], "scale": [-3, 3]}},
                {"name": "Perch", "children": [{"name": "Deep", "tag": "Gull"}]}]}])");
    auto& spawner = *Find("Nest").GetComponent<Spawner>();
    ASSERT_EQ(spawner.spawnedObjects.size(), 2u) << "direct children only";
    GameObject& second = *spawner.spawnedObjects[1];
    EXPECT_EQ(second.transform().Parent(), &Find("Nest").transform());
    // The nest's x of 5 plus the marker's -1 gives 4.
    EXPECT_EQ(second.transform().Position(), Vector3(4, 2, 0));
    EXPECT_EQ(second.transform().LocalScale(), Vector3(-3, 3, 1));
    EXPECT_FALSE(Find("Nest/Gull 1").ActiveSelf());
    EXPECT_FALSE(Find("Nest/Gull 2").ActiveSelf());
    EXPECT_TRUE(Find("Nest/Perch/Deep").ActiveSelf());
}

// The slot spawns once when the scene starts, and each SpawnStuff call after that swaps the old
// instance for a newly drawn one. The instance hangs below the module, beside the slot, because
// the slot itself is switched off.
TEST_F(ModuleComponentsTest, MultiSpawnerReplacesItsPreviousInstance) {
    Random::Shared().Seed(11);
    Load(R"([{"name": "Module", "children": [{"name": "Slot", "transform": {"position": [2, 0]},
        "components": [{"type": "MultiSpawner", "templates": ["Props/A", "Props/B"]}]}]}])");
    auto& spawner = *Find("Module/Slot").GetComponent<MultiSpawner>();
    GameObject* first = spawner.spawnedObject.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().Parent(), &Find("Module").transform());
    EXPECT_FALSE(Find("Module/Slot").ActiveSelf());

    std::set<std::string> seen{first->Name()};
    for (int i = 0; i < 20; ++i) {
        spawner.SpawnStuff();
        // The frame lets the replaced instance go before the next draw, so the count covers A and
        // B together and must come to exactly one.
        Step();
        EXPECT_EQ(All("A").size() + All("B").size(), 1u) << "one instance at a time";
        seen.insert(spawner.spawnedObject->Name());
    }
    // Twenty more draws after the fixed seed have to bring up both templates.
    EXPECT_EQ(seen, (std::set<std::string>{"A", "B"}));
}

// Two ways to choose a group are loaded side by side. Chosen names its template directly, and Old
// names only a set, "HARD", which leads to the template "SpawnerHard" written here before the
// load.
TEST_F(ModuleComponentsTest, SpawnerSelectionPlacesItsGroupOrFallsBackToTheSetsGroup) {
    content.Write("templates/Spawners/Selections/SpawnerHard.json", R"({"name": "Hard"})");
    LogCapture log;
    Load(R"([{"name": "Module", "children": [
        {"name": "Chosen", "transform": {"position": [3, 1], "scale": [-1, 1]},
         "components": [{"type": "SpawnerSelection", "spawner": "Props/B"}]},
        {"name": "Old", "transform": {"scale": [-1, 1]},
         "components": [{"type": "SpawnerSelection", "spawnerSet": "HARD"}]}]}])");
    ASSERT_EQ(All("B").size(), 1u);
    GameObject& b = *All("B")[0];
    EXPECT_EQ(b.transform().Position(), Vector3(3, 1, 0));
    // The direct way multiplies the slot's -1 into B's width of 2.
    EXPECT_EQ(b.transform().LocalScale(), Vector3(-2, 1, 1));
    EXPECT_EQ(b.transform().Parent(), &Find("Module").transform());
    ASSERT_EQ(All("Hard").size(), 1u);
    EXPECT_EQ(All("Hard")[0]->transform().LocalScale(), Vector3(1, 1, 1))
        << "the old way never mirrors";
    // The notice comes once although two selections were loaded, so the direct way doesn't cause
    // it.
    EXPECT_EQ(log.Count("Deprecated spawner selection"), 1);
    EXPECT_FALSE(Find("Module/Chosen").ActiveSelf());
    EXPECT_FALSE(Find("Module/Old").ActiveSelf());
}

// A platform turns each HumanSpawn child into a person, even a marker that is inactive, and leaves
// other children such as Railing alone. Reset must give a full new set, whatever became of the
// earlier people.
TEST_F(ModuleComponentsTest, PlatformPutsPeopleOnItsMarkersAndResetsThem) {
    content.Write("templates/People/Person.json", R"({"name": "Person", "tag": "Ukko"})");
    Load(R"([{"name": "Deck", "transform": {"position": [20, 3]},
              "components": [{"type": "Platform", "humans": ["People/Person"]}],
              "children": [{"name": "Spot", "tag": "HumanSpawn", "transform": {"position": [1, 1]}},
                           {"name": "Late", "tag": "HumanSpawn", "active": false},
                           {"name": "Railing"}]}])");
    auto& deck = *Find("Deck").GetComponent<Platform>();
    ASSERT_EQ(deck.spawnedHumans.size(), 2u) << "inactive markers count too";
    // The deck at 20, 3 plus the marker at 1, 1 gives 21, 4. The person has no parent, so it
    // doesn't move or vanish along with the deck.
    EXPECT_EQ(deck.spawnedHumans[0]->transform().Position(), Vector3(21, 4, 0));
    EXPECT_EQ(deck.spawnedHumans[0]->transform().Parent(), nullptr);
    EXPECT_FALSE(Find("Deck/Spot").ActiveSelf());

    deck.spawnedHumans[0]->SetTag("Untagged");  // saved
    // These pointers are kept just to compare addresses with the new people. After the Reset and
    // the Step the objects behind them are gone and must not be read.
    std::vector<GameObject*> before{deck.spawnedHumans[0].Get(), deck.spawnedHumans[1].Get()};
    deck.Reset();
    Step();
    ASSERT_EQ(deck.spawnedHumans.size(), 2u);
    EXPECT_EQ(All("Person").size(), 2u) << "the old people are gone, saved ones included";
    for (const auto& person : deck.spawnedHumans) {
        EXPECT_TRUE(person->CompareTag("Ukko"));
        EXPECT_EQ(std::count(before.begin(), before.end(), person.Get()), 0);
    }
}

// A model whose id "ghost" matches none of the templates in the spawn test, used to reach the path
// where no helicopter can be made.
class UnknownRotavo : public Rotavo {
public:
    UnknownRotavo() : Rotavo("ghost", "GHOST", 0, 0) {}
    std::string_view ClassName() const override { return "UnknownRotavo"; }
};

// The spawn point looks through its templates for the one whose RotavoModel carries the wanted id.
// Props/A has no such component and comes first in the list, so the search has to get past it.
TEST_F(ModuleComponentsTest, PlayerSpawnCreatesTheModelsHelicopter) {
    content.Write("templates/Helicopters/Starter.json", R"({"name": "Starter", "tag": "Player",
        "components": [{"type": "RotavoModel", "rotavoId": "starter"}, {"type": "PlayerLogic"},
                       {"type": "Rigidbody2D"}]})");
    content.Write("templates/Helicopters/Basic.json", R"({"name": "Basic", "tag": "Player",
        "transform": {"position": [0, 1]},
        "components": [{"type": "RotavoModel", "rotavoId": "basic"}, {"type": "PlayerLogic"}]})");
    Load(R"([{"name": "Spawn", "transform": {"position": [3, 4], "rotation": 10},
              "components": [{"type": "PlayerSpawn", "stationary": true, "rotavoTemplates":
                  ["Props/A", "Helicopters/Starter", "Helicopters/Basic"]}]}])");
    auto& spawn = *Find("Spawn").GetComponent<PlayerSpawn>();
    GameObject* starter = spawn.currentRotavoBody.Get();
    ASSERT_NE(starter, nullptr) << "the selected model on the first frame";
    EXPECT_EQ(starter->Name(), "Starter");
    EXPECT_TRUE(starter->GetComponent<PlayerLogic>()->stationary);
    // The spawn point's stationary flag is passed on to the helicopter, whose body is then
    // kinematic and isn't pulled down by gravity.
    EXPECT_TRUE(starter->GetComponent<Rigidbody2D>()->IsKinematic()) << "held still";

    GameObject* basic = spawn.SpawnPlayer(BasicRotavo());
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->Name(), "Basic");
    // The spawn's 3, 4 plus the template's 0, 1 gives 3, 5. The offset is not turned by the
    // spawn's rotation of 10, which would have moved x as well.
    EXPECT_EQ(basic->transform().Position(), Vector3(3, 5, 0))
        << "plus the template's own position";
    EXPECT_FLOAT_EQ(basic->transform().Rotation(), 10.f);
    EXPECT_EQ(spawn.currentRotavoBody.Get(), basic);
    Step();
    EXPECT_TRUE(All("Starter").empty()) << "the previous helicopter is removed";

    // The capture starts after the successful spawns, so the count concerns the unknown model
    // alone.
    LogCapture log;
    EXPECT_EQ(spawn.SpawnPlayer(UnknownRotavo()), nullptr);
    EXPECT_EQ(log.Count("Unable to spawn rotavo type ghost"), 1);
    // A failed spawn returns null and leaves the earlier helicopter as the current one.
    EXPECT_EQ(spawn.currentRotavoBody.Get(), basic);
}

}  // namespace
}  // namespace rotavo::test
