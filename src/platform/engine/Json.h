#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rotavo::platform {

// Parses a whole document; on failure the error says where ("line 3, column 14: ...").
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error);

}  // namespace rotavo::platform
