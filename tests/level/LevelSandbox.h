#pragma once

#include <string>
#include <string_view>

#include "level/FollowPlayer.h"
#include "level/LevelConfig.h"
#include "platform/input/KeyCode.h"
#include "support/ContentSandbox.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace rotavo::test {

// A camera whose intro drive lasts until the test ends it.
class TestCamera : public FollowPlayer {
public:
    bool driving = true;
    int initCalls = 0;
    PlayerLogic* continuedWith = nullptr;

    void InitCamera() override { ++initCalls; }
    bool CameraDriveActive() const override { return driving; }
    void OnContinue(PlayerLogic* player) override { continuedWith = player; }
};

// A level scene in a sandbox: three obstacle folders, four platform folders with people, a
// spawn point with the starter's helicopter, a raft, a boundary, an ad facade and a test camera.
// Statics that outlive scenes (stage number, player state, timers, ad counter) start fresh, and
// analytics go to a data folder of the test's own.
class LevelSandbox : public EngineTest {
protected:
    LevelSandbox();
    ~LevelSandbox() override;

    // Writes the level scene (extra OilRigLevelConfig fields as JSON members, e.g.
    // R"("maxRescuees": 1)"), loads it and runs its first frame.
    LevelConfig& LoadLevel(std::string_view extraConfigFields = "");
    LevelConfig& config();
    TestCamera& camera();
    void EndCameraDrive();
    // Presses and releases the key between two frames, then runs the frame that sees it.
    void Tap(platform::KeyCode key);
    // Every person but one leaves the count, then the last is saved at the raft.
    int SaveEveryone();
    std::string AnalyticsLog() const;

    ContentSandbox content;
    TempFolder data;

private:
    std::filesystem::path previousData;
};

}  // namespace rotavo::test
