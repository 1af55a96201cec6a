#include <gtest/gtest.h>

#include <cstdio>

#include "app/GameComponents.h"
#include "platform/engine/Layers.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"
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
    // Content names the game's layers ("Player", "Wreckage"...), as the program loads them.
    if (auto names = rotavo::platform::FileSystem::ReadAll(
            rotavo::platform::ContentFolder::Resolve("settings/layers.json")))
        rotavo::platform::Layers::LoadNames(*names, "content/settings/layers.json");
    rotavo::RegisterComponents();
    return RUN_ALL_TESTS();
}
