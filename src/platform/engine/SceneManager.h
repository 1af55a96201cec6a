#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ContentReport.h"
#include "platform/engine/Scene.h"

namespace rotavo::platform {

// Progress of a requested scene load.
struct SceneLoad {
    bool done = false;
    bool succeeded = false;
};

// The active scene (from content/scenes/<name>.json) and the scene of objects that survive loads.
class SceneManager {
public:
    static Scene& ActiveScene();
    static Scene& PersistentScene();

    static bool SceneExists(std::string_view name);
    static std::vector<std::string> AllSceneNames();

    // Replaces the active scene at once (from inside a frame: at the next frame). False (with the
    // reasons logged, or in the report) when the scene does not exist or its content is broken; a
    // broken scene still loads what it can, while one that cannot be read (missing, not JSON)
    // leaves the active scene as it was.
    static bool LoadNow(std::string_view name, ContentReport* report = nullptr);
    // Builds the scene aside, without waking anything, to check its content.
    static void Validate(std::string_view name, ContentReport& report);
    // How many times the active scene has been replaced, so caches can tell a scene change.
    static std::uint64_t LoadCount();
    // Requests a load that takes effect at the start of the next frame.
    static std::shared_ptr<const SceneLoad> LoadScene(std::string_view name);
    // As LoadScene; the load is a frame-start step too, so the calling frame finishes first.
    static std::shared_ptr<const SceneLoad> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<const SceneLoad> ReloadScene();

    // Moves a root object to the persistent scene.
    static void DontDestroyOnLoad(GameObject& object);

    template <class T>
    static T* FindObjectOfType(Inactive inactive = Inactive::Exclude) {
        if (T* found = ActiveScene().FindObjectOfType<T>(inactive)) return found;
        return PersistentScene().FindObjectOfType<T>(inactive);
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(Inactive inactive = Inactive::Exclude) {
        std::vector<T*> found;
        ActiveScene().CollectObjectsOfType(found, inactive);
        PersistentScene().CollectObjectsOfType(found, inactive);
        return found;
    }
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindAllWithTag(std::string_view tag);
    // A root object of either scene, then the path below it.
    static GameObject* Find(std::string_view path);
    static size_t ObjectCount();

    // Loop side.
    static void ProcessPendingLoad();
    template <class Step>
    static void ForEachScene(Step&& step) {
        step(PersistentScene());
        step(ActiveScene());
    }
    // Unloads everything, the persistent scene included.
    static void Shutdown();

private:
    static bool Replace(std::string_view name, ContentReport* report);
};

}  // namespace rotavo::platform
