/*
 * Runs the life of a scene's objects: it creates and indexes them, calls their components in
 * creation order each frame, and destroys them in two steps. Destroy queues a request,
 * ProcessDestructions runs the callbacks through DestroyNow, and Compact then drops the dead from
 * the lists and frees them. Between those steps dead entries stay in place, so passes that are
 * under way keep valid pointers. The flags destroyPending_, destroyed_ and live_ tell how far an
 * object or component has come, and lookups and dispatch check them.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace rotavo::platform {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    for (auto& object : objects_) object->destroyPending_ = true;
    // Unload: every root goes the way of a normal destruction, so OnDisable/OnDestroy run.
    std::vector<GameObject*> roots = roots_;
    // Walks the copy because DestroyNow takes each root out of roots_.
    for (GameObject* root : roots) DestroyNow(*root);
    Compact();
}

GameObject& Scene::NewObject(std::string name) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& object = *objects_.back();
    object.sceneOrder_ = nextObjectOrder_++;
    roots_.push_back(&object);
    return object;
}

// Inserts by sceneOrder_ rather than at the end, so an old object that is tagged late still keeps
// its rank: order 5 goes between 2 and 7. Untagged objects are left out, and VisitTagged scans
// objects_ for them instead.
void Scene::Index(GameObject& object) {
    if (object.CompareTag(GameObject::UNTAGGED)) return;
    std::vector<GameObject*>& list = tagged_[object.Tag()];
    auto at = std::upper_bound(list.begin(), list.end(), &object, [](const auto* a, const auto* b) {
        return a->sceneOrder_ < b->sceneOrder_;
    });
    list.insert(at, &object);
}

// Looks under the tag the object has now, so this has to run before the tag changes.
void Scene::Unindex(GameObject& object) {
    if (auto it = tagged_.find(object.Tag()); it != tagged_.end()) std::erase(it->second, &object);
}

template <class Visit>
void Scene::VisitTagged(std::string_view tag, Visit&& visit) const {
    // A visitor returns true to stop the walk: FindWithTag does so at its first hit,
    // FindAllWithTag never does.
    auto take = [&](GameObject* object) {
        return object->ActiveInHierarchy() && !object->destroyPending_ && object->CompareTag(tag) &&
               visit(*object);
    };
    if (tag == GameObject::UNTAGGED) {
        for (const auto& object : objects_)
            if (take(object.get())) return;
    } else if (auto it = tagged_.find(tag); it != tagged_.end()) {
        for (GameObject* object : it->second)
            if (take(object)) return;
    }
}

void Scene::AddRoot(GameObject& object) {
    if (std::find(roots_.begin(), roots_.end(), &object) == roots_.end()) roots_.push_back(&object);
}

void Scene::RemoveRoot(GameObject& object) {
    std::erase(roots_, &object);
}

// Splits at the first slash and goes on to the next root of the same name when the rest isn't
// found below this one, so a second "Canvas" can still supply "Canvas/PauseMenu".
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
    GameObject* found = nullptr;
    VisitTagged(tag, [&](GameObject& object) {
        found = &object;
        return true;
    });
    return found;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    VisitTagged(tag, [&](GameObject& object) {
        found.push_back(&object);
        return false;
    });
    return found;
}

bool Scene::Visible(const Component& c, Inactive inactive) {
    if (c.destroyed_ || c.gameObject_->destroyPending_) return false;
    return inactive == Inactive::Include || c.gameObject_->ActiveInHierarchy();
}

// Without a delay the whole subtree is marked at once, so it vanishes from lookups and dispatch
// although its callbacks run later. With a delay it stays fully in use until it falls due.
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

// The rising number and push_back together keep each list sorted by sceneOrder_, which the
// sequence pass relies on.
void Scene::Enlist(Component& c) {
    c.sceneOrder_ = nextComponentOrder_++;
    components_.push_back(&c);
    if (c.callbacks_ & ComponentCallbacks::FIXED_UPDATE) fixedUpdaters_.push_back(&c);
    if (c.callbacks_ & ComponentCallbacks::UPDATE) updaters_.push_back(&c);
    if (c.callbacks_ & ComponentCallbacks::LATE_UPDATE) lateUpdaters_.push_back(&c);
}

bool Scene::Earlier(const Component* a, const Component* b) {
    return a->sceneOrder_ < b->sceneOrder_;
}

void Scene::EnlistSequenced(Component& c) {
    c.sequenced_ = true;
    sequenced_.insert(std::upper_bound(sequenced_.begin(), sequenced_.end(), &c, Earlier), &c);
}

template <class Callback>
void Scene::Dispatch(const std::vector<Component*>& to, Callback&& callback) {
    // Components added during the pass wait for their Start, so the snapshot size suffices.
    size_t count = to.size();
    // Indexes instead of iterators, because a callback may enlist components and make the vector
    // reallocate. The flags are read right before each call, so what an earlier callback destroyed
    // is skipped.
    for (size_t i = 0; i < count; ++i) {
        Component* c = to[i];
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
        // Set before the call, so a nested pass can't start the component twice.
        c->started_ = true;
        c->Start();
    }
    // A component that is not enabled yet stays queued for a later pass.
    std::erase_if(pendingStart_, [](Component* c) { return c->started_; });
}

void Scene::RunFixedUpdate() {
    Dispatch(fixedUpdaters_, [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunUpdate() {
    Dispatch(updaters_, [](Component& c) { c.Update(); });
}

void Scene::RunSequences() {
    // In component order, as far as the components there were when the pass began. A sequence
    // may give another component its first one: it runs in this pass when that one comes later.
    std::uint64_t end = nextComponentOrder_;
    auto next = sequenced_.begin();
    while (next != sequenced_.end() && (*next)->sceneOrder_ < end) {
        Component* c = *next;
        std::uint64_t done = c->sceneOrder_;
        if (!c->sequences_.empty() && !c->destroyed_) c->TickSequences();
        // TickSequences may insert into sequenced_ and invalidate iterators, so the place is found
        // anew from the order number. If number 5 starts sequences on 3 and 9, 9 still runs in
        // this pass and 3 waits for the next.
        next = std::upper_bound(
            sequenced_.begin(), sequenced_.end(), done,
            [](std::uint64_t order, const Component* b) { return order < b->sceneOrder_; });
    }
    // Clears the flag along with the entry, so it tells whether the component is in the list.
    std::erase_if(sequenced_, [](Component* c) {
        c->sequenced_ = !c->sequences_.empty() && !c->destroyed_;
        return !c->sequenced_;
    });
}

void Scene::RunLateUpdate() {
    Dispatch(lateUpdaters_, [](Component& c) { c.LateUpdate(); });
}

void Scene::RunApplicationPause(bool paused) {
    Dispatch(components_, [paused](Component& c) { c.OnApplicationPause(paused); });
}

bool Scene::ProcessDestructions(bool everything) {
    bool destroyedAny = false;
    // Callbacks of destroyed objects may destroy more; a few passes drain that chain.
    for (int pass = 0; pass < 8 && !pendingDestructions_.empty(); ++pass) {
        std::vector<PendingDestruction> due;
        double now = Time::Elapsed();
        // Requests not yet due move to the front and stay queued; stable, so the due ones run in
        // the order they were made.
        auto split = std::stable_partition(
            pendingDestructions_.begin(), pendingDestructions_.end(),
            [&](const PendingDestruction& p) { return !everything && p.due > now; });
        due.assign(std::make_move_iterator(split),
                   std::make_move_iterator(pendingDestructions_.end()));
        // Taken out of the queue before any callback runs, since callbacks append to it. What they
        // request without a delay falls due in the next pass, and anything left after eight passes
        // waits for the next call.
        pendingDestructions_.erase(split, pendingDestructions_.end());
        if (due.empty()) break;
        for (auto& p : due) {
            // The entries hold Refs, so a target freed in the meantime reads as empty and is
            // passed over.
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

// Runs the closing callbacks in order: OnDisable if the component was enabled, then the sequences
// stop, then OnDestroy if it was ever awake. Each flag changes before its callback, so a nested
// call can't deliver it twice. The memory stays until Compact.
void Scene::DestroyNow(Component& c) {
    if (c.destroyed_) return;
    if (c.enabledDelivered_) {
        c.enabledDelivered_ = false;
        c.OnDisable();
    }
    c.StopAllSequences();
    c.destroyed_ = true;
    if (c.awake_) c.OnDestroy();
    lostComponents_.push_back(c.gameObject_);
    needsCompaction_ = true;
}

void Scene::DestroyNow(GameObject& root) {
    // The object may have moved to another scene since the request, and its entries are in that
    // scene's lists.
    if (&root.scene() != this) {
        root.scene().DestroyNow(root);
        return;
    }
    std::vector<GameObject*> subtree;
    root.VisitHierarchy(Inactive::Include, [&](GameObject& go) {
        subtree.push_back(&go);
        return true;
    });
    // The whole subtree is marked before the first callback, so an OnDisable or OnDestroy can't
    // look up a relative that is about to go.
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
    // Compact frees an object only when it is pending and no longer live; one merely marked by
    // Destroy must survive until its callbacks have run.
    for (GameObject* go : subtree) go->live_ = false;
    needsCompaction_ = true;
}

// Works from the borrowers to the owners: the dispatch lists lose their pointers before the
// components are freed, and the tag index before objects_ frees the objects, because the tests
// read through those pointers.
void Scene::Compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    auto dead = [](Component* c) { return c->destroyed_; };
    for (auto* list :
         {&components_, &fixedUpdaters_, &updaters_, &lateUpdaters_, &sequenced_, &pendingStart_})
        std::erase_if(*list, dead);
    // Only the objects that lost one: most frames destroy a few components of hundreds.
    for (GameObject* object : lostComponents_)
        std::erase_if(object->components_, [](const auto& c) { return c->destroyed_; });
    lostComponents_.clear();
    auto gone = [](const GameObject* o) { return o->destroyPending_ && !o->live_; };
    for (auto& [tag, list] : tagged_) std::erase_if(list, gone);
    std::erase_if(objects_, [&](const auto& o) { return gone(o.get()); });
}

// Moves ownership, tag entry and dispatch entries object by object. Everything gets new order
// numbers from this scene, so the newcomers rank behind what is already here while keeping their
// order among themselves.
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
        from.Unindex(*go);
        go->scene_ = this;
        go->sceneOrder_ = nextObjectOrder_++;
        Index(*go);
        for (const auto& c : go->components_) {
            for (auto* list : {&from.components_, &from.fixedUpdaters_, &from.updaters_,
                               &from.lateUpdaters_, &from.sequenced_})
                std::erase(*list, c.get());
            // Has to come before EnlistSequenced, which sorts by the number given here.
            Enlist(*c);
            if (c->sequenced_) EnlistSequenced(*c);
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
