/*
 * Opens the help overlay of the tutorial level and checks that its diagram animates on real time
 * while the time scale is zero, then loops. The helicopter's x in the diagram is sampled at the
 * start, near the end of a loop, just after the restart and near the end of the second loop.
 */
#include "level/menus/Tutorial.h"

#include <gtest/gtest.h>

#include "level/LevelConfig.h"
#include "level/menus/MenuManager.h"
#include "level/tutorial/TutorialScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

// The help overlay of a shipped level's menus, opened while the game's clock stands still.
class HelpOverlayTest : public EngineTest {
protected:
    LogCapture log;
};

TEST_F(HelpOverlayTest, TheDiagramPlaysOnRealTimeAndStartsAgainAfterEachLoop) {
    ASSERT_TRUE(SceneManager::LoadNow(TutorialScene::SCENE));
    Step(2);
    LevelConfig* level = LevelConfig::instance.Get();
    ASSERT_NE(level, nullptr);
    level->Tutorial();
    MenuManager* menus = level->menuManager.Get();
    ASSERT_NE(menus, nullptr);
    GameObject* overlay = menus->tutorial.Get();
    ASSERT_TRUE(overlay && overlay->ActiveInHierarchy());
    EXPECT_EQ(Time::TimeScale(), 0.f);
    auto* help = overlay->GetComponent<Tutorial>();
    Transform* helicopter = overlay->transform().Find("Dialog/Diagram/Helicopter");
    ASSERT_TRUE(help && helicopter);

    Step();
    float start = helicopter->LocalPosition().x;
    // Turns the loop's seconds into frames at 60 per second. Stopping 10 frames early samples the
    // diagram before it restarts; the 12 frames after that cross the restart by only a few, so
    // stateTime is close to zero again.
    int loopFrames = static_cast<int>(help->waitUntilLoop * 60.f);
    Step(loopFrames - 10);
    float played = helicopter->LocalPosition().x;
    EXPECT_GT(played, start + 20.f) << "the diagram moves while time is frozen";
    Step(12);
    EXPECT_LT(help->stateTime, 0.1f);
    EXPECT_NEAR(helicopter->LocalPosition().x, start, 3.f) << "it starts again from the top";
    Step(loopFrames - 10);
    EXPECT_NEAR(helicopter->LocalPosition().x, played, 1.f) << "and plays the same way again";
}

}  // namespace
}  // namespace rotavo::test
