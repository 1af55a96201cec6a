/*
 * Turns a parsed JSON document into an AnimatorController, reporting problems at their JSON path
 * and reading on where it can, so one run shows many mistakes. Read sets the order: parameters,
 * then states with their clips, then transitions, then the default state. Later steps look up
 * names stored by earlier ones and keep them as indices, so the order matters. Error sets the
 * shared failed_ flag, which decides the result of Read; the helpers only choose whether a broken
 * part is dropped or kept with a fallback.
 */
#include "platform/render/AnimatorControllerParser.h"

#include <algorithm>
#include <array>

#include "platform/engine/Json.h"
#include "platform/render/SpriteLibrary.h"

namespace rotavo::platform {

namespace {

using Controller = AnimatorController;

// Paths grow by one step for each call: At(At("/states", 2), "clip") gives "/states/2/clip".
std::string At(const std::string& path, std::string_view key) {
    return path + "/" + std::string(key);
}
std::string At(const std::string& path, size_t index) {
    return path + "/" + std::to_string(index);
}

// Maps the words a curve may use to the property it drives. The message in ReadCurve lists the
// same words by hand, so a new row needs a change there too.
constexpr std::array<std::pair<std::string_view, AnimatedProperty>, 5> PROPERTIES{{
    {"position.x", AnimatedProperty::PositionX},
    {"position.y", AnimatedProperty::PositionY},
    {"rotation", AnimatedProperty::Rotation},
    {"scale.x", AnimatedProperty::ScaleX},
    {"scale.y", AnimatedProperty::ScaleY},
}};

// The message in ReadParameters repeats these words, and ReadCondition has a case for each type.
// Extend them together.
constexpr std::array<std::pair<std::string_view, AnimatorParameterType>, 3> TYPES{{
    {"float", AnimatorParameterType::Float},
    {"bool", AnimatorParameterType::Bool},
    {"trigger", AnimatorParameterType::Trigger},
}};

}  // namespace

// Records the problem and returns normally, so each caller must itself decide to return, skip the
// element or go on with a fallback.
void AnimatorControllerParser::Error(const std::string& at, std::string reason) {
    failed_ = true;
    report_.Add(file_, at, std::move(reason));
}

// The node must already be known to be an object: items() on an array would give its indices as
// keys, and they would be reported as unknown. An unknown key fails the document, so a misspelt
// optional key does not silently fall back to its default.
void AnimatorControllerParser::OnlyKeys(const Json& node, const std::string& at,
                                        std::initializer_list<const char*> known) {
    for (const auto& [key, value] : node.items())
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
            Error(At(at, key), "unknown key \"" + key + "\"");
}

bool AnimatorControllerParser::IsObject(const Json& node, const std::string& at) {
    if (node.is_object()) return true;
    Error(at, "expected an object");
    return false;
}

bool AnimatorControllerParser::IsArray(const Json& node, const std::string& at) {
    if (node.is_array()) return true;
    Error(at, "expected an array");
    return false;
}

// An empty result has already been reported, so callers add no message of their own and either
// drop the element or use value_or.
std::optional<float> AnimatorControllerParser::Number(const Json& node, const std::string& at) {
    if (std::optional<float> number = JsonFloat(node)) return number;
    Error(at, "expected a number");
    return std::nullopt;
}

// Expects a controller without parameters or states, since the helpers append to it. The
// controller is filled in as far as possible even when the result is false.
bool AnimatorControllerParser::Read(const Json& document, Controller& controller) {
    controller.file_ = file_;
    if (!IsObject(document, "")) return false;
    OnlyKeys(document, "", {"parameters", "defaultState", "states", "anyState"});
    // The document is const, and operator[] on a const json object with a missing key is undefined
    // behaviour. That is why lookups in this parser come after a contains check.
    if (document.contains("parameters"))
        ReadParameters(document["parameters"], "/parameters", controller);
    // Without a state there is nothing for transitions or the default state to name, so this
    // problem ends the read at once.
    const Json* states = document.contains("states") ? &document["states"] : nullptr;
    if (!states || !states->is_array() || states->empty()) {
        Error("/states", "expected an array of at least one state");
        return false;
    }
    for (size_t i = 0; i < states->size(); ++i)
        ReadState((*states)[i], At("/states", i), controller);
    // Transitions name states: read them once every state is known.
    for (size_t i = 0; i < states->size() && i < controller.states_.size(); ++i) {
        const Json& state = (*states)[i];
        // An element that is not an object was already reported by ReadState, so it is passed over
        // here without a second message.
        if (state.is_object() && state.contains("transitions"))
            controller.states_[i].transitions = ReadTransitions(
                state["transitions"], At(At("/states", i), "transitions"), controller);
    }
    if (document.contains("anyState"))
        controller.anyState_ = ReadTransitions(document["anyState"], "/anyState", controller);
    if (document.contains("defaultState")) {
        const Json& name = document["defaultState"];
        // A value that is not a string takes the same -1 as an unknown name, so both end in one
        // report. If the key is absent, the controller keeps the default index it came with.
        int index = name.is_string() ? controller.StateIndex(name.get<std::string>()) : -1;
        if (index < 0)
            Error("/defaultState", "expected the name of a state");
        else
            controller.defaultState_ = index;
    }
    return !failed_;
}

// Entries without a usable name or type are reported and left out, so later parameters may sit at
// a lower index than in the JSON list. Nothing depends on that position, because states and
// conditions find parameters by name.
void AnimatorControllerParser::ReadParameters(const Json& list, const std::string& at,
                                              Controller& controller) {
    if (!IsArray(list, at)) return;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string here = At(at, i);
        const Json& node = list[i];
        if (!IsObject(node, here)) continue;
        OnlyKeys(node, here, {"name", "type", "default"});
        if (!node.contains("name") || !node["name"].is_string() ||
            node["name"].get<std::string>().empty()) {
            Error(At(here, "name"), "expected a parameter name");
            continue;
        }
        std::string name = node["name"].get<std::string>();
        // Only earlier entries are in the controller at this point, so the first declaration stays
        // and the later one is reported.
        if (controller.ParameterIndex(name) >= 0) {
            Error(At(here, "name"), "the parameter \"" + name + "\" is declared twice");
            continue;
        }
        std::string type = node.contains("type") && node["type"].is_string()
                               ? node["type"].get<std::string>()
                               : "";
        auto found = std::find_if(TYPES.begin(), TYPES.end(),
                                  [&](const auto& t) { return t.first == type; });
        if (found == TYPES.end()) {
            Error(At(here, "type"), "expected \"float\", \"bool\" or \"trigger\"");
            continue;
        }
        // Defaults of every type share one float: true is stored as 1 and false as 0. A trigger
        // starts at 0 and may not give a default.
        float value = 0.f;
        if (node.contains("default")) {
            const Json& given = node["default"];
            // The JSON kind must match the declared type. A bool parameter with the default 1 is
            // reported, not converted to true.
            if (found->second == AnimatorParameterType::Float && JsonFloat(given))
                value = *JsonFloat(given);
            else if (found->second == AnimatorParameterType::Bool && given.is_boolean())
                value = given.get<bool>() ? 1.f : 0.f;
            else
                Error(At(here, "default"), found->second == AnimatorParameterType::Trigger
                                               ? "a trigger has no default"
                                               : "expected a default of the parameter's type");
        }
        // A parameter with a bad default is still added, so the conditions that name it do not
        // cause further reports.
        controller.parameters_.push_back({std::move(name), found->second, value});
    }
}

// Adds exactly one state per call, whatever is wrong with the node. Read depends on this when it
// pairs states_[i] with element i of the JSON list.
void AnimatorControllerParser::ReadState(const Json& node, const std::string& at,
                                         Controller& controller) {
    Controller::State state;
    if (IsObject(node, at)) {
        // "transitions" is accepted here but not read, because its targets may be states further
        // down the list. Read comes back for it.
        OnlyKeys(node, at, {"name", "clip", "speed", "speedParameter", "transitions"});
        if (node.contains("name") && node["name"].is_string() &&
            !node["name"].get<std::string>().empty())
            state.name = node["name"].get<std::string>();
        else
            Error(At(at, "name"), "expected a state name");
        // This state is not in the list yet, so a match is always an earlier one. A state without
        // a name was reported just above and is not looked up.
        if (!state.name.empty() && controller.StateIndex(state.name) >= 0)
            Error(At(at, "name"), "the state \"" + state.name + "\" is declared twice");
        if (node.contains("clip")) ReadClip(node["clip"], At(at, "clip"), state.clip);
        if (node.contains("speed"))
            state.speed = Number(node["speed"], At(at, "speed")).value_or(1.f);
        if (node.contains("speedParameter")) {
            const Json& name = node["speedParameter"];
            // This lookup needs the parameters to be read before the states. The type is checked
            // as well, because a bool or trigger cannot serve as a speed factor here.
            int index = name.is_string() ? controller.ParameterIndex(name.get<std::string>()) : -1;
            if (index < 0 || controller.parameters_[static_cast<size_t>(index)].type !=
                                 AnimatorParameterType::Float)
                Error(At(at, "speedParameter"), "expected the name of a float parameter");
            else
                state.speedParameter = index;
        }
    }
    // Kept even when broken, so the states after it keep their indices.
    controller.states_.push_back(std::move(state));
}

// Fills the clip in place. Keys that are absent leave the values the clip was created with.
void AnimatorControllerParser::ReadClip(const Json& node, const std::string& at,
                                        AnimationClip& clip) {
    if (!IsObject(node, at)) return;
    OnlyKeys(node, at, {"length", "loop", "sprites", "curves"});
    if (node.contains("length")) {
        // The fallback of 1 also passes the check below, so a length that is not a number is
        // reported once and not twice.
        clip.length = Number(node["length"], At(at, "length")).value_or(1.f);
        if (clip.length <= 0.f) Error(At(at, "length"), "a clip lasts more than 0 seconds");
    }
    if (node.contains("loop")) {
        if (node["loop"].is_boolean())
            clip.loop = node["loop"].get<bool>();
        else
            Error(At(at, "loop"), "expected true or false");
    }
    // IsArray reports a value of the wrong kind and stops the loop from running; a missing key is
    // accepted without a report.
    if (node.contains("sprites") && IsArray(node["sprites"], At(at, "sprites")))
        for (size_t i = 0; i < node["sprites"].size(); ++i)
            ReadSpriteTrack(node["sprites"][i], At(At(at, "sprites"), i), clip);
    if (node.contains("curves") && IsArray(node["curves"], At(at, "curves")))
        for (size_t i = 0; i < node["curves"].size(); ++i)
            ReadCurve(node["curves"][i], At(At(at, "curves"), i), clip);
}

// A track whose frames are missing or not an array is dropped. Otherwise it is added to the clip
// with the frames that could be read.
void AnimatorControllerParser::ReadSpriteTrack(const Json& node, const std::string& at,
                                               AnimationClip& clip) {
    if (!IsObject(node, at)) return;
    OnlyKeys(node, at, {"path", "frames"});
    AnimationClip::SpriteTrack track;
    if (node.contains("path")) {
        if (node["path"].is_string())
            track.path = node["path"].get<std::string>();
        else
            Error(At(at, "path"), "expected a child path (\"\" for the animator's own object)");
    }
    std::string framesAt = At(at, "frames");
    if (!node.contains("frames") || !IsArray(node["frames"], framesAt)) {
        // IsArray has already reported a value of the wrong kind, so only the missing key still
        // needs a message.
        if (!node.contains("frames")) Error(framesAt, "expected an array of frames");
        return;
    }
    for (size_t i = 0; i < node["frames"].size(); ++i) {
        const Json& frame = node["frames"][i];
        std::string here = At(framesAt, i);
        if (!IsObject(frame, here)) continue;
        OnlyKeys(frame, here, {"time", "sprite"});
        // A frame without a time starts at 0, which suits the first frame. After a frame at 0.1 it
        // would be reported as out of order. A time that cannot be read leaves this empty, and the
        // frame is not stored.
        std::optional<float> time =
            frame.contains("time") ? Number(frame["time"], At(here, "time")) : 0.f;
        if (!frame.contains("sprite") || !frame["sprite"].is_string()) {
            Error(At(here, "sprite"), "expected a sprite name");
            continue;
        }
        std::string sprite = frame["sprite"].get<std::string>();
        // The unknown name is reported but the frame still goes in, so the next frame's time is
        // compared with the right neighbour.
        if (!SpriteLibrary::Exists(sprite))
            Error(At(here, "sprite"), "no sprite \"" + sprite + "\"");
        // Equal times pass; only a step back is reported. Times 0, 0.1, 0.05 give one report, at
        // the third frame.
        if (time && !track.frames.empty() && *time < track.frames.back().time)
            Error(At(here, "time"), "frames go in the order of their times");
        if (time) track.frames.push_back({*time, SpriteRef(std::move(sprite))});
    }
    clip.sprites.push_back(std::move(track));
}

void AnimatorControllerParser::ReadCurve(const Json& node, const std::string& at,
                                         AnimationClip& clip) {
    if (!IsObject(node, at)) return;
    OnlyKeys(node, at, {"path", "property", "keys"});
    // PositionX only fills the field until the property is looked up. It stays only if that lookup
    // fails, and then the document has failed too.
    AnimationClip::Curve curve{"", AnimatedProperty::PositionX, {}};
    if (node.contains("path")) {
        if (node["path"].is_string())
            curve.path = node["path"].get<std::string>();
        else
            Error(At(at, "path"), "expected a child path (\"\" for the animator's own object)");
    }
    std::string property = node.contains("property") && node["property"].is_string()
                               ? node["property"].get<std::string>()
                               : "";
    auto found = std::find_if(PROPERTIES.begin(), PROPERTIES.end(),
                              [&](const auto& p) { return p.first == property; });
    if (found == PROPERTIES.end())
        Error(At(at, "property"),
              "expected \"position.x\", \"position.y\", \"rotation\", \"scale.x\" or \"scale.y\"");
    else
        curve.property = found->second;
    std::string keysAt = At(at, "keys");
    // A curve needs at least one key, whereas a sprite track accepts an empty frame list.
    if (!node.contains("keys") || !node["keys"].is_array() || node["keys"].empty()) {
        Error(keysAt, "expected an array of [time, value] keys");
        return;
    }
    for (size_t i = 0; i < node["keys"].size(); ++i) {
        const Json& key = node["keys"][i];
        std::optional<std::pair<float, float>> pair = JsonFloatPair(key);
        if (!pair) {
            Error(At(keysAt, i), "expected [time, value]");
            continue;
        }
        auto [time, value] = *pair;
        // The key is stored even when it is out of order, so the next one is compared with it.
        // Times 0, 2, 1, 1.5 give a single report, at the 1.
        if (!curve.keys.empty() && time < curve.keys.back().time)
            Error(At(keysAt, i), "keys go in the order of their times");
        curve.keys.push_back({time, value});
    }
    clip.curves.push_back(std::move(curve));
}

// Needs the complete state and parameter lists, which is why the controller is const here and the
// result is returned for Read to store. The transitions keep the order of the document.
std::vector<Controller::Transition> AnimatorControllerParser::ReadTransitions(
    const Json& list, const std::string& at, const Controller& controller) {
    std::vector<Controller::Transition> transitions;
    if (!IsArray(list, at)) return transitions;
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& node = list[i];
        std::string here = At(at, i);
        if (!IsObject(node, here)) continue;
        OnlyKeys(node, here, {"to", "conditions", "exitTime"});
        Controller::Transition transition{-1, {}, std::nullopt};
        if (node.contains("to") && node["to"].is_string())
            transition.to = controller.StateIndex(node["to"].get<std::string>());
        // One report covers a target that is missing, not a string or unknown, since each of them
        // leaves the index at -1.
        if (transition.to < 0) Error(At(here, "to"), "expected the name of a state");
        if (node.contains("exitTime")) {
            // Stays empty both when the key is absent and when its value is not a number; the
            // second case has been reported by Number.
            transition.exitTime = Number(node["exitTime"], At(here, "exitTime"));
            if (transition.exitTime && *transition.exitTime < 0.f)
                Error(At(here, "exitTime"), "expected a number of clip lengths, 0 or more");
        }
        // A refused condition is left out, so a transition may end up with fewer tests than were
        // written. This is one reason not to run a controller after Read has returned false.
        if (node.contains("conditions") && IsArray(node["conditions"], At(here, "conditions")))
            for (size_t k = 0; k < node["conditions"].size(); ++k)
                if (auto condition = ReadCondition(node["conditions"][k],
                                                   At(At(here, "conditions"), k), controller))
                    transition.conditions.push_back(*condition);
        if (!node.contains("conditions") && !node.contains("exitTime"))
            Error(here, "a transition needs conditions or an exit time");
        transitions.push_back(std::move(transition));
    }
    return transitions;
}

// The type of the named parameter decides which other keys are legal. The operand is stored as a
// float in the same encoding as parameter values, so true becomes 1.
std::optional<Controller::Condition> AnimatorControllerParser::ReadCondition(
    const Json& node, const std::string& at, const Controller& controller) {
    if (!IsObject(node, at)) return std::nullopt;
    OnlyKeys(node, at, {"parameter", "equals", "greater", "less"});
    int index = node.contains("parameter") && node["parameter"].is_string()
                    ? controller.ParameterIndex(node["parameter"].get<std::string>())
                    : -1;
    if (index < 0) {
        Error(At(at, "parameter"), "expected the name of a declared parameter");
        return std::nullopt;
    }
    // The size checks below count "parameter" itself: a trigger condition has one key, a bool or
    // float condition two. They also catch keys that are known but belong to another type, such as
    // "less" on a bool.
    switch (controller.parameters_[static_cast<size_t>(index)].type) {
        case AnimatorParameterType::Trigger:
            if (node.size() != 1) Error(at, "a trigger condition names only its parameter");
            return Controller::Condition{index, Controller::Test::IsSet, 0.f};
        case AnimatorParameterType::Bool:
            if (!node.contains("equals") || !node["equals"].is_boolean() || node.size() != 2) {
                Error(At(at, "equals"), "a bool condition has \"equals\": true or false");
                return std::nullopt;
            }
            return Controller::Condition{index, Controller::Test::Equals,
                                         node["equals"].get<bool>() ? 1.f : 0.f};
        case AnimatorParameterType::Float: {
            bool greater = node.contains("greater"), less = node.contains("less");
            // The two flags are equal when both keys are present or neither is, so a single
            // comparison rejects both cases. A range such as 1 to 3 takes two conditions, one with
            // "greater" and one with "less".
            if (greater == less || node.size() != 2) {
                Error(at, "a float condition has either \"greater\" or \"less\"");
                return std::nullopt;
            }
            std::optional<float> value =
                Number(node[greater ? "greater" : "less"], At(at, greater ? "greater" : "less"));
            if (!value) return std::nullopt;
            return Controller::Condition{
                index, greater ? Controller::Test::Greater : Controller::Test::Less, *value};
        }
    }
    // Each case above returns, so this is reached only by a type value outside the three.
    return std::nullopt;
}

}  // namespace rotavo::platform
