/*
 * Checks the small helpers shared by the game: line intersection, random choice, searches through
 * the object hierarchy and the set-up of positional sound. The first two are plain functions
 * tested on values, while the others need the engine fixture because they work on game objects.
 * The lookups return null when nothing fits, and the tests pin down how far up or down the
 * hierarchy they search.
 */
#include "services/Utils.h"

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "helicopter/PlayerLogic.h"
#include "platform/audio/AudioMixer.h"
#include "platform/physics/BoxCollider2D.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

TEST(UtilsTest, LineIntersectionPoint) {
    struct Case {
        const char* what;
        Vector2 ps1, pe1, ps2, pe2;
        Vector2 expected;
    };
    // The points define endless lines, not segments: y = 1 and x = 10 meet at (10, 1), outside
    // both pairs of points. Parallel and identical lines give (0, 0), the same answer as a real
    // crossing at the origin, so a caller cannot tell them apart by the result.
    const Case cases[] = {
        {"x axis and y axis", {-5.f, 0.f}, {5.f, 0.f}, {0.f, -3.f}, {0.f, 7.f}, {0.f, 0.f}},
        {"crossing away from the origin",
         {0.f, 0.f},
         {2.f, 2.f},
         {0.f, 4.f},
         {4.f, 0.f},
         {2.f, 2.f}},
        {"lines beyond their segments",
         {0.f, 1.f},
         {1.f, 1.f},
         {10.f, 0.f},
         {10.f, 0.5f},
         {10.f, 1.f}},
        {"parallel", {0.f, 0.f}, {1.f, 1.f}, {0.f, 2.f}, {3.f, 5.f}, {0.f, 0.f}},
        {"the same line", {0.f, 1.f}, {2.f, 1.f}, {5.f, 1.f}, {7.f, 1.f}, {0.f, 0.f}},
    };
    for (const Case& c : cases) {
        Vector2 p = Utils::LineIntersectionPoint(c.ps1, c.pe1, c.ps2, c.pe2);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << c.what;
    }
}

TEST(UtilsTest, GetRandomPicksEveryElementAndNothingFromAnEmptyList) {
    std::vector<int> empty;
    EXPECT_EQ(Utils::GetRandom(empty), nullptr);
    const std::vector<int> one{42};
    ASSERT_NE(Utils::GetRandom(one), nullptr);
    EXPECT_EQ(*Utils::GetRandom(one), 42);

    // The fixed seed makes the counts repeatable. Each letter is expected 4000 / 4 = 1000 times
    // with a standard deviation of about 27, so 150 is a wide margin.
    Random::Shared().Seed(7);
    std::vector<char> letters{'a', 'b', 'c', 'd'};
    std::map<char, int> seen;
    for (int i = 0; i < 4000; ++i) ++seen[*Utils::GetRandom(letters)];
    // A letter that was never drawn has no entry in the map, so the loop below would not notice
    // it.
    ASSERT_EQ(seen.size(), 4u);
    for (const auto& [letter, count] : seen) EXPECT_NEAR(count, 1000, 150) << letter;
}

class UtilsSceneTest : public EngineTest {};

TEST_F(UtilsSceneTest, GetChildWithTagLooksAtDirectChildrenOnly) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& plain = GameObject::Create("Plain", &parent.transform());
    GameObject& first = GameObject::Create("First", &parent.transform());
    GameObject& second = GameObject::Create("Second", &parent.transform());
    GameObject& grandchild = GameObject::Create("Grandchild", &plain.transform());
    first.SetTag("Ladder");
    second.SetTag("Ladder");
    grandchild.SetTag("Raft");
    // Two children carry the tag and the first one created is returned. The "Raft" tag sits one
    // level too deep to be found from the parent.
    EXPECT_EQ(Utils::GetChildWithTag(parent, "Ladder"), &first);
    EXPECT_EQ(Utils::GetChildWithTag(parent, "Raft"), nullptr);
    EXPECT_EQ(Utils::GetChildWithTag(grandchild, "Ladder"), nullptr);
}

TEST_F(UtilsSceneTest, DigPlayerFromCollisionFindsTheHelicopterOnTheColliderParentOnly) {
    GameObject& helicopter = GameObject::Create("Helicopter");
    PlayerLogic& logic = helicopter.AddComponent<PlayerLogic>();
    auto& own = helicopter.AddComponent<BoxCollider2D>();
    GameObject& hull = GameObject::Create("Hull", &helicopter.transform());
    auto& hullBox = hull.AddComponent<BoxCollider2D>();
    auto& skidBox = GameObject::Create("Skid", &hull.transform()).AddComponent<BoxCollider2D>();
    GameObject& crate = GameObject::Create("Crate");
    auto& lidBox = GameObject::Create("Lid", &crate.transform()).AddComponent<BoxCollider2D>();

    // The helper looks exactly one level up from the collider. The hull's parent carries
    // PlayerLogic; a collider on the helicopter itself has no parent, and the skid's parent is the
    // hull.
    EXPECT_EQ(Utils::DigPlayerFromCollision(hullBox), &logic);
    EXPECT_EQ(Utils::DigPlayerFromCollision(own), nullptr) << "no parent";
    EXPECT_EQ(Utils::DigPlayerFromCollision(skidBox), nullptr) << "the parent is no helicopter";
    EXPECT_EQ(Utils::DigPlayerFromCollision(lidBox), nullptr);
}

TEST_F(UtilsSceneTest, AddPositionalAudioSourceHearsFromOneToFiftyUnits) {
    GameObject& object = GameObject::Create("Seagull");
    AudioSource& source = Utils::AddPositionalAudioSource(object);
    EXPECT_EQ(object.GetComponent<AudioSource>(), &source);
    // A blend of 1 makes the sound fully positional. With linear rolloff it fades evenly between
    // the two distances.
    EXPECT_EQ(source.spatialBlend, 1.f);
    EXPECT_EQ(source.rolloffMode, AudioRolloffMode::LINEAR);
    EXPECT_EQ(source.minDistance, 1.f);
    EXPECT_EQ(source.maxDistance, 50.f);
    AudioMixer* main = AudioMixer::Load("Main");
    ASSERT_NE(main, nullptr);
    // This compares pointers, so it relies on Load giving the helper and the test the same mixer.
    EXPECT_EQ(source.output.Get(), main->FindGroup("Default"));
}

}  // namespace
}  // namespace rotavo::test
