#pragma once

#include <string>
#include <string_view>

#include "level/FollowPlayer.h"
#include "level/LevelConfig.h"
#include "platform/input/KeyCode.h"
#include "support/ContentSandbox.h"
#include "support/EngineTest.h"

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

// The oil rig's modules in a sandbox: three obstacle folders ("Oil Rig/Blockers/0" holds Crate 4
// wide, Pipe with the Blocker's default width standing at y 2 and Crane without a Blocker), four
// platform folders with a two-person Deck, the spawn point "Level/SpawnPoint" with the starter's
// helicopter, the raft "Level/Raft" and the boundary "Level/Boundary".
void WriteStageContent(const ContentSandbox& content);

// A level scene on the stage content, with an ad facade and a test camera. Like every test, it
// starts from fresh statics (stage 1, a new player) and a data folder of its own.
class LevelSandbox : public EngineTest {
protected:
    LevelSandbox();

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
    // The game's own menu canvas and what it draws and plays (UI templates and sprites, the coin
    // sprite, sounds, texts), for tests of the in-level screens.
    void CopyMenuContent();

    ContentSandbox content;
    // More objects of the level scene, as JSON array members.
    std::string extraObjects;
};

}  // namespace rotavo::test
