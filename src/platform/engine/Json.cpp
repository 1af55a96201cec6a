#include "platform/engine/Json.h"

#include <cmath>
#include <limits>
#include <vector>

namespace rotavo::platform {

using nlohmann::json;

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

// The library's message without its "[json.exception.parse_error.101] parse error at ...: "
// preamble.
std::string Reason(const json::exception& e) {
    std::string what = e.what();
    size_t bracket = what.rfind("] ", what.find(' '));
    if (bracket != std::string::npos) what.erase(0, bracket + 2);
    if (what.rfind("parse error", 0) == 0) {
        size_t colon = what.find(": ");
        if (colon != std::string::npos) what.erase(0, colon + 2);
        return "not valid JSON (" + what + ")";
    }
    return what;
}

// Builds the document like the library's own reader, but keeps track of where it is, so that a
// value the library refuses (a number too large for a double) is named by its JSON path.
class DocumentReader {
public:
    explicit DocumentReader(std::string_view text) : text_(text) {}

    json root;
    JsonFailure failure;

    bool null() { return Value(nullptr); }
    bool boolean(bool value) { return Value(value); }
    bool number_integer(json::number_integer_t value) { return Value(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Value(value); }
    bool number_float(json::number_float_t value, const json::string_t& /*text*/) {
        return Value(value);
    }
    bool string(json::string_t& value) { return Value(std::move(value)); }
    bool binary(json::binary_t& value) { return Value(json::binary(std::move(value))); }
    bool start_object(std::size_t /*size*/) { return Open(json::object()); }
    bool key(json::string_t& key) {
        open_.back().key = key;
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t /*size*/) { return Open(json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string& token, const json::exception& e) {
        // A refused value sits where the reader is; a syntax error is found by line and column.
        bool refusedValue = dynamic_cast<const json::out_of_range*>(&e) != nullptr;
        if (refusedValue) failure.jsonPath = Path();
        failure.reason = Where(text_, position > 0 ? position - 1 : 0) + ": " +
                         (refusedValue ? token + " is too large for a number" : Reason(e));
        return false;
    }

private:
    struct Container {
        json* value;
        std::string key;  // of the member being read, in an object
    };

    json& Place(json value) {
        if (open_.empty()) return root = std::move(value);
        Container& parent = open_.back();
        if (parent.value->is_array()) {
            parent.value->push_back(std::move(value));
            return parent.value->back();
        }
        return (*parent.value)[parent.key] = std::move(value);
    }
    bool Value(json value) {
        Place(std::move(value));
        return true;
    }
    // An array's elements are complete before the next is added, so the pointers held stay valid.
    bool Open(json value) {
        open_.push_back({&Place(std::move(value)), {}});
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }
    // Each open array's last element is the open container below it; the innermost one's next
    // element is the value being read.
    std::string Path() const {
        std::string path;
        for (size_t i = 0; i < open_.size(); ++i) {
            const Container& c = open_[i];
            bool innermost = i + 1 == open_.size();
            path +=
                "/" + (c.value->is_array() ? std::to_string(c.value->size() - (innermost ? 0 : 1))
                                           : JsonPointerKey(c.key));
        }
        return path;
    }

    std::string_view text_;
    std::vector<Container> open_;
};

}  // namespace

std::optional<json> ParseJson(std::string_view text, JsonFailure& failure) {
    DocumentReader reader(text);
    bool parsed = false;
    try {
        parsed = json::sax_parse(text, &reader);
    } catch (const json::exception& e) {  // the reader reports everything; this is a safety net
        reader.failure.reason = Reason(e);
    }
    if (parsed) return std::move(reader.root);
    failure = std::move(reader.failure);
    return std::nullopt;
}

std::optional<json> ParseJson(std::string_view text, const std::string& file,
                              ContentReport& report) {
    JsonFailure failure;
    std::optional<json> document = ParseJson(text, failure);
    if (!document) report.Add(file, failure.jsonPath, failure.reason);
    return document;
}

std::optional<json> ParseJson(std::string_view text, std::string& error) {
    JsonFailure failure;
    std::optional<json> document = ParseJson(text, failure);
    if (!document) {
        error = failure.reason;
        if (!failure.jsonPath.empty()) error.insert(error.find(": ") + 2, failure.jsonPath + ": ");
    }
    return document;
}

std::optional<float> JsonFloat(const json& value) {
    if (!value.is_number()) return std::nullopt;
    double number = value.get<double>();
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(number);
}

std::optional<std::pair<float, float>> JsonFloatPair(const json& value) {
    if (!value.is_array() || value.size() != 2) return std::nullopt;
    std::optional<float> first = JsonFloat(value[0]);
    std::optional<float> second = JsonFloat(value[1]);
    if (!first || !second) return std::nullopt;
    return std::pair{*first, *second};
}

std::string JsonPointerKey(std::string_view key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~')
            escaped += "~0";
        else if (c == '/')
            escaped += "~1";
        else
            escaped += c;
    }
    return escaped;
}

}  // namespace rotavo::platform
