/*
 * Searches the list from the front for the given platform; an empty list gives false.
 */
#include "frontend/PlatformSwitch.h"

#include <algorithm>

namespace rotavo {

bool IsPlatformListed(const std::vector<PlatformUtil::Platform>& platforms,
                      PlatformUtil::Platform platform) {
    return std::find(platforms.begin(), platforms.end(), platform) != platforms.end();
}

}  // namespace rotavo
