#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace rotavo::platform {

// The sprites of one folder under content/sprites/, found by their short names: a look that
// re-skins an animated figure. A renderer showing "Skins/Default/Head" takes the sheet's
// "Head" to wear the look of "Skins/Red".
class SpriteSheet {
public:
    SpriteSheet() = default;
    // Reads the folder once; a missing folder gives an empty sheet (told once, with the folder).
    explicit SpriteSheet(std::string folder);

    const std::string& Folder() const { return folder_; }
    bool Empty() const { return sprites_.empty(); }
    // Null when the sheet has no sprite of that short name.
    std::shared_ptr<const Sprite> Find(std::string_view shortName) const;
    // The sheet's sprite standing in for another sprite (by its short name), or null.
    std::shared_ptr<const Sprite> CounterpartOf(const Sprite& sprite) const {
        return Find(sprite.ShortName());
    }

private:
    std::string folder_;
    std::vector<std::shared_ptr<const Sprite>> sprites_;
};

}  // namespace rotavo::platform
