/*
 * Sends each log line to an installed sink or else to stderr, with all settings held in
 * function-local statics that come to life on first use. Write asks the development switch first,
 * then the sink, then the minimum level. A LogCapture swaps its own sink in and puts the earlier
 * one back when it dies, so nested captures must end in the reverse order of their start.
 */
#include "platform/engine/Logger.h"

#include <cstdio>

namespace rotavo::platform {

namespace {

Logger::Sink& CurrentSink() {
    static Logger::Sink sink;
    return sink;
}

bool& DevelopmentFlag() {
    static bool development = ROTAVO_DEVELOPMENT_BUILD;
    return development;
}

LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Debug;
    return level;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "";
}

}  // namespace

void Logger::Write(LogLevel level, std::string_view message) {
    if (level == LogLevel::Debug && !DevelopmentFlag()) return;
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    // Tested after the sink, so the minimum level thins out stderr alone and a sink still gets
    // every level.
    if (level < MinimumLevel()) return;
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()),
                 message.data());
}

Logger::Sink Logger::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

bool Logger::IsDevelopmentBuild() {
    return DevelopmentFlag();
}
void Logger::SetDevelopmentBuild(bool development) {
    DevelopmentFlag() = development;
}
void Logger::SetMinimumLevel(LogLevel level) {
    MinimumLevel() = level;
}

void Logger::Reset() {
    CurrentSink() = nullptr;
    DevelopmentFlag() = ROTAVO_DEVELOPMENT_BUILD;
    MinimumLevel() = LogLevel::Debug;
}

LogCapture::LogCapture() {
    previous_ = Logger::SetSink([this](LogLevel, std::string_view message) {
        text_.append(message);
        text_.push_back('\n');
    });
}

LogCapture::~LogCapture() {
    Logger::SetSink(std::move(previous_));
}

int LogCapture::Count(std::string_view needle) const {
    int count = 0;
    // Continues behind each hit, so hits never overlap: "aa" is counted twice in "aaaa".
    for (size_t at = text_.find(needle); at != std::string::npos;
         at = text_.find(needle, at + needle.size()))
        ++count;
    return count;
}

}  // namespace rotavo::platform
