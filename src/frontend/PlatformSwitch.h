#pragma once

#include <vector>

#include "services/PlatformUtil.h"

namespace rotavo {

// Whether the platform is one of the listed ones; what the platform switches ask.
bool IsPlatformListed(const std::vector<PlatformUtil::Platform>& platforms,
                      PlatformUtil::Platform platform = PlatformUtil::Current());

}  // namespace rotavo
