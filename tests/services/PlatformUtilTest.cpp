/*
 * Checks how platforms are sorted into desktops and controller platforms, first for values passed
 * in and then, on Linux, for the platform the build itself reports.
 */
#include "services/PlatformUtil.h"

#include <gtest/gtest.h>

namespace rotavo {
namespace {

using Platform = PlatformUtil::Platform;

TEST(PlatformUtilTest, DesktopsAndAppleTvAreControllerPlatforms) {
    struct Case {
        Platform platform;
        const char* what;
        bool desktop;
        bool controller;
    };
    // Apple TV is the row where the two answers differ: it is played with a controller but is no
    // desktop.
    const Case cases[] = {
        {Platform::LINUX_DESKTOP, "Linux desktop", true, true},
        {Platform::WINDOWS_DESKTOP, "Windows desktop", true, true},
        {Platform::MACOS_DESKTOP, "macOS desktop", true, true},
        {Platform::ANDROID_DEVICE, "Android phone or tablet", false, false},
        {Platform::IOS_DEVICE, "iPhone or iPad", false, false},
        {Platform::APPLE_TV, "Apple TV", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlatformUtil::IsDesktopPlatform(c.platform), c.desktop) << c.what;
        EXPECT_EQ(PlatformUtil::IsControllerPlatform(c.platform), c.controller) << c.what;
    }
}

#if defined(__linux__) && !defined(__ANDROID__)
// Android compilers define __linux__ as well, so the guard has to exclude them. The calls without
// an argument answer for the current platform.
TEST(PlatformUtilTest, ThisLinuxBuildIsADesktop) {
    EXPECT_EQ(PlatformUtil::Current(), Platform::LINUX_DESKTOP);
    EXPECT_TRUE(PlatformUtil::IsDesktopPlatform());
    EXPECT_TRUE(PlatformUtil::IsControllerPlatform());
}
#endif

}  // namespace
}  // namespace rotavo
