#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/AnimatorController.h"

namespace rotavo::platform {

// Plays an animator controller on its object: each frame (in Update, on scaled time) it takes the
// first transition whose conditions hold (any-state transitions first), then shows the current
// state's clip. A trigger stays set until a transition uses it or it is reset. Asking for an
// unknown parameter warns once and changes nothing.
class Animator : public Component {
public:
    AnimatorControllerRef controller;
    float speed = 1.f;

    void Reflect(Fields& fields) override;
    void Awake() override;
    void Update() override;

    // Replaces the controller (by name) and starts in its default state.
    void SetController(std::string name);
    bool HasController() const { return controller_ != nullptr; }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Jumps to a state now, from its start.
    void Play(std::string_view state);
    // Empty without a controller.
    const std::string& CurrentState() const;
    bool IsInState(std::string_view state) const { return CurrentState() == state; }
    // How many clip lengths the current state has played.
    float NormalizedTime() const;

private:
    void Begin(std::shared_ptr<const AnimatorController> loaded);
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    bool Holds(const AnimatorController::Transition& transition) const;
    void Enter(int state);
    void Show();
    Transform* Target(const std::string& path) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;
    int state_ = -1;
    float stateTime_ = 0.f;
    mutable std::vector<std::string> warned_;
};

}  // namespace rotavo::platform
