/*
 * Plays a scene transition frame by frame against two small scene files and watches the screen
 * wipe through IsRunning(), Progress() and the active scene's name. The fixture writes both files
 * and loads "start", so a test begins with a transition that waits for initialize(). From there
 * the wipe either covers and uncovers inside "start", or covers, changes to "next" and is
 * uncovered by the transition that scene brings along. After a change the transition has to be
 * looked up again.
 */
#include "level/SceneTransition.h"

#include <gtest/gtest.h>

#include "platform/engine/SceneManager.h"
#include "platform/render/ScreenWipe.h"
#include "support/ContentSandbox.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using platform::Ref;
using platform::SceneManager;
using platform::ScreenWipe;

// Scene "start" holds a plain transition; "next" opens with an uncovering one, as the game's scenes
// do.
class SceneTransitionTest : public EngineTest {
protected:
    SceneTransitionTest() {
        content.Write(
            "scenes/start.json",
            R"({"objects": [{"name": "T", "components": [{"type": "SceneTransition"}]}]})");
        content.Write("scenes/next.json", R"({"objects": [{"name": "T", "components": [
            {"type": "SceneTransition", "fadeOnInit": true, "reverseDirection": true,
             "noSceneChange": true}]}]})");
        // Both files are written before this load, because "start" is found by name among the
        // sandbox's content.
        SceneManager::LoadScene("start");
        Step();
    }

    static SceneTransition& Transition() {
        SceneTransition* transition = SceneManager::FindObjectOfType<SceneTransition>();
        EXPECT_NE(transition, nullptr);
        return *transition;
    }

    ContentSandbox content;
};

TEST_F(SceneTransitionTest, AWipeThatStaysInItsSceneEndsUncovered) {
    struct Case {
        const char* name;
        bool noSceneChange;
        const char* target;
    } cases[] = {{"noSceneChange", true, "next"}, {"missing scene", false, "nowhere"}};
    // Both cases use the same scene, so the second one also proves that a transition can be
    // started again after a finished wipe.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneTransition& transition = Transition();
        Ref<SceneTransition> alive = &transition;
        transition.noSceneChange = c.noSceneChange;
        transition.initialize(c.target);
        float covered = 0.f;
        for (int frame = 0; frame < 120 && transition.IsRunning(); ++frame) {
            Step();
            // The peak is kept because the wipe uncovers again before the loop ends, and the final
            // progress would not show that it ever reached 1.
            covered = std::max(covered, transition.Progress());
        }
        EXPECT_FLOAT_EQ(covered, 1.f) << "the wipe covered the picture";
        EXPECT_FALSE(transition.IsRunning());
        EXPECT_TRUE(ScreenWipe::EnabledWipes().empty()) << "nothing is left over the picture";
        EXPECT_TRUE(alive);
        EXPECT_EQ(SceneManager::ActiveScene().Name(), "start");
    }
}

TEST_F(SceneTransitionTest, TheNextSceneLoadsUnderTheCoveredPictureAndUncovers) {
    SceneTransition& transition = Transition();
    transition.initialize("next");
    float last = 0.f;
    while (SceneManager::ActiveScene().Name() == "start") {
        ASSERT_LT(platform::Time::UnscaledElapsed(), 2.0) << "the scene never changed";
        // Progress is read before the step, while "start" is still active. The old transition is
        // not touched once the scene has changed, and `last` keeps the value of its final frame.
        float progress = transition.Progress();
        EXPECT_GE(progress, last) << "the wipe only covers on its way in";
        last = progress;
        Step();
    }
    EXPECT_FLOAT_EQ(last, 1.f) << "fully covered when the scene changed";
    SceneTransition& opening = Transition();
    EXPECT_FLOAT_EQ(opening.Progress(), 1.f) << "the new scene opens covered";
    for (int frame = 0; frame < 60 && opening.IsRunning(); ++frame) Step();
    EXPECT_FALSE(opening.IsRunning());
    EXPECT_TRUE(ScreenWipe::EnabledWipes().empty());
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "next");
}

TEST_F(SceneTransitionTest, TheWipeRunsInRealTimeWhileTheGameIsPaused) {
    // With a time scale of 0 scaled time stands still, so the scene can change within these 70
    // frames only if the wipe counts unscaled time.
    platform::Time::SetTimeScale(0.f);
    Transition().initialize("next");
    for (int frame = 0; frame < 70 && SceneManager::ActiveScene().Name() == "start"; ++frame)
        Step();
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "next");
}

}  // namespace
}  // namespace rotavo::test
