/*
 * Settles on one content folder and joins relative paths onto it. Path runs the search when no
 * choice is stored and keeps the result in a function-local static, so Resolve normally costs one
 * join. SetPath writes the same static, which means a path given before the first use skips the
 * search altogether.
 */
#include "platform/files/ContentFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Logger.h"

namespace rotavo::platform {

namespace {

std::optional<std::filesystem::path>& Chosen() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

// The error_code overload makes a path that cannot be examined count as "not a folder" where the
// other overload would throw.
bool IsFolder(const std::filesystem::path& path) {
    std::error_code code;
    return std::filesystem::is_directory(path, code);
}

// An empty result means that neither SDL nor the /proc link gave an answer; Search then skips the
// candidates beside the executable. SDL's string is copied into the path before it is freed.
std::filesystem::path ExecutableFolder() {
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path folder(base);
        SDL_free(base);
        return folder;
    }
    std::error_code code;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", code);
    return code ? std::filesystem::path() : executable.parent_path();
}

std::filesystem::path Search() {
    std::vector<std::filesystem::path> tried;
    // A variable set to an empty text counts as unset.
    if (const char* variable = std::getenv("ROTAVO_CONTENT_DIR"); variable && *variable) {
        std::filesystem::path folder(variable);
        if (IsFolder(folder)) return folder;
        Logger::Warning("ROTAVO_CONTENT_DIR names '" + folder.string() +
                        "', which is not a folder; looking for the content elsewhere");
    }
    std::filesystem::path executableFolder = ExecutableFolder();
    if (!executableFolder.empty()) {
        for (const char* relative :
             {"content", "../content", "../../content", "../share/rotavo/content"}) {
            // Normalised by text alone: "/opt/game/bin/" with "../content" becomes
            // "/opt/game/content", which also keeps the error's list readable.
            std::filesystem::path folder = (executableFolder / relative).lexically_normal();
            if (IsFolder(folder)) return folder;
            tried.push_back(folder);
        }
    }
    // The last resort is returned even when it is no folder. Path stores it all the same, so the
    // error is logged once per search and not at every lookup.
    std::filesystem::path source(ROTAVO_SOURCE_CONTENT_DIR);
    if (!IsFolder(source)) {
        std::string list;
        for (const auto& folder : tried) list += "'" + folder.string() + "', ";
        Logger::Error("Content folder not found (tried " + list + "'" + source.string() +
                      "'); set ROTAVO_CONTENT_DIR to the game's content folder");
    }
    return source;
}

}  // namespace

std::filesystem::path ContentFolder::Path() {
    auto& chosen = Chosen();
    if (!chosen) chosen = Search();
    return *chosen;
}

void ContentFolder::SetPath(const std::filesystem::path& folder) {
    if (folder.empty())
        Chosen().reset();
    else
        Chosen() = folder;
}

std::filesystem::path ContentFolder::Resolve(const std::filesystem::path& relative) {
    return Path() / relative;
}

}  // namespace rotavo::platform
