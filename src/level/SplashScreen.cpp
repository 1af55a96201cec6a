/*
 * Prepares frame rate and volumes when the scene starts, then counts time in Update until the
 * change to the menu scene is requested. The volume step either converts an old mute flag or
 * copies stored values to the mixer, never both in one run.
 */
#include "level/SplashScreen.h"

#include "level/SceneTransition.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Preferences.h"
#include "progress/GlobalPlayerState.h"
#include "services/logging/Log.h"

namespace rotavo {

using platform::AudioMixer;
using platform::Preferences;
using platform::Time;

void SplashScreen::Reflect(platform::Fields& fields) {
    fields.Field("splashDuration", splashDuration, platform::Range::NON_NEGATIVE);
    fields.Property("stateTime", [this] { return stateTime; });
}

void SplashScreen::Start() {
    if (Time::TargetFrameRate() != TARGET_FRAME_RATE) Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    RestoreVolumes();
}

void SplashScreen::RestoreVolumes() {
    AudioMixer* mixer = AudioMixer::Load(MIXER);
    GlobalPlayerState& player = GlobalPlayerState::Instance();
    if (player.IsSoundMuted) {
        Log::Debug("Player had previously muted audio, muting the new options");
        // The preferences are written even without a mixer, and saved before the flag is cleared,
        // so an interruption in between leaves the flag set and the conversion simply runs again.
        Preferences::SetFloat(SOUND_VOLUME, AudioMixer::SILENT_DECIBELS);
        Preferences::SetFloat(MUSIC_VOLUME, AudioMixer::SILENT_DECIBELS);
        Preferences::Save();
        if (mixer) {
            mixer->SetFloat(SOUND_VOLUME, AudioMixer::SILENT_DECIBELS);
            mixer->SetFloat(MUSIC_VOLUME, AudioMixer::SILENT_DECIBELS);
        }
        player.IsSoundMuted = false;
        GlobalPlayerState::Save();
        return;
    }
    if (!mixer) return;
    // A volume that was never stored falls back to 0 decibels, which is full.
    mixer->SetFloat(SOUND_VOLUME, Preferences::GetFloat(SOUND_VOLUME, 0.f));
    mixer->SetFloat(MUSIC_VOLUME, Preferences::GetFloat(MUSIC_VOLUME, 0.f));
}

void SplashScreen::Update() {
    stateTime += Time::DeltaTime();
    // Update can keep running while the wipe plays, so leaving_ limits the request to one.
    if (stateTime > splashDuration && !leaving_) {
        leaving_ = true;
        SceneTransition::GoTo(MAIN_MENU_SCENE);
    }
}

}  // namespace rotavo
