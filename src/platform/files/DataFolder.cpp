/*
 * Decides where the program's own files go and has that folder ready before handing it out. Path
 * prefers the override, falls back to the cached user folder, creates what is missing and then
 * sweeps old temporaries. SetApplication belongs before the first Path, since without a name the
 * user folder becomes the working folder.
 */
#include "platform/files/DataFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <set>

#include "platform/engine/Logger.h"
#include "platform/files/FileSystem.h"

namespace rotavo::platform {

namespace {

struct Names {
    std::string organisation;
    std::string application;
};

Names& Application() {
    static Names names;
    return names;
}

std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

// Kept apart from the override, so dropping the override returns to the folder found earlier
// without a second search.
std::optional<std::filesystem::path>& UserFolderFound() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

// When the working folder cannot be read either, the result is an empty path; Path then fails to
// create it and logs that.
std::filesystem::path WorkingFolder(const std::string& why) {
    std::error_code code;
    std::filesystem::path here = std::filesystem::current_path(code);
    Logger::Warning(why + "; using '" + here.string() + "'");
    return here;
}

std::filesystem::path FindUserFolder() {
    const Names& names = Application();
    if (names.application.empty())
        return WorkingFolder("No application name was given for the user data folder");
    // SDL allocates the string for the caller, so it is copied into the path and then freed.
    if (char* pref = SDL_GetPrefPath(names.organisation.c_str(), names.application.c_str())) {
        std::filesystem::path path(pref);
        SDL_free(pref);
        return path;
    }
    // With HOME=/home/player and the application "game" this gives /home/player/.local/share/game.
    // Nothing is created at this point; Path does that.
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / names.application;
    return WorkingFolder("No user data folder (SDL gave none and HOME is not set)");
}

std::filesystem::path UserFolder() {
    auto& found = UserFolderFound();
    if (!found) found = FindUserFolder();
    return *found;
}

// Once per folder, at its first use (for the game, its start-up).
void ClearInterruptedWrites(const std::filesystem::path& folder) {
    static std::set<std::filesystem::path> cleared;
    // insert reports true only for a path not in the set yet, so later calls of Path skip the
    // directory scan. Paths are compared as written, not by the folder they lead to.
    if (cleared.insert(folder).second) FileSystem::RemoveStaleTemporaries(folder);
}

}  // namespace

void DataFolder::SetApplication(std::string organisation, std::string application) {
    Application() = {std::move(organisation), std::move(application)};
    // The cached folder was found under the previous names, so the next use has to search again.
    UserFolderFound().reset();
}

std::filesystem::path DataFolder::Path() {
    std::filesystem::path folder = Override() ? *Override() : UserFolder();
    std::error_code code;
    // Checked at each call, so a folder deleted while the program runs is made again at the next
    // use.
    if (!std::filesystem::is_directory(folder, code)) {
        std::filesystem::create_directories(folder, code);
        if (code) {
            Logger::Error("Unable to create the data folder '" + folder.string() +
                          "': " + code.message());
            // The caller still gets the path, and its own reads or writes there will report their
            // failure. The sweep is not marked as done, so it happens once the folder can be
            // created.
            return folder;
        }
    }
    ClearInterruptedWrites(folder);
    return folder;
}

void DataFolder::SetOverride(const std::filesystem::path& folder) {
    if (folder.empty()) {
        Override().reset();
        return;
    }
    // Absolute, so a later change of the working folder does not move the player's files.
    std::error_code code;
    std::filesystem::path absolute = std::filesystem::absolute(folder, code);
    // If no absolute form can be worked out, the folder is kept as it was given.
    Override() = code ? folder : absolute;
}

std::filesystem::path DataFolder::Resolve(const std::filesystem::path& fileName) {
    return Path() / fileName;
}

}  // namespace rotavo::platform
