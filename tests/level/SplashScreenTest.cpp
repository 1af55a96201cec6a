/*
 * Checks what the splash screen does when it starts and when its time runs out. A test first
 * prepares the saved player state, the preferences or the mixer, then creates the splash and steps
 * the engine, since the start-up work happens in that step. The results are read back from the
 * mixer, the preferences and the active scene.
 */
#include "level/SplashScreen.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Preferences.h"
#include "progress/GlobalPlayerState.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

class SplashScreenTest : public EngineTest {
protected:
    // The long default duration keeps the change to the main menu out of tests that step only one
    // frame.
    SplashScreen& MakeSplash(float duration = 10.f) {
        auto& splash = GameObject::Create("Splash").AddComponent<SplashScreen>();
        splash.splashDuration = duration;
        return splash;
    }
    static float Mixer(const char* parameter) {
        // A parameter the mixer does not know reads as 1, which matches neither of the levels 0
        // and -12 expected below.
        return AudioMixer::Load(SplashScreen::MIXER)->GetFloat(parameter).value_or(1.f);
    }
};

TEST_F(SplashScreenTest, AnOldSavesMuteFlagBecomesSilentVolumesOnce) {
    GlobalPlayerState::Instance().IsSoundMuted = true;
    GlobalPlayerState::Save();
    MakeSplash();
    Step();
    for (const char* volume : {SplashScreen::SOUND_VOLUME, SplashScreen::MUSIC_VOLUME}) {
        SCOPED_TRACE(volume);
        EXPECT_FLOAT_EQ(Mixer(volume), AudioMixer::SILENT_DECIBELS);
        EXPECT_FLOAT_EQ(Preferences::GetFloat(volume, 0.f), AudioMixer::SILENT_DECIBELS);
    }
    // Reading again after a reload tells a value that was really stored from one that was only set
    // in memory.
    Preferences::Reload();
    EXPECT_FLOAT_EQ(Preferences::GetFloat(SplashScreen::MUSIC_VOLUME, 0.f),
                    AudioMixer::SILENT_DECIBELS)
        << "the preferences were saved";
    GlobalPlayerState::Reload();
    EXPECT_FALSE(GlobalPlayerState::Instance().IsSoundMuted) << "the cleared flag was saved";
}

TEST_F(SplashScreenTest, TheMixerTakesTheStoredVolumesAndFullVolumeWithoutThem) {
    Preferences::SetFloat(SplashScreen::SOUND_VOLUME, -12.f);
    // The mixer starts at -30 with no stored music volume, so the 0 expected below can only come
    // from the splash screen writing it.
    AudioMixer::Load(SplashScreen::MIXER)->SetFloat(SplashScreen::MUSIC_VOLUME, -30.f);
    MakeSplash();
    Step();
    EXPECT_FLOAT_EQ(Mixer(SplashScreen::SOUND_VOLUME), -12.f);
    EXPECT_FLOAT_EQ(Mixer(SplashScreen::MUSIC_VOLUME), 0.f);
    EXPECT_EQ(Time::TargetFrameRate(), SplashScreen::TARGET_FRAME_RATE);
}

TEST_F(SplashScreenTest, AfterItsTimeTheSplashGoesOnToTheMainMenu) {
    const char* next = SplashScreen::MAIN_MENU_SCENE;
    MakeSplash(0.2f);
    StepSeconds(0.1);
    EXPECT_NE(SceneManager::ActiveScene().Name(), next);
    // The first check came at 0.1 s, short of the 0.2 s duration; this step brings the total to
    // 0.4 s, well past it.
    StepSeconds(0.3);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), next);
}

}  // namespace
}  // namespace rotavo::test
