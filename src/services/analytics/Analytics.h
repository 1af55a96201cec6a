#pragma once

#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace rotavo {

// Custom analytics events. On the desktop they are appended to "analytics.log" in the data
// folder, one JSON object a line: {"time": local ISO time, "event": name, "data": {...}}. A log
// that has reached MAX_LOG_BYTES becomes "analytics.log.1" (replacing the one before) and a new
// log starts, so the two never hold much more than twice the cap.
class Analytics {
public:
    static constexpr const char* LOG_FILE = "analytics.log";
    static constexpr const char* ROTATED_LOG_FILE = "analytics.log.1";
    static constexpr std::uintmax_t MAX_LOG_BYTES = 1u << 20;

    // `data` is an object of named values (numbers, strings, booleans); null for none.
    static void CustomEvent(std::string_view name, const nlohmann::json& data);
    static void CustomEvent(std::string_view name);
};

}  // namespace rotavo
