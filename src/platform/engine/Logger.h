#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rotavo::platform {

enum class LogLevel { Debug, Info, Warning, Error };

// The engine log. Lines go to stderr unless a sink is installed (tests capture them that way).
class Logger {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // Replaces the sink and returns the previous one; an empty sink restores stderr.
    static Sink SetSink(Sink sink);

    // Debug lines are written only in development builds; this switch exists so a release build
    // (and tests of it) can turn them off at run time.
    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuild(bool development);

    // Lines below this level are dropped (headless runs keep stderr quiet with Warning).
    static void SetMinimumLevel(LogLevel level);

    // No sink, the build's own development switch, every level.
    static void Reset();
};

// Captures every log line while alive; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& Text() const { return text_; }
    int Count(std::string_view needle) const;
    void Clear() { text_.clear(); }

private:
    std::string text_;
    Logger::Sink previous_;
};

}  // namespace rotavo::platform
