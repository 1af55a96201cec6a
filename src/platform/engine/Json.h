#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rotavo::platform {

// Parses a whole document; on failure the error says where ("line 3, column 14: ...").
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error);

// A key as one step of a JSON pointer ("~" and "/" escaped), for messages naming where a value is.
std::string JsonPointerKey(std::string_view key);

}  // namespace rotavo::platform
