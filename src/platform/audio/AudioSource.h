#pragma once

#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundRef.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/engine/Component.h"

namespace rotavo::platform {

class AudioListener;

enum class AudioRolloffMode { LOGARITHMIC, LINEAR };

// Plays sounds from its object: one clip of its own (played, paused, looped, faded) and any
// number of one-shots on top. A spatial source (spatialBlend above 0) fades with its distance
// in the view plane from the scene's AudioListener and leans towards the listener's side it is
// on. There is no Doppler shift.
class AudioSource : public Component {
public:
    SoundRef clip;
    AudioMixerGroupRef output;  // empty: straight to the output, past every mixer group
    float volume = 1.f;
    // Playback rate: 2 plays twice as fast and an octave higher; 0 holds the sound, silent.
    float pitch = 1.f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float spatialBlend = 0.f;  // 0 plain, 1 fully positional
    AudioRolloffMode rolloffMode = AudioRolloffMode::LOGARITHMIC;
    float minDistance = 1.f;    // full volume up to here
    float maxDistance = 500.f;  // linear: silent from here; logarithmic: no quieter from here

    void Reflect(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Starts the own clip from its beginning (a playing one restarts).
    void Play();
    // Plays a clip once over whatever plays, at volume * volumeScale.
    void PlayOneShot(const SoundRef& sound, float volumeScale = 1.f);
    // Stops the own clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    bool IsPaused() const { return paused_; }
    // The own clip or a one-shot is playing (not paused, not ended).
    bool IsPlaying() const;
    // Seconds into the own clip.
    float Time() const;
    void SetTime(float seconds);

    // Moves an extra gain factor (0..1) to `target` over `seconds` of real time.
    void Fade(float target, float seconds);
    // Fades to silence, then stops and restores the fade gain.
    void FadeOut(float seconds);
    float FadeGain() const { return fadeGain_; }

    // The gain the source plays at before left and right are split: volume, fade, mixer group
    // and distance from the listener.
    float EffectiveGain(const AudioListener* listener) const;

    // Engine side, once per frame: advances fades and passes volume, pan and pitch to the voices.
    void UpdateVoices(const AudioListener* listener, float unscaledDeltaTime);
    // Every enabled source, in the order they were enabled.
    static const std::vector<AudioSource*>& Enabled();

private:
    struct OneShot {
        VoiceMixer::VoiceId voice;
        float scale;
    };

    VoiceMixer::Controls ControlsFor(const AudioListener* listener, float scale) const;
    float Pan(const AudioListener* listener) const;

    VoiceMixer::VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
    bool paused_ = false;
    float fadeGain_ = 1.f;
    float fadeTarget_ = 1.f;
    float fadeSpeed_ = 0.f;  // gain per second
    bool stopWhenFaded_ = false;
};

}  // namespace rotavo::platform

ROTAVO_ENUM_NAMES(rotavo::platform::AudioRolloffMode, "LOGARITHMIC", "LINEAR");
