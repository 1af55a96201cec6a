#pragma once

#include "platform/engine/Fields.h"

namespace rotavo {

// Which kind of machine the game runs on, for the choice between touch and controller behaviour.
class PlatformUtil {
public:
    // ANDROID_DEVICE and IOS_DEVICE stand for phones and tablets alike.
    enum class Platform {
        LINUX_DESKTOP,
        WINDOWS_DESKTOP,
        MACOS_DESKTOP,
        ANDROID_DEVICE,
        IOS_DEVICE,
        APPLE_TV
    };

    static Platform Current();

    // Played with mouse, keyboard and controllers.
    static bool IsDesktopPlatform();
    static bool IsDesktopPlatform(Platform platform);

    // Menus take focus navigation and the tutorial shows controller hints.
    static bool IsControllerPlatform();
    static bool IsControllerPlatform(Platform platform);
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::PlatformUtil::Platform, "LINUX_DESKTOP", "WINDOWS_DESKTOP",
                  "MACOS_DESKTOP", "ANDROID_DEVICE", "IOS_DEVICE", "APPLE_TV");
