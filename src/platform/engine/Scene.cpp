#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace rotavo::platform {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    for (auto& object : objects_) object->destroyPending_ = true;
    // Unload: every root goes the way of a normal destruction, so OnDisable/OnDestroy run.
    std::vector<GameObject*> roots = roots_;
    for (GameObject* root : roots) DestroyNow(*root);
    Compact();
}

GameObject& Scene::NewObject(std::string name) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& object = *objects_.back();
    roots_.push_back(&object);
    return object;
}

void Scene::AddRoot(GameObject& object) {
    if (std::find(roots_.begin(), roots_.end(), &object) == roots_.end()) roots_.push_back(&object);
}

void Scene::RemoveRoot(GameObject& object) {
    std::erase(roots_, &object);
}

GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->Name() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        if (Transform* found = root->transform().Find(path.substr(slash + 1)))
            return &found->gameObject();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_)
        if (object->ActiveInHierarchy() && !object->destroyPending_ && object->CompareTag(tag))
            return object.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects_)
        if (object->ActiveInHierarchy() && !object->destroyPending_ && object->CompareTag(tag))
            found.push_back(object.get());
    return found;
}

bool Scene::Visible(const Component& c, Inactive inactive) {
    if (c.destroyed_ || c.gameObject_->destroyPending_) return false;
    return inactive == Inactive::Include || c.gameObject_->ActiveInHierarchy();
}

void Scene::Destroy(GameObject& object, float delay) {
    pendingDestructions_.push_back({&object, nullptr, Time::Elapsed() + delay});
    if (delay <= 0.f) {
        object.VisitHierarchy(Inactive::Include, [](GameObject& go) {
            go.destroyPending_ = true;
            return true;
        });
    }
}

void Scene::Destroy(Component& component, float delay) {
    pendingDestructions_.push_back({nullptr, &component, Time::Elapsed() + delay});
}

template <class Callback>
void Scene::Dispatch(Callback&& callback) {
    // Components added during the pass wait for their Start, so the snapshot size suffices.
    size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->enabledDelivered_ && !c->destroyed_ &&
            !c->gameObject_->destroyPending_)
            callback(*c);
    }
}

void Scene::RunStarts() {
    // Index loop: a Start may enable further components, which start in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->started_ || c->destroyed_ || !c->enabledDelivered_) continue;
        c->started_ = true;
        c->Start();
    }
    std::erase_if(pendingStart_, [](Component* c) { return c->started_; });
}

void Scene::RunFixedUpdate() {
    Dispatch([](Component& c) { c.FixedUpdate(); });
}

void Scene::RunUpdate() {
    Dispatch([](Component& c) { c.Update(); });
}

void Scene::RunSequences() {
    size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!c->sequences_.empty() && !c->destroyed_) c->TickSequences();
    }
}

void Scene::RunLateUpdate() {
    Dispatch([](Component& c) { c.LateUpdate(); });
}

void Scene::RunApplicationPause(bool paused) {
    Dispatch([paused](Component& c) { c.OnApplicationPause(paused); });
}

bool Scene::ProcessDestructions(bool everything) {
    bool destroyedAny = false;
    // Callbacks of destroyed objects may destroy more; a few passes drain that chain.
    for (int pass = 0; pass < 8 && !pendingDestructions_.empty(); ++pass) {
        std::vector<PendingDestruction> due;
        double now = Time::Elapsed();
        auto split = std::stable_partition(
            pendingDestructions_.begin(), pendingDestructions_.end(),
            [&](const PendingDestruction& p) { return !everything && p.due > now; });
        due.assign(std::make_move_iterator(split),
                   std::make_move_iterator(pendingDestructions_.end()));
        pendingDestructions_.erase(split, pendingDestructions_.end());
        if (due.empty()) break;
        for (auto& p : due) {
            if (GameObject* object = p.object.Get()) {
                DestroyNow(*object);
                destroyedAny = true;
            } else if (Component* component = p.component.Get()) {
                DestroyNow(*component);
                destroyedAny = true;
            }
        }
        Compact();
    }
    return destroyedAny;
}

void Scene::DestroyNow(Component& c) {
    if (c.destroyed_) return;
    if (c.enabledDelivered_) {
        c.enabledDelivered_ = false;
        c.OnDisable();
    }
    c.StopAllSequences();
    c.destroyed_ = true;
    if (c.awake_) c.OnDestroy();
    needsCompaction_ = true;
}

void Scene::DestroyNow(GameObject& root) {
    if (&root.scene() != this) {
        root.scene().DestroyNow(root);
        return;
    }
    std::vector<GameObject*> subtree;
    root.VisitHierarchy(Inactive::Include, [&](GameObject& go) {
        subtree.push_back(&go);
        return true;
    });
    for (GameObject* go : subtree) go->destroyPending_ = true;
    for (GameObject* go : subtree) {
        for (size_t i = 0; i < go->components_.size(); ++i) DestroyNow(*go->components_[i]);
    }
    // Detach without the usual notifications: the whole subtree goes.
    if (Transform* parent = root.transform().Parent()) {
        auto& siblings = const_cast<std::vector<Transform*>&>(parent->Children());
        std::erase(siblings, &root.transform());
    } else {
        RemoveRoot(root);
    }
    for (GameObject* go : subtree) go->live_ = false;
    needsCompaction_ = true;
}

void Scene::Compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    auto dead = [](Component* c) { return c->destroyed_; };
    std::erase_if(components_, dead);
    std::erase_if(pendingStart_, dead);
    for (auto& object : objects_)
        std::erase_if(object->components_, [](const auto& c) { return c->destroyed_; });
    std::erase_if(objects_, [](const auto& o) { return o->destroyPending_ && !o->live_; });
}

void Scene::TakeOver(GameObject& root) {
    Scene& from = root.scene();
    if (&from == this) return;
    std::vector<GameObject*> subtree;
    root.VisitHierarchy(Inactive::Include, [&](GameObject& go) {
        subtree.push_back(&go);
        return true;
    });
    for (GameObject* go : subtree) {
        auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                               [go](const auto& o) { return o.get() == go; });
        objects_.push_back(std::move(*it));
        from.objects_.erase(it);
        go->scene_ = this;
        for (const auto& c : go->components_) {
            std::erase(from.components_, c.get());
            components_.push_back(c.get());
            if (std::erase(from.pendingStart_, c.get()) > 0) pendingStart_.push_back(c.get());
        }
    }
    from.RemoveRoot(root);
    if (!root.transform().Parent()) AddRoot(root);
}

void Destroy(GameObject& object, float delay) {
    object.scene().Destroy(object, delay);
}

void Destroy(Component& component, float delay) {
    component.gameObject().scene().Destroy(component, delay);
}

}  // namespace rotavo::platform
