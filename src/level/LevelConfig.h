#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "level/ModuleList.h"
#include "level/TemplatePreview.h"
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
class MissionManager;
class PlayerSpawn;

// The spine of a level run, one per level scene: builds the stage, owns the level state machine
// (start-up, running, paused, continue after a crash, finished, dead, restarting), the stage
// counter that carries over from one stage to the next, the stopwatch, the help text, the
// continue rules and prices, and the exits to other scenes. One subclass per level.
class LevelConfig : public platform::Component {
public:
    enum class Level { OIL_RIG, DESERT, SURVIVAL };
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

    // The bounds a stage is generated within.
    struct StageBounds {
        int objectives = 0;
        int minDifficulty = 0;
        int maxDifficulty = 0;
        int minLen = 0;
        int maxLen = 0;
        int minPlatform = 0;
        int maxPlatform = 0;
        bool operator==(const StageBounds&) const = default;
    };

    static constexpr int MIN_COINS_PER_CONTINUE = 5;
    static constexpr int DEFAULT_INCREASE_RESCUEES_LEVEL = 15;
    static constexpr float DEFAULT_MIN_DIFFICULTY_RATIO = 10.f;
    static constexpr float DEFAULT_MAX_DIFFICULTY_RATIO = 3.f;
    static constexpr std::string_view RAFT_TAG = "Raft";
    // Module folders under the level's asset path.
    static constexpr std::string_view BLOCKERS_FOLDER = "Blockers/";
    static constexpr std::string_view PLATFORMS_FOLDER = "Platforms/";

    // Kept across scene loads.
    static platform::Ref<LevelConfig> instance;
    static const std::map<Level, std::string> levelNames;
    static int levelNumber;           // the current stage, 1-based
    static std::u16string levelData;  // the layout generated last
    static bool isHighScore;

    // Scene data and run state, in the order the level scenes list them.
    Level level = Level::OIL_RIG;
    std::vector<platform::SoundRef> passLevelClips;  // stage-cleared sounds, by stage number
    float stopwatchTimer = 0.f;
    LevelState levelState = LevelState::INITIALIZING;
    platform::TemplateRef chopper;  // the spawn point; carries a PlayerSpawn
    platform::TemplateRef raft;
    std::vector<ModuleList> blockerModules;
    std::vector<ModuleList> rescueeModules;
    std::vector<const platform::Template*> spawnedObstacles;
    float defaultModuleWidth = 10.f;
    platform::Ref<platform::ui::Text> helpText;  // the one-line text over the play field
    platform::TemplateRef levelBoundary;         // placed at both ends of the strip
    bool generateLevel = true;
    float helpTextDuration = 0.f;
    platform::Ref<AdManager> adManager;
    platform::Ref<MissionManager> missionManager;
    platform::Vector3 playerPosition;
    platform::Vector3 raftPosition;
    platform::Ref<PlayerSpawn> playerSpawn;
    int coinsPerContinue = MIN_COINS_PER_CONTINUE;
    platform::Ref<FollowPlayer> followPlayer;
    platform::Ref<platform::GameObject> tutorialHelperAfterTutorial;
    std::vector<platform::TemplateRef> overrideObstacles;  // development builds only
    int overrideIndex = 0;
    int maxRescuees = 2;
    int increaseRescueesLevel = DEFAULT_INCREASE_RESCUEES_LEVEL;
    int minLengthBase = 1;
    int minLength = 5;
    int maxLengthBase = 2;
    int maxLength = 5;
    float maxWideness = 4.f;
    float minWideness = 1.f;
    float minObstacleDifficultyRatio = DEFAULT_MIN_DIFFICULTY_RATIO;
    float maxObstacleDifficultyRatio = DEFAULT_MAX_DIFFICULTY_RATIO;
    float chopperMinY = 3.5f;  // below it the helicopter drowns
    LevelState stateBeforePause = LevelState::INITIALIZING;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // Level kinds.
    virtual std::string GetAssetPath() const = 0;
    virtual void OnStart() {}
    virtual platform::Vector3 GetSpawnPosition(platform::Vector3 pos) { return pos; }
    virtual platform::Vector3 GetPlayerSpawnOffset() { return {}; }
    // Rotation in degrees of whatever stands at `pos`.
    virtual float GetSpawnRotation(platform::Vector3 pos) = 0;
    virtual void StartUp();
    virtual int GetScore() const { return levelNumber; }
    virtual std::string GetLeaderboardId() const = 0;
    virtual bool ContinuePossibleWithCoins();
    virtual bool ContinuePossibleWithVideo();
    // Started by the helicopter when it dies: the continue offer, or the end of the run.
    virtual platform::Sequence Continue();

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

    // Stage building.
    std::vector<ModuleList> LoadModules(const std::string& basePath);
    StageBounds ComputeStageBounds(int stage, int blockerLists, int platformLists) const;
    // Builds the stage; returns the number of rescue platforms placed.
    int GenerateLevel();
    float GetModuleSize(const platform::Template& source);
    bool ExistsAlreadyInLevel(const platform::Template& source) const;

    // The layout as text, empty cells as ".".
    static std::string LevelDataText();

private:
    platform::Sequence Restart(float waitForSeconds);
    void SetHelpLine(std::string text);
    // The stage bounds divide by these; a scene that sets one to 0 or less gets the default.
    void CheckDivisors();
    void SendEvent(std::string_view name);
    // Counts a game event in the missions when the scene has a mission manager.
    void SendMissionEvent(MissionEventType type);
    void PlayPassLevelClip(int index);
    const platform::Template* PickObstacle(int list);
    // Places a module at the running position `x` and moves `x` past it; obstacles are tilted
    // to the ground, platforms stand upright.
    platform::GameObject* PlaceModule(const platform::Template& source, float& x, bool tilt);
    // The spawn point and the raft; returns the raft.
    platform::GameObject* PlaceStart(float& x);
    // `side` is -1 for the left end, 1 for the right.
    void PlaceBoundary(float x, float side);

    int currentScore = 0;
    std::string currentHelpText;
    TemplatePreview preview;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::LevelConfig::Level, "OIL_RIG", "DESERT", "SURVIVAL");
ROTAVO_ENUM_NAMES(rotavo::LevelConfig::LevelState, "INITIALIZING", "STARTING_UP", "RUNNING",
                  "PAUSED", "CONTINUE", "FINISHED", "DEAD", "RESTARTING");
