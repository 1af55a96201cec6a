#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "app/EngineSetup.h"
#include "app/GameComponents.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/DataFolder.h"
#include "support/TempFolder.h"

#if defined(__SANITIZE_ADDRESS__)
// Mesa's drivers keep allocations to the end of the process, which leak checks would report.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

int main(int argc, char** argv) {
    // No window and no sound device, for this program and the game runs it starts; a caller's
    // own choice wins.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
    ::testing::InitGoogleTest(&argc, argv);
    // Tests never touch the player's own data folder, and read the source tree's content.
    rotavo::test::TempFolder dataFolder;
    if (dataFolder.Path().empty()) {
        std::fprintf(stderr, "Unable to create a temporary data folder for the tests\n");
        return 1;
    }
    rotavo::platform::DataFolder::SetOverride(dataFolder.Path());
    rotavo::platform::ContentFolder::SetPath(ROTAVO_SOURCE_CONTENT_DIR);
    rotavo::RegisterComponents();
    rotavo::EngineSetup::LoadContentSettings();
    return RUN_ALL_TESTS();
}
