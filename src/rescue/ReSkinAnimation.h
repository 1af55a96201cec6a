#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/render/SpriteSheet.h"

namespace rotavo {

// Dresses an animated figure in a look: after each frame's animation, every sprite renderer
// below it shows the same-named sprite of the sheet "Characters/" + spriteSheetName instead.
class ReSkinAnimation : public platform::Component {
public:
    static constexpr const char* CHARACTERS_FOLDER = "Characters/";

    std::string spriteSheetName;

    void Reflect(platform::Fields& fields) override;
    void LateUpdate() override;

private:
    // Read once per sheet name.
    platform::SpriteSheet subSprites;
};

}  // namespace rotavo
