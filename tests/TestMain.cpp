#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/EngineSetup.h"
#include "app/GameComponents.h"
#include "platform/engine/Logger.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/DataFolder.h"
#include "support/TempFolder.h"

namespace {

// Every test starts as a fresh process would, whatever ran before it: an empty data folder of its
// own (tests never touch the player's), the source tree's content, and the engine's and the
// game's process-wide state reset.
class FreshStatePerTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        data_ = std::make_unique<rotavo::test::TempFolder>();
        if (data_->Path().empty()) {
            std::fprintf(stderr, "Unable to create a temporary data folder for the tests\n");
            std::exit(1);
        }
        rotavo::platform::DataFolder::SetOverride(data_->Path());
        // The sprite cache too, for this process and the game runs it starts.
        setenv("XDG_CACHE_HOME", (data_->Path() / "cache").c_str(), 1);
        rotavo::platform::ContentFolder::SetPath(ROTAVO_SOURCE_CONTENT_DIR);
        rotavo::EngineSetup::ResetProcessState();
        // Tests see what a development build does: debug lines, the level designers' aids.
        rotavo::platform::Logger::SetDevelopmentBuild(true);
    }
    void OnTestEnd(const ::testing::TestInfo&) override { data_.reset(); }

private:
    std::unique_ptr<rotavo::test::TempFolder> data_;
};

}  // namespace

int main(int argc, char** argv) {
    // No window and no sound device, for this program and the game runs it starts; a caller's
    // own choice wins.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    rotavo::RegisterComponents();
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStatePerTest);
    return RUN_ALL_TESTS();
}
