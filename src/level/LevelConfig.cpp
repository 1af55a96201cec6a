/*
 * Runs one stage of a level, from building it to the next scene load, as a state machine around
 * levelState. Awake loads the modules; Start finds the collaborators, builds the stage and calls
 * StartUp; Update calls Run once the camera drive is over. The last rescue leads from OnSave to
 * Finish, while a crash goes through Continue to either DoContinue or Die. Restart reloads the
 * same scene, so values that must reach the next stage, such as levelNumber, are static. The
 * longer steps are sequences that wait, and levelState can change during those waits.
 */
#include "level/LevelConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "helicopter/PlayerLogic.h"
#include "level/CoinTextUpdater.h"
#include "level/FollowPlayer.h"
#include "level/LevelGenerator.h"
#include "level/MusicPlayer.h"
#include "level/Platform.h"
#include "level/PlayerSpawn.h"
#include "level/SceneTransition.h"
#include "level/menus/MenuManager.h"
#include "level/tutorial/TutorialScene.h"
#include "missions/MissionManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/localization/Localization.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "progress/Constants.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "progress/Timer.h"
#include "progress/Timers.h"
#include "services/LanguageInitializer.h"
#include "services/PlatformUtil.h"
#include "services/achievements/AchievementUtil.h"
#include "services/ads/AdManager.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/gameservices/GameServices.h"
#include "services/logging/Log.h"
#include "services/rating/AppiraterUtil.h"
#include "services/share/ShareUtil.h"

namespace rotavo {

using namespace platform;

// Points to the controller whose Awake ran last. IsRunning goes through it and answers false while
// it is empty.
Ref<LevelConfig> LevelConfig::instance;
// Needs an entry for every Level value: GetLevelName reads it with at(), which throws
// std::out_of_range for a missing key.
const std::map<LevelConfig::Level, std::string> LevelConfig::levelNames{
    {Level::OIL_RIG, "Oil Rig"}, {Level::DESERT, "Desert"}, {Level::SURVIVAL, "Survival"}};
// Static so that it survives the reload between stages: Finish raises it, StartUp in the reloaded
// scene copies it into stage, and StartOver puts it back to 1.
int LevelConfig::levelNumber = 1;
// Layout of the stage built last, kept by GenerateLevel and turned into readable text by
// LevelDataText.
std::u16string LevelConfig::levelData;
// Set when a stage is cleared but shown by Die, which may come a scene load later, hence static.
bool LevelConfig::isHighScore = false;

namespace {

constexpr float STAGE_TEXT_SECONDS = 2.f;
// Waited twice in a row: Finish pauses this long and then hands the same value to RestartLevel, so
// the scene change starts about 5 seconds after the stage is cleared.
constexpr float FINISH_RESTART_SECONDS = 2.5f;
constexpr float CONTINUE_MIN_DELAY = 0.3f;
constexpr float CONTINUE_MAX_DELAY = 1.f;
constexpr float CONTINUE_OFFER_DELAY = 1.8f;
constexpr float TUTORIAL_DIE_SECONDS = 2.f;
// From the tutorial's last rescue to the way out, time to read the well done.
constexpr float TUTORIAL_LEAVE_SECONDS = 5.f;
// Stage number per step up the list of stage-cleared sounds.
constexpr int STAGES_PER_PASS_CLIP = 5;
constexpr const char* MAIN_MENU_SCENE = "menutest";
constexpr const char* SELECT_ROTAVO_SCENE = "selectrotavo";
// Stages whose clearing unlocks an achievement.
constexpr int ACE_PILOT_STAGE = 10;
constexpr int TOP_GUN_STAGE = 15;

}  // namespace

void LevelConfig::Reflect(Fields& fields) {
    fields.Field("level", level);
    fields.Field("passLevelClips", passLevelClips);
    fields.Field("chopper", chopper);
    fields.Field("raft", raft);
    fields.Field("defaultModuleWidth", defaultModuleWidth, Range::POSITIVE);
    fields.Field("helpText", helpText);
    fields.Field("levelBoundary", levelBoundary);
    fields.Field("generateLevel", generateLevel);
    fields.Field("tutorialHelperAfterTutorial", tutorialHelperAfterTutorial);
    fields.Field("overrideObstacles", overrideObstacles);
    fields.Field("overrideIndex", overrideIndex, Range::NON_NEGATIVE);
    fields.Field("maxRescuees", maxRescuees, Range::NON_NEGATIVE);
    fields.Field("increaseRescueesLevel", increaseRescueesLevel, Range::AtLeast(1));
    fields.Field("minLengthBase", minLengthBase, Range::NON_NEGATIVE);
    fields.Field("minLength", minLength, Range::NON_NEGATIVE);
    fields.Field("maxLengthBase", maxLengthBase, Range::NON_NEGATIVE);
    fields.Field("maxLength", maxLength, Range::NON_NEGATIVE);
    fields.Field("maxWideness", maxWideness, Range::DISTANCE);
    fields.Field("minWideness", minWideness, Range::DISTANCE);
    fields.Field("minObstacleDifficultyRatio", minObstacleDifficultyRatio, Range::POSITIVE);
    fields.Field("maxObstacleDifficultyRatio", maxObstacleDifficultyRatio, Range::POSITIVE);
    fields.Field("chopperMinY", chopperMinY, Range::WORLD);
    // Equal bounds pass this check and the two below, so a range may be narrowed to a single
    // value.
    fields.Require(minLengthBase <= maxLengthBase, {"minLengthBase", "maxLengthBase"},
                   "minLengthBase is above maxLengthBase");
    fields.Require(minLength <= maxLength, {"minLength", "maxLength"},
                   "minLength is above maxLength");
    fields.Require(minWideness <= maxWideness, {"minWideness", "maxWideness"},
                   "minWideness is above maxWideness");

    // The getters capture this and work out their value when called, so they give the current
    // state and not a copy taken at registration.
    fields.Property("levelState", [this] { return std::string(EnumName(levelState)); });
    fields.Property("Stage", [this] { return stage; });
    fields.Property("LevelName", [this] { return GetLevelName(); });
    fields.Property("CurrentScore", [this] { return CurrentScore(); });
    fields.Property("CurrentStage", [this] { return CurrentStage(); });
    fields.Property("CurrentTime", [this] { return CurrentTime(); });
    fields.Property("BestTime", [this] { return BestTime(); });
    fields.Property("HighScore", [this] { return HighScore(); });
    fields.Property("HelpText", [this] { return currentHelpText; });
    fields.Property("coinsPerContinue", [this] { return coinsPerContinue; });

    fields.Operation("Pause", [this] { Pause(); });
    fields.Operation("Resume", [this] { Resume(); });
    fields.Operation("TogglePause", [this] { TogglePause(); });
    fields.Operation("ShowHud", [this] { ShowHud(); });
    fields.Operation("Tutorial", [this] { Tutorial(); });
    fields.Operation("Die", [this] { Die(); });
    fields.Operation("ContinueWithCoins", [this] { ContinueWithCoins(); });
    fields.Operation("ContinueWithVideo", [this] { ContinueWithVideo(); });
    fields.Operation("StartOver", [this] { StartOver(); });
    fields.Operation("GoToMainMenu", [this] { GoToMainMenu(); });
    fields.Operation("SelectRotavo", [this] { SelectRotavo(); });
}

void LevelConfig::Awake() {
    instance = this;
    std::string basePath = GetAssetPath();
    blockerModules = LoadModules(basePath + std::string(BLOCKERS_FOLDER));
    rescueeModules = LoadModules(basePath + std::string(PLATFORMS_FOLDER));
    // Modules are loaded in any case, but an empty list matters only to a level that builds
    // itself, so only then is it reported.
    if (generateLevel) {
        for (auto [lists, folder] : {std::pair{&blockerModules, BLOCKERS_FOLDER},
                                     std::pair{&rescueeModules, PLATFORMS_FOLDER}}) {
            if (lists->empty())
                Logger::Warning("No module templates in \"" + basePath + std::string(folder) +
                                "0\": the level needs at least that folder");
        }
    }
    std::string listing = "Loaded modules:";
    for (const auto* lists : {&blockerModules, &rescueeModules})
        for (size_t i = 0; i < lists->size(); ++i)
            for (const Template* module : (*lists)[i].list)
                listing += "\n" + std::to_string(i) + ";" + module->Name();
    Log::Debug(listing);
}

void LevelConfig::Start() {
    // Collaborators are looked up once the whole scene is live.
    menuManager = SceneManager::FindObjectOfType<MenuManager>();
    if (!menuManager)
        Logger::Warning("No MenuManager in scene \"" + gameObject().scene().Name() +
                        "\": the level shows no menus");
    shareUtil = SceneManager::FindObjectOfType<ShareUtil>();
    adManager = SceneManager::FindObjectOfType<AdManager>();
    if (!adManager)
        Logger::Warning("No AdManager in scene \"" + gameObject().scene().Name() +
                        "\": continues by video are not offered");
    missionManager = SceneManager::FindObjectOfType<MissionManager>();
    if (!missionManager)
        Logger::Warning("No MissionManager in scene \"" + gameObject().scene().Name() +
                        "\": missions do not count this level");
    LanguageInitializer::Init();
    // At this point the collaborators have been looked up, but the stage is not built and StartUp
    // has not run, so code in OnStart cannot count on generated objects.
    OnStart();
    // The camera is looked up only for a generated level. Without one, Update never gets past its
    // STARTING_UP branch, and other code has to call Run.
    if (generateLevel) {
        GenerateLevel();
        followPlayer = SceneManager::FindObjectOfType<FollowPlayer>();
        if (FollowPlayer* camera = followPlayer.Get()) {
            camera->InitCamera();
        } else {
            Logger::Warning("No FollowPlayer in scene \"" + gameObject().scene().Name() +
                            "\": the level stays in STARTING_UP until it is run");
        }
    }
    StartUp();
}

// Takes the number of the stage into the member stage, which keeps it while Finish already moves
// levelNumber on. The state stays STARTING_UP until Update sees the camera drive end.
void LevelConfig::StartUp() {
    levelState = LevelState::STARTING_UP;
    stage = levelNumber;
    SendMissionEvent(MissionEventType::START_LEVEL);
    ShowHelpText(Localization::Get("ui.hud.stage") + " " + std::to_string(levelNumber),
                 STAGE_TEXT_SECONDS);
    // The price of a continue grows with the stage but has a floor: in stage 12 it is 12 coins,
    // unless MIN_COINS_PER_CONTINUE is higher.
    coinsPerContinue = std::max(levelNumber, MIN_COINS_PER_CONTINUE);
    SendEvent("start");
}

void LevelConfig::Update() {
    // The back button alone pauses: a controller's "Submit" is its A, which switches the tool.
    if (Input::GetButtonDown("Cancel")) {
        // What the back key does depends on the state: it pauses, resumes, or turns down the
        // offered continue. In STARTING_UP, DEAD and RESTARTING it does nothing.
        switch (levelState) {
            case LevelState::RUNNING:
                // In the tutorial the back key finishes it instead.
                if (!TutorialScene::Find()) Pause();
                break;
            case LevelState::FINISHED:
                Pause();
                break;
            case LevelState::PAUSED:
                Resume();
                break;
            case LevelState::CONTINUE:
                Die();
                break;
            default:
                break;
        }
    }
    if (levelState == LevelState::RUNNING) {
        // Only RUNNING adds to the stopwatch, so the camera drive, pauses and the wait for a
        // continue are not counted.
        stopwatchTimer += Time::DeltaTime();
    } else if (levelState == LevelState::STARTING_UP) {
        FollowPlayer* camera = followPlayer.Get();
        // Returning here also skips the countdown below, so the stage text shown by StartUp starts
        // its 2 seconds only when the camera has arrived.
        if (!camera || camera->CameraDriveActive()) return;
        Run();
    }
    if (helpTextDuration > 0.f) {
        helpTextDuration -= Time::DeltaTime();
        // At exactly 0 the text is due too, or it would stay up for good.
        if (helpTextDuration <= 0.f) {
            SetHelpLine("");
            helpTextDuration = 0.f;
        }
    }
}

// Handles only the way out: coming back does not resume, the player does that from the pause. In
// the other states no pause is started.
void LevelConfig::OnApplicationPause(bool paused) {
    if (paused && (levelState == LevelState::RUNNING || levelState == LevelState::FINISHED))
        Pause();
}

bool LevelConfig::IsRunning() {
    LevelConfig* current = instance.Get();
    return current && current->levelState == LevelState::RUNNING;
}

const std::string& LevelConfig::GetLevelName() const {
    return levelNames.at(level);
}

std::string LevelConfig::BestTime() const {
    return GetFormatedTime(GlobalPlayerState::Instance().BestTime);
}

int LevelConfig::HighScore() const {
    return GlobalPlayerState::Instance().GetHighScore(level);
}

// Formats seconds as minutes, seconds and milliseconds: 75.25 gives "01:15:250". Rounding comes
// before the split so that a carry reaches the minutes: 59.9996 becomes 60.0 and prints
// "01:00:000". There is no hours part, so 3600 prints "60:00:000".
std::string LevelConfig::GetFormatedTime(float time) {
    // To whole milliseconds first, halves to even.
    double rounded = std::nearbyint(static_cast<double>(time * 1000.f)) / 1000.0;
    int whole = static_cast<int>(rounded);
    double fraction = std::round((rounded - whole) * 10000.0) / 10000.0;
    int milliseconds = static_cast<int>(fraction * 1000.0);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%03d", whole / 60, whole % 60, milliseconds);
    return text;
}

// Books one rescue and returns the coins it earned. The stage or tutorial ends when no object with
// the people tag is found, so the rescued person must no longer be found under that tag when this
// is called, or the last rescue would not end it.
int LevelConfig::OnSave(Human* human) {
    SendMissionEvent(MissionEventType::PERSON_SAVE);
    size_t left = SceneManager::FindAllWithTag(Constants::TAG_PEOPLE).size();
    GlobalPlayerState& progress = GlobalPlayerState::Instance();
    int coins = progress.SavePerson(levelNumber);
    // Rank points grow with every rescue, more for a VIP; a tagged object without a person
    // earns none.
    if (human) progress.AwardAwesomeness(*human);
    if (left == 0) StartSequence(TutorialScene::Find() ? FinishTutorial() : Finish());
    return coins;
}

// Shows a line for the given number of seconds. Update counts down only values above 0, so a
// duration of 0 leaves the text up until another one replaces it.
void LevelConfig::ShowHelpText(std::string text, float duration) {
    SetHelpLine(std::move(text));
    helpTextDuration = duration;
}

// The text is stored as well as displayed, so the HelpText property works even when no text
// element is set.
void LevelConfig::SetHelpLine(std::string text) {
    currentHelpText = std::move(text);
    if (ui::Text* line = helpText.Get()) line->text = currentHelpText;
}

void LevelConfig::Run() {
    levelState = LevelState::RUNNING;
    if (MissionManager* missions = missionManager.Get()) missions->CheckForMissions();
    // The television has no pause menu to find the help in, so it opens once by itself.
    if (PlatformUtil::Current() == PlatformUtil::Platform::APPLE_TV &&
        !GlobalPlayerState::Instance().HasPassedTutorial)
        Tutorial();
}

void LevelConfig::Pause() {
    // A second call while paused must not store PAUSED as the state to return to, or Resume could
    // never leave the pause.
    if (levelState != LevelState::PAUSED) {
        stateBeforePause = levelState;
        levelState = LevelState::PAUSED;
    }
    // Taken before the menu is shown, and put into the menu's image before that menu appears.
    TakeScreenshot();
    if (MenuManager* menus = menuManager.Get()) {
        LoadScreenshotInto(menus->pauseMenu);
        menus->ShowPauseMenu();
    }
    Time::SetTimeScale(0.f);
}

// May also be called when nothing is paused, as ShowHud does: the state then stays as it is, and
// only the time scale and the HUD are set.
void LevelConfig::Resume() {
    if (levelState == LevelState::PAUSED) levelState = stateBeforePause;
    Time::SetTimeScale(1.f);
    if (MenuManager* menus = menuManager.Get()) menus->ShowHud();
}

// Switches the state alone. The time scale and the menus stay as they are, unlike with Pause and
// Resume.
void LevelConfig::TogglePause() {
    if (levelState == LevelState::PAUSED) {
        levelState = stateBeforePause;
    } else {
        stateBeforePause = levelState;
        levelState = LevelState::PAUSED;
    }
}

void LevelConfig::ShowHud() {
    if (MenuManager* menus = menuManager.Get()) menus->ShowHud();
    Resume();
}

void LevelConfig::Tutorial() {
    if (MenuManager* menus = menuManager.Get()) menus->ShowTutorial();
}

// Clears the stage: reports it, saves the progress, moves levelNumber on and reloads the scene.
// Setting FINISHED at once matters, because a Continue that starts afterwards sees it and leaves
// the cleared stage alone.
Sequence LevelConfig::Finish() {
    // A stage cannot be cleared after a crash.
    if (levelState == LevelState::CONTINUE || levelState == LevelState::DEAD) co_return;
    levelState = LevelState::FINISHED;
    SendEvent("finish");
    // The sound steps up every five stages and stays at the last one: with three clips, stage 4
    // plays index 0, stage 7 index 1 and stage 20 index 2. With no clips the index is -1, which
    // PlayPassLevelClip ignores.
    PlayPassLevelClip(
        std::min(static_cast<int>(passLevelClips.size()) - 1, levelNumber / STAGES_PER_PASS_CLIP));
    SendMissionEvent(MissionEventType::PASS_LEVEL);
    if (MenuManager* menus = menuManager.Get()) menus->ShowCompleteMenu();
    isHighScore = GlobalPlayerState::Instance().OnFinishLevel(level, levelNumber);
    // Compared for equality, so only clearing exactly stage 10 or 15 triggers an achievement.
    if (levelNumber == ACE_PILOT_STAGE)
        AchievementUtil::TriggerAchievement(AchievementEnum::ACE_PILOT);
    else if (levelNumber == TOP_GUN_STAGE)
        AchievementUtil::TriggerAchievement(AchievementEnum::TOP_GUN);
    // A cleared stage is kept whatever ends the run later, a kill included, with the lifetime
    // statistics it counted: those first, so a save file that shows the stage has them too.
    Preferences::Save();
    GlobalPlayerState::Save();
    // Raised only now, since the events, the sound, the high score and the achievements above all
    // need the number of the stage just cleared.
    ++levelNumber;
    currentScore = levelNumber;
    co_await WaitForSeconds{FINISH_RESTART_SECONDS};
    RestartLevel(FINISH_RESTART_SECONDS);
}

Sequence LevelConfig::FinishTutorial() {
    // The shortcut key and the last rescue may both come; the tutorial ends once.
    if (TutorialScene* tutorial = TutorialScene::Find(); tutorial && tutorial->IsFinished())
        co_return;
    int last = static_cast<int>(passLevelClips.size()) - 1;
    // The inner max keeps the upper bound at 0 or more, because std::clamp is undefined when the
    // upper bound is below the lower. With no clips this gives index 0, which PlayPassLevelClip
    // rejects as out of range.
    PlayPassLevelClip(std::clamp(levelNumber / STAGES_PER_PASS_CLIP, 0, std::max(last, 0)));
    // The player's own model is back before the state is written, or the save would keep the
    // training model selected at level 0.
    if (TutorialScene* tutorial = TutorialScene::Find()) tutorial->OnTutorialFinished();
    GlobalPlayerState::Instance().OnFinishTutorial();
    GlobalPlayerState::Save();
    if (GameObject* helper = tutorialHelperAfterTutorial.Get()) helper->SetActive(true);
    co_await WaitForSeconds{TUTORIAL_LEAVE_SECONDS};
    // Looked up again after the wait and not kept from before it, as the tutorial scene object may
    // be gone by then.
    if (TutorialScene* tutorial = TutorialScene::Find()) tutorial->SkipTutorialTransition();
}

Sequence LevelConfig::DieTutorial() {
    // A crash after the last rescue does not take the player back into the tutorial.
    if (TutorialScene* tutorial = TutorialScene::Find(); tutorial && tutorial->IsFinished())
        co_return;
    // The message lasts as long as the wait before the reload, so it covers the whole time until
    // the tutorial starts again.
    ShowHelpText(Localization::Get(Constants::TUTORIAL_DIE), TUTORIAL_DIE_SECONDS);
    RestartLevel(TUTORIAL_DIE_SECONDS);
}

// Handles a crash: after 2.1 to 2.8 seconds in two waits it either offers a continue or ends the
// run. CONTINUE is set before the first wait, which blocks Finish and lets the back key call Die.
Sequence LevelConfig::Continue() {
    // A crash after the stage was cleared has no consequence.
    if (levelState == LevelState::FINISHED) co_return;
    levelState = LevelState::CONTINUE;
    StopMusic();
    SendEvent("die");
    co_await WaitForSeconds{Random::Shared().Range(CONTINUE_MIN_DELAY, CONTINUE_MAX_DELAY)};
    // Skipped if the run has ended during the wait, because Die has by then loaded its screenshot
    // into the finished menu.
    if (levelState == LevelState::CONTINUE) TakeScreenshot();
    SendScoreToLeaderboard(GetScore());
    co_await WaitForSeconds{CONTINUE_OFFER_DELAY};
    SendScoreToLeaderboard(GetScore());
    // The player may have ended the run with the back key meanwhile.
    if (levelState != LevelState::CONTINUE) co_return;
    // With neither coins nor a video at hand there is nothing to offer, so the run ends without a
    // menu. If a continue is possible but there is no menu manager, the state stays CONTINUE until
    // the back key or an operation moves it on.
    if (!ContinuePossibleWithCoins() && !ContinuePossibleWithVideo())
        Die();
    else if (MenuManager* menus = menuManager.Get())
        menus->ShowContinueMenu();
}

void LevelConfig::SendScoreToLeaderboard(std::int64_t score) const {
    GameServices::ReportScore(score, GetLeaderboardId());
}

bool LevelConfig::ContinuePossibleWithCoins() {
    // A balance equal to the price is enough: 5 coins pay for a continue that costs 5.
    return GlobalPlayerState::Instance().coins >= coinsPerContinue;
}

// Both conditions must hold: the cooldown started by the last finished ad has run out, and an ad
// manager is present with a video available.
bool LevelConfig::ContinuePossibleWithVideo() {
    if (Timers::GetRemaining(Timer::IN_GAME_CONTINUE_COOLDOWN) > 0) return false;
    AdManager* ads = adManager.Get();
    return ads && ads->IsRewardedVideoAvailable();
}

// Pays with the price set in StartUp and goes straight to DoContinue, where true simply means that
// the continue has been earned.
void LevelConfig::ContinueWithCoins() {
    Analytics::CustomEvent("continueCoins",
                           {{"stage", levelNumber},
                            {"rotavo", GlobalPlayerState::Instance().SelectedRotavo().Name()},
                            {"continueCoinAmount", coinsPerContinue}});
    GlobalPlayerState::Instance().SpendCoins(coinsPerContinue);
    DoContinue(true);
}

void LevelConfig::ContinueWithVideo() {
    SendEvent("continueAds");
    Analytics::CustomEvent(AnalyticsEvents::WATCH_AD);
    AppiraterUtil::SignificantAppiraterEvent();
    AdManager* ads = adManager.Get();
    if (!ads) {
        Logger::Warning("No AdManager in the level: the video continue is not available");
        return;
    }
    // The ad may finish after this controller is gone.
    ads->ShowRewardedVideo([self = Ref<LevelConfig>(this)](bool adFinished) {
        if (LevelConfig* config = self.Get()) config->DoContinueAds(adFinished);
    });
}

// Only an ad watched to the end restarts the cooldown. After a broken-off ad nothing changes: the
// state remains CONTINUE, and the video can be tried again.
void LevelConfig::DoContinueAds(bool adFinished) {
    if (adFinished) Timers::ResetTimer(Timer::IN_GAME_CONTINUE_COOLDOWN);
    DoContinue(adFinished);
}

// Puts the player back into the same stage: platforms are reset, the old raft and helicopter are
// replaced, and the camera gets the new helicopter. levelNumber and the stopwatch are left alone,
// so the run goes on from where it stopped.
void LevelConfig::DoContinue(bool adFinished) {
    if (!adFinished) return;
    for (Platform* platform : SceneManager::FindObjectsOfType<Platform>()) platform->Reset();
    // Removes at most one object per tag; either may already be gone, hence the check.
    for (std::string_view tag : {Constants::TAG_RAFT, Constants::TAG_PLAYER})
        if (GameObject* old = SceneManager::FindWithTag(tag)) Destroy(*old);
    if (const Template* source = raft.Get()) Templates::Instantiate(*source, raftPosition, 0.f);
    if (PlayerSpawn* spawn = playerSpawn.Get()) {
        GameObject* helicopter = spawn->SpawnPlayer();
        if (FollowPlayer* camera = followPlayer.Get(); camera && helicopter)
            camera->OnContinue(helicopter->GetComponent<PlayerLogic>());
    }
    // Goes directly to RUNNING, past STARTING_UP and Run, so there is no second camera drive and
    // no new mission check.
    levelState = LevelState::RUNNING;
    if (MenuManager* menus = menuManager.Get()) menus->ShowHud();
    // The coin counter shows the balance again: the continue's price is paid.
    if (auto* counter = SceneManager::FindObjectOfType<CoinTextUpdater>())
        counter->UpdateCoinText();
}

// Ends the run for good. DEAD keeps a late Finish from clearing the stage, and it also stops a
// Continue that is still waiting from offering its menu.
void LevelConfig::Die() {
    levelState = LevelState::DEAD;
    SendMissionEvent(MissionEventType::PLAYER_DEATH);
    if (MenuManager* menus = menuManager.Get()) {
        LoadScreenshotInto(menus->finishedMenu);
        menus->ShowFinishedMenu(isHighScore);
    }
    StopMusic();
    GlobalPlayerState::Save();
    // The stage the run ended in does not count: dying in stage 4 gives 3, dying in stage 1 gives
    // 0.
    currentScore = levelNumber - 1;
    if (AdManager* ads = adManager.Get()) ads->IncrementInterstitialCounter();
}

void LevelConfig::RestartLevel(float waitForSeconds) {
    StartSequence(Restart(waitForSeconds));
}

// Loads the current scene again by name. RESTARTING is set before the wait, so neither the back
// key nor leaving the application pauses the level in between.
Sequence LevelConfig::Restart(float waitForSeconds) {
    levelState = LevelState::RESTARTING;
    co_await WaitForSeconds{waitForSeconds};
    SceneTransition::GoTo(gameObject().scene().Name());
}

void LevelConfig::StartOver() {
    // Sent before levelNumber is reset, so that the event carries the stage the player had
    // reached.
    SendEvent(AnalyticsEvents::START_OVER);
    // Pause leaves the time scale at 0, so it has to be set back when the player starts over from
    // there.
    Time::SetTimeScale(1.f);
    levelNumber = 1;
    StartSequence(Restart(0.f));
}

void LevelConfig::GoToMainMenu() {
    Time::SetTimeScale(1.f);
    LeaveLevelFor(MAIN_MENU_SCENE);
}

void LevelConfig::SelectRotavo() {
    LeaveLevelFor(SELECT_ROTAVO_SCENE);
}

// Goes to the given scene if it exists and leaves levelNumber untouched; otherwise the level
// itself starts again from stage 1.
void LevelConfig::LeaveLevelFor(const char* sceneName) {
    if (SceneManager::SceneExists(sceneName)) {
        SceneTransition::GoTo(sceneName);
        return;
    }
    // The menus would start the next run at stage 1 too.
    Logger::Warning(std::string("No scene \"") + sceneName + "\": starting the level over instead");
    Time::SetTimeScale(1.f);
    levelNumber = 1;
    StartSequence(Restart(0.f));
}

void LevelConfig::StopMusic() {
    if (MusicPlayer* music = MusicPlayer::Instance()) music->StopMusic();
}

void LevelConfig::TakeScreenshot() {
    if (ShareUtil* share = shareUtil.Get()) share->TakeScreenshot();
}

// Any link may be absent: the screen, the holder below it or its image. In each case the
// screenshot is simply not shown.
void LevelConfig::LoadScreenshotInto(const Ref<GameObject>& screen) {
    GameObject* root = screen.Get();
    Transform* holder = root ? root->transform().Find(MenuManager::SCREENSHOT_PATH) : nullptr;
    auto* image = holder ? holder->gameObject().GetComponent<ui::RawImage>() : nullptr;
    if (image) ShareUtil::LoadScreenshot(*image);
}

// Reports levelNumber as it is at the time of the call, so a caller that changes the number has to
// send its event first.
void LevelConfig::SendEvent(std::string_view name) {
    Analytics::CustomEvent(name,
                           {{"stage", levelNumber},
                            {"rotavo", GlobalPlayerState::Instance().SelectedRotavo().Name()}});
}

void LevelConfig::SendMissionEvent(MissionEventType type) {
    if (MissionManager* missions = missionManager.Get()) missions->LaunchEvent(MissionEvent(type));
}

void LevelConfig::PlayPassLevelClip(int index) {
    if (index < 0 || index >= static_cast<int>(passLevelClips.size())) return;
    if (auto* source = GetComponent<AudioSource>()) {
        source->PlayOneShot(passLevelClips[index]);
    } else {
        Logger::Warning("LevelConfig on \"" + gameObject().Name() +
                        "\" has no AudioSource for its stage-cleared sounds");
    }
}

// Gives one character per cell, with a dot for an empty one, so positions match levelData. Other
// cells are narrowed to char, which keeps only codes that fit into it.
std::string LevelConfig::LevelDataText() {
    std::string text;
    text.reserve(levelData.size());
    for (char16_t cell : levelData)
        text += cell == LevelGenerator::EMPTY ? '.' : static_cast<char>(cell);
    return text;
}

// Stage building.

std::vector<ModuleList> LevelConfig::LoadModules(const std::string& basePath) {
    return StageBuilder::LoadModules(basePath);
}

// Builds the stage for levelNumber, keeps its layout in levelData and returns the number of
// platforms. The local variable hides the member stage, which StartUp sets later.
int LevelConfig::GenerateLevel() {
    stageBuilder.SetOwner(Owner());
    StageBuilder::Stage stage = stageBuilder.Build(levelNumber);
    levelData = std::move(stage.layout);
    return stage.platforms;
}

float LevelConfig::GetModuleSize(const Template& source) {
    return stageBuilder.GetModuleSize(source);
}

bool LevelConfig::ExistsAlreadyInLevel(const Template& source) const {
    return stageBuilder.ExistsAlreadyInLevel(source);
}

std::string LevelConfig::Owner() {
    return "LevelConfig on \"" + gameObject().Name() + "\"";
}

}  // namespace rotavo
