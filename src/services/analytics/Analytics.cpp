/*
 * Appends each event as one line of JSON to a local log, rotating the file beforehand when it is
 * full. Failures are logged as warnings and not reported to the caller.
 */
#include "services/analytics/Analytics.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Logger.h"
#include "platform/files/DataFolder.h"

namespace rotavo {

namespace {

// Carries no zone offset. The text takes 19 characters plus the terminator, well within the
// buffer.
std::string LocalTimeText() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", std::localtime(&now));
    return text;
}

void RotateIfFull(const std::filesystem::path& file) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file, error);
    // A missing file also sets the error, so the first event has nothing to rotate. Size is
    // checked before appending, so the last line may cross the cap.
    if (error || size < Analytics::MAX_LOG_BYTES) return;
    // If this fails, events keep going to the full log and the warning appears once per process.
    std::filesystem::rename(file, platform::DataFolder::Resolve(Analytics::ROTATED_LOG_FILE),
                            error);
    static bool warned = false;
    if (error && !warned)
        platform::Logger::Warning("Unable to rotate the analytics log " + file.string() + ": " +
                                  error.message());
    warned = warned || error;
}

}  // namespace

void Analytics::CustomEvent(std::string_view name) {
    CustomEvent(name, nlohmann::json());
}

void Analytics::CustomEvent(std::string_view name, const nlohmann::json& data) {
    nlohmann::json line{{"time", LocalTimeText()}, {"event", name}};
    if (!data.is_null()) line["data"] = data;
    // An append-only log: a crash can cost at most its last line, so it is not rewritten whole
    // like the files that hold state.
    std::filesystem::path file = platform::DataFolder::Resolve(LOG_FILE);
    RotateIfFull(file);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    // dump() without indentation escapes line breaks inside strings, keeping one event per line.
    // It throws on text that is not valid UTF-8.
    out << line.dump() << '\n';
    // Flushed before the check so that a failed write of buffered data shows in the stream's
    // state.
    out.flush();
    if (!out) {
        static bool warned = false;
        if (!warned)
            platform::Logger::Warning("Unable to append analytics events to " + file.string());
        warned = true;
    }
}

}  // namespace rotavo
