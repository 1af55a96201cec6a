#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "services/PlatformUtil.h"

namespace rotavo {

namespace platform::ui {
class Selectable;
}

// On touch screens a focused button looks like any other: its highlighted tint becomes its
// normal one.
class NavigationDisablerByPlatform : public platform::Component {
public:
    std::vector<PlatformUtil::Platform> platforms{PlatformUtil::Platform::ANDROID_DEVICE,
                                                  PlatformUtil::Platform::IOS_DEVICE};
    std::vector<platform::Ref<platform::ui::Selectable>> buttons;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
};

}  // namespace rotavo
