#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/engine/Math.h"
#include "platform/input/KeyCode.h"

namespace rotavo::platform {

// What a scripted click aims at: a UI element by (part of) its text or by its path in the
// hierarchy, or a point in window pixels (origin top-left, y down).
struct ClickTarget {
    enum class Kind { TEXT, PATH, WINDOW_POINT };
    Kind kind = Kind::TEXT;
    std::string name;  // TEXT and PATH
    Vector2 point;     // WINDOW_POINT

    // For messages: text "PLAY", path "Menu/Play", point [640, 360].
    std::string Describe() const;
};

// One timed step of an input script, `at` game seconds from the start of the run's scene.
struct InputStep {
    struct Tap {  // press, release the next frame
        KeyCode key;
    };
    struct Hold {
        KeyCode key;
        double seconds;
    };
    struct Axis {
        std::string name;
        float value;
        double seconds;
    };
    size_t index = 0;  // in the file, from 0
    double at = 0.0;
    std::variant<Tap, Hold, Axis, ClickTarget> action;
};

// A JSON array of timed steps, read for tests, demos and automation:
//   {"at": 1.0, "key": "Escape"}, {"at": 2.0, "hold": "Down", "for": 3.5},
//   {"at": 4.0, "axis": "Horizontal", "value": 1, "for": 2},
//   {"at": 5.0, "click": {"text": "PLAY"}}, {"click": {"path": "Canvas/Play"}}, {"click": [640,
//   360]}
struct InputScript {
    std::vector<InputStep> steps;

    // Never throws; on failure the error names the step's index (from 0) and the reason.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
};

// A key by its name as scripts and messages write it ("A", "0", "F1", "Up", "Return", "Escape",
// "Space", "LeftShift"...), case-insensitive.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

// Plays a script through ScriptedInput, by game time since it was added. The time runs on while
// the game is paused (its time scale at 0), so a script can unpause what it paused. Add it before
// the input module, so a step's input reads in the frame it falls due. A click by element asks
// the resolver for the screen point to press; none (with the reason in `error`) is logged as an
// error and the script goes on.
class InputScriptPlayer final : public EngineModule {
public:
    using ClickResolver =
        std::function<std::optional<Vector2>(const ClickTarget&, std::string& error)>;

    InputScriptPlayer(InputScript script, ClickResolver resolver);
    ~InputScriptPlayer() override;
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    void BeginFrame() override;

private:
    // An input held until a time, or (negative) until the next frame.
    struct Release {
        double at;
        std::function<void()> release;
    };
    void Start(const InputStep& step, double now);

    InputScript script_;
    ClickResolver resolver_;
    double startedAt_;
    size_t next_ = 0;
    std::vector<Release> releases_;
};

}  // namespace rotavo::platform
