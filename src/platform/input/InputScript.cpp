/*
 * Reads a JSON list of timed steps and plays them through ScriptedInput. InputScript::Parse checks
 * the steps with StepReader, stops at the first bad one and sorts them by time. InputScriptPlayer
 * measures unscaled time from its own creation; each BeginFrame first runs the releases that are
 * due and then starts the steps whose time has come. A key, an axis or a click that was started
 * adds its release to a list, and the destructor lets go of what is left.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/engine/Json.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Time.h"
#include "platform/input/ScriptedInput.h"

namespace rotavo::platform {

namespace {

using nlohmann::json;

// clang-format off
// The names of the keys in KeyCode's order, from A on.
constexpr std::array KEY_NAMES = std::to_array<std::string_view>({
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Return", "KeypadEnter", "Escape", "Space", "Tab", "Backspace", "Delete", "Insert", "Home", "End",
    "PageUp", "PageDown", "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Minus", "Equals", "Comma", "Period", "Slash", "BackQuote",
});
// clang-format on
static_assert(KEY_NAMES.size() == static_cast<size_t>(KeyCode::COUNT) - 1);

// Shorter names scripts may use as well.
struct KeyAlias {
    std::string_view name;
    KeyCode key;
};
// Searched after KEY_NAMES, so an alias cannot take the place of a full name.
constexpr KeyAlias KEY_ALIASES[] = {
    {"Up", KeyCode::UP_ARROW},       {"Down", KeyCode::DOWN_ARROW}, {"Left", KeyCode::LEFT_ARROW},
    {"Right", KeyCode::RIGHT_ARROW}, {"Enter", KeyCode::RETURN},    {"Esc", KeyCode::ESCAPE},
};

// Ignores case, so "escape" matches "Escape". std::equal with both ends also compares the lengths,
// and the casts are needed because tolower must not get a negative char.
bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Keeps messages short: 2.0 prints as 2 and 0.25 as 0.25, where std::to_string would add zeros.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Reads one step; on failure says why.
class StepReader {
public:
    // Keeps only a reference, so the JSON must outlive the reader.
    explicit StepReader(const json& step) : step_(step) {}

    // Writes error only on failure. The step's index is left for Parse to fill in, since a step
    // does not know its place in the list.
    std::optional<InputStep> Read(std::string& error) {
        if (!step_.is_object()) return Fail(error, "a step must be an object");
        InputStep result;
        std::optional<double> at = Seconds("at", error);
        if (!at) return std::nullopt;
        result.at = *at;
        const char* actions[] = {"key", "hold", "axis", "click"};
        int count = 0;
        // Counted up front, so a step with both "key" and "click" is refused; the chain below
        // would just take the first.
        for (const char* action : actions) count += step_.contains(action) ? 1 : 0;
        if (count != 1)
            return Fail(error,
                        "a step needs exactly one of \"key\", \"hold\", \"axis\", \"click\"");
        if (step_.contains("key")) {
            std::optional<KeyCode> key = Key("key", error);
            if (!key) return std::nullopt;
            result.action = InputStep::Tap{*key};
        } else if (step_.contains("hold")) {
            std::optional<KeyCode> key = Key("hold", error);
            // The time is read only if the key was good, so error keeps the first reason. A bad
            // key leaves seconds empty as well, and one check covers both.
            std::optional<double> seconds = key ? Seconds("for", error) : std::nullopt;
            if (!seconds) return std::nullopt;
            result.action = InputStep::Hold{*key, *seconds};
        } else if (step_.contains("axis")) {
            const json& name = step_["axis"];
            if (!name.is_string() || name.get_ref<const std::string&>().empty())
                return Fail(error, "\"axis\" must name an axis");
            const json* value = step_.contains("value") ? &step_["value"] : nullptr;
            std::optional<float> number = value ? JsonFloat(*value) : std::nullopt;
            if (!number || *number < -1.f || *number > 1.f)
                return Fail(error, "\"value\" must be a number from -1 to 1");
            std::optional<double> seconds = Seconds("for", error);
            if (!seconds) return std::nullopt;
            result.action = InputStep::Axis{name.get<std::string>(), *number, *seconds};
        } else {
            std::optional<ClickTarget> target = Click(error);
            if (!target) return std::nullopt;
            result.action = std::move(*target);
        }
        return result;
    }

private:
    // std::nullopt_t converts to any std::optional, so one helper serves readers with different
    // results.
    std::nullopt_t Fail(std::string& error, std::string reason) {
        error = std::move(reason);
        return std::nullopt;
    }

    std::optional<double> Seconds(const char* field, std::string& error) {
        // operator[] on a const json must not be given a missing field, so contains is asked
        // first. Key and Click need no such check because Read has already found their field.
        if (!step_.contains(field)) return Fail(error, std::string("\"") + field + "\" is missing");
        const json& value = step_[field];
        // is_number comes first, as get<double> throws for other types. Refusing negative times
        // keeps real release times at 0 or more, apart from the player's NEXT_FRAME mark.
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0.0)
            return Fail(error,
                        std::string("\"") + field + "\" must be a number of seconds, 0 or more");
        return value.get<double>();
    }

    std::optional<KeyCode> Key(const char* field, std::string& error) {
        const json& name = step_[field];
        if (!name.is_string()) return Fail(error, std::string("\"") + field + "\" must name a key");
        if (std::optional<KeyCode> key = KeyCodeFromName(name.get_ref<const std::string&>()))
            return key;
        return Fail(error, "unknown key \"" + name.get<std::string>() + "\"");
    }

    std::optional<ClickTarget> Click(std::string& error) {
        const json& click = step_["click"];
        ClickTarget target;
        if (click.is_array()) {
            std::optional<std::pair<float, float>> point = JsonFloatPair(click);
            if (!point) return Fail(error, "\"click\" as a list must be [x, y] in window pixels");
            target.kind = ClickTarget::Kind::WINDOW_POINT;
            target.point = {point->first, point->second};
            return target;
        }
        // Exactly one field is allowed, so an object with both "text" and "path" is refused.
        if (click.is_object() && click.size() == 1) {
            // The two forms differ only in field name and kind. An object with some other field
            // leaves the loop and gets the general message below.
            for (auto [field, kind] : {std::pair{"text", ClickTarget::Kind::TEXT},
                                       std::pair{"path", ClickTarget::Kind::PATH}}) {
                if (!click.contains(field)) continue;
                const json& name = click[field];
                if (!name.is_string() || name.get_ref<const std::string&>().empty())
                    return Fail(error, std::string("\"click\" \"") + field +
                                           "\" must be a text that is not empty");
                target.kind = kind;
                target.name = name.get<std::string>();
                return target;
            }
        }
        return Fail(error, "\"click\" must be {\"text\": ...}, {\"path\": ...} or [x, y]");
    }

    const json& step_;
};

}  // namespace

std::string ClickTarget::Describe() const {
    switch (kind) {
        case Kind::TEXT:
            return "text \"" + name + "\"";
        case Kind::PATH:
            return "path \"" + name + "\"";
        case Kind::WINDOW_POINT:
            return "point [" + Number(point.x) + ", " + Number(point.y) + "]";
    }
    // Reached only if kind holds none of the listed values.
    return {};
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // The names leave out NONE, which comes first in KeyCode, hence the + 1: "C" is at i = 2 and
    // gives 3.
    for (size_t i = 0; i < KEY_NAMES.size(); ++i)
        if (SameLetters(name, KEY_NAMES[i])) return static_cast<KeyCode>(i + 1);
    for (const KeyAlias& alias : KEY_ALIASES)
        if (SameLetters(name, alias.name)) return alias.key;
    // Digits by themselves stand for the number row.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::ALPHA0) + (name[0] - '0'));
    return std::nullopt;
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    std::optional<json> document = ParseJson(text, error);
    if (!document) return std::nullopt;
    if (!document->is_array()) {
        error = "the script must be a JSON array of steps";
        return std::nullopt;
    }
    InputScript script;
    for (size_t i = 0; i < document->size(); ++i) {
        std::string reason;
        std::optional<InputStep> step = StepReader((*document)[i]).Read(reason);
        // One bad step refuses the whole script. Steps count from 0, so a fault in the third one
        // reads "step 2: ...".
        if (!step) {
            error = "step " + std::to_string(i) + ": " + reason;
            return std::nullopt;
        }
        // Set before the sort, so later messages still name the step by its place in the file.
        step->index = i;
        script.steps.push_back(std::move(*step));
    }
    // Steps play by time; steps at the same time keep the file's order.
    std::stable_sort(script.steps.begin(), script.steps.end(),
                     [](const InputStep& a, const InputStep& b) { return a.at < b.at; });
    return script;
}

// Step times count from here, so steps that are already due by the first BeginFrame all start in
// it.
InputScriptPlayer::InputScriptPlayer(InputScript script, ClickResolver resolver)
    : script_(std::move(script)),
      resolver_(std::move(resolver)),
      startedAt_(Time::UnscaledElapsed()) {}

// Releases still waiting in the list do not run once the player is gone, so this lets go in their
// place.
InputScriptPlayer::~InputScriptPlayer() {
    ScriptedInput::ReleaseAll();
}

void InputScriptPlayer::BeginFrame() {
    double now = Time::UnscaledElapsed() - startedAt_;
    // Releases first, so a key tapped again after its release goes up and down anew.
    std::erase_if(releases_, [now](Release& release) {
        // A negative time means the next frame and is due at once; other releases wait until now
        // reaches them.
        if (release.at >= 0.0 && now < release.at) return false;
        release.release();
        return true;
    });
    // next_ only moves forward, so no step starts twice. After a long frame several start
    // together: with now at 0.25, steps at 0.1 and 0.2 both do.
    for (; next_ < script_.steps.size() && script_.steps[next_].at <= now; ++next_)
        Start(script_.steps[next_], now);
}

void InputScriptPlayer::Start(const InputStep& step, double now) {
    // Below any real release time. Releases ran before this step started, so the press lasts until
    // the next BeginFrame.
    constexpr double NEXT_FRAME = -1.0;
    std::visit(
        [&](const auto& action) {
            using Action = std::decay_t<decltype(action)>;
            if constexpr (std::is_same_v<Action, InputStep::Tap>) {
                ScriptedInput::PressKey(action.key);
                // The key is copied into the lambda, because the release runs after this call has
                // ended.
                releases_.push_back(
                    {NEXT_FRAME, [key = action.key] { ScriptedInput::ReleaseKey(key); }});
            } else if constexpr (std::is_same_v<Action, InputStep::Hold>) {
                ScriptedInput::PressKey(action.key);
                // Counted from now, not from step.at, so a step that starts late keeps its full
                // length: due at 1.0 but started at 1.03, a hold of 0.5 ends in the first frame at
                // or after 1.53.
                releases_.push_back(
                    {now + action.seconds, [key = action.key] { ScriptedInput::ReleaseKey(key); }});
            } else if constexpr (std::is_same_v<Action, InputStep::Axis>) {
                ScriptedInput::SetAxis(action.name, action.value);
                releases_.push_back({now + action.seconds,
                                     [name = action.name] { ScriptedInput::ClearAxis(name); }});
            } else {
                std::string error;
                // The target is looked up only when the step plays. If no point is found, the step
                // is logged and skipped, nothing is pressed, and later steps still run.
                std::optional<Vector2> point = resolver_(action, error);
                if (!point) {
                    Logger::Error("Input script step " + std::to_string(step.index) + " (at " +
                                  Number(step.at) + " s): nothing to click at " +
                                  action.Describe() + ": " + error);
                    return;
                }
                // As a mouse does: it stays where it clicked.
                ScriptedInput::SetPointerPosition(*point);
                ScriptedInput::PressMouseButton(0);
                releases_.push_back({NEXT_FRAME, [] { ScriptedInput::ReleaseMouseButton(0); }});
            }
        },
        step.action);
}

}  // namespace rotavo::platform
