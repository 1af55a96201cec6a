#pragma once

#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Sequence.h"

namespace rotavo {

namespace platform {
class GameObject;
}

// Where a menu puts the keyboard and controller focus when it opens.
class MenuFocus {
public:
    // Clears the selection now and, one frame later (once the screen just switched on has set
    // its widgets up), selects the first candidate that can be operated, or the first one when
    // none can. Nothing without an event system.
    static platform::Sequence SelectOneFrameLater(
        std::vector<platform::Ref<platform::GameObject>> candidates);
};

}  // namespace rotavo
