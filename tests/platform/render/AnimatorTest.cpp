/*
 * Runs one animation controller on a small bird made of three objects and checks its state,
 * sprites and movement as time passes. Parameters are set first and take effect when the engine
 * steps, so nearly every check of a state change follows a step. The controller document and its
 * sprites are written to a content sandbox before the animator loads them. The second half feeds
 * broken controller documents to validation and loading, and expects an error that names the file,
 * the place in it and the reason.
 */
#include <gtest/gtest.h>

#include "platform/engine/ContentReport.h"
#include "platform/engine/Logger.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "support/ContentSandbox.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

// A seagull: sleeps (two frames, looping), flies on "fly", lands when its flight clip ends,
// burns from any state on "Burned", and flaps its wing faster with "speed".
constexpr const char* SEAGULL = R"({
  "parameters": [{"name": "fly", "type": "trigger"}, {"name": "Burned", "type": "bool"},
                 {"name": "speed", "type": "float", "default": 1}],
  "defaultState": "Sleep",
  "states": [
    {"name": "Land", "clip": {"length": 0.5, "loop": false}, "transitions": [{"to": "Sleep", "exitTime": 1}]},
    {"name": "Sleep", "clip": {"length": 1, "sprites": [{"path": "Body", "frames": [
        {"time": 0, "sprite": "Gull/Sleep1"}, {"time": 0.5, "sprite": "Gull/Sleep2"}]}]},
     "transitions": [{"to": "Fly", "conditions": [{"parameter": "fly"}]}]},
    {"name": "Fly", "speedParameter": "speed",
     "clip": {"length": 1, "loop": false,
              "sprites": [{"path": "Body", "frames": [{"time": 0, "sprite": "Gull/Fly"}]}],
              "curves": [{"path": "Body/Wing", "property": "rotation", "keys": [[0, 0], [0.5, 40], [1, 0]]},
                         {"path": "", "property": "position.y", "keys": [[0, 0], [1, 2]]}]},
     "transitions": [{"to": "Land", "exitTime": 1}]},
    {"name": "Burn", "clip": {"length": 1, "sprites": [{"path": "Body", "frames": [{"time": 0, "sprite": "Gull/Burn"}]}]},
     "transitions": [{"to": "Sleep", "conditions": [{"parameter": "Burned", "equals": false}]}]}
  ],
  "anyState": [{"to": "Burn", "conditions": [{"parameter": "Burned", "equals": true}]}]
})";

class AnimatorTest : public EngineTest {
protected:
    // The sprites and the document have to be written before SetController loads them. The clips
    // find their targets by path below the bird, so the wing has to be a child of the body to be
    // reached as "Body/Wing".
    AnimatorTest() {
        for (const char* name : {"Sleep1", "Sleep2", "Fly", "Burn"})
            content.Write(std::string("sprites/Gull/") + name + ".svg",
                          R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)");
        content.Write("animations/Seagull.json", SEAGULL);
        body.AddComponent<SpriteRenderer>();
        wing.transform().SetParent(&body.transform());
        animator.SetController("Seagull");
    }

    // Reads back the sprite that the clip has put on the body, which tells which frame is showing.
    const std::string& BodySprite() { return body.GetComponent<SpriteRenderer>()->sprite.Name(); }

    // Declared first, so the content folder is there before the objects are made and goes away
    // after the fixture's other members.
    ContentSandbox content;
    GameObject& bird = GameObject::Create("Seagull");
    GameObject& body = GameObject::Create("Body", &bird.transform());
    GameObject& wing = GameObject::Create("Wing");
    Animator& animator = bird.AddComponent<Animator>();
};

TEST_F(AnimatorTest, StartsInItsDefaultStateAndPlaysItsSpriteFrames) {
    ASSERT_TRUE(animator.HasController());
    EXPECT_EQ(animator.CurrentState(), "Sleep");
    EXPECT_EQ(BodySprite(), "Gull/Sleep1");
    // 0.6 is past the second frame's time of 0.5.
    StepSeconds(0.6);
    EXPECT_EQ(BodySprite(), "Gull/Sleep2");
    // Now at 1.1 in a one-second loop, which is 0.1 into the second round.
    StepSeconds(0.5);  // looping: back to the first frame
    EXPECT_EQ(BodySprite(), "Gull/Sleep1");
}

TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndIsSpent) {
    // Setting the trigger just stores it; the state changes in the step that follows.
    animator.SetTrigger("fly");
    Step();
    EXPECT_EQ(animator.CurrentState(), "Fly");
    EXPECT_EQ(BodySprite(), "Gull/Fly");
    // The clip drives the wing and the bird; at its end the bird lands, then sleeps again.
    StepSeconds(0.5);
    // Halfway through the flight the wing is at its 40 degree key, and the bird has climbed half
    // of its 2 units. The tolerances allow for the steps not landing exactly on 0.5.
    EXPECT_NEAR(wing.transform().LocalRotation(), 40.f, 2.f);
    EXPECT_NEAR(bird.transform().LocalPosition().y, 1.f, 0.05f);
    // About 1.05 seconds into a one-second clip, so the exit time of 1 has been passed.
    StepSeconds(0.55);
    EXPECT_EQ(animator.CurrentState(), "Land");
    // The landing clip lasts 0.5, after which its own exit time leads back to sleep.
    StepSeconds(0.55);
    EXPECT_EQ(animator.CurrentState(), "Sleep");  // the trigger was used up: no second flight
    StepSeconds(0.5);
    EXPECT_EQ(animator.CurrentState(), "Sleep");
}

TEST_F(AnimatorTest, AResetTriggerFiresNothing) {
    animator.SetTrigger("fly");
    // Both calls come before a step, so the animator has not seen the trigger when it is
    // withdrawn.
    animator.ResetTrigger("fly");
    Step(5);
    EXPECT_EQ(animator.CurrentState(), "Sleep");
}

TEST_F(AnimatorTest, BoolsMoveBetweenStatesFromAnyState) {
    // Leaves the default state first, so that the burn transition is taken from a state that does
    // not list it.
    animator.SetTrigger("fly");
    Step();
    animator.SetBool("Burned", true);
    // The new value can be read back at once, while the state waits for the step.
    EXPECT_TRUE(animator.GetBool("Burned"));
    Step();
    EXPECT_EQ(animator.CurrentState(), "Burn");
    // The condition still holds during these steps, and without the rule against entering the
    // current state the clip would start over each time.
    Step(10);
    EXPECT_EQ(animator.CurrentState(), "Burn");  // no transition into the state it is in
    // Leaving uses the opposite condition, "equals": false, on the burn state's own transition.
    animator.SetBool("Burned", false);
    Step();
    EXPECT_EQ(animator.CurrentState(), "Sleep");
}

TEST_F(AnimatorTest, AFloatParameterSetsTheStatesSpeed) {
    animator.SetFloat("speed", 2.f);
    animator.SetTrigger("fly");
    Step();
    // 0.55 seconds at speed 2 play 1.1 seconds of the clip, past its end; at normal speed the bird
    // would still be flying.
    StepSeconds(0.55);  // a one-second clip at double speed
    EXPECT_EQ(animator.CurrentState(), "Land");
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 2.f);
}

TEST_F(AnimatorTest, UnknownParametersAndStatesAreToldOnce) {
    LogCapture log;
    // The same mistake twice has to give one message, so that a call made in each frame would not
    // flood the log.
    animator.SetTrigger("jump");
    animator.SetTrigger("jump");
    animator.SetFloat("fly", 1.f);  // a trigger, not a float
    // An unknown state is reported and the current one goes on.
    animator.Play("Swim");
    EXPECT_EQ(log.Count("no trigger parameter \"jump\" in content/animations/Seagull.json"), 1)
        << log.Text();
    EXPECT_EQ(log.Count("no float parameter \"fly\""), 1) << log.Text();
    EXPECT_EQ(log.Count("no state \"Swim\""), 1) << log.Text();
    EXPECT_EQ(animator.CurrentState(), "Sleep");
}

// A document with one mistake, the JSON pointer to it and a part of the message expected. A
// pointer ending in a number names an entry of an array, counted from 0.
struct BrokenController {
    const char* what;
    const char* document;
    const char* jsonPath;
    const char* reason;
};

class BrokenControllerTest : public ::testing::TestWithParam<BrokenController> {};

TEST_P(BrokenControllerTest, NamesTheFileThePathAndTheReason) {
    const BrokenController& c = GetParam();
    ContentSandbox content;
    // With this sprite in place, the missing sprite case fails for the name it asks for and not
    // for lack of the folder.
    content.Write("sprites/Gull/Fly.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1"/>)");
    content.Write("animations/Birds/Broken.json", c.document);
    // Finds the document although it lies in a subfolder of animations.
    ContentReport report = AnimatorController::ValidateAll();
    // Exactly one error is required: a mistake must not set off further ones, and the checks below
    // read the first entry.
    ASSERT_EQ(report.Errors().size(), 1u)
        << c.what << ": " << (report.Ok() ? "" : report.Errors()[0].Message());
    EXPECT_EQ(report.Errors()[0].file, "content/animations/Birds/Broken.json");
    EXPECT_EQ(report.Errors()[0].jsonPath, c.jsonPath) << c.what;
    // Looks for a part of the reason, so the rest of the wording can change without breaking the
    // test.
    EXPECT_NE(report.Errors()[0].reason.find(c.reason), std::string::npos)
        << c.what << ": " << report.Errors()[0].reason;
    LogCapture log;
    // Loading applies the same judgement as validation, but answers with null and one log message
    // in place of a report.
    EXPECT_EQ(AnimatorController::Load("Birds/Broken"), nullptr);
    EXPECT_EQ(log.Count("content/animations/Birds/Broken.json"), 1) << log.Text();
}

// The path names the entry that breaks the rule: of two states called "A" it is the second,
// /states/1/name, and for the key times 1 then 0 it is key 1. A syntax error has an empty path
// because there is no parsed document to point into. The transition to "A" from "A" is valid in
// itself, so those cases fail just for their conditions.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenControllerTest,
    ::testing::Values(
        BrokenController{"syntax", R"({"states": [}")", "", "not valid JSON"},
        BrokenController{"no states", R"({"states": []})", "/states", "at least one state"},
        BrokenController{"unknown key", R"({"states": [{"name": "A", "lenght": 1}]})",
                         "/states/0/lenght", "unknown key"},
        BrokenController{"twin states", R"({"states": [{"name": "A"}, {"name": "A"}]})",
                         "/states/1/name", "declared twice"},
        BrokenController{
            "transition to nowhere",
            R"({"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]})",
            "/states/0/transitions/0/to", "the name of a state"},
        BrokenController{
            "undeclared parameter",
            R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "go"}]}]}]})",
            "/states/0/transitions/0/conditions/0/parameter", "declared parameter"},
        BrokenController{"bool without equals",
                         R"({"parameters": [{"name": "Dead", "type": "bool"}],
                             "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Dead"}]}]}]})",
                         "/states/0/transitions/0/conditions/0/equals", "\"equals\""},
        BrokenController{
            "parameter type",
            R"({"parameters": [{"name": "x", "type": "int"}], "states": [{"name": "A"}]})",
            "/parameters/0/type", "\"float\", \"bool\" or \"trigger\""},
        BrokenController{
            "missing sprite",
            R"({"states": [{"name": "A", "clip": {"sprites": [{"path": "", "frames": [{"time": 0, "sprite": "Gull/Swim"}]}]}}]})",
            "/states/0/clip/sprites/0/frames/0/sprite", "no sprite \"Gull/Swim\""},
        BrokenController{
            "keys out of order",
            R"({"states": [{"name": "A", "clip": {"curves": [{"property": "rotation", "keys": [[1, 0], [0, 5]]}]}}]})",
            "/states/0/clip/curves/0/keys/1", "order of their times"},
        BrokenController{
            "unknown property",
            R"({"states": [{"name": "A", "clip": {"curves": [{"property": "alpha", "keys": [[0, 1]]}]}}]})",
            "/states/0/clip/curves/0/property", "\"position.x\""},
        BrokenController{"transition that never waits",
                         R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})",
                         "/states/0/transitions/0", "conditions or an exit time"},
        BrokenController{"default state", R"({"defaultState": "Z", "states": [{"name": "A"}]})",
                         "/defaultState", "the name of a state"}));

}  // namespace
}  // namespace rotavo::test
