/*
 * Builds the small game world that the level tests play in: obstacle, platform, person,
 * helicopter, raft and boundary templates written as JSON into a sandbox, and a level scene that
 * refers to them by path. The constructor writes the templates, and LoadLevel then writes the
 * scene, loads it and runs one frame. After that, config() and camera() look up the live objects
 * on each call, so they need a loaded level. The remaining helpers push the level along or read
 * back what it left behind.
 */
#include "level/LevelSandbox.h"

#include <filesystem>

#include "helicopter/PlayerLogic.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/localization/Localization.h"
#include "progress/Constants.h"
#include "services/analytics/Analytics.h"

namespace rotavo::test {

using namespace platform;

namespace {

constexpr const char* PLATFORM = R"({"name": "Deck", "components": [{"type": "Blocker", "size": 8},
    {"type": "Platform", "humans": ["People/Person"]}],
  "children": [{"name": "Spot A", "tag": "HumanSpawn", "transform": {"position": [-1, 1]}},
               {"name": "Spot B", "tag": "HumanSpawn", "transform": {"position": [1, 1]}},
               {"name": "Railing"}]})";

}  // namespace

void WriteStageContent(const ContentSandbox& content) {
    // The first column is the path below "Blockers", so the digit in front picks the obstacle
    // folder: folder 0 gets three templates, folders 1 and 2 one each.
    const char* blockers[][2] = {
        {"0/Crate", R"({"name": "Crate", "components": [{"type": "Blocker", "size": 4}]})"},
        {"0/Pipe", R"({"name": "Pipe", "transform": {"position": [0, 2]},
                       "components": [{"type": "Blocker"}]})"},
        {"0/Crane", R"({"name": "Crane"})"},
        {"1/Tower", R"({"name": "Tower", "components": [{"type": "Blocker", "size": 5}]})"},
        {"2/Cannon", R"({"name": "Cannon", "components": [{"type": "Blocker", "size": 3}]})"},
    };
    for (auto& [path, json] : blockers)
        content.Write(std::string("templates/Oil Rig/Blockers/") + path + ".json", json);
    // All four folders hold the same Deck, so a test meets two HumanSpawn markers whichever
    // platform folder a level picks from.
    for (int folder = 0; folder < 4; ++folder)
        content.Write("templates/Oil Rig/Platforms/" + std::to_string(folder) + "/Deck.json",
                      PLATFORM);
    content.Write("templates/People/Person.json", R"({"name": "Person", "tag": "Ukko"})");
    content.Write("templates/Level/SpawnPoint.json",
                  R"({"name": "SpawnPoint", "transform": {"position": [0, 5]},
        "components": [{"type": "PlayerSpawn", "rotavoTemplates": ["Helicopters/Starter"]}]})");
    content.Write("templates/Helicopters/Starter.json", R"({"name": "Starter", "tag": "Player",
        "components": [{"type": "RotavoModel", "rotavoId": "starter"}, {"type": "PlayerLogic"}]})");
    content.Write("templates/Level/Raft.json",
                  R"({"name": "Raft", "tag": "Raft", "transform": {"position": [2, 0.5]},
        "components": [{"type": "Blocker", "size": 3}]})");
    content.Write("templates/Level/Boundary.json",
                  R"({"name": "Boundary", "components": [{"type": "Blocker", "size": 4}]})");
}

LevelSandbox::LevelSandbox() {
    // Scene JSON names components by these strings, so both types are registered before a test can
    // load a scene.
    ComponentRegistry::Register<TestCamera>("TestCamera");
    ComponentRegistry::Register<PlayerLogic>("PlayerLogic");
    // A fixed seed gives each test the same starting point for its random draws.
    Random::Shared().Seed(7);
    content.Write("localization/en.json", R"({"culture": "en", "texts": {"ui.hud.stage": "Stage",
        "tutorial.die": "Oops"}})");
    // The tables the reset loaded are the source tree's.
    Localization::Reset();
    WriteStageContent(content);
}

LevelConfig& LevelSandbox::LoadLevel(std::string_view extraConfigFields) {
    // The comma is added only when there are fields. For example, "maxRescuees": 1 turns the end
    // of the component into "maxWideness": 2, "maxRescuees": 1}, while an empty argument leaves it
    // closing right after the 2.
    std::string extra = extraConfigFields.empty() ? "" : ", " + std::string(extraConfigFields);
    std::string controller = R"({"type": "OilRigLevelConfig", "chopper": "Level/SpawnPoint",
        "raft": "Level/Raft", "levelBoundary": "Level/Boundary", "helpText": "Canvas/Help",
        "minWideness": 1, "maxWideness": 2)" +
                             extra + "}";
    content.Write("scenes/level.json", R"({"objects": [
        {"name": "Level", "components": [)" +
                                           controller + R"(]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Help", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
        {"name": "Ads", "components": [{"type": "RemovedAllAdsManager"}]},
        {"name": "Camera", "components": [{"type": "TestCamera"}]})" +
                                           (extraObjects.empty() ? "" : ",\n" + extraObjects) +
                                           R"(
    ]})");
    EXPECT_TRUE(SceneManager::LoadNow("level"));
    // The level's first frame runs before config() hands the level to the caller, so tests start
    // with a level that is already under way.
    Step();
    return config();
}

LevelConfig& LevelSandbox::config() {
    LevelConfig* current = LevelConfig::instance.Get();
    EXPECT_NE(current, nullptr);
    return *current;
}

TestCamera& LevelSandbox::camera() {
    return *SceneManager::FindObjectOfType<TestCamera>();
}

void LevelSandbox::EndCameraDrive() {
    // The camera reports its drive as active until this flag drops, and the frame after it lets
    // the level notice the change.
    camera().driving = false;
    Step();
}

void LevelSandbox::Tap(KeyCode key) {
    ScriptedInput::PressKey(key);
    ScriptedInput::ReleaseKey(key);
    Step();
}

int LevelSandbox::SaveEveryone() {
    // Everyone carrying the people tag is retagged before OnSave runs, so that call finds nobody
    // left under the tag. Its result goes back to the test.
    for (GameObject* person : SceneManager::FindAllWithTag(Constants::TAG_PEOPLE))
        person->SetTag("Untagged");
    return config().OnSave(nullptr);
}

std::string LevelSandbox::AnalyticsLog() const {
    // A read that yields nothing becomes an empty string, so tests can search the log without
    // checking for it first.
    return FileSystem::ReadAll(DataFolder::Resolve(Analytics::LOG_FILE)).value_or("");
}

void LevelSandbox::CopyMenuContent() {
    namespace fs = std::filesystem;
    for (const char* part : {"templates/UI", "sprites/ui", "sprites/Characters/Effects/Coin.svg",
                             "audio", "localization"}) {
        // The list mixes folders with a single file, Coin.svg, so it is the parent folder that is
        // made first: "sprites/Characters/Effects" for the coin, "sprites" for "sprites/ui".
        fs::create_directories((content.Root() / part).parent_path());
        // Overwriting matters for "localization": the constructor has already put an en.json
        // there, and copying onto an existing file without this option is an error.
        fs::copy(fs::path(ROTAVO_SOURCE_CONTENT_DIR) / part, content.Root() / part,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // The constructor loaded its own two short texts, so the tables are loaded again to pick up
    // the copied ones.
    Localization::Reset();
}

}  // namespace rotavo::test
