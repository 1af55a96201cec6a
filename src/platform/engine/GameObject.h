#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentCallbacks.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace rotavo::platform {

class Scene;

// dynamic_cast<T*>(component) for look-ups by kind, which run many times a frame. The runtime's
// cast compares class names on its way up a hierarchy; a component's class decides the answer
// once and for all, so each thread remembers it per class (a small table: a clash only costs
// the cast again).
template <class T>
T* ComponentCast(Component* component) {
    struct Known {
        const std::type_info* type;
        std::ptrdiff_t offset;  // from the component to its T, or NOT_A_T
    };
    constexpr std::ptrdiff_t NOT_A_T = PTRDIFF_MIN;
    constexpr std::uintptr_t SLOTS = 32;
    thread_local Known known[SLOTS] = {};
    const std::type_info* type = &typeid(*component);
    Known& slot = known[(reinterpret_cast<std::uintptr_t>(type) >> 4) % SLOTS];
    char* base = reinterpret_cast<char*>(component);
    if (slot.type == type)
        return slot.offset == NOT_A_T ? nullptr : reinterpret_cast<T*>(base + slot.offset);
    T* cast = dynamic_cast<T*>(component);
    slot = {type, cast ? reinterpret_cast<char*>(cast) - base : NOT_A_T};
    return cast;
}

// Where look-ups that walk a hierarchy also consider inactive objects.
enum class Inactive { Exclude, Include };

// A scene object: name, tag, layer, active flag, transform and the components it owns.
class GameObject final : public Object {
public:
    static constexpr std::string_view UNTAGGED = "Untagged";

    // New objects go to the active scene (or the given one) and are live at once.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    static GameObject& Create(Scene& scene, std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Destruction was requested; it happens at the end of the frame.
    bool IsBeingDestroyed() const { return destroyPending_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    template <class T, class... Args>
    requires std::is_base_of_v<Component, T> T& AddComponent(Args&&... args) {
        ComponentCallbacks::Record<T>();
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* found = ComponentCast<T>(c.get()); found && !c->destroyed_) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) found.push_back(t);
        return found;
    }
    // Depth first, this object first.
    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Exclude) const {
        T* result = nullptr;
        VisitHierarchy(inactive, [&](const GameObject& go) {
            result = go.GetComponent<T>();
            return result == nullptr;
        });
        return result;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Exclude) const {
        std::vector<T*> result;
        VisitHierarchy(inactive, [&](const GameObject& go) {
            for (T* t : go.GetComponents<T>()) result.push_back(t);
            return true;
        });
        return result;
    }
    // This object first, then up the parents.
    template <class T>
    T* GetComponentInParent(Inactive inactive = Inactive::Exclude) const {
        for (const Transform* t = &transform_; t; t = t->Parent()) {
            const GameObject& go = t->gameObject();
            if (inactive == Inactive::Exclude && !go.activeInHierarchy_) continue;
            if (T* found = go.GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Some component here (enabled or not, or since removed) overrides one of the callbacks
    // in `mask` (see ComponentCallbacks).
    bool MayListen(ComponentCallbacks::Mask mask) const { return (callbacks_ & mask) != 0; }

    // Visits this object and its descendants depth first while the visitor returns true;
    // skips inactive subtrees unless asked not to.
    template <class Visitor>
    bool VisitHierarchy(Inactive inactive, Visitor&& visit) {
        if (inactive == Inactive::Exclude && !activeInHierarchy_) return true;
        if (!visit(*this)) return false;
        for (Transform* child : transform_.Children())
            if (!child->gameObject().VisitHierarchy(inactive, visit)) return false;
        return true;
    }
    template <class Visitor>
    bool VisitHierarchy(Inactive inactive, Visitor&& visit) const {
        return const_cast<GameObject*>(this)->VisitHierarchy(
            inactive, [&](GameObject& go) { return visit(static_cast<const GameObject&>(go)); });
    }

    // Engine side.
    void NotifyParentChanged(Transform* oldParent);
    void NotifyTransformScaled();
    int RootIndex() const;

private:
    friend class Component;
    friend class Scene;
    friend class SceneBuilder;

    GameObject(Scene& scene, std::string name);
    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy();
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void RefreshActivity();

    std::string name_;
    std::string tag_{UNTAGGED};
    std::uint64_t sceneOrder_ = 0;  // rank in its scene's object list, for the tag index
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool live_ = false;  // false while a loader is still filling the object in
    bool destroyPending_ = false;
    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    ComponentCallbacks::Mask callbacks_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* ReferenceTargetOn(GameObject& object) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return &object;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return &object.transform();
    } else {
        return object.GetComponent<T>();
    }
}

template <class T>
GameObject& OwnerOf(T& target) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return target;
    } else {
        return target.gameObject();
    }
}

}  // namespace rotavo::platform
