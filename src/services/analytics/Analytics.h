#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace rotavo {

// Custom analytics events. On the desktop they are appended to "analytics.log" in the data
// folder, one JSON object a line: {"time": local ISO time, "event": name, "data": {...}}.
class Analytics {
public:
    static constexpr const char* LOG_FILE = "analytics.log";

    // `data` is an object of named values (numbers, strings, booleans); null for none.
    static void CustomEvent(std::string_view name, const nlohmann::json& data);
    static void CustomEvent(std::string_view name);
};

}  // namespace rotavo
