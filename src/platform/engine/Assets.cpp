/*
 * Answers whether a named asset exists by asking the checker registered for its kind. Exists
 * remembers successful answers per kind until the content folder changes or ForgetFound runs.
 * Misses are not kept, so an absent name goes to its checker on every call.
 */
#include "platform/engine/Assets.h"

#include <filesystem>
#include <map>
#include <set>

#include "platform/files/ContentFolder.h"

namespace rotavo::platform {

namespace {
std::map<std::string, Assets::Checker, std::less<>>& checkers() {
    static std::map<std::string, Assets::Checker, std::less<>> table;
    return table;
}

// Assets found, by kind and name, in the content folder they were found in.
struct Found {
    std::filesystem::path folder;
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> assets;
};
Found& found() {
    static Found known;
    return known;
}
}  // namespace

void Assets::RegisterKind(std::string kind, Checker exists) {
    checkers()[std::move(kind)] = std::move(exists);
    // Names found through a replaced checker must not answer for the new one.
    ForgetFound();
}

std::optional<bool> Assets::Exists(std::string_view kind, std::string_view name) {
    auto it = checkers().find(kind);
    if (it == checkers().end()) return std::nullopt;
    Found& known = found();
    if (std::filesystem::path folder = ContentFolder::Path(); folder != known.folder) {
        known.assets.clear();
        known.folder = std::move(folder);
    }
    // Looked up after the possible clear above, which would invalidate an iterator taken earlier.
    auto ofKind = known.assets.find(kind);
    if (ofKind != known.assets.end() && ofKind->second.contains(name)) return true;
    if (!it->second(name)) return false;
    // The kind gets its set only once a first name is found.
    if (ofKind == known.assets.end()) ofKind = known.assets.try_emplace(std::string(kind)).first;
    ofKind->second.emplace(name);
    return true;
}

void Assets::ForgetFound() {
    found() = {};
}

}  // namespace rotavo::platform
