#include "platform/engine/Assets.h"

#include <map>

#include "platform/files/ContentFolder.h"

namespace rotavo::platform {

namespace {
std::map<std::string, Assets::Checker, std::less<>>& checkers() {
    static std::map<std::string, Assets::Checker, std::less<>> table;
    return table;
}

// Content does not change under a running game, while a template instantiated a hundred times
// names the same sprites and sounds a hundred times: each is looked for on disk once. The
// answers belong to one content folder.
struct Answers {
    std::filesystem::path folder;
    std::map<std::string, bool, std::less<>> byKindAndName;
};

Answers& answers() {
    static Answers known;
    return known;
}
}  // namespace

void Assets::RegisterKind(std::string kind, Checker exists) {
    checkers()[std::move(kind)] = std::move(exists);
}

std::optional<bool> Assets::Exists(std::string_view kind, std::string_view name) {
    auto it = checkers().find(kind);
    if (it == checkers().end()) return std::nullopt;
    Answers& known = answers();
    if (std::filesystem::path folder = ContentFolder::Path(); folder != known.folder) {
        known.byKindAndName.clear();
        known.folder = std::move(folder);
    }
    std::string key = std::string(kind) + '\0' + std::string(name);
    if (auto answer = known.byKindAndName.find(key); answer != known.byKindAndName.end())
        return answer->second;
    bool exists = it->second(name);
    known.byKindAndName.emplace(std::move(key), exists);
    return exists;
}

void Assets::ForgetAnswers() {
    answers() = Answers();
}

}  // namespace rotavo::platform
