#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "level/Level.h"
#include "level/StageBuilder.h"
#include "level/StagePlan.h"
#include "missions/MissionEvent.h"
#include "platform/audio/SoundRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

namespace platform::ui {
class Text;
}

class AdManager;
class FollowPlayer;
class Human;
class MenuManager;
class MissionManager;
class ShareUtil;

// The spine of a level run, one per level scene: builds the stage, owns the level state machine
// (start-up, running, paused, continue after a crash, finished, dead, restarting), the stage
// counter that carries over from one stage to the next, the stopwatch, the help text, the
// continue rules and prices, and the exits to other scenes. One subclass per level. The stage's
// modules, bounds and start are its plan (scene data), built by a StageBuilder.
class LevelConfig : public platform::Component, public StagePlan {
public:
    using Level = rotavo::Level;
    enum class LevelState {
        INITIALIZING,
        STARTING_UP,
        RUNNING,
        PAUSED,
        CONTINUE,
        FINISHED,
        DEAD,
        RESTARTING
    };

    static constexpr int MIN_COINS_PER_CONTINUE = 5;
    // Module folders under the level's asset path.
    static constexpr std::string_view BLOCKERS_FOLDER = "Blockers/";
    static constexpr std::string_view PLATFORMS_FOLDER = "Platforms/";

    // Kept across scene loads.
    static platform::Ref<LevelConfig> instance;
    static const std::map<Level, std::string> levelNames;
    static int levelNumber;           // the current stage, 1-based
    static std::u16string levelData;  // the layout generated last
    static bool isHighScore;

    // Scene data and run state; the stage's own are the plan's.
    Level level = Level::OIL_RIG;
    std::vector<platform::SoundRef> passLevelClips;  // stage-cleared sounds, by stage number
    float stopwatchTimer = 0.f;
    LevelState levelState = LevelState::INITIALIZING;
    platform::Ref<platform::ui::Text> helpText;  // the one-line text over the play field
    bool generateLevel = true;
    float helpTextDuration = 0.f;
    platform::Ref<MenuManager> menuManager;
    platform::Ref<AdManager> adManager;
    platform::Ref<MissionManager> missionManager;
    int coinsPerContinue = MIN_COINS_PER_CONTINUE;
    platform::Ref<FollowPlayer> followPlayer;
    platform::Ref<ShareUtil> shareUtil;
    platform::Ref<platform::GameObject> tutorialHelperAfterTutorial;
    float chopperMinY = 3.5f;  // below it the helicopter drowns
    LevelState stateBeforePause = LevelState::INITIALIZING;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // Level kinds; each also says how the stage stands on its ground (the plan's spawn hooks).
    virtual std::string GetAssetPath() const = 0;
    virtual void OnStart() {}
    float GetSpawnRotation(platform::Vector3 pos) override = 0;
    virtual void StartUp();
    virtual int GetScore() const { return levelNumber; }
    virtual std::string GetLeaderboardId() const = 0;
    virtual bool ContinuePossibleWithCoins();
    virtual bool ContinuePossibleWithVideo();
    // Started by the helicopter when it dies: the continue offer, or the end of the run.
    virtual platform::Sequence Continue();
    // Keeps the score on the level's board of the game services (a local one on the desktop).
    void SendScoreToLeaderboard(std::int64_t score) const;

    // True while the current level's controller is RUNNING; hazards act only then.
    static bool IsRunning();
    const std::string& GetLevelName() const;
    int CurrentScore() const { return currentScore; }
    void SetCurrentScore(int score) { currentScore = score; }
    // The number of stages cleared.
    int CurrentStage() const { return levelNumber - 1; }
    std::string CurrentTime() const { return GetFormatedTime(stopwatchTimer); }
    std::string BestTime() const;
    int HighScore() const;
    // "mm:ss:fff", minutes with at least two digits.
    static std::string GetFormatedTime(float time);

    // A person reached the raft; returns the coins to show for the rescue.
    int OnSave(Human* human);
    void ShowHelpText(std::string text, float duration);
    // The line over the play field; empty when its time is up.
    const std::string& HelpText() const { return currentHelpText; }

    void Run();
    void Pause();
    void Resume();
    void TogglePause();
    void ShowHud();
    // The help overlay.
    void Tutorial();

    platform::Sequence Finish();
    platform::Sequence FinishTutorial();
    platform::Sequence DieTutorial();
    void Die();
    void ContinueWithCoins();
    void ContinueWithVideo();
    void DoContinueAds(bool adFinished);
    void DoContinue(bool adFinished);

    void RestartLevel(float waitForSeconds);
    void StartOver();
    void GoToMainMenu();
    void SelectRotavo();

    // Stage building, by the controller's StageBuilder.
    std::vector<ModuleList> LoadModules(const std::string& basePath);
    // Builds stage `levelNumber` and keeps its layout; returns the number of rescue platforms
    // placed.
    int GenerateLevel();
    float GetModuleSize(const platform::Template& source);
    bool ExistsAlreadyInLevel(const platform::Template& source) const;

    // The layout as text, empty cells as ".".
    static std::string LevelDataText();

protected:
    // Counts a game event in the missions when the scene has a mission manager.
    void SendMissionEvent(MissionEventType type);

private:
    platform::Sequence Restart(float waitForSeconds);
    void SetHelpLine(std::string text);
    void SendEvent(std::string_view name);
    void PlayPassLevelClip(int index);
    void TakeScreenshot();
    // Shows the screenshot in the raw image of that menu screen, when the level has the screen.
    void LoadScreenshotInto(const platform::Ref<platform::GameObject>& screen);
    // Loads a front-end scene; without it (a build with the levels only) a fresh run starts, so
    // the button never leaves the player where they were.
    void LeaveLevelFor(const char* sceneName);
    static void StopMusic();
    // "LevelConfig on "<object>"", for messages.
    std::string Owner();

    int currentScore = 0;
    // The stage this scene plays; `levelNumber` already names the next one once it is cleared.
    int stage = 1;
    std::string currentHelpText;
    StageBuilder stageBuilder{*this};
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::LevelConfig::LevelState, "INITIALIZING", "STARTING_UP", "RUNNING",
                  "PAUSED", "CONTINUE", "FINISHED", "DEAD", "RESTARTING");
