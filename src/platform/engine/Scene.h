#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"

namespace rotavo::platform {

// A set of objects loaded and unloaded together. Owns its objects and keeps the per-frame
// dispatch lists in creation order, so a seeded run calls components in the same order each time.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    const std::vector<GameObject*>& Roots() const { return roots_; }
    size_t ObjectCount() const { return objects_.size(); }

    // The first root of that name, then the rest of the path below it ("Canvas/PauseMenu").
    GameObject* Find(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;  // active objects only
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;

    template <class T>
    T* FindObjectOfType(Inactive inactive = Inactive::Exclude) const {
        for (Component* c : components_)
            if (auto* t = ComponentCast<T>(c); t && Visible(*c, inactive)) return t;
        return nullptr;
    }
    template <class T>
    void CollectObjectsOfType(std::vector<T*>& out, Inactive inactive = Inactive::Exclude) const {
        for (Component* c : components_)
            if (auto* t = ComponentCast<T>(c); t && Visible(*c, inactive)) out.push_back(t);
    }

    // Deferred destruction: done at the end of the frame, or the first frame end after the
    // delay (scaled seconds).
    void Destroy(GameObject& object, float delay = 0.f);
    void Destroy(Component& component, float delay = 0.f);

    // Loop side, in frame order.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunSequences();
    void RunLateUpdate();
    void RunApplicationPause(bool paused);
    // Returns true when anything was destroyed.
    bool ProcessDestructions(bool everything = false);

    // Moves a root object and its subtree here (objects that survive scene loads).
    void TakeOver(GameObject& root);

private:
    friend class Component;
    friend class GameObject;
    friend class SceneBuilder;

    static bool Visible(const Component& c, Inactive inactive);
    GameObject& NewObject(std::string name);
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);
    // The tag index holds every tagged object of the scene, in the order of objects_.
    void Index(GameObject& object);
    void Unindex(GameObject& object);
    template <class Visit>
    void VisitTagged(std::string_view tag, Visit&& visit) const;
    // Into the lists of every callback its kind overrides.
    void Enlist(Component& component);
    // Into the list the sequence pass walks, from its first sequence until it has none left.
    void EnlistSequenced(Component& component);
    static bool Earlier(const Component* a, const Component* b);
    template <class Callback>
    static void Dispatch(const std::vector<Component*>& to, Callback&& callback);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void Compact();

    struct PendingDestruction {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;
    // Subsets of components_, same order: only those whose kind overrides the callback.
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> sequenced_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> lostComponents_;  // objects with components destroyed since Compact
    std::vector<PendingDestruction> pendingDestructions_;
    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view tag) const { return std::hash<std::string_view>{}(tag); }
    };
    // Tag look-ups run every frame; the untagged majority stays out of the index.
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> tagged_;
    std::uint64_t nextObjectOrder_ = 0;
    std::uint64_t nextComponentOrder_ = 0;
    bool needsCompaction_ = false;
};

// Deferred destruction of an object or a component, wherever it lives.
void Destroy(GameObject& object, float delay = 0.f);
void Destroy(Component& component, float delay = 0.f);

}  // namespace rotavo::platform
