#include "app/CommandLine.h"

#include <charconv>

namespace rotavo {

namespace {

template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& arguments,
                                              std::string& error) {
    CommandLine line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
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
            if (!ParseNumber(*v, line.seed)) {
                error = "--seed expects a non-negative whole number, not \"" + *v + "\"";
                return std::nullopt;
            }
            line.seedGiven = true;
        } else if (flag == "--frames") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, line.frames) || line.frames < 0) {
                error = "--frames expects a non-negative whole number, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (flag == "--screenshot") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            line.screenshot = *v;
        } else if (flag == "--stage") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, line.stage) || line.stage < 1) {
                error = "--stage expects a stage number from 1, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (flag == "--data-dir") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            line.dataDir = *v;
        } else {
            error = "unknown option \"" + flag + "\"";
            return std::nullopt;
        }
    }
    return line;
}

std::string CommandLine::Usage() {
    return "Usage: rotavo [options]\n"
           "  --scene NAME          start in the named scene\n"
           "  --stage N             start a level at stage N (default 1)\n"
           "  --seed N              seed the game's random source (reproducible runs)\n"
           "  --data-dir DIR        keep saves and preferences in DIR\n"
           "  --windowed            play in a window\n"
           "  --fullscreen          play full screen\n"
           "  --headless            run without a window and print a JSON summary line\n"
           "  --frames N            with --headless: number of frames to run (default 600)\n"
           "  --screenshot FILE     save the last frame as a PNG\n"
           "  --validate-content    load every scene and template and report problems\n"
           "  --version             print the version\n"
           "  --help                print this help\n";
}

}  // namespace rotavo
