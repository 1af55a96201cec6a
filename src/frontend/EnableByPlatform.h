#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "services/PlatformUtil.h"

namespace rotavo {

// Keeps its object only on the listed platforms.
class EnableByPlatform : public platform::Component {
public:
    std::vector<PlatformUtil::Platform> platforms;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
};

}  // namespace rotavo
