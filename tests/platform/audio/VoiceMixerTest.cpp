#include "platform/audio/VoiceMixer.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace rotavo::test {
namespace {

using namespace platform;

TEST(VoiceMixerTest, AFullMixerGivesWayWithItsOldestOneShotNotItsLoops) {
    VoiceMixer mixer;
    auto clip = std::make_shared<AudioClip>("tick", 1, std::vector<float>(4410, 0.1f));
    VoiceMixer::Controls loop;
    loop.loop = true;
    const VoiceMixer::VoiceId music = mixer.Start(clip, loop);
    std::vector<VoiceMixer::VoiceId> shots;
    for (int i = 1; i < VoiceMixer::MAX_VOICES; ++i) shots.push_back(mixer.Start(clip, {}));

    const VoiceMixer::VoiceId extra = mixer.Start(clip, {});
    EXPECT_TRUE(mixer.IsAlive(extra));
    EXPECT_TRUE(mixer.IsAlive(music));
    EXPECT_FALSE(mixer.IsAlive(shots.front()));
    EXPECT_TRUE(mixer.IsAlive(shots.back()));

    // The 0.1 s one-shots end; the loop goes on.
    std::vector<float> out(2 * 8820);
    mixer.Mix(out.data(), 8820);
    EXPECT_FALSE(mixer.IsAlive(extra));
    EXPECT_TRUE(mixer.IsAlive(music));
    EXPECT_EQ(mixer.Start(nullptr, {}), 0u);
}

}  // namespace
}  // namespace rotavo::test
