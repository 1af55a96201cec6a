/*
 * Runs an animator controller as a state machine and writes the current state's clip onto the
 * object and its children. Begin copies the parameter defaults and enters the default state. From
 * then on each Update advances the state time, looks for a transition and either shows the running
 * clip or enters the next state. Parameter values sit in one float list with the same indices as
 * the controller's parameters, and the setters store bools and triggers as 0 or 1.
 */
#include "platform/render/Animator.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace rotavo::platform {

void Animator::Reflect(Fields& fields) {
    fields.Field("controller", controller);
    fields.Field("speed", speed, Range::NON_NEGATIVE);
}

void Animator::Awake() {
    if (controller.IsSet()) Begin(AnimatorController::Load(controller.Name()));
}

void Animator::SetController(std::string name) {
    controller.SetName(std::move(name));
    // An empty name takes the controller away, and the objects keep what was last shown on them.
    Begin(controller.IsSet() ? AnimatorController::Load(controller.Name()) : nullptr);
}

void Animator::Begin(std::shared_ptr<const AnimatorController> loaded) {
    controller_ = std::move(loaded);
    values_.clear();
    // Reset before the null check, so a failed load leaves no state. A state of 0 or more
    // therefore implies a controller, which Update, CurrentState and NormalizedTime rely on.
    state_ = -1;
    if (!controller_) return;
    for (const auto& p : controller_->Parameters()) values_.push_back(p.defaultValue);
    Enter(controller_->DefaultState());
}

// Gives the index into values_, or -1, which the callers take as "do nothing". A parameter of
// another type counts as missing, so SetFloat on a bool leaves it alone.
int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    int index = controller_ ? controller_->ParameterIndex(name) : -1;
    if (index >= 0 && controller_->Parameters()[static_cast<size_t>(index)].type == type)
        return index;
    // Told once per name: game code sets parameters every frame.
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        Logger::Warning("Animator on \"" + gameObject().Name() + "\": no " +
                        (type == AnimatorParameterType::Float  ? "float"
                         : type == AnimatorParameterType::Bool ? "bool"
                                                               : "trigger") +
                        " parameter \"" + std::string(name) + "\"" +
                        (controller_ ? " in " + controller_->File() : " (no controller)"));
    }
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, AnimatorParameterType::Bool); i >= 0)
        values_[static_cast<size_t>(i)] = value ? 1.f : 0.f;
}

bool Animator::GetBool(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0.f;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, AnimatorParameterType::Float); i >= 0)
        values_[static_cast<size_t>(i)] = value;
}

float Animator::GetFloat(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0.f;
}

// Setting a trigger that is already set adds nothing: two calls before an Update can drive only
// one transition.
void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0)
        values_[static_cast<size_t>(i)] = 1.f;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0)
        values_[static_cast<size_t>(i)] = 0.f;
}

void Animator::Play(std::string_view state) {
    int index = controller_ ? controller_->StateIndex(state) : -1;
    if (index < 0) {
        Logger::Warning("Animator on \"" + gameObject().Name() + "\": no state \"" +
                        std::string(state) + "\"");
        return;
    }
    // No conditions are checked and no triggers are spent, so one set earlier can still move the
    // animator on at the next Update. Playing the current state restarts it.
    Enter(index);
}

const std::string& Animator::CurrentState() const {
    static const std::string none;
    return state_ >= 0 ? controller_->States()[static_cast<size_t>(state_)].name : none;
}

float Animator::NormalizedTime() const {
    if (state_ < 0) return 0.f;
    float length = controller_->States()[static_cast<size_t>(state_)].clip.length;
    // Not wrapped for loops: 5 seconds into a clip of length 2 gives 2.5. A clip without length
    // counts as finished, so an exit time of 1 is met at once.
    return length > 0.f ? stateTime_ / length : 1.f;
}

// The exit time and the conditions must all be met; a transition with neither holds straight away.
bool Animator::Holds(const AnimatorController::Transition& transition) const {
    if (transition.exitTime && NormalizedTime() < *transition.exitTime) return false;
    for (const auto& c : transition.conditions) {
        float value = values_[static_cast<size_t>(c.parameter)];
        bool ok = false;
        switch (c.test) {
            case AnimatorController::Test::IsSet:
                ok = value != 0.f;
                break;
            case AnimatorController::Test::Equals:
                ok = value == c.value;
                break;
            case AnimatorController::Test::Greater:
                ok = value > c.value;
                break;
            case AnimatorController::Test::Less:
                ok = value < c.value;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Enter(int state) {
    state_ = state;
    stateTime_ = 0.f;
    // Shows the new state at once, so its first frame does not wait for the next Update.
    Show();
}

void Animator::Update() {
    if (state_ < 0) return;
    const auto& state = controller_->States()[static_cast<size_t>(state_)];
    // The factors multiply: an animator speed of 2, a state speed of 0.5 and a parameter of 3 give
    // a rate of 3, so a frame of 0.1 seconds adds 0.3. A parameter of 0 freezes the clip and a
    // negative one plays it backwards.
    float rate = speed * state.speed;
    if (state.speedParameter >= 0) rate *= values_[static_cast<size_t>(state.speedParameter)];
    // Advanced before the transitions are tested, so an exit time reached in this frame already
    // counts.
    stateTime_ += Time::DeltaTime() * rate;

    const AnimatorController::Transition* taken = nullptr;
    // Any-state transitions into the current state are skipped; otherwise a bool that stays true
    // would restart that state every frame. A state's own transitions may lead back to it.
    for (const auto& t : controller_->AnyState())
        if (t.to != state_ && Holds(t)) {
            taken = &t;
            break;
        }
    if (!taken)
        for (const auto& t : state.transitions)
            if (Holds(t)) {
                taken = &t;
                break;
            }
    if (!taken) {
        Show();
        return;
    }
    // The triggers this transition used are spent.
    for (const auto& c : taken->conditions)
        if (c.test == AnimatorController::Test::IsSet)
            values_[static_cast<size_t>(c.parameter)] = 0.f;
    // One Update takes at most one transition. Triggers that it did not test stay set for a later
    // one.
    Enter(taken->to);
}

// Null when the child is missing, which makes Show skip that track or curve while the others still
// play.
Transform* Animator::Target(const std::string& path) const {
    Transform* target = path.empty() ? &transform() : transform().Find(path);
    if (!target && std::find(warned_.begin(), warned_.end(), path) == warned_.end()) {
        warned_.push_back(path);
        Logger::Warning("Animator on \"" + gameObject().Name() + "\": " + controller_->File() +
                        " animates \"" + path + "\", which is not among its children");
    }
    return target;
}

// Needs a current state, as it indexes the states unchecked; Update and Enter see to that.
void Animator::Show() {
    const AnimationClip& clip = controller_->States()[static_cast<size_t>(state_)].clip;
    float time = clip.ClipTime(stateTime_);
    for (const auto& track : clip.sprites) {
        Transform* target = Target(track.path);
        SpriteRenderer* renderer =
            target ? target->gameObject().GetComponent<SpriteRenderer>() : nullptr;
        // The sprite is assigned only when its name differs, so a frame that lasts over many
        // updates is set once.
        const SpriteRef* frame = AnimationClip::SpriteAt(track, time);
        if (renderer && frame && renderer->sprite.Name() != frame->Name())
            renderer->sprite = *frame;
    }
    for (const auto& curve : clip.curves) {
        Transform* target = Target(curve.path);
        if (!target) continue;
        float value = AnimationClip::ValueAt(curve, time);
        // Read afresh for each curve, because an earlier curve may just have moved the same
        // target. Each curve replaces one component and keeps the rest, so X and Y curves add up.
        Vector3 position = target->LocalPosition();
        Vector3 scale = target->LocalScale();
        switch (curve.property) {
            case AnimatedProperty::PositionX:
                target->SetLocalPosition({value, position.y, position.z});
                break;
            case AnimatedProperty::PositionY:
                target->SetLocalPosition({position.x, value, position.z});
                break;
            case AnimatedProperty::Rotation:
                target->SetLocalRotation(value);
                break;
            case AnimatedProperty::ScaleX:
                target->SetLocalScale({value, scale.y, scale.z});
                break;
            case AnimatedProperty::ScaleY:
                target->SetLocalScale({scale.x, value, scale.z});
                break;
        }
    }
}

}  // namespace rotavo::platform
