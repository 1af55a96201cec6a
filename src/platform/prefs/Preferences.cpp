/*
 * Keeps typed settings in one in-memory map that is filled from a JSON file at first use and
 * written back by Save. Getters, setters, key checks and deletes all go through Loaded, so callers
 * need no set-up call. Parse checks each entry against the type of its section and drops what does
 * not fit; Serialize sorts the values back into those sections. The map is shared without a lock,
 * so calls belong on one thread.
 */
#include "platform/prefs/Preferences.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "platform/engine/Json.h"
#include "platform/engine/Logger.h"
#include "platform/files/BackgroundWriter.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/files/GuardedFile.h"

namespace rotavo::platform {

namespace {

using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

// The file keeps one section per type, so a value always reads back as the type it was set with.
constexpr const char* INTS = "ints";
constexpr const char* FLOATS = "floats";
constexpr const char* STRINGS = "strings";

// JSON has no NaN or infinities; a volume of log10(0) dB must still survive a save.
constexpr const char* NOT_A_NUMBER = "NaN";
constexpr const char* INFINITE = "Infinity";
constexpr const char* MINUS_INFINITE = "-Infinity";

// `loaded` says that the file has been looked for, not that it could be read: after a missing or
// unusable file it is true with an empty map.
struct Store {
    bool loaded = false;
    std::filesystem::path file;
    Values values;
};

Store& TheStore() {
    static Store store;
    return store;
}

std::string Pointer(std::string_view section, std::string_view key) {
    return "/" + std::string(section) + "/" + JsonPointerKey(key);
}

// Shortest decimal form of the float, so the file shows 0.1 rather than 0.10000000149011612
// and still reads back as exactly the same float.
double Widen(float value) {
    // The shortest form of a float takes well under 32 characters, so there is always room for it.
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    // Starts from the plain widening, which from_chars leaves untouched if it cannot read the
    // text.
    double wide = value;
    std::from_chars(text, written.ptr, wide);
    return wide;
}

Json FloatToJson(float value) {
    // The library would write a non-finite number as null, which FloatFromJson does not accept, so
    // the entry would be lost at the next load.
    if (std::isnan(value)) return NOT_A_NUMBER;
    if (std::isinf(value)) return value > 0 ? INFINITE : MINUS_INFINITE;
    return Widen(value);
}

std::optional<float> FloatFromJson(const Json& json) {
    if (json.is_number()) {
        double value = json.get<double>();
        // A number such as 1e39 fits a double but no float, and casting it would be undefined, so
        // the entry is refused.
        if (std::fabs(value) > FLT_MAX) return std::nullopt;
        return static_cast<float>(value);
    }
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == NOT_A_NUMBER) return NAN;
        if (text == INFINITE) return INFINITY;
        if (text == MINUS_INFINITE) return -INFINITY;
    }
    return std::nullopt;
}

std::optional<int> IntFromJson(const Json& json) {
    // Has to come before the general integer test, which is true for unsigned numbers too. Read as
    // signed, 18446744073709551615 would turn into -1 and pass the range check.
    if (json.is_number_unsigned()) {
        auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
        return static_cast<int>(value);
    }
    if (json.is_number_integer()) {
        auto value = json.get<std::int64_t>();
        if (value < INT_MIN || value > INT_MAX) return std::nullopt;
        return static_cast<int>(value);
    }
    // Numbers with a fraction or exponent end here, even 1.0; an int is not taken from a float.
    return std::nullopt;
}

// Turns "[json.exception.parse_error.101] parse error at ..." into "parse error at ...", and
// leaves text without that prefix as it is.
std::string WithoutExceptionId(const char* what) {
    std::string text(what);
    if (text.rfind("[json.exception.", 0) == 0) {
        size_t end = text.find("] ");
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

struct Parsed {
    Values values;
    // One line per entry left out, naming it and why.
    std::vector<std::string> dropped;
};

// The indent of -1 keeps the value on one line, so each dropped entry stays a single log line.
std::string Found(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Empty means that the value does not fit its section; Parse then lists the entry as dropped.
std::optional<Value> ValueOf(std::string_view section, const Json& json) {
    if (section == INTS) {
        if (auto number = IntFromJson(json)) return *number;
    } else if (section == FLOATS) {
        if (auto number = FloatFromJson(json)) return *number;
    } else if (json.is_string()) {
        return json.get<std::string>();
    }
    return std::nullopt;
}

const char* Expected(std::string_view section) {
    return section == INTS ? "a 32-bit integer" : section == FLOATS ? "a float" : "a string";
}

// A file that is no JSON object is unusable as a whole; a bad entry in it costs only that entry.
std::optional<Parsed> Parse(std::span<const std::uint8_t> bytes, std::string& reason) {
    Json root;
    try {
        root = Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::exception& e) {
        reason = WithoutExceptionId(e.what());
        return std::nullopt;
    }
    if (!root.is_object()) {
        reason = "expected an object at the top";
        return std::nullopt;
    }
    Parsed parsed;
    // Other sections in the file are ignored, and since they never reach the map, the next save
    // leaves them out. A missing section simply adds no values.
    for (std::string_view section : {INTS, FLOATS, STRINGS}) {
        auto found = root.find(section);
        if (found == root.end()) continue;
        if (!found->is_object()) {
            parsed.dropped.push_back("/" + std::string(section) + " (expected an object, found " +
                                     Found(*found) + ")");
            continue;
        }
        for (const auto& [key, json] : found->items()) {
            if (std::optional<Value> value = ValueOf(section, json)) {
                // The map has one slot per key across the sections, so a key found in two of them
                // keeps the later one: with "a" under both ints and strings, the string wins.
                parsed.values.insert_or_assign(key, std::move(*value));
            } else {
                parsed.dropped.push_back(Pointer(section, key) + " (expected " + Expected(section) +
                                         ", found " + Found(json) + ")");
            }
        }
    }
    return parsed;
}

std::string Serialize(const Values& values) {
    // The three sections are written even when empty, so an empty store still gives the top-level
    // object that Parse demands.
    Json root = {{INTS, Json::object()}, {FLOATS, Json::object()}, {STRINGS, Json::object()}};
    for (const auto& [key, value] : values) {
        if (auto* number = std::get_if<int>(&value))
            root[INTS][key] = *number;
        else if (auto* real = std::get_if<float>(&value))
            root[FLOATS][key] = FloatToJson(*real);
        else
            root[STRINGS][key] = std::get<std::string>(value);
    }
    // Text the game set that is not valid UTF-8 is saved with replacement characters.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

Store& Loaded() {
    Store& store = TheStore();
    if (store.loaded) return store;
    // Set before reading, so a file that fails is not read and warned about again at each access;
    // only Reload clears it.
    store.loaded = true;
    store.values.clear();
    store.file = DataFolder::Resolve(Preferences::FILE_NAME);

    std::optional<Parsed> parsed;
    auto accept = [&](std::span<const std::uint8_t> bytes, std::string& error) {
        // Keeps the parsed result of the bytes being tried. It is empty after a refusal, so the
        // code below relies on Load naming a file only when its bytes were accepted.
        parsed = Parse(bytes, error);
        return parsed.has_value();
    };
    // Asked before loading, because a damaged file is set aside and would then look like a first
    // start, which deserves no warning here.
    bool present =
        FileSystem::Exists(store.file) || FileSystem::Exists(GuardedFile::BackupOf(store.file));
    std::filesystem::path used =
        GuardedFile::Load(store.file, accept, "Unable to load the preferences");
    if (used.empty()) {
        if (present)
            Logger::Warning("Starting with empty preferences; '" + store.file.string() +
                            "' will be written at the next save");
        return store;
    }
    for (const std::string& entry : parsed->dropped)
        Logger::Warning("Preferences file '" + used.string() + "': left out the entry " + entry +
                        "; the other entries are kept");
    store.values = std::move(parsed->values);
    return store;
}

// Null both for a missing key and for a value of another type, which is how the getters fall back:
// after SetInt("a", 1), GetFloat("a") gives its default. The pointer leads into the map, so it
// must be used before the entry is changed or erased.
template <class T>
const T* Find(std::string_view key) {
    const Values& values = Loaded().values;
    auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

// Replaces the type along with the value, so a key set as int and then as float is saved under
// floats alone.
void Set(std::string_view key, Value value) {
    Loaded().values.insert_or_assign(std::string(key), std::move(value));
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// True for a value of any type, so a key can exist while GetInt on it still gives the default.
bool Preferences::HasKey(std::string_view key) {
    const Values& values = Loaded().values;
    return values.find(key) != values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    Values& values = Loaded().values;
    if (auto found = values.find(key); found != values.end()) values.erase(found);
}

void Preferences::DeleteAll() {
    Loaded().values.clear();
}

void Preferences::Save() {
    // Goes through Loaded so that a save before any other access first reads the file, instead of
    // overwriting it with an empty store.
    Store& store = Loaded();
    std::string text = Serialize(store.values);
    BackgroundWriter::Save(store.file, std::vector<std::uint8_t>(text.begin(), text.end()),
                           "Unable to save preferences to '" + store.file.string() + "'");
}

void Preferences::Reload() {
    // Takes the store directly, as Loaded would read the file just to discard it. Changes that
    // were not saved are lost, and the path is resolved again at the next use.
    Store& store = TheStore();
    store.loaded = false;
    store.values.clear();
}

}  // namespace rotavo::platform
