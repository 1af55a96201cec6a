/*
 * Checks how volumes in decibels become linear gain, and how the Main mixer's named parameters
 * control its groups. Group references are resolved by "mixer/group" paths, and a volume set by
 * name must show up in the gain of its own group and no other.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"

namespace rotavo::test {
namespace {

using namespace platform;

TEST(AudioMixerTest, DecibelsBecomeGain) {
    struct Case {
        float decibels;
        float gain;
    };
    // Gain is 10 to the power of decibels / 20, so -20 gives 0.1 and -6 about 0.501. At -80 and
    // below it is cut to exactly 0.
    const Case cases[] = {{0.f, 1.f},        {-6.f, 0.501f}, {-20.f, 0.1f}, {6.f, 1.995f},
                          {-79.9f, 0.0001f}, {-80.f, 0.f},   {-200.f, 0.f}};
    for (const Case& c : cases)
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, 1e-3f) << c.decibels;
    EXPECT_EQ(AudioMixer::DecibelsToGain(-80.f), 0.f) << "-80 dB is exactly silent";
}

TEST(AudioMixerTest, MainMixerExposesTheVolumesOfItsGroups) {
    AudioMixer* main = AudioMixer::Load("Main");
    ASSERT_NE(main, nullptr);
    AudioMixerGroup* sounds = main->FindGroup("Default");
    AudioMixerGroup* music = main->FindGroup("Music");
    ASSERT_TRUE(sounds && music);
    EXPECT_EQ(AudioMixerGroupRef("Main/Music").Get(), music);
    EXPECT_EQ(AudioMixerGroupRef(*sounds).Path(), "Main/Default");
    EXPECT_EQ(AudioMixerGroupRef("Main/Nothing").Get(), nullptr);
    EXPECT_EQ(AudioMixerGroupRef("Nothing/Default").Get(), nullptr);

    EXPECT_TRUE(main->SetFloat("MusicVolume", -80.f));
    EXPECT_EQ(music->Gain(), 0.f);
    EXPECT_EQ(sounds->Gain(), 1.f);
    EXPECT_TRUE(main->SetFloat("SoundVolume", -6.f));
    EXPECT_NEAR(sounds->Gain(), 0.5f, 0.01f);
    EXPECT_EQ(main->GetFloat("SoundVolume"), -6.f);
    // Values below the floor are clamped when set, so -300 reads back as -80.
    EXPECT_TRUE(main->SetFloat("SoundVolume", -300.f));
    EXPECT_EQ(main->GetFloat("SoundVolume"), -80.f);

    EXPECT_FALSE(main->SetFloat("Loudness", 0.f));
    EXPECT_FALSE(main->GetFloat("Loudness").has_value());
    // Back to full gain, so a later user of Main does not start with a muted group.
    main->SetFloat("SoundVolume", 0.f);
    main->SetFloat("MusicVolume", 0.f);
}

}  // namespace
}  // namespace rotavo::test
