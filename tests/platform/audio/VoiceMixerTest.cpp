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

// Samples are rendered by the first mix that reads them; moving voices on never renders, and
// the sound device's mix plays a voice without samples yet as silence, keeping its place.
TEST(VoiceMixerTest, ClipsRenderWhenAMixFirstReadsThem) {
    int renders = 0;
    auto clip = std::make_shared<AudioClip>("late", 1, 22050, [&renders] {
        ++renders;
        return std::vector<float>(22050, 0.2f);
    });
    VoiceMixer mixer;
    const VoiceMixer::VoiceId voice = mixer.Start(clip, {});
    std::vector<float> out(2 * 1024, 1.f);

    mixer.Advance(1024);
    mixer.Mix(out.data(), 1024, VoiceMixer::Unrendered::SKIP);
    EXPECT_EQ(renders, 0);
    EXPECT_FALSE(clip->IsRendered());
    EXPECT_EQ(out, std::vector<float>(2 * 1024, 0.f));
    EXPECT_DOUBLE_EQ(mixer.Position(voice), 2048.0 / AudioClip::SAMPLE_RATE);

    mixer.Mix(out.data(), 1024);
    EXPECT_EQ(renders, 1);
    EXPECT_NEAR(out[0], 0.2f, 1e-3f);
    EXPECT_DOUBLE_EQ(mixer.Position(voice), 3072.0 / AudioClip::SAMPLE_RATE);
    mixer.Mix(out.data(), 1024, VoiceMixer::Unrendered::SKIP);
    EXPECT_EQ(renders, 1);
    EXPECT_NEAR(out[0], 0.2f, 1e-3f);
}

// Without a listener the voices are only moved on; they must end, loop and hold exactly where
// mixing would have taken them, muted voices inside a mix too.
TEST(VoiceMixerTest, AdvancingWithoutMixingKeepsEveryVoiceWhereMixingWouldHaveIt) {
    auto clip = std::make_shared<AudioClip>("tone", 1, std::vector<float>(22050, 0.2f));
    struct Case {
        const char* name;
        VoiceMixer::Controls controls;
    };
    const Case cases[] = {
        {"plain", {}},
        {"fast", {1.f, 1.f, 2.f, false, false}},
        {"slow", {1.f, 1.f, 0.5f, false, false}},
        {"looping", {1.f, 1.f, 1.5f, true, false}},
        {"paused", {1.f, 1.f, 1.f, false, true}},
        {"held", {1.f, 1.f, 0.f, false, false}},
        {"muted", {0.f, 0.f, 1.f, false, false}},
    };
    for (const Case& c : cases) {
        VoiceMixer mixed, advanced;
        VoiceMixer::VoiceId a = mixed.Start(clip, c.controls);
        VoiceMixer::VoiceId b = advanced.Start(clip, c.controls);
        std::vector<float> out(2 * 1024);
        for (int block = 0; block < 30; ++block) {
            mixed.Mix(out.data(), 1024);
            advanced.Advance(1024);
            ASSERT_EQ(mixed.IsAlive(a), advanced.IsAlive(b)) << c.name << " block " << block;
            EXPECT_NEAR(mixed.Position(a), advanced.Position(b), 1e-6) << c.name;
        }
    }
}

}  // namespace
}  // namespace rotavo::test
