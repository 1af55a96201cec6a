#include "platform/engine/Json.h"

namespace rotavo::platform {

namespace {

// Turns the parser's byte offset into the line and column a person looks for.
std::string Where(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        // Drop the library's "[json.exception.parse_error.101] parse error at ..." preamble.
        size_t colon = what.find(": ", what.find("parse error"));
        error = Where(text, e.byte > 0 ? e.byte - 1 : 0) + ": not valid JSON (" +
                (colon == std::string::npos ? what : what.substr(colon + 2)) + ")";
        return std::nullopt;
    }
}

std::string JsonPointerKey(std::string_view key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~') escaped += "~0";
        else if (c == '/') escaped += "~1";
        else escaped += c;
    }
    return escaped;
}

}  // namespace rotavo::platform
