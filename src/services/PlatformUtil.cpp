/*
 * Fixes the platform at compile time and derives the desktop and controller groups from it. The
 * overloads without an argument pass Current() to those with one, so the rules for a group stand
 * in one place.
 */
#include "services/PlatformUtil.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace rotavo {

PlatformUtil::Platform PlatformUtil::Current() {
#if defined(__ANDROID__)
    return Platform::ANDROID_DEVICE;
#elif defined(__APPLE__) && TARGET_OS_TV
    // Tested before TARGET_OS_IPHONE, which Apple's headers also set to 1 for tvOS; in the other
    // order an Apple TV would count as an iOS device.
    return Platform::APPLE_TV;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return Platform::IOS_DEVICE;
#elif defined(__APPLE__)
    return Platform::MACOS_DESKTOP;
#elif defined(_WIN32)
    return Platform::WINDOWS_DESKTOP;
#else
    // Linux and the other Unix desktops.
    return Platform::LINUX_DESKTOP;
#endif
}

bool PlatformUtil::IsDesktopPlatform() {
    return IsDesktopPlatform(Current());
}

bool PlatformUtil::IsDesktopPlatform(Platform platform) {
    // Without a default case, compilers can warn when a new Platform value is not sorted here.
    switch (platform) {
        case Platform::LINUX_DESKTOP:
        case Platform::WINDOWS_DESKTOP:
        case Platform::MACOS_DESKTOP:
            return true;
        case Platform::ANDROID_DEVICE:
        case Platform::IOS_DEVICE:
        case Platform::APPLE_TV:
            return false;
    }
    // Reached only by a value outside the enumeration.
    return false;
}

bool PlatformUtil::IsControllerPlatform() {
    return IsControllerPlatform(Current());
}

bool PlatformUtil::IsControllerPlatform(Platform platform) {
    return IsDesktopPlatform(platform) || platform == Platform::APPLE_TV;
}

}  // namespace rotavo
