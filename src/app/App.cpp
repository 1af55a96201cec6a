#include "app/App.h"

#include <cstdio>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/EngineSetup.h"
#include "app/GameComponents.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/ContentValidator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/localization/Localization.h"
#include "platform/prefs/Preferences.h"

namespace rotavo {

using namespace platform;

namespace {

constexpr const char* LAYERS_FILE = "settings/layers.json";

void LoadSettings() {
    std::string error;
    if (auto text = FileSystem::ReadAll(ContentFolder::Resolve(LAYERS_FILE), &error)) {
        error = Layers::LoadNames(*text, std::string("content/") + LAYERS_FILE);
    }
    if (!error.empty()) Logger::Error(error + " (the built-in layer names are used)");
    Localization::Initialize("en");
}

int ValidateContent() {
    ContentReport report = ValidateAllContent();
    AudioClips::PreloadAll(&report);
    for (const auto& e : report.Errors()) std::cerr << e.Message() << '\n';
    size_t scenes = SceneManager::AllSceneNames().size();
    size_t templates = Templates::AllAssetPaths().size();
    if (!report.Ok()) {
        std::cerr << report.Errors().size() << " problem(s) in content (" << scenes << " scenes, "
                  << templates << " templates checked)\n";
        return 1;
    }
    std::cout << "Content is valid: " << scenes << " scenes and " << templates << " templates\n";
    return 0;
}

void PrintSummary(const std::string& scene, const Engine& engine) {
    nlohmann::json summary{{"scene", scene},
                           {"frames", engine.FramesRun()},
                           {"simSeconds", Time::Elapsed()},
                           {"objects", SceneManager::ObjectCount()}};
    std::cout << summary.dump() << std::endl;
}

std::string SceneList() {
    std::string list;
    for (const auto& name : SceneManager::AllSceneNames()) list += (list.empty() ? "" : ", ") + name;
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
    if (!line->dataDir.empty()) DataFolder::SetOverride(line->dataDir);

    RegisterComponents();
    LoadSettings();
    if (line->validateContent) return ValidateContent();

    std::string scene = line->scene.empty() ? FIRST_SCENE : line->scene;
    if (!SceneManager::SceneExists(scene)) {
        std::cerr << "rotavo: no scene named \"" << scene << "\" (scenes: " << SceneList() << ")\n";
        return 2;
    }

    EngineOptions options;
    options.headless = line->headless;
    options.seed = line->seed;
    Engine engine(options);
    EngineSetup{line->headless, true}.AddModules(engine);
    SceneManager::LoadNow(scene);
    if (line->headless) {
        engine.StepFrames(line->frames);
        PrintSummary(scene, engine);
        return 0;
    }
    engine.Run();
    Preferences::Save();
    return 0;
}

}  // namespace rotavo
