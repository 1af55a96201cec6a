#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

// The first scene's controller: fixes the frame rate, brings the volume settings into the mixer
// (moving an old save's mute flag over to them once), then after its display time wipes to the
// main menu.
class SplashScreen : public platform::Component {
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr const char* MIXER = "Main";
    // Preference keys and mixer parameters alike: decibels, 0 full, -80 silent.
    static constexpr const char* SOUND_VOLUME = "SoundVolume";
    static constexpr const char* MUSIC_VOLUME = "MusicVolume";
    static constexpr const char* MAIN_MENU_SCENE = "menutest";

    float splashDuration = 2.f;
    float stateTime = 0.f;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;

    // The legacy mute flag becomes silent volume settings; otherwise the mixer takes the stored
    // volumes.
    static void RestoreVolumes();

private:
    bool leaving_ = false;
};

}  // namespace rotavo
