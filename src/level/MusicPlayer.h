#pragma once

#include "level/Level.h"
#include "platform/audio/SoundRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

namespace platform {
class AudioSource;
}

// The one music player, kept across scene loads so the music runs on from scene to scene: every
// scene places one, and any but the first destroys itself. Plays through its own audio source,
// whose mixer group carries the music volume.
class MusicPlayer : public platform::Component {
public:
    static platform::Ref<MusicPlayer> instance;
    static MusicPlayer* Instance() { return instance.Get(); }

    platform::SoundRef menuMusic;
    platform::SoundRef menuMusicChristmas;
    platform::SoundRef gameMusic;
    platform::SoundRef desertGameMusic;
    platform::SoundRef survivalMusic;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;

    // The seasonal menu music while a date-range switch among the player's children is in season.
    void StartMenuMusic();
    void StartMusic();
    void StartDesertMusic();
    void StartSurvivalMusic();
    void StopMusic();
    // The music of a level: oil rig, desert or survival.
    void StartLevelMusic(Level level);

private:
    // Switches to `clip` and plays it; the music already playing runs on undisturbed.
    void Play(const platform::SoundRef& clip);

    platform::Ref<platform::AudioSource> audioSource;
};

}  // namespace rotavo
