/*
 * Swaps in a log sink that stores lines for tests to search, and puts the former one back on
 * destruction. The sink holds `this`, so a capture must stay where it was built, and nested
 * captures must end in reverse order.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Logger.h"

namespace rotavo::test {

// Every log line while alive, with its level.
class LogCapture {
public:
    LogCapture() {
        // While the capture lives, lines no longer reach the previous sink.
        previous_ = platform::Logger::SetSink([this](platform::LogLevel level, std::string_view m) {
            lines.push_back({level, std::string(m)});
        });
    }
    ~LogCapture() { platform::Logger::SetSink(std::move(previous_)); }

    std::string Warnings() const {
        std::string text;
        for (const auto& [level, line] : lines)
            if (level == platform::LogLevel::Warning) text += line + "\n";
        return text;
    }
    bool Has(std::string_view part) const {
        for (const auto& [level, line] : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::pair<platform::LogLevel, std::string>> lines;

private:
    platform::Logger::Sink previous_;
};

}  // namespace rotavo::test
