#pragma once

#include <string>

namespace rotavo {

// The hangar: browsing, buying and upgrading the rotavos, and the door to the levels.
class SelectRotavo {
public:
    // The level the loading screen opens; the hangar and the tutorial set it before going there.
    static inline std::string loadedLevel = "testscene";
};

}  // namespace rotavo
