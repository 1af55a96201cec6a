#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ContentReport.h"
#include "platform/engine/Fields.h"
#include "platform/render/AnimationClip.h"

namespace rotavo::platform {

enum class AnimatorParameterType { Float, Bool, Trigger };

// The states of an animated thing and what moves it between them, from
// content/animations/<name>.json:
//
//   {"parameters": [{"name": "fly", "type": "trigger"}, {"name": "Dead", "type": "bool"},
//                   {"name": "speed", "type": "float", "default": 1}],
//    "defaultState": "Sleep",
//    "states": [
//      {"name": "Sleep", "speedParameter": "speed",
//       "clip": {"length": 1, "loop": true,
//                "sprites": [{"path": "Body",
//                             "frames": [{"time": 0, "sprite": "Bird/Sleep"}]}],
//                "curves": [{"path": "Wing", "property": "rotation",
//                            "keys": [[0, 0], [0.5, 30], [1, 0]]}]},
//       "transitions": [{"to": "Fly", "conditions": [{"parameter": "fly"}]},
//                       {"to": "Land", "exitTime": 1}]},
//      ... "Fly", "Land" and "Dead" alike],
//    "anyState": [{"to": "Dead", "conditions": [{"parameter": "Dead", "equals": true}]}]}
//
// Conditions: a trigger by name alone; a bool with "equals"; a float with "greater" or "less".
// A transition fires when all its conditions hold and, with "exitTime", once the state has
// played that many clip lengths (1: the clip's end). Properties: "position.x", "position.y",
// "rotation", "scale.x", "scale.y".
class AnimatorController {
public:
    static constexpr const char* FOLDER = "animations";

    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        float defaultValue;
    };
    enum class Test { IsSet, Equals, Greater, Less };
    struct Condition {
        int parameter;
        Test test;
        float value;
    };
    struct Transition {
        int to;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
    };
    struct State {
        std::string name;
        AnimationClip clip;
        float speed = 1.f;
        int speedParameter = -1;
        std::vector<Transition> transitions;
    };

    // Null, with the problems in the report (or the log), when missing or invalid.
    static std::shared_ptr<const AnimatorController> Load(std::string_view name,
                                                          ContentReport* report = nullptr);
    static bool Exists(std::string_view name);
    // Reads every file under content/animations and reports every problem.
    static ContentReport ValidateAll();
    static void ClearCache();
    // Reads one controller from its text; `file` names it in the report.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view text,
                                                           const std::string& file,
                                                           ContentReport& report);

    const std::string& File() const { return file_; }
    const std::vector<Parameter>& Parameters() const { return parameters_; }
    const std::vector<State>& States() const { return states_; }
    const std::vector<Transition>& AnyState() const { return anyState_; }
    int DefaultState() const { return defaultState_; }
    int ParameterIndex(std::string_view name) const;
    int StateIndex(std::string_view name) const;

private:
    friend class AnimatorControllerParser;

    std::string file_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> anyState_;
    int defaultState_ = 0;
};

// An animator controller named in content; validation reports a name without a file.
class AnimatorControllerRef {
public:
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool IsSet() const { return !name_.empty(); }

private:
    std::string name_;
};

template <>
struct FieldTraits<AnimatorControllerRef> {
    static FieldType Describe() {
        FieldType type = detail::Make(FieldKind::Asset, "animation");
        type.assetKind = "animation";
        type.assetName = [](const void* f) -> const std::string& {
            return static_cast<const AnimatorControllerRef*>(f)->Name();
        };
        type.setAssetName = [](void* f, std::string name) {
            static_cast<AnimatorControllerRef*>(f)->SetName(std::move(name));
        };
        return type;
    }
};

}  // namespace rotavo::platform
