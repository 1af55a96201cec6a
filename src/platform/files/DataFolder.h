#pragma once

#include <filesystem>
#include <string>

namespace rotavo::platform {

// The folder for everything the program keeps between runs (save file, timers, preferences,
// screenshots): the user's data folder named after the program, or the one given with
// --data-dir. Created when missing; the first use of a folder clears what interrupted writes
// left in it.
class DataFolder {
public:
    // Names the user's data folder (SDL's pref path of this organisation and application).
    static void SetApplication(std::string organisation, std::string application);
    static std::filesystem::path Path();
    // An empty path goes back to the user's data folder.
    static void SetOverride(const std::filesystem::path& folder);
    static std::filesystem::path Resolve(const std::filesystem::path& fileName);
};

}  // namespace rotavo::platform
