#include "platform/files/DataFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>

#include "platform/engine/Logger.h"

namespace rotavo::platform {

namespace {

std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::filesystem::path UserFolder() {
    static const std::filesystem::path folder = [] {
        if (char* pref = SDL_GetPrefPath("", "Rotavo")) {
            std::filesystem::path path(pref);
            SDL_free(pref);
            return path;
        }
        if (const char* home = std::getenv("HOME"); home && *home)
            return std::filesystem::path(home) / ".local" / "share" / "Rotavo";
        std::error_code code;
        std::filesystem::path here = std::filesystem::current_path(code);
        Logger::Warning("No user data folder (SDL gave none and HOME is not set); using '" +
                        here.string() + "'");
        return here;
    }();
    return folder;
}

}  // namespace

std::filesystem::path DataFolder::Path() {
    std::filesystem::path folder = Override() ? *Override() : UserFolder();
    std::error_code code;
    if (!std::filesystem::is_directory(folder, code)) {
        std::filesystem::create_directories(folder, code);
        if (code)
            Logger::Error("Unable to create the data folder '" + folder.string() +
                          "': " + code.message());
    }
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
    Override() = code ? folder : absolute;
}

std::filesystem::path DataFolder::Resolve(const std::filesystem::path& fileName) {
    return Path() / fileName;
}

}  // namespace rotavo::platform
