/*
 * Loads a folder's sprites at construction and searches them in order by short name, the first
 * match winning.
 */
#include "platform/render/SpriteSheet.h"

#include <algorithm>

#include "platform/render/SpriteLibrary.h"

namespace rotavo::platform {

// folder_ is declared first, so it is filled before the library reads it.
SpriteSheet::SpriteSheet(std::string folder)
    : folder_(std::move(folder)), sprites_(SpriteLibrary::Folder(folder_)) {}

std::shared_ptr<const Sprite> SpriteSheet::Find(std::string_view shortName) const {
    auto it = std::find_if(sprites_.begin(), sprites_.end(),
                           [shortName](const auto& s) { return s->ShortName() == shortName; });
    return it == sprites_.end() ? nullptr : *it;
}

}  // namespace rotavo::platform
