#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace rotavo::platform {

// The sprites of content/sprites/, by name: "Crate" is content/sprites/Crate.svg (or .png when
// there is no SVG). Each is read once and kept; a missing or damaged file is told once, with the
// file and the reason, and then draws nothing.
class SpriteLibrary {
public:
    static constexpr const char* FOLDER = "sprites";

    // Null when missing or damaged.
    static std::shared_ptr<const Sprite> Get(std::string_view name);
    // A file for the name is there (content validation asks this).
    static bool Exists(std::string_view name);
    // Every sprite directly in a folder ("Skins/Red"), by name: a sprite sheet for
    // re-skinning, matched by ShortName().
    static std::vector<std::shared_ptr<const Sprite>> Folder(std::string_view folder);
    // Forgets what was loaded (sprites in use stay valid).
    static void ClearCache();
};

}  // namespace rotavo::platform
