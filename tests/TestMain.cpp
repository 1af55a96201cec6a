#include <gtest/gtest.h>

#include <cstdio>

#include "app/EngineSetup.h"
#include "app/GameComponents.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/DataFolder.h"
#include "support/TempFolder.h"

int main(int argc, char** argv) {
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
