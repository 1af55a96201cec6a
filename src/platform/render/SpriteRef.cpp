/*
 * Resolves a name to its sprite on the first Get and remembers the answer, null included, until
 * SetName brings a different name.
 */
#include "platform/render/SpriteRef.h"

#include "platform/render/SpriteLibrary.h"

namespace rotavo::platform {

// name_ is declared before sprite_, so the name is read before the pointer is moved away.
SpriteRef::SpriteRef(std::shared_ptr<const Sprite> sprite)
    : name_(sprite ? sprite->Name() : std::string()), sprite_(std::move(sprite)), resolved_(true) {}

void SpriteRef::SetName(std::string name) {
    if (name == name_) return;
    name_ = std::move(name);
    sprite_.reset();
    resolved_ = false;
}

const std::shared_ptr<const Sprite>& SpriteRef::Get() const {
    if (!resolved_) {
        resolved_ = true;
        sprite_ = name_.empty() ? nullptr : SpriteLibrary::Get(name_);
    }
    return sprite_;
}

}  // namespace rotavo::platform
