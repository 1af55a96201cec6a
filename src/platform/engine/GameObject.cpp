/*
 * Creates scene objects and keeps each one's effective active state in step with its own flag and
 * its ancestors'. UpdateActiveInHierarchy settles an object before its children, and components
 * get Awake, OnEnable or OnDisable from the changes it finds. Those callbacks can re-enter this
 * code, so state is stored before they run and checked again afterwards.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Layers.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace rotavo::platform {

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : SceneManager::ActiveScene();
    return Create(scene, std::move(name), parent);
}

GameObject& GameObject::Create(Scene& scene, std::string name, Transform* parent) {
    GameObject& object = scene.NewObject(std::move(name));
    // Attach activates components only on a live object, so those added after Create can wake at
    // once.
    object.live_ = true;
    if (parent) {
        object.transform_.SetParent(parent, false);
    } else {
        // activeInHierarchy_ starts false, so a root needs this pass to become active.
        object.UpdateActiveInHierarchy();
    }
    return object;
}

GameObject::GameObject(Scene& scene, std::string name)
    : name_(std::move(name)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::COUNT) {
        Logger::Warning("Layer " + std::to_string(layer) + " out of range on " + name_);
        return;
    }
    layer_ = layer;
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    // Leaves the index while tag_ still holds the old value, then rejoins under the new one.
    scene_->Unindex(*this);
    tag_ = std::move(tag);
    scene_->Index(*this);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    Attach(std::move(component));
    return added;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    c.callbacks_ = ComponentCallbacks::Of(c);
    callbacks_ |= c.callbacks_;
    components_.push_back(std::move(component));
    scene_->Enlist(c);
    if (live_ && activeInHierarchy_) ActivateComponent(c);
}

// Each flag is set before its callback so that a nested call delivers nothing twice. Awake runs
// even for a disabled component; OnEnable waits until it is enabled.
void GameObject::ActivateComponent(Component& c) {
    if (c.destroyed_) return;
    if (!c.awake_) {
        c.awake_ = true;
        c.Awake();
    }
    // Awake may have switched things off again.
    if (!activeInHierarchy_ || !c.enabled_ || c.destroyed_) return;
    if (!c.enabledDelivered_) {
        c.enabledDelivered_ = true;
        c.OnEnable();
    }
    if (!c.started_) scene_->pendingStart_.push_back(&c);
}

void GameObject::DeactivateComponent(Component& c) {
    if (c.enabledDelivered_) {
        c.enabledDelivered_ = false;
        c.OnDisable();
    }
    // Outside the check, so sequences also stop on a component that never got OnEnable.
    c.StopAllSequences();
}

void GameObject::RefreshActivity() {
    Transform* parent = transform_.Parent();
    // Reads the parent's stored result, so the parent must be refreshed first. With activeSelf_
    // true under an inactive parent, this gives false.
    bool active = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    if (!live_) return;
    // Index loop: callbacks may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != active) break;  // a callback flipped it back
        if (active) {
            ActivateComponent(*components_[i]);
        } else {
            DeactivateComponent(*components_[i]);
        }
    }
}

void GameObject::UpdateActiveInHierarchy() {
    RefreshActivity();
    // Walks a copy, since callbacks may add or move children meanwhile.
    std::vector<Transform*> children = transform_.Children();
    for (Transform* child : children) child->gameObject().UpdateActiveInHierarchy();
}

void GameObject::NotifyParentChanged(Transform* oldParent) {
    Transform* parent = transform_.Parent();
    // No old parent means the object was a root, so it leaves the root list of its current scene
    // before TakeOver hands it to another.
    if (!oldParent) scene_->RemoveRoot(*this);
    if (parent) {
        Scene& target = parent->gameObject().scene();
        if (&target != scene_) target.TakeOver(*this);
    } else {
        scene_->AddRoot(*this);
    }
    UpdateActiveInHierarchy();
}

void GameObject::NotifyTransformScaled() {
    VisitHierarchy(Inactive::Include, [](const GameObject& go) {
        for (const auto& c : go.components_) c->OnTransformScaleChanged();
        return true;
    });
}

int GameObject::RootIndex() const {
    // Linear search; an object outside the root list gives -1.
    const auto& roots = scene_->Roots();
    auto it = std::find(roots.begin(), roots.end(), this);
    return it == roots.end() ? -1 : static_cast<int>(it - roots.begin());
}

}  // namespace rotavo::platform
