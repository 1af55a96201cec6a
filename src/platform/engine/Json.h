#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/ContentReport.h"

namespace rotavo::platform {

// Where and why a document could not be read.
struct JsonFailure {
    std::string jsonPath;  // the value in question, when known (a number too large to hold)
    std::string reason;    // starts with the line and column: "line 3, column 14: ..."
};

// Parses a whole document; never throws.
std::optional<nlohmann::json> ParseJson(std::string_view text, JsonFailure& failure);
// As above, a failure added to the report under `file`.
std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& file,
                                        ContentReport& report);
// As above, a failure as one message ("line 1, column 12: /gravity/0: ...").
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error);

// The value as a float when it is a number a float holds (a double may be far larger).
std::optional<float> JsonFloat(const nlohmann::json& value);
// A [first, second] pair of such numbers, as curves and keyframes are written.
std::optional<std::pair<float, float>> JsonFloatPair(const nlohmann::json& value);

// A key as one step of a JSON pointer ("~" and "/" escaped), for messages naming where a value is.
std::string JsonPointerKey(std::string_view key);

}  // namespace rotavo::platform
