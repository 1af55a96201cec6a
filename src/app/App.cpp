#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/DumpCommand.h"
#include "app/EngineSetup.h"
#include "app/GameComponents.h"
#include "helicopter/Autopilot.h"
#include "helicopter/PlayerLogic.h"
#include "level/LevelConfig.h"
#include "level/menus/MenuManager.h"
#include "level/tutorial/TutorialScene.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContentValidator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/input/InputScript.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/UiInspector.h"
#include "progress/Constants.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "progress/StatsUtil.h"
#include "progress/Timer.h"
#include "progress/Timers.h"

namespace rotavo {

using namespace platform;

namespace {

// Unless --frames says otherwise, a headless run of `--stages N` stops after this many frames per
// stage even when nobody clears them (ten simulated minutes a stage).
constexpr int FRAME_CAP_PER_STAGE = 10 * 60 * 60;

// Counts the stages cleared as the stage number rises (starting over, back to stage 1, clears
// none and takes nothing back), and what each stage played cost: the hits the helicopters took,
// how many of them were flying into something that is no hazard, and the deaths.
class StageLog : public Component {
public:
    struct StagePlayed {
        int stage = 0;
        int hits = 0;
        int crashes = 0;
        int deaths = 0;
    };

    int cleared = 0;
    std::vector<StagePlayed> played;

    void LateUpdate() override {
        if (LevelConfig::levelNumber > lastStage) cleared += LevelConfig::levelNumber - lastStage;
        lastStage = LevelConfig::levelNumber;
        if (!LevelConfig::instance) return;
        if (played.empty() || played.back().stage != LevelConfig::levelNumber)
            played.push_back({LevelConfig::levelNumber});
        CountHits(played.back());
        int deaths = StatsUtil::GetInt(StatsUtil::Stat::DEATHS);
        played.back().deaths += deaths - lastDeaths;
        lastDeaths = deaths;
    }

private:
    void CountHits(StagePlayed& stage) {
        PlayerLogic* logic = helicopter.Get();
        // Looked up only while there is no flying helicopter to follow: a new stage or a continue.
        if (!logic || logic->state == PlayerLogic::PlayerState::DEAD) {
            GameObject* player = SceneManager::FindWithTag(Constants::TAG_PLAYER);
            PlayerLogic* found = player ? player->GetComponentInParent<PlayerLogic>() : nullptr;
            if (found && found != logic) {
                helicopter = logic = found;
                hitsSeen = crashesSeen = 0;
            }
        }
        if (!logic) return;
        stage.hits += logic->hitsTaken - hitsSeen;
        stage.crashes += logic->crashesTaken - crashesSeen;
        hitsSeen = logic->hitsTaken;
        crashesSeen = logic->crashesTaken;
    }

    int lastStage = LevelConfig::levelNumber;
    int lastDeaths = StatsUtil::GetInt(StatsUtil::Stat::DEATHS);
    Ref<PlayerLogic> helicopter;
    int hitsSeen = 0;
    int crashesSeen = 0;
};

// The lifetime counters and the balance at the start of a run, to tell what the run did.
struct RunStart {
    int saves = StatsUtil::GetInt(StatsUtil::Stat::SAVES);
    int deaths = StatsUtil::GetInt(StatsUtil::Stat::DEATHS);
    std::chrono::steady_clock::time_point wallClock = std::chrono::steady_clock::now();
    Ref<StageLog> stages =
        &GameObject::Create(SceneManager::PersistentScene(), "StageLog").AddComponent<StageLog>();

    int StagesCleared() const {
        const StageLog* log = stages.Get();
        return log ? log->cleared : 0;
    }
    nlohmann::json StagesPlayed() const {
        nlohmann::json list = nlohmann::json::array();
        if (const StageLog* log = stages.Get())
            for (const StageLog::StagePlayed& stage : log->played)
                list.push_back({{"stage", stage.stage},
                                {"hits", stage.hits},
                                {"crashes", stage.crashes},
                                {"deaths", stage.deaths}});
        return list;
    }
};

bool RunIsOver() {
    LevelConfig* level = LevelConfig::instance.Get();
    return level && level->levelState == LevelConfig::LevelState::DEAD;
}

// Ends the loop once its condition holds, after the frame's own work is done.
class QuitWhen : public Component {
public:
    std::function<bool()> condition;

    void LateUpdate() override {
        if (condition()) Engine::Current()->Quit();
    }
};

// A `--stages N` run ends when its stages are cleared or the run is over, in a window (the
// attract mode) as headless.
void QuitAfterStages(const CommandLine& line, const RunStart& start) {
    if (line.stages == 0) return;
    GameObject::Create(SceneManager::PersistentScene(), "QuitAfterStages")
        .AddComponent<QuitWhen>()
        .condition = [start, stages = line.stages] {
        return start.StagesCleared() >= stages || RunIsOver();
    };
}

// The most frames a headless run takes.
int HeadlessFrames(const CommandLine& line) {
    if (line.stages == 0 || line.framesGiven) return line.frames;
    return line.stages * FRAME_CAP_PER_STAGE;
}

// Every orderly end of the loop (window closed, a quit, SIGTERM or SIGINT, the last headless
// frame) keeps what the run earned. A run that never read the player state writes none. A quit
// mid-tutorial keeps the player's own model, not the trainer flown there.
void SaveProgress() {
    if (!GlobalPlayerState::IsLoaded()) return;
    if (TutorialScene* tutorial = TutorialScene::Find()) tutorial->RestoreModels();
    GlobalPlayerState::Save();
}

// Headless, the cooldown timers' wall clock runs with simulated time from the real start
// instant, so a run is reproducible and a countdown lasts its time however fast the run goes.
// Unscaled, as a wall clock runs on through a pause.
void UseSimulatedWallClock() {
    std::int64_t start = Timers::NowTicks();
    Timers::SetClock([start] {
        return start + static_cast<std::int64_t>(Time::UnscaledElapsed() *
                                                 static_cast<double>(Timer::TICKS_PER_SECOND));
    });
}

// The file's steps, or the reason it cannot be played (naming the file).
std::optional<InputScript> ReadInputScript(const std::string& file, std::string& error) {
    std::optional<std::string> text = FileSystem::ReadAll(file, &error);
    std::optional<InputScript> script = text ? InputScript::Parse(*text, error) : std::nullopt;
    if (!script) error = file + ": " + error;
    return script;
}

// The UI as drawn at the end: what a script could read and click.
nlohmann::json UiSummary() {
    nlohmann::json elements = nlohmann::json::array();
    for (const ui::UiElementInfo& element : ui::UiInspector::VisibleElements())
        elements.push_back({{"path", element.path},
                            {"text", element.text},
                            {"interactable", element.interactable},
                            {"selected", element.selected}});
    return elements;
}

// What a level run looks like at the end, for tests and benchmarks reading the summary.
void AddLevelSummary(nlohmann::json& summary) {
    LevelConfig* level = LevelConfig::instance.Get();
    if (!level) return;
    summary["level"] = std::string(EnumName(level->level));
    summary["levelState"] = std::string(EnumName(level->levelState));
    summary["stage"] = LevelConfig::levelNumber;
    summary["layout"] = LevelConfig::LevelDataText();
    summary["people"] = SceneManager::FindAllWithTag(Constants::TAG_PEOPLE).size();
    GameObject* player = SceneManager::FindWithTag(Constants::TAG_PLAYER);
    PlayerLogic* logic = player ? player->GetComponent<PlayerLogic>() : nullptr;
    summary["playerState"] =
        logic ? nlohmann::json(std::string(EnumName(logic->state))) : nlohmann::json(nullptr);
    if (logic) {
        Vector3 at = logic->transform().Position();
        summary["playerPosition"] = {at.x, at.y};
        summary["playerRotation"] = logic->transform().Rotation();
    }
    MenuManager* menus = level->menuManager.Get();
    summary["menuState"] =
        menus ? nlohmann::json(std::string(EnumName(menus->state))) : nlohmann::json(nullptr);
    if (level->level == Level::SURVIVAL) summary["timeSurvived"] = level->stopwatchTimer;
}

// A survival run has no stages to clear: it counts as played once it has ended.
bool StagesLeftToClear(const CommandLine& line, const RunStart& start) {
    if (line.stages == 0) return false;
    LevelConfig* level = LevelConfig::instance.Get();
    if (level && level->level == Level::SURVIVAL) return !RunIsOver();
    return start.StagesCleared() < line.stages;
}

void PrintSummary(const std::string& startScene, const Engine& engine, const RunStart& start) {
    std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start.wallClock;
    nlohmann::json summary{{"scene", SceneManager::ActiveScene().Name()},
                           {"startScene", startScene},
                           {"frames", engine.FramesRun()},
                           {"simSeconds", Time::Elapsed()},
                           {"wallSeconds", wall.count()},
                           {"objects", SceneManager::ObjectCount()},
                           {"stagesCleared", start.StagesCleared()},
                           {"stagesPlayed", start.StagesPlayed()},
                           {"saved", StatsUtil::GetInt(StatsUtil::Stat::SAVES) - start.saves},
                           {"deaths", StatsUtil::GetInt(StatsUtil::Stat::DEATHS) - start.deaths},
                           {"coins", GlobalPlayerState::Instance().coins},
                           {"ui", UiSummary()}};
    AddLevelSummary(summary);
    std::cout << summary.dump() << std::endl;
}

// Selects the catalogue's own record of the model, or names the ids there are.
bool SelectCatalogueModel(const std::string& id, std::string& error) {
    std::string ids;
    for (const std::shared_ptr<Rotavo>& model : GlobalPlayerState::ALL_ROTAVOS) {
        if (model->Id() == id) {
            GlobalPlayerState::Instance().selectedRotavo = model;
            return true;
        }
        ids += (ids.empty() ? "" : ", ") + std::string(model->Id());
    }
    error = "no model \"" + id + "\" (models: " + ids + ")";
    return false;
}

std::string SceneList() {
    std::string list;
    for (const auto& name : SceneManager::AllSceneNames())
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

}  // namespace

int App::Main(const std::vector<std::string>& arguments) {
    std::string error;
    std::optional<CommandLine> line = CommandLine::Parse(arguments, error);
    if (!line) {
        std::cerr << "rotavo: " << error << "\n" << CommandLine::Usage();
        return 2;
    }
    if (line->help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (line->version) {
        std::cout << "rotavo " << ROTAVO_VERSION << '\n';
        return 0;
    }
    DataFolder::SetApplication("", "Rotavo");
    if (!line->dataDir.empty()) DataFolder::SetOverride(line->dataDir);
    if (line->tool != CommandLine::Tool::None) return RunDumpCommand(*line);

    RegisterComponents();
    EngineSetup::LoadContentSettings();
    if (line->validateContent) return RunContentValidation(std::cout, std::cerr);

    std::string scene = line->scene.empty() ? FIRST_SCENE : line->scene;
    if (!SceneManager::SceneExists(scene)) {
        std::cerr << "rotavo: no scene named \"" << scene << "\" (scenes: " << SceneList() << ")\n";
        return 2;
    }

    std::optional<InputScript> script;
    if (!line->inputScript.empty()) {
        script = ReadInputScript(line->inputScript, error);
        if (!script) {
            std::cerr << "rotavo: " << error << '\n';
            return 2;
        }
    }

    EngineOptions options;
    options.headless = line->headless;
    options.seed = line->seed;
    options.quitOnSignals = true;
    LevelConfig::levelNumber = line->stage;
    Engine engine(options);
    if (line->headless) UseSimulatedWallClock();
    // Before the input module, so a step's input reads in the frame it falls due.
    if (script)
        engine.AddModule(
            std::make_unique<InputScriptPlayer>(std::move(*script), &ui::UiInspector::ClickPoint));
    EngineSetup setup;
    setup.headless = line->headless;
    setup.render = !line->noRender;
    setup.fullscreen = line->fullscreen;
    setup.AddModules(engine);
    if (line->autopilot)
        GameObject::Create(SceneManager::PersistentScene(), "Autopilot").AddComponent<Autopilot>();
    if (!line->rotavo.empty() && !SelectCatalogueModel(line->rotavo, error)) {
        std::cerr << "rotavo: " << error << '\n';
        return 2;
    }
    RunStart start;
    QuitAfterStages(*line, start);
    SceneManager::LoadNow(scene);
    // A scene that cannot be read leaves the empty start-up scene: nothing to play.
    if (SceneManager::ActiveScene().Name() != scene) {
        std::cerr << "rotavo: the scene \"" << scene << "\" cannot be read\n";
        return 1;
    }
    if (line->headless) {
        engine.StepFrames(HeadlessFrames(*line));
    } else {
        engine.Run();
    }
    SaveProgress();
    int exitCode = StagesLeftToClear(*line, start) ? 1 : 0;
    if (!line->screenshot.empty()) {
        RenderModule* render = RenderModule::Current();
        if (!render || !render->SaveScreenshot(line->screenshot, &error)) {
            std::cerr << "rotavo: no screenshot written to " << line->screenshot << ": " << error
                      << '\n';
            exitCode = 1;
        }
    }
    if (line->headless) PrintSummary(scene, engine, start);
    Preferences::Save();
    return exitCode;
}

}  // namespace rotavo
