#pragma once

#include <filesystem>

namespace rotavo::platform {

// The folder holding the game's content (scenes, templates, sprites, localization tables...).
// Found on first use: the path given to SetPath, else $ROTAVO_CONTENT_DIR, else "content" next to
// the executable or one or two folders up from it, else an install's "../share/rotavo/content"
// beside the executable's folder, else the source tree's content folder.
class ContentFolder {
public:
    static std::filesystem::path Path();
    // An empty path forgets the choice; the next use searches again.
    static void SetPath(const std::filesystem::path& folder);
    static std::filesystem::path Resolve(const std::filesystem::path& relative);
};

}  // namespace rotavo::platform
