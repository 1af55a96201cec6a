/*
 * Checks in a loaded level that the helicopter's death moves the level from RUNNING to CONTINUE
 * within the Die call.
 */
#include <gtest/gtest.h>

#include "helicopter/PlayerLogic.h"
#include "level/LevelSandbox.h"
#include "platform/engine/SceneManager.h"

namespace rotavo::test {
namespace {

using namespace platform;

class DeathInLevelTest : public LevelSandbox {};

TEST_F(DeathInLevelTest, ACrashHandsTheRunToTheLevelsContinueOffer) {
    LevelConfig& level = LoadLevel();
    EndCameraDrive();
    auto* helicopter = SceneManager::FindObjectOfType<PlayerLogic>();
    ASSERT_NE(helicopter, nullptr);
    // Without this the change to CONTINUE would prove little, as the level might never have been
    // running.
    ASSERT_EQ(level.levelState, LevelConfig::LevelState::RUNNING);
    helicopter->Die();
    EXPECT_EQ(level.levelState, LevelConfig::LevelState::CONTINUE);
    EXPECT_FALSE(LevelConfig::IsRunning());
}

}  // namespace
}  // namespace rotavo::test
