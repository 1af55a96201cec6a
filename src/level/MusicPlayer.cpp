/*
 * Keeps one audio source playing across scenes. Awake decides which player survives and finds its
 * source; the start methods merely pick a clip, and Play decides whether that means a switch, a
 * restart or nothing at all.
 */
#include "level/MusicPlayer.h"

#include "frontend/DisableByDateRange.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace rotavo {

using platform::AudioSource;
using platform::SceneManager;

platform::Ref<MusicPlayer> MusicPlayer::instance;

void MusicPlayer::Reflect(platform::Fields& fields) {
    fields.Field("menuMusic", menuMusic);
    fields.Field("menuMusicChristmas", menuMusicChristmas);
    fields.Field("gameMusic", gameMusic);
    fields.Field("desertGameMusic", desertGameMusic);
    fields.Field("survivalMusic", survivalMusic);
    fields.Operation("StartMenuMusic", [this] { StartMenuMusic(); });
    fields.Operation("StopMusic", [this] { StopMusic(); });
}

void MusicPlayer::Awake() {
    // A later player leaves here before it takes over the shared reference, so callers keep
    // reaching the one whose music is running.
    if (MusicPlayer* existing = instance.Get(); existing && existing != this) {
        platform::Destroy(gameObject());
        return;
    }
    instance = this;
    SceneManager::DontDestroyOnLoad(gameObject());
    // Without a source, Play and StopMusic do nothing, and the warning below is the only sign.
    audioSource = GetComponent<AudioSource>();
    if (!audioSource)
        platform::Logger::Warning(gameObject().Name() + ": music player without an AudioSource");
}

void MusicPlayer::StartMenuMusic() {
    Play(DisableByDateRange::InSeason(&gameObject()) ? menuMusicChristmas : menuMusic);
}

void MusicPlayer::StartMusic() {
    Play(gameMusic);
}

void MusicPlayer::StartDesertMusic() {
    Play(desertGameMusic);
}

void MusicPlayer::StartSurvivalMusic() {
    Play(survivalMusic);
}

void MusicPlayer::StartLevelMusic(Level level) {
    // There is no default: a value outside these three would leave the current music as it is.
    switch (level) {
        case Level::OIL_RIG:
            StartMusic();
            return;
        case Level::DESERT:
            StartDesertMusic();
            return;
        case Level::SURVIVAL:
            StartSurvivalMusic();
            return;
    }
}

void MusicPlayer::StopMusic() {
    if (AudioSource* source = audioSource.Get()) source->Stop();
}

void MusicPlayer::Play(const platform::SoundRef& clip) {
    AudioSource* source = audioSource.Get();
    if (!source) return;
    if (!(source->clip == clip)) {
        source->Stop();
        source->clip = clip;
    }
    // StopMusic leaves the clip set, so asking for the same music again skips the switch above and
    // restarts it here.
    if (!source->IsPlaying()) source->Play();
}

}  // namespace rotavo
