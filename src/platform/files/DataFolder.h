#pragma once

#include <filesystem>

namespace rotavo::platform {

// The folder for everything the game keeps between runs (save file, timers, preferences,
// screenshots): the user's data folder, or the one given with --data-dir. Created when missing.
class DataFolder {
public:
    static std::filesystem::path Path();
    // An empty path goes back to the user's data folder.
    static void SetOverride(const std::filesystem::path& folder);
    static std::filesystem::path Resolve(const std::filesystem::path& fileName);
};

}  // namespace rotavo::platform
