#pragma once

#include <string>
#include <vector>

#include "frontend/PropertySolver.h"
#include "platform/render/SpriteRef.h"

namespace rotavo {

namespace platform::ui {
class Image;
}

// A row of images for an upgrade level: image k shows `onSprite` below the bound level, else
// `unlockedSprite` below the level at `unlockedPath` (paid for, not in use), else `offSprite`.
// The images are those of its children, in order.
class UiBar : public PropertySolver {
public:
    platform::SpriteRef onSprite;
    platform::SpriteRef unlockedSprite;
    platform::SpriteRef offSprite;
    std::string unlockedPath;

    void Reflect(platform::Fields& fields) override;

    // The sprite of image `k` at these levels.
    const platform::SpriteRef& SpriteFor(int k, int level, int unlocked) const;

protected:
    void Refresh() override;

private:
    std::vector<platform::Ref<platform::ui::Image>> images;
    bool lookedForImages = false;
};

}  // namespace rotavo
