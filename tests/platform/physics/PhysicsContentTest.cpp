/*
 * Checks how physics data is read from JSON: scenes with bodies, colliders and joints, and the
 * settings of the physics world. Most tests write their own text into a ContentSandbox or pass it
 * straight to the parser, then look at both the result and the ContentReport. Errors are collected
 * there with file and path while the readable rest still takes effect, so tests check both sides.
 * The last test reads the game's own settings instead.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsTest.h"
#include "support/ContentSandbox.h"

namespace rotavo::test {
namespace {

using namespace platform;

// These must match the fixture's NameLayers, which numbers its names from 8: Wreckage is second,
// Collectible third.
constexpr int WRECKAGE = 9;
constexpr int COLLECTIBLE = 10;

class PhysicsContentTest : public PhysicsTest {};

// File and path must match exactly, but the reason needs only to contain the given text, so
// messages can be reworded around it.
bool HasError(const ContentReport& report, const std::string& file, const std::string& path,
              const std::string& reason) {
    for (const ContentError& e : report.Errors())
        if (e.file == file && e.jsonPath == path && e.reason.find(reason) != std::string::npos)
            return true;
    return false;
}

// Joins the errors one per line; added to an assertion, it shows what the report really held when
// the check fails.
std::string Listing(const ContentReport& report) {
    std::string text;
    for (const ContentError& e : report.Errors()) text += e.Message() + "\n";
    return text;
}

TEST_F(PhysicsContentTest, BodiesCollidersAndJointsComeFromScenes) {
    ContentSandbox content;
    // The ground's top is at -0.5 + 0.5 = 0. The hook hangs at (0, 4), and its anchor [0, 1] falls
    // on the crane's origin at (0, 5). The crate lists its collider before its body and the hook
    // does the reverse, so both orders are covered.
    content.Write("scenes/yard.json", R"({"objects": [
        {"name": "Ground", "layer": "Ground", "transform": {"position": [0, -0.5]},
         "components": [{"type": "BoxCollider2D", "size": [20, 1], "friction": 0.8}]},
        {"name": "Crane", "transform": {"position": [0, 5]},
         "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}],
         "children": [{"name": "Hook", "transform": {"position": [0, -1]}, "components": [
             {"type": "Rigidbody2D", "mass": 2, "drag": 0.5},
             {"type": "CircleCollider2D", "radius": 0.25, "isTrigger": true},
             {"type": "HingeJoint2D", "connectedBody": "Crane", "anchor": [0, 1],
              "useLimits": true, "limits": {"min": -45, "max": 45},
              "motor": {"motorSpeed": 30, "maxMotorTorque": 50}}]}]},
        {"name": "Crate", "transform": {"position": [3, 2], "scale": [-1, 1]}, "components": [
             {"type": "BoxCollider2D", "offset": [0.5, 0]},
             {"type": "Rigidbody2D", "useAutoMass": true, "sleepMode": "NeverSleep"}]}
    ]})");
    ContentReport report;
    ASSERT_TRUE(SceneManager::LoadNow("yard", &report)) << Listing(report);
    EXPECT_TRUE(report.Ok()) << Listing(report);
    // Long enough for the crate to drop onto the ground and come to rest, which takes roughly half
    // a second of falling.
    StepSeconds(1.5);

    GameObject* crate = SceneManager::Find("Crate");
    ASSERT_NE(crate, nullptr);
    auto* crateBody = crate->GetComponent<Rigidbody2D>();
    // The crate has been lying still, so it is NeverSleep that keeps it awake.
    EXPECT_TRUE(crateBody->IsAwake());
    // The mass comes from the collider, and the mirrored scale of -1 must not make it negative.
    EXPECT_NEAR(crateBody->Mass(), 1.f, 1e-4f);
    Bounds2D bounds = crate->GetComponent<Collider2D>()->Bounds();
    // The offset 0.5 becomes -0.5 under the x scale of -1, so the centre is at 3 - 0.5.
    EXPECT_NEAR(bounds.center.x, 2.5f, 0.01f);  // mirrored offset
    EXPECT_NEAR(bounds.Min().y, 0.f, 0.02f);    // resting on the ground

    GameObject* hook = SceneManager::Find("Crane/Hook");
    ASSERT_NE(hook, nullptr);
    auto* hinge = hook->GetComponent<HingeJoint2D>();
    EXPECT_TRUE(hinge->IsSimulated());
    EXPECT_EQ(hinge->ConnectedBody(), SceneManager::Find("Crane")->GetComponent<Rigidbody2D>());
    EXPECT_FLOAT_EQ(hinge->Motor().maxMotorTorque, 50.f);
    EXPECT_NEAR(hook->GetComponent<Rigidbody2D>()->Mass(), 2.f, 1e-4f);
    // The hook is a dynamic body with weight, so it stays at 5 - 1 = 4 only because the hinge
    // holds it.
    EXPECT_NEAR(hook->transform().Position().y, 4.f, 0.01f);
}

TEST_F(PhysicsContentTest, BrokenPhysicsContentIsReportedWithFileAndPath) {
    ContentSandbox content;
    // Four separate faults in three components. The hinge has two of them, which shows that
    // reading goes on after the first.
    content.Write("scenes/broken.json", R"({"objects": [
        {"name": "Thing", "components": [
            {"type": "Rigidbody2D", "bodyType": "Floppy"},
            {"type": "HingeJoint2D", "motor": {"motorSpeed": "fast"}, "connectedBody": "Nowhere"},
            {"type": "PolygonCollider2D", "points": [[0, 0], [1]]}]}
    ]})");
    ContentReport report;
    // The result is left unchecked on purpose of the test: what counts here is the report and the
    // object that was still created.
    SceneManager::LoadNow("broken", &report);
    const std::string file = "content/scenes/broken.json";
    EXPECT_TRUE(
        HasError(report, file, "/objects/0/components/0/bodyType", "unknown value \"Floppy\""))
        << Listing(report);
    EXPECT_TRUE(
        HasError(report, file, "/objects/0/components/1/motor/motorSpeed", "expected a number"));
    EXPECT_TRUE(HasError(report, file, "/objects/0/components/1/connectedBody", "Nowhere"));
    EXPECT_TRUE(HasError(report, file, "/objects/0/components/2/points/1", "expected [x, y]"));
    // What could be read is there and runs.
    GameObject* thing = SceneManager::Find("Thing");
    ASSERT_NE(thing, nullptr);
    StepSeconds(0.2);
    // The body runs even though its bodyType could not be read.
    EXPECT_TRUE(thing->GetComponent<Rigidbody2D>()->IsSimulated());
}

TEST_F(PhysicsContentTest, SettingsProblemsNameTheFileAndPathAndKeepTheRest) {
    // Parse is given the JSON text itself, so this name serves only to label the errors.
    const std::string file = "content/settings/physics.json";
    // Each case has one fault and the path where it must be reported. A misspelled key such as
    // "gravty" counts as an error too, so a typing slip does not pass silently.
    struct Case {
        const char* json;
        const char* path;
        const char* reason;
    } cases[] = {
        {R"({"gravity": [0]})", "/gravity", "expected [x, y]"},
        {R"({"velocityIterations": 0})", "/velocityIterations", "from 1 to 100"},
        {R"({"positionIterations": 2.5})", "/positionIterations", "whole number"},
        {R"({"queriesHitTriggers": "yes"})", "/queriesHitTriggers", "true or false"},
        {R"({"ignoredLayerCollisions": [["Wreckage", "Nothing"]]})", "/ignoredLayerCollisions/0/1",
         "unknown layer \"Nothing\""},
        {R"({"ignoredLayerCollisions": [["Wreckage"]]})", "/ignoredLayerCollisions/0",
         "pair of layer names"},
        {R"({"ignoredLayerCollisions": {"Wreckage": "Collectible"}})", "/ignoredLayerCollisions",
         "array"},
        {R"({"gravty": [0, -1]})", "/gravty", "unknown setting"},
        {R"({"gravity": [0, -1],)", "", "not valid JSON"},
        {R"([1, 2])", "", "expected an object"},
    };
    for (const Case& c : cases) {
        // A new report for each case, so that an error left from an earlier one cannot satisfy the
        // check.
        ContentReport report;
        PhysicsSettings::Parse(c.json, file, report);
        EXPECT_TRUE(HasError(report, file, c.path, c.reason)) << c.json << "\n" << Listing(report);
    }
    ContentReport report;
    PhysicsSettings settings = PhysicsSettings::Parse(
        R"({"gravity": [0, -5], "velocityIterations": "many", "ignoredLayerCollisions": [["Wreckage", "Collectible"], ["Wreckage", "Nothing"]]})",
        file, report);
    // Exactly two: the word "many" and the layer "Nothing". The valid gravity and the first layer
    // pair must survive them.
    EXPECT_EQ(report.Errors().size(), 2u);
    EXPECT_EQ(settings.gravity, Vector2(0.f, -5.f));
    // The unreadable value leaves the default in place.
    EXPECT_EQ(settings.velocityIterations, 8);
    EXPECT_FALSE(settings.LayersCollide(WRECKAGE, COLLECTIBLE));
    // A pair is written once but holds in both orders, and it does not stop a layer from colliding
    // with itself.
    EXPECT_FALSE(settings.LayersCollide(COLLECTIBLE, WRECKAGE));
    EXPECT_TRUE(settings.LayersCollide(WRECKAGE, WRECKAGE));
}

TEST_F(PhysicsContentTest, TheWorldReadsItsSettingsFromContentAndCopesWithoutThem) {
    ContentSandbox content;
    {
        // Capturing has to start before the world is built, because its constructor reads the
        // settings and logs the problem. Nothing has been written to the sandbox yet.
        LogCapture log;
        PhysicsWorld fallback;
        EXPECT_EQ(log.Count("content/settings/physics.json"), 1);
        EXPECT_EQ(fallback.Gravity(), Vector2(0.f, -9.81f));
    }
    content.Write(
        "settings/physics.json",
        R"({"gravity": [0, -1.62], "ignoredLayerCollisions": [["Wreckage", "Collectible"]]})");
    {
        // A new world makes itself the current one; the block ends its life so that the check
        // below can see the engine's world take over again.
        PhysicsWorld moon;
        EXPECT_EQ(moon.Gravity(), Vector2(0.f, -1.62f));
        EXPECT_FALSE(moon.LayersCollide(WRECKAGE, COLLECTIBLE));
        EXPECT_EQ(PhysicsWorld::Current(), &moon);
    }
    EXPECT_EQ(PhysicsWorld::Current(), world);  // the engine's world is current again
}

TEST_F(PhysicsContentTest, TheGamesPhysicsSettingsAreValid) {
    std::string error;
    // The game's layer names are loaded first, because the settings refer to layers by name.
    auto names = FileSystem::ReadAll(ContentFolder::Resolve("settings/layers.json"), &error);
    ASSERT_TRUE(names) << error;
    ASSERT_EQ(Layers::LoadNames(*names, "content/settings/layers.json"), "");
    ContentReport report;
    PhysicsSettings settings = PhysicsSettings::LoadFromContent(&report);
    EXPECT_TRUE(report.Ok()) << Listing(report);
    // Looked up by name rather than through the constants above, since the numbers now come from
    // the game's file.
    int wreckage = Layers::NameToLayer("Wreckage"),
        collectible = Layers::NameToLayer("Collectible");
    EXPECT_FALSE(settings.LayersCollide(wreckage, collectible));
    EXPECT_TRUE(settings.LayersCollide(Layers::NameToLayer("Player"), collectible));
    EXPECT_EQ(settings.gravity, Vector2(0.f, -9.81f));
}

}  // namespace
}  // namespace rotavo::test
