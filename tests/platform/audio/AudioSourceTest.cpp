/*
 * Plays clips of constant level through the audio module without a sound device and checks the
 * mixed output together with each source's reported state. Because the clip level is known, the
 * last captured samples show the gain directly, whether it comes from volume, distance, mixer
 * group or fade. Each test sets up a source, plays it, steps the engine and reads Output. The
 * mixer volumes and the time scale are global, so tests that change them put them back. The last
 * test checks instead that scene content naming unknown sounds or groups is reported.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ContentReport.h"
#include "platform/engine/SceneManager.h"
#include "support/ContentSandbox.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

// A clip of constant level: what comes out of the mixer is exactly the gain it was played at.
AudioClipPtr Level(float seconds, float level = 0.5f) {
    return std::make_shared<AudioClip>(
        "level", 1,
        std::vector<float>(static_cast<size_t>(seconds * AudioClip::SAMPLE_RATE), level));
}

class AudioSourceTest : public EngineTest {
protected:
    AudioSourceTest() {
        RegisterAudioComponents();
        // A second module would move the sounds on twice a frame.
        if (!engine.GetModule<AudioModule>())
            engine.AddModule(std::make_unique<AudioModule>(AudioOutput::SILENT));
        audio = engine.GetModule<AudioModule>();
        EXPECT_FALSE(audio->HasDevice());
        // Output reads the captured mix, so capture has to be on before the first frame is
        // stepped.
        audio->CaptureMix(true);
    }

    AudioSource& Source(Vector3 position = {}) {
        GameObject& object = GameObject::Create("Speaker");
        object.transform().SetPosition(position);
        return object.AddComponent<AudioSource>();
    }
    // Left and right output level at the end of the last frame.
    std::pair<float, float> Output() const {
        // The mix holds left and right samples in turn, so its last two values are the newest
        // pair. Before there is a mix the answer is silence.
        const auto& mix = audio->LastMix();
        return mix.size() >= 2 ? std::pair{mix[mix.size() - 2], mix.back()} : std::pair{0.f, 0.f};
    }
    // Seconds until the source stops playing.
    float PlayingTime(AudioSource& source) {
        // Counts whole frames, so the result can be off by about a frame. The cap keeps a source
        // that never stops, such as a looping one, from hanging the test.
        int frames = 0;
        while (source.IsPlaying() && frames < 1000) {
            Step();
            ++frames;
        }
        return static_cast<float>(frames) * engine.Options().headlessFrameTime;
    }

    // Owned by the engine, not by the fixture.
    AudioModule* audio;
};

TEST_F(AudioSourceTest, PitchChangesHowLongAClipPlays) {
    const float frame = engine.Options().headlessFrameTime;
    for (float pitch : {1.f, 2.f, 0.5f}) {
        AudioSource& source = Source();
        source.clip = Level(1.f);
        source.pitch = pitch;
        source.Play();
        // One second of sound takes 1 s at pitch 1, 0.5 s at pitch 2 and 2 s at pitch 0.5. The
        // margin of a frame and a half is there because PlayingTime counts whole frames.
        EXPECT_NEAR(PlayingTime(source), 1.f / pitch, frame * 1.5f) << "pitch " << pitch;
    }
}

TEST_F(AudioSourceTest, PitchCanGlideWhilePlayingAndZeroHoldsTheSound) {
    AudioSource& source = Source();
    source.clip = Level(1.f);
    source.Play();
    StepSeconds(0.25);
    // Pitch 0 stops the position at 0.25 s without ending playback. The output must drop to 0 and
    // not stay at the clip's constant level.
    source.pitch = 0.f;
    StepSeconds(1.0);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.25f, 0.02f);
    EXPECT_EQ(Output().first, 0.f);
    source.pitch = 3.f;
    StepSeconds(0.3);
    EXPECT_FALSE(source.IsPlaying()) << "the remaining 0.75 s play in 0.25 s at pitch 3";
}

TEST_F(AudioSourceTest, PositionalSourcesFadeLinearlyOverTheirRange) {
    GameObject& camera = GameObject::Create("Camera");
    // The listener sits 10 units in front of the sources, yet a source straight ahead must count
    // as distance 0. If depth were included, the source 26 above would be nearly 28 away and its
    // gain would fall to about 0.46.
    camera.transform().SetPosition({3.f, 2.f, -10.f});
    camera.AddComponent<AudioListener>();
    struct Case {
        float distance;
        float gain;
    };
    // Linear from full at 1 to silent at 51: halfway, at 26, half the volume.
    const Case cases[] = {{0.f, 1.f},     {1.f, 1.f},  {26.f, 0.5f},
                          {38.5f, 0.25f}, {51.f, 0.f}, {80.f, 0.f}};
    for (const Case& c : cases) {
        AudioSource& source = Source({3.f, 2.f + c.distance, 0.f});  // straight above: no pan
        source.spatialBlend = 1.f;
        source.rolloffMode = AudioRolloffMode::LINEAR;
        source.minDistance = 1.f;
        source.maxDistance = 51.f;
        // Looping keeps the clip from running out before it is measured.
        source.loop = true;
        source.clip = Level(0.5f);
        source.Play();
        Step(2);
        EXPECT_NEAR(source.EffectiveGain(AudioListener::Current()), c.gain, 1e-4f) << c.distance;
        // Output is the clip level times the gain: at distance 38.5 the gain is (51 - 38.5) / 50 =
        // 0.25, so 0.125 is heard.
        EXPECT_NEAR(Output().first, 0.5f * c.gain, 1e-3f) << c.distance;
        EXPECT_NEAR(Output().second, 0.5f * c.gain, 1e-3f) << c.distance;
        // Output is the sum of what plays, so this source has to stop before the next distance is
        // measured.
        source.Stop();
    }
}

TEST_F(AudioSourceTest, SourcesToTheSideLeanTowardsThatSpeaker) {
    GameObject::Create("Camera").AddComponent<AudioListener>();
    AudioSource& source = Source({10.f, 0.f, 0.f});
    source.spatialBlend = 1.f;
    source.rolloffMode = AudioRolloffMode::LINEAR;
    source.maxDistance = 100.f;
    source.loop = true;
    source.clip = Level(0.5f);
    source.Play();
    Step(2);
    auto [left, right] = Output();
    // Compares the two sides with each other, because the loss over distance affects both alike
    // and would blur a check on absolute levels.
    EXPECT_GT(right, left * 1.5f);
    EXPECT_GT(left, 0.f) << "never from one speaker alone";
}

TEST_F(AudioSourceTest, MixerGroupsScaleWhatIsRoutedToThem) {
    AudioMixer& main = *AudioMixer::Load("Main");
    struct Case {
        const char* output;
        const char* parameter;
        float decibels;
        float gain;
    };
    const Case cases[] = {{"Main/Default", "SoundVolume", 0.f, 1.f},
                          {"Main/Default", "SoundVolume", -6.f, 0.501f},
                          {"Main/Default", "SoundVolume", -80.f, 0.f},
                          {"Main/Music", "MusicVolume", -80.f, 0.f},
                          {"Main/Music", "SoundVolume", -80.f, 1.f},  // the other group
                          {"", "SoundVolume", -80.f, 1.f}};           // past every group
    for (const Case& c : cases) {
        main.SetFloat(c.parameter, c.decibels);
        AudioSource& source = Source();
        source.output = AudioMixerGroupRef(c.output);
        source.loop = true;
        source.clip = Level(0.5f);
        source.Play();
        Step(2);
        EXPECT_NEAR(Output().first, 0.5f * c.gain, 1e-3f)
            << c.output << " " << c.parameter << " " << c.decibels;
        source.Stop();
        // The cases share one mixer. If MusicVolume stayed at -80 after the fourth case, the
        // fifth, which plays through Main/Music and expects full gain, would be silent.
        main.SetFloat(c.parameter, 0.f);
    }
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopStopsEverything) {
    AudioSource& source = Source();
    source.volume = 0.5f;
    source.PlayOneShot(Level(0.5f), 0.5f);
    source.PlayOneShot(Level(1.f), 1.f);
    Step();
    EXPECT_TRUE(source.IsPlaying());
    // The source's volume scales its one-shots too, and they add up: level 0.5 times volume 0.5
    // times (0.5 + 1) makes 0.375.
    EXPECT_NEAR(Output().first, 0.5f * 0.5f * (0.5f + 1.f), 1e-3f);
    StepSeconds(0.6);
    EXPECT_NEAR(Output().first, 0.25f, 1e-3f) << "the short one has ended";
    source.Stop();
    Step();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Output().first, 0.f);
}

TEST_F(AudioSourceTest, LoopingPausingAndSeeking) {
    AudioSource& source = Source();
    source.clip = Level(0.5f);
    source.loop = true;
    source.Play();
    // The 0.5 s clip is played twice in the first second, which leaves the position 0.2 s into the
    // third pass.
    StepSeconds(1.2);
    EXPECT_TRUE(source.IsPlaying());
    const float time = source.Time();
    EXPECT_NEAR(time, 0.2f, 0.03f);

    source.Pause();
    StepSeconds(0.5);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    // A pause keeps the position exactly, so playback can resume from the same point.
    EXPECT_FLOAT_EQ(source.Time(), time);
    EXPECT_EQ(Output().first, 0.f);
    source.UnPause();
    source.SetTime(0.1f);
    Step();
    EXPECT_TRUE(source.IsPlaying());
    // Seeking puts the position at 0.1 and the one step moves it on by a single frame; the time
    // spent paused must not be added.
    EXPECT_NEAR(source.Time(), 0.1f + engine.Options().headlessFrameTime, 1e-3f);

    source.loop = false;
    // From about 0.12 s there is less than 0.4 s of clip left, so half a second is enough to reach
    // the end.
    StepSeconds(0.5);
    EXPECT_FALSE(source.IsPlaying()) << "a loop switched off ends at the clip's end";
}

TEST_F(AudioSourceTest, FadesMoveInRealTimeAndFadeOutStops) {
    AudioSource& source = Source();
    source.clip = Level(5.f);
    source.Play();
    Time::SetTimeScale(0.f);  // a paused game still fades its music
    source.Fade(0.5f, 1.f);
    for (int i = 0; i < 30; ++i) Step();
    // The fade runs from 1 to 0.5 over one second, so after 30 frames, half a second, it is
    // halfway at 0.75.
    EXPECT_NEAR(source.FadeGain(), 0.75f, 0.02f);
    // This goes half a second past the end of the fade, to show that the gain stays at its target.
    // The level heard is then 0.5 * 0.5 = 0.25.
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_FLOAT_EQ(source.FadeGain(), 0.5f);
    EXPECT_NEAR(Output().first, 0.25f, 1e-3f);

    source.FadeOut(0.5f);
    // 40 frames are about 0.67 s, a little more than the half second the fade-out takes.
    for (int i = 0; i < 40; ++i) Step();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.FadeGain(), 1.f) << "the next Play is heard again";
    // The time scale is global; left at 0 it would freeze game time for later tests.
    Time::SetTimeScale(1.f);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingASourceSilencesIt) {
    AudioSource& source = Source();
    source.clip = Level(2.f);
    source.Play();
    Step();
    source.gameObject().SetActive(false);
    Step();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Output().first, 0.f);
    source.Play();  // refused: disabled
    EXPECT_FALSE(source.IsPlaying());

    source.gameObject().SetActive(true);  // plays on enable
    Step();
    EXPECT_TRUE(source.IsPlaying());
    Destroy(source.gameObject());
    // Two frames, so that the mix being read was made after the object was gone.
    Step(2);
    EXPECT_EQ(Output().first, 0.f);
}

// The sandbox supplies the one sound and the one mixer group that the good speaker names, so
// whatever is reported must come from the bad one.
TEST_F(AudioSourceTest, ContentNamesSoundsAndMixerGroupsThatMustExist) {
    ContentSandbox content;
    content.Write("audio/Beep.json", R"({"layers": [{"frequency": 440}]})");
    content.Write("audio/mixers/Main.json",
                  R"({"groups": {"Default": {"exposed": "SoundVolume"}}})");
    content.Write("scenes/speakers.json", R"({"objects": [
        {"name": "Good", "components": [{"type": "AudioSource", "clip": "Beep", "output": "Main/Default",
                                         "rolloffMode": "LINEAR", "playOnAwake": false}]},
        {"name": "Bad", "components": [{"type": "AudioSource", "clip": "Boop", "output": "Main/Loud"}]}]})");
    ContentReport report;
    SceneManager::Validate("speakers", report);
    // One error for the clip and one for the output, in that order. It is an assertion because the
    // lines below index into the list.
    ASSERT_EQ(report.Errors().size(), 2u);
    EXPECT_NE(report.Errors()[0].reason.find("no sound \"Boop\""), std::string::npos)
        << report.Errors()[0].Message();
    EXPECT_NE(report.Errors()[1].reason.find("no mixer group \"Main/Loud\""), std::string::npos)
        << report.Errors()[1].Message();
    // The path counts objects from 0, so /objects/1 is the second speaker, the bad one.
    EXPECT_NE(report.Errors()[0].jsonPath.find("/objects/1/components/0/clip"), std::string::npos)
        << report.Errors()[0].jsonPath;
}

}  // namespace
}  // namespace rotavo::test
