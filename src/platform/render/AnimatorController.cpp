/*
 * Loads animator controllers from JSON files and shares them through a cache keyed by the resolved
 * path. Load tries the cache, then checks the name, reads the file and hands its text to Parse,
 * while ValidateAll parses each file directly and leaves the cache alone. Problems are gathered in
 * a ContentReport, and a null controller stands for a failure.
 */
#include "platform/render/AnimatorController.h"

#include <algorithm>
#include <map>

#include "platform/engine/Json.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/render/AnimatorControllerParser.h"

namespace rotavo::platform {

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> loaded;
    return loaded;
}

// "Bird/Fly" passes; an empty name, a leading slash or ".." anywhere does not, so even "a..b" is
// refused.
bool SafeName(std::string_view name) {
    return !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/';
}

fs::path FileOf(std::string_view name) {
    return ContentFolder::Resolve(fs::path(AnimatorController::FOLDER) /
                                  (std::string(name) + ".json"));
}

std::string DisplayFile(std::string_view name) {
    return "content/animations/" + std::string(name) + ".json";
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text,
                                                                    const std::string& file,
                                                                    ContentReport& report) {
    std::optional<nlohmann::json> document = ParseJson(text, file, report);
    if (!document) return nullptr;
    auto controller = std::make_shared<AnimatorController>();
    AnimatorControllerParser parser(file, report);
    // A failed read discards the partly filled controller, so callers get a complete one or null.
    if (!parser.Read(*document, *controller)) return nullptr;
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view name,
                                                                   ContentReport* report) {
    std::string key = FileOf(name).string();
    auto& loaded = cache();
    // A remembered failure returns null here without adding to the caller's report; only the first
    // Load of a name tells why.
    if (auto it = loaded.find(key); it != loaded.end()) return it->second;
    ContentReport local;
    ContentReport& problems = report ? *report : local;
    std::shared_ptr<const AnimatorController> controller;
    std::string error;
    if (!SafeName(name)) {
        problems.Add(DisplayFile(name), "", "animation names may not leave the animation folder");
    } else if (auto text = FileSystem::ReadAll(FileOf(name), &error)) {
        controller = Parse(*text, DisplayFile(name), problems);
    } else {
        problems.Add(DisplayFile(name), "", error);
    }
    // Holds problems only when the caller passed no report; otherwise they are in the caller's and
    // this one is empty.
    local.Log();
    loaded.emplace(std::move(key), controller);  // a failure is remembered, and told once
    return controller;
}

bool AnimatorController::Exists(std::string_view name) {
    return SafeName(name) && FileSystem::Exists(FileOf(name));
}

ContentReport AnimatorController::ValidateAll() {
    ContentReport report;
    fs::path folder = ContentFolder::Resolve(FOLDER);
    std::error_code code;
    std::vector<std::string> names;
    // With the error code a missing folder ends the loop instead of throwing, and the report comes
    // back empty.
    for (fs::recursive_directory_iterator it(folder, code), end; !code && it != end;
         it.increment(code)) {
        if (!it->is_regular_file(code) || it->path().extension() != ".json") continue;
        // Turns a path into the name that Load takes: "Bird/Fly.json" in the folder becomes
        // "Bird/Fly", with forward slashes on every platform.
        fs::path relative = fs::relative(it->path(), folder, code).replace_extension();
        names.push_back(relative.generic_string());
    }
    // Directory order is unspecified; sorting keeps the report in the same order from run to run.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::string error;
        if (auto text = FileSystem::ReadAll(FileOf(name), &error))
            Parse(*text, DisplayFile(name), report);
        else
            report.Add(DisplayFile(name), "", error);
    }
    return report;
}

void AnimatorController::ClearCache() {
    // Controllers in use live on through their shared pointers. The next Load reads its file
    // again, also for names that had failed.
    cache().clear();
}

// The index also fits the value list that Animator builds from Parameters(); -1 means no such
// name.
int AnimatorController::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace rotavo::platform
