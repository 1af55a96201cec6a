#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/ComponentCallbacks.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sequence.h"

namespace rotavo::platform {

class Collision2D;
class Collider2D;
class GameObject;
class Transform;

// A behaviour attached to a GameObject. Override the callbacks you need; the engine calls them
// in this order: Awake (once, when the object is first active), OnEnable, Start (before the first
// physics step or frame after it was enabled), FixedUpdate per physics step, Update, LateUpdate,
// OnDisable, OnDestroy (once, when Awake ran).
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and awake.
    bool IsActiveAndEnabled() const { return enabledDelivered_; }

    // Content fields and read-only properties, declared once.
    virtual void Reflect(Fields& /*fields*/) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    // Particles of the emitter on `emitter` hit a collider of this object or of its body: at
    // most once per emitter and physics step, however many particles hit.
    virtual void OnParticleCollision(GameObject& /*emitter*/) {}
    // The application lost (paused = true) or regained the focus.
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The local scale of this object or of one of its parents changed (colliders rebuild).
    virtual void OnTransformScaleChanged() {}

    // Runs the sequence at once up to its first wait; it then advances once per frame after
    // Update and ends when this component's object is deactivated or destroyed.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();
    bool IsSequenceRunning(SequenceId id) const;

    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class Scene;

    void TickSequences();
    void DropFinishedSequences();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool enabledDelivered_ = false;  // OnEnable delivered and not yet undone by OnDisable
    bool started_ = false;
    bool destroyed_ = false;
    ComponentCallbacks::Mask callbacks_ = ComponentCallbacks::ALL;
    bool sequenced_ = false;        // in its scene's list of components with sequences
    std::uint64_t sceneOrder_ = 0;  // rank in its scene's component list
    std::vector<std::unique_ptr<SequenceRunner>> sequences_;
};

}  // namespace rotavo::platform

#include "platform/engine/GameObject.h"
