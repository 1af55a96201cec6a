/*
 * Turns the argument list into a CommandLine in one pass from left to right. The first bad
 * argument ends the pass with an error text and no result, so a caller never gets a half-filled
 * line. Rules that tie options together are tested after the pass, which lets the options stand in
 * any order. A repeated option is taken again and its last value stays. The usage text is built
 * from the same bounds that the parser enforces.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace rotavo {

namespace {

// Succeeds only if the number fills the whole text: "12x" stops at the x and fails, and so do an
// empty text, a leading space or plus sign, and a value too big for the type. A minus sign is
// accepted for signed types only.
template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// A whole number from `min` to `max`, read for `flag`; `what` names it in the error.
bool ParseBounded(const std::string& flag, const std::string& text, const char* what, int min,
                  int max, int& out, std::string& error) {
    // `out` may already hold the rejected number when this returns false, so callers must drop the
    // line they are filling. With "0" for --stages the number parses but lies below 1, and the
    // text reads: --stages expects a number of stages from 1 to 1000, not "0".
    if (ParseNumber(text, out) && out >= min && out <= max) return true;
    error = flag + " expects " + what + " from " + std::to_string(min) + " to " +
            std::to_string(max) + ", not \"" + text + "\"";
    return false;
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& arguments,
                                              std::string& error) {
    CommandLine line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // A tool command may stand among the options: "rotavo --data-dir D save dump [FILE]".
        if ((flag == "save" || flag == "timers") && line.tool == Tool::None) {
            // Just the first tool word is handled here. Once a tool is set, another "save" or
            // "timers" falls through to the option chain and ends as an unknown option, unless it
            // stands right after "dump", where it is taken as the file name.
            if (i + 1 >= arguments.size() || arguments[i + 1] != "dump") {
                error = "\"" + flag + "\" expects \"dump [FILE]\"";
                return std::nullopt;
            }
            line.tool = flag == "save" ? Tool::SaveDump : Tool::TimersDump;
            ++i;
            // The file is optional, so a following word that starts with two dashes is left for
            // the next turn: "save dump --data-dir D" keeps toolFile empty. A single dash does not
            // count as an option here.
            if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--"))
                line.toolFile = arguments[++i];
            continue;
        }
        // Takes the next argument and moves `i` past it, so the loop does not read it again as an
        // option. It is taken whatever it looks like: "--scene --headless" asks for a scene called
        // "--headless".
        auto value = [&]() -> const std::string* {
            if (i + 1 >= arguments.size()) {
                error = flag + " needs a value";
                return nullptr;
            }
            return &arguments[++i];
        };
        if (flag == "--help" || flag == "-h") {
            line.help = true;
        } else if (flag == "--version") {
            line.version = true;
        } else if (flag == "--validate-content") {
            line.validateContent = true;
        } else if (flag == "--headless") {
            line.headless = true;
        } else if (flag == "--fullscreen") {
            line.fullscreen = true;
        } else if (flag == "--windowed") {
            line.fullscreen = false;
        } else if (flag == "--scene") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            line.scene = *v;
        } else if (flag == "--seed") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // The seed is an unsigned 64-bit number, so "-1" is refused by the parser itself and
            // no range test is needed.
            if (!ParseNumber(*v, line.seed)) {
                error = "--seed expects a non-negative whole number, not \"" + *v + "\"";
                return std::nullopt;
            }
            line.seedGiven = true;
        } else if (flag == "--frames") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (!ParseBounded(flag, *v, "a number of frames", 0, MAX_FRAMES, line.frames, error))
                return std::nullopt;
            // The default of 600 could also be typed by the user, so the value alone cannot tell
            // whether a cap was asked for.
            line.framesGiven = true;
        } else if (flag == "--screenshot") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            line.screenshot = *v;
        } else if (flag == "--input") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--input expects a file name, not an empty one";
                return std::nullopt;
            }
            line.inputScript = *v;
        } else if (flag == "--stage") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (!ParseBounded(flag, *v, "a stage number", 1, MAX_STAGE, line.stage, error))
                return std::nullopt;
        } else if (flag == "--rotavo") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--rotavo expects a model id, not an empty one";
                return std::nullopt;
            }
            line.rotavo = *v;
        } else if (flag == "--autopilot") {
            line.autopilot = true;
        } else if (flag == "--stages") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (!ParseBounded(flag, *v, "a number of stages", 1, MAX_STAGES, line.stages, error))
                return std::nullopt;
        } else if (flag == "--no-render") {
            line.noRender = true;
        } else if (flag == "--data-dir") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // An empty name would leave the player's own folder in use.
            if (v->empty()) {
                error = "--data-dir expects a folder name, not an empty one";
                return std::nullopt;
            }
            line.dataDir = *v;
        } else {
            error = "unknown option \"" + flag + "\"";
            return std::nullopt;
        }
    }
    // `stages` is above 0 only if the option was given, since its lower bound is 1. Testing here
    // rather than in the loop lets "--stages 3 --headless" pass although --headless comes second.
    if (line.stages > 0 && !line.headless && !line.autopilot) {
        error = "--stages needs --headless or --autopilot";
        return std::nullopt;
    }
    if (line.noRender && !line.headless) {
        error = "--no-render needs --headless";
        return std::nullopt;
    }
    // An empty screenshot name counts as no screenshot, so it does not clash with --no-render.
    if (line.noRender && !line.screenshot.empty()) {
        error = "--screenshot needs drawing: leave out --no-render";
        return std::nullopt;
    }
    return line;
}

std::string CommandLine::Usage() {
    // The bounds become strings first so that they can be joined between the literals below; a
    // changed constant then shows in the help without editing the text.
    const std::string stage = std::to_string(MAX_STAGE);
    const std::string stages = std::to_string(MAX_STAGES);
    const std::string frames = std::to_string(MAX_FRAMES);
    return "Usage: rotavo [options]\n"
           "       rotavo save dump [FILE]     print a save file as JSON (default: the player's)\n"
           "       rotavo timers dump [FILE]   print a timer file as JSON (default: the player's)\n"
           "  --scene NAME          start in the named scene\n"
           "  --stage N             start a level at stage N, 1 to " +
           stage +
           " (default 1)\n"
           "  --seed N              seed the game's random source (reproducible runs)\n"
           "  --rotavo ID           fly this catalogue model (\"vacuum\", \"ufo\"...) without\n"
           "                        upgrades; the run's saves keep it selected (see --data-dir)\n"
           "  --data-dir DIR        keep saves and preferences in DIR (not empty)\n"
           "  --windowed            play in a window\n"
           "  --fullscreen          play full screen\n"
           "  --headless            run without a window and print a JSON summary line\n"
           "  --frames N            with --headless: number of frames to run, 0 to " +
           frames +
           "\n"
           "                        (default 600); with --stages: the most frames to run\n"
           "                        (default 36000 a stage)\n"
           "  --screenshot FILE     save the last frame as a PNG\n"
           "  --input FILE          play the timed key, axis and click steps of a JSON file\n"
           "  --autopilot           the built-in pilot flies (attract mode)\n"
           "  --stages N            play until N stages are cleared or the run ends, 1 to " +
           stages +
           ";\n"
           "                        with --headless, or in a window with --autopilot\n"
           "  --no-render           with --headless: draw nothing (for timing runs)\n"
           "  --validate-content    load every scene and template and report problems\n"
           "  --version             print the version\n"
           "  --help                print this help\n";
}

}  // namespace rotavo
