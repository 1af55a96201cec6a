/*
 * Loads the first stage with twelve different seeds and watches its runners for twelve seconds
 * each time. They must stay at the height of their deck, cover enough ground and turn at least
 * once. The seed makes each stage repeatable, and the total at the end keeps the test from passing
 * on stages without runners.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/LevelConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "rescue/HumanRunning.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

// The runners of the shipped oil-rig stages, left alone while the intro drive shows them.
class RunnersOnStageTest : public EngineTest {
protected:
    LogCapture log;  // the helicopter templates come with the flight model
};

TEST_F(RunnersOnStageTest, EveryRunnerRunsBackAndForthOnItsPlatform) {
    int runners = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        LevelConfig::levelNumber = 1;
        // Seeded before the scene is loaded, because the stage is generated from this shared
        // source during loading; later would be too late to repeat it.
        Random::Shared().Seed(static_cast<std::uint64_t>(seed));
        ASSERT_TRUE(SceneManager::LoadNow("testscene"));
        Step();
        struct Track {
            // A Ref can be tested after its object is gone, so a runner that is destroyed on the
            // way fails the assertion below instead of being read.
            Ref<HumanRunning> runner;
            Vector2 start;
            float path = 0.f;
            float firstHeading;
            bool turned = false;
        };
        std::vector<Track> tracks;
        for (HumanRunning* runner : SceneManager::FindObjectsOfType<HumanRunning>())
            tracks.push_back(
                {runner, runner->transform().Position().XY(), 0.f, runner->direction.x});
        runners += static_cast<int>(tracks.size());

        // At 1.2 units a second a runner covers the half of a deck in 4 s and a whole one in 6 s.
        for (double seconds : {4.0, 8.0}) {
            // The second period starts where the first one ends, so each stage is watched for 4 +
            // 8 = 12 s.
            const double until = Time::Elapsed() + seconds;
            while (Time::Elapsed() < until) {
                // Positions from just before the frame, in the same order as the tracks, so that
                // both share an index.
                std::vector<float> before;
                for (const Track& track : tracks)
                    before.push_back(track.runner->transform().Position().x);
                Step();
                for (size_t i = 0; i < tracks.size(); ++i) {
                    Track& track = tracks[i];
                    ASSERT_TRUE(track.runner);
                    // Adds up distances without their sign; otherwise the way back would cancel
                    // the way out.
                    track.path += std::abs(track.runner->transform().Position().x - before[i]);
                    // Once true it stays true, even when the runner is back on its first heading.
                    track.turned |= track.runner->direction.x != track.firstHeading;
                }
            }
            for (const Track& track : tracks) {
                const std::string runner = "the runner from x " + std::to_string(track.start.x);
                EXPECT_NEAR(track.runner->transform().Position().y, track.start.y, 0.3f)
                    << runner << " left its deck";
                // Only after the first period: 4 s at 1.2 units a second make 4.8 units, so more
                // than 4 shows that the runner was hardly ever held up.
                if (seconds == 4.0) {
                    EXPECT_GT(track.path, 4.f) << runner;
                }
            }
        }
        for (const Track& track : tracks) EXPECT_TRUE(track.turned) << "from x " << track.start.x;
    }
    EXPECT_EQ(runners, 17) << "the stages of these seeds have changed; pick seeds with runners";
}

}  // namespace
}  // namespace rotavo::test
