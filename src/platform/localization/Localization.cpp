/*
 * Looks up texts by key in the one table that is loaded for the current culture. Selecting a
 * culture checks its name, then that its file exists, then parses the whole file, and only a
 * complete table replaces the one in use. The lookups select the default culture themselves if
 * nothing has been selected yet. All of this shares a single State, which Reset replaces; Validate
 * runs the same parser over the folder but leaves that State alone.
 */
#include "platform/localization/Localization.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/engine/Json.h"
#include "platform/engine/Logger.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/FileSystem.h"

namespace rotavo::platform {

namespace {

using Json = nlohmann::json;
using Texts = std::map<std::string, std::string, std::less<>>;

// An empty culture means no table has been loaded yet; culture and texts are replaced together, so
// they describe the same table.
struct State {
    std::string defaultCulture = Localization::DEFAULT_CULTURE;
    // Set once the default has been attempted, whether or not it loaded, so that a failed default
    // is not read again on each lookup.
    bool defaultTried = false;
    std::string culture;
    Texts texts;
    // Keys already warned about, grouped by the culture that was current. The groups outlive a
    // switch, so going from "en" to "de" and back does not repeat the warnings for "en".
    std::map<std::string, std::set<std::string, std::less<>>> warned;
};

State& TheState() {
    static State state;
    return state;
}

// The culture becomes part of a file name, so only plain tags like "en" or "pt-BR" are allowed.
bool IsCultureName(std::string_view culture) {
    if (culture.empty() || culture.size() > 32) return false;
    for (char c : culture) {
        bool letterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // Dots and slashes are refused here, so a name such as "../en" cannot lead out of the
        // localization folder.
        if (!letterOrDigit && c != '-' && c != '_') return false;
    }
    return true;
}

std::filesystem::path TableFile(std::string_view culture) {
    return ContentFolder::Resolve(Localization::FOLDER) / (std::string(culture) + ".json");
}

// The path as reports show it, for example "content/localization/en.json", independent of where
// the content folder really lies.
std::string DisplayFile(std::string_view culture) {
    return "content/" + std::string(Localization::FOLDER) + "/" + std::string(culture) + ".json";
}

// The table's texts, or nothing when it is damaged; every problem goes to the report.
std::optional<Texts> Load(std::string_view culture, ContentReport& report) {
    const std::string file = DisplayFile(culture);
    std::string error;
    std::optional<std::string> text = FileSystem::ReadAll(TableFile(culture), &error);
    if (!text) {
        report.Add(file, "", error);
        return std::nullopt;
    }
    auto damaged = [&](const std::string& where, const std::string& reason) {
        report.Add(file, where, reason);
        return std::nullopt;
    };
    std::optional<Json> root = ParseJson(*text, file, report);
    if (!root) return std::nullopt;
    if (!root->is_object()) return damaged("", "expected an object with \"texts\"");
    // Both labels may be absent, but one that is present with another type rejects the table.
    for (const char* label : {"culture", "name"}) {
        auto found = root->find(label);
        if (found != root->end() && !found->is_string())
            return damaged("/" + std::string(label), "expected a string");
    }
    // A differing label is reported without rejecting the table: an "en.json" that calls itself
    // "de" still loads as "en". The get is sure to find a string, because the loop above has
    // turned away other types.
    if (auto found = root->find("culture");
        found != root->end() && found->get<std::string>() != culture)
        report.Add(file, "/culture",
                   "says it is culture '" + found->get<std::string>() + "'; used as '" +
                       std::string(culture) + "'");

    auto texts = root->find("texts");
    if (texts == root->end()) return damaged("/texts", "missing");
    if (!texts->is_object()) return damaged("/texts", "expected an object of texts");
    Texts table;
    for (const auto& [key, value] : texts->items()) {
        // One bad entry rejects the whole table, so a half-filled one is never returned.
        if (!value.is_string())
            return damaged("/texts/" + JsonPointerKey(key), "expected a string");
        table.emplace(key, value.get<std::string>());
    }
    return table;
}

// Texts asked for before any selection come from the default table rather than showing keys.
void SelectDefaultOnFirstUse() {
    State& state = TheState();
    if (!state.culture.empty() || state.defaultTried) return;
    // Set before the attempt and whatever its result; after a failure, lookups go on with an empty
    // table until a culture is selected explicitly.
    state.defaultTried = true;
    Localization::SelectCulture(state.defaultCulture);
}

}  // namespace

bool Localization::Initialize(std::string_view defaultCulture) {
    State& state = TheState();
    state.defaultCulture = std::string(defaultCulture);
    // This counts as the one attempt at the default, so a failure here is not followed by another
    // try at the first lookup.
    state.defaultTried = true;
    if (SelectCulture(defaultCulture)) return true;
    Logger::Warning("The default language '" + std::string(defaultCulture) +
                    "' could not be loaded; texts show their keys");
    return false;
}

bool Localization::HasCulture(std::string_view culture) {
    if (!IsCultureName(culture)) return false;
    std::error_code code;
    // The error_code overload makes a file system error read as "no such culture" instead of
    // throwing.
    return std::filesystem::is_regular_file(TableFile(culture), code);
}

bool Localization::SelectCulture(std::string_view culture) {
    if (!IsCultureName(culture)) {
        Logger::Warning("Not a culture name: '" + std::string(culture) + "'");
        return false;
    }
    State& state = TheState();
    // The current culture is not read again, so edits to its file show only after a Reset or a
    // switch to another culture and back.
    if (state.culture == culture) return true;
    // A missing table gives false without a warning here; Initialize adds its own for the default.
    if (!HasCulture(culture)) return false;
    ContentReport problems;
    std::optional<Texts> texts = Load(culture, problems);
    // Logged even when the load succeeds, since a differing culture label is a problem that still
    // yields a table.
    for (const ContentError& problem : problems.Errors())
        Logger::Warning("Localization table " + problem.Message());
    if (!texts) return false;
    state.culture = std::string(culture);
    state.texts = std::move(*texts);
    return true;
}

std::string Localization::CurrentCulture() {
    return TheState().culture;
}

std::optional<std::string> Localization::Find(std::string_view key) {
    SelectDefaultOnFirstUse();
    const Texts& texts = TheState().texts;
    auto found = texts.find(key);
    if (found == texts.end()) return std::nullopt;
    return found->second;
}

std::string Localization::Get(std::string_view key) {
    if (std::optional<std::string> text = Find(key)) return *text;
    State& state = TheState();
    // While no table is loaded the culture is empty, and the warnings are grouped under that empty
    // name.
    auto& warned = state.warned[state.culture];
    if (warned.find(key) == warned.end()) {
        warned.emplace(key);
        Logger::Warning("Missing localization key: " + std::string(key));
    }
    return std::string(key);
}

void Localization::Validate(ContentReport& report) {
    for (const auto& table : FileSystem::ListFiles(ContentFolder::Resolve(FOLDER), ".json")) {
        std::string culture = table.stem().string();
        if (IsCultureName(culture))
            Load(culture, report);
        else
            report.Add(DisplayFile(culture), "", "not a culture name: '" + culture + "'");
    }
}

void Localization::Reset() {
    // The default goes back to DEFAULT_CULTURE, not to the one given to Initialize, and the next
    // lookup tries to load it again.
    TheState() = State{};
}

}  // namespace rotavo::platform
