#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "services/PlatformUtil.h"

namespace rotavo {

// Deactivates its object on the listed platforms.
class DisableByPlatform : public platform::Component {
public:
    std::vector<PlatformUtil::Platform> disableForPlatforms;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
};

}  // namespace rotavo
