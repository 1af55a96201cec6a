/*
 * Keeps one active scene, swapped on each load, and one persistent scene whose objects outlive
 * those swaps. Load requests are only noted down; ProcessPendingLoad later carries out the newest
 * one through Replace, which reads the JSON, frees the old scene and has SceneBuilder fill the new
 * one. LoadNow takes the same route at once unless a frame is running. Lookups ask the active
 * scene first, then the persistent one. All state sits in a single function-local static.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Json.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneBuilder.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/FileSystem.h"

namespace rotavo::platform {

namespace {

struct Scenes {
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::string pendingName;
    std::shared_ptr<SceneLoad> pendingLoad;
    std::uint64_t loads = 0;
};

Scenes& scenes() {
    static Scenes s;
    return s;
}

// Keeps a name inside the scenes folder: "level1" passes, while "", "a/b" and "../level1" are
// refused. Two dots in a row are refused anywhere, so "a..b" fails too.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

std::filesystem::path SceneFile(std::string_view name) {
    return ContentFolder::Resolve("scenes") / (std::string(name) + ".json");
}

// Only one request can wait. The caller shares the returned object with the manager and sees its
// flags change once the load has been handled.
std::shared_ptr<const SceneLoad> Request(std::string_view name) {
    Scenes& s = scenes();
    // Without this, a caller waiting on the replaced request would wait forever.
    if (s.pendingLoad) s.pendingLoad->done = true;  // superseded by this request
    s.pendingName = std::string(name);
    s.pendingLoad = std::make_shared<SceneLoad>();
    return s.pendingLoad;
}

}  // namespace

Scene& SceneManager::ActiveScene() {
    auto& active = scenes().active;
    if (!active) active = std::make_unique<Scene>("");
    return *active;
}

Scene& SceneManager::PersistentScene() {
    auto& persistent = scenes().persistent;
    if (!persistent) persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    return *persistent;
}

bool SceneManager::SceneExists(std::string_view name) {
    return IsPlainName(name) && FileSystem::Exists(SceneFile(name));
}

std::vector<std::string> SceneManager::AllSceneNames() {
    std::vector<std::string> names;
    for (const auto& file : FileSystem::ListFiles(ContentFolder::Resolve("scenes"), ".json"))
        names.push_back(file.stem().string());
    return names;
}

namespace {

std::optional<nlohmann::json> ReadScene(std::string_view name, ContentReport& report) {
    std::string file = "content/scenes/" + std::string(name) + ".json";
    // Stays as the reported reason when the name is refused before any file is read.
    std::string error = "not a scene name";
    if (IsPlainName(name)) {
        if (auto text = FileSystem::ReadAll(SceneFile(name), &error))
            return ParseJson(*text, file, report);
    }
    report.Add(file, "", "cannot load scene \"" + std::string(name) + "\": " + error);
    return std::nullopt;
}

}  // namespace

bool SceneManager::LoadNow(std::string_view name, ContentReport* report) {
    // Freeing the scene under a running callback would pull the floor from under the frame.
    if (Engine* engine = Engine::Current(); engine && engine->InFrame()) {
        Logger::Warning("A scene load during a frame takes effect at the next frame: " +
                        std::string(name));
        // The result now tells only whether the scene file exists, and the caller's report stays
        // untouched.
        Request(name);
        return SceneExists(name);
    }
    return Replace(name, report);
}

bool SceneManager::Replace(std::string_view name, ContentReport* report) {
    ContentReport local;
    ContentReport& out = report ? *report : local;
    bool ok = false;
    // An unreadable or unparsable file leaves the old scene active and the count unchanged.
    if (auto document = ReadScene(name, out)) {
        // The old scene goes first, so nothing of it can see the new one.
        scenes().active.reset();
        scenes().active = std::make_unique<Scene>(std::string(name));
        // Counted before building, so Awake code run by Finish already sees the new number.
        // Content errors found later don't take it back.
        ++scenes().loads;
        SceneBuilder builder(*scenes().active, out);
        builder.BuildScene(*document, "content/scenes/" + std::string(name) + ".json");
        builder.Finish();
        // On errors the result is false, yet the new scene stays active with whatever was built.
        ok = out.Ok();
    }
    if (!report) local.Log();
    return ok;
}

void SceneManager::Validate(std::string_view name, ContentReport& report) {
    if (auto document = ReadScene(name, report)) {
        Scene scratch("scene check");
        SceneBuilder builder(scratch, report);
        builder.BuildScene(*document, "content/scenes/" + std::string(name) + ".json");
        // Resolves references, so broken ones are reported, but runs no Awake or OnEnable on the
        // scratch objects.
        builder.Finish(false);
    }
}

std::uint64_t SceneManager::LoadCount() {
    return scenes().loads;
}

std::shared_ptr<const SceneLoad> SceneManager::LoadScene(std::string_view name) {
    return Request(name);
}

std::shared_ptr<const SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    return Request(name);
}

// The initial blank scene is named "", so reloading it ends as a failed load.
std::shared_ptr<const SceneLoad> SceneManager::ReloadScene() {
    return Request(ActiveScene().Name());
}

void SceneManager::ProcessPendingLoad() {
    Scenes& s = scenes();
    if (!s.pendingLoad) return;
    // The request is taken out before Replace runs, so a scene requested from an Awake callback
    // waits for the next call instead of being lost.
    std::shared_ptr<SceneLoad> load = std::move(s.pendingLoad);
    std::string name = std::move(s.pendingName);
    s.pendingLoad.reset();
    bool exists = SceneExists(name);
    if (!exists) Logger::Error("No scene named \"" + name + "\"");
    load->succeeded = exists && Replace(name, nullptr);
    load->done = true;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    if (object.transform().Parent()) {
        Logger::Warning("Only root objects survive scene loads: " + object.Name());
        return;
    }
    PersistentScene().TakeOver(object);
}

GameObject* SceneManager::FindWithTag(std::string_view tag) {
    if (GameObject* found = ActiveScene().FindWithTag(tag)) return found;
    return PersistentScene().FindWithTag(tag);
}

std::vector<GameObject*> SceneManager::FindAllWithTag(std::string_view tag) {
    std::vector<GameObject*> found = ActiveScene().FindAllWithTag(tag);
    std::vector<GameObject*> persistent = PersistentScene().FindAllWithTag(tag);
    found.insert(found.end(), persistent.begin(), persistent.end());
    return found;
}

GameObject* SceneManager::Find(std::string_view path) {
    if (GameObject* found = ActiveScene().Find(path)) return found;
    return PersistentScene().Find(path);
}

size_t SceneManager::ObjectCount() {
    return ActiveScene().ObjectCount() + PersistentScene().ObjectCount();
}

// The load count is kept. Asking for either scene afterwards creates a new empty one.
void SceneManager::Shutdown() {
    Scenes& s = scenes();
    s.pendingLoad.reset();
    s.pendingName.clear();
    s.active.reset();
    s.persistent.reset();
}

}  // namespace rotavo::platform
