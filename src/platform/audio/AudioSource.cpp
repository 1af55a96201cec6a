/*
 * Steers voices in the shared VoiceMixer on behalf of scene objects. Play and PlayOneShot start
 * voices and keep their ids; from then on UpdateVoices recomputes gain, pan and pitch through
 * ControlsFor and hands them on, so a change to volume or pitch is heard at the next update rather
 * than at once. Fades advance only there too. An id of 0 means no voice, and Stop puts the source
 * back to unpaused and full fade gain.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"

namespace rotavo::platform {

namespace {

// A spatial source this far to the side of the listener is heard from that side, but never
// from one speaker alone.
constexpr float PAN_DISTANCE = 15.f;
constexpr float MAX_PAN = 0.6f;

std::vector<AudioSource*>& enabledSources() {
    static std::vector<AudioSource*> sources;
    return sources;
}

VoiceMixer& voices() {
    return VoiceMixer::Shared();
}

}  // namespace

void AudioSource::Reflect(Fields& fields) {
    fields.Field("clip", clip);
    fields.Field("output", output);
    fields.Field("volume", volume, Range::RATIO);
    fields.Field("pitch", pitch, Range{0.0, 10.0});
    fields.Field("loop", loop);
    fields.Field("mute", mute);
    fields.Field("playOnAwake", playOnAwake);
    fields.Field("spatialBlend", spatialBlend, Range::RATIO);
    fields.Field("rolloffMode", rolloffMode);
    fields.Field("minDistance", minDistance, Range::DISTANCE);
    fields.Field("maxDistance", maxDistance, Range::DISTANCE);
    fields.Require(minDistance <= maxDistance, {"minDistance", "maxDistance"},
                   "minDistance is above maxDistance");
    fields.Property("isPlaying", [this] { return IsPlaying(); });
    fields.Property("time", [this] { return Time(); });
}

const std::vector<AudioSource*>& AudioSource::Enabled() {
    return enabledSources();
}

void AudioSource::OnEnable() {
    enabledSources().push_back(this);
    if (playOnAwake && clip.IsSet()) Play();
}

void AudioSource::OnDisable() {
    Stop();
    std::erase(enabledSources(), this);
}

void AudioSource::OnDestroy() {
    Stop();
}

float AudioSource::EffectiveGain(const AudioListener* listener) const {
    if (mute) return 0.f;
    float gain = std::max(volume, 0.f) * fadeGain_;
    if (output.IsSet())
        if (const AudioMixerGroup* group = output.Get()) gain *= group->Gain();
    const float blend = std::clamp(spatialBlend, 0.f, 1.f);
    if (!listener || blend <= 0.f) return gain;

    const float distance =
        Vector2::Distance(transform().Position().XY(), listener->transform().Position().XY());
    const float near = std::max(minDistance, 0.f);
    // far is never below near, as std::clamp requires. With near 2 and far 10, LINEAR gives 0.5 at
    // distance 6, and the other mode gives 0.25 at distance 8. A near of 0 skips the logarithmic
    // division and leaves attenuation at 1.
    const float far = std::max(maxDistance, near);
    float attenuation = 1.f;
    if (rolloffMode == AudioRolloffMode::LINEAR)
        attenuation = far > near ? Mathf::Clamp01((far - distance) / (far - near)) : 1.f;
    else if (near > 0.f)
        attenuation = near / std::clamp(distance, near, far);
    return gain * Mathf::LerpUnclamped(1.f, attenuation, blend);
}

float AudioSource::Pan(const AudioListener* listener) const {
    if (!listener) return 0.f;
    float dx = transform().Position().x - listener->transform().Position().x;
    return std::clamp(spatialBlend, 0.f, 1.f) * Mathf::Clamp(dx / PAN_DISTANCE, -1.f, 1.f) *
           MAX_PAN;
}

VoiceMixer::Controls AudioSource::ControlsFor(const AudioListener* listener, float scale) const {
    const float gain = EffectiveGain(listener) * scale;
    const float pan = Pan(listener);
    VoiceMixer::Controls controls;
    // Pan turns the far side down and never boosts the near one: 7.5 to the right at full blend is
    // pan 0.3, so left gets 0.7 of the gain and right all of it. The callers set loop, for the own
    // clip only.
    controls.left = gain * std::min(1.f, 1.f - pan);
    controls.right = gain * std::min(1.f, 1.f + pan);
    controls.pitch = std::max(pitch, 0.f);
    controls.paused = paused_;
    return controls;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Logger::Warning("Cannot play a disabled audio source on " + gameObject().Name());
        return;
    }
    // Ends just the own clip; one-shots go on, and clearing paused_ lets paused ones resume at the
    // next update.
    voices().Stop(voice_);
    voice_ = 0;
    paused_ = false;
    VoiceMixer::Controls controls = ControlsFor(AudioListener::Current(), 1.f);
    controls.loop = loop;
    voice_ = voices().Start(clip.Get(), controls);
}

void AudioSource::PlayOneShot(const SoundRef& sound, float volumeScale) {
    if (!IsActiveAndEnabled()) {
        Logger::Warning("Cannot play a disabled audio source on " + gameObject().Name());
        return;
    }
    const float scale = std::max(volumeScale, 0.f);
    // The scale is kept with the id so that later updates can apply it to the current volume. A
    // start that returns 0 is not recorded.
    if (VoiceMixer::VoiceId id =
            voices().Start(sound.Get(), ControlsFor(AudioListener::Current(), scale)))
        oneShots_.push_back({id, scale});
}

void AudioSource::Stop() {
    voices().Stop(voice_);
    voice_ = 0;
    for (const OneShot& shot : oneShots_) voices().Stop(shot.voice);
    oneShots_.clear();
    paused_ = false;
    fadeGain_ = fadeTarget_ = 1.f;
    fadeSpeed_ = 0.f;
    stopWhenFaded_ = false;
}

void AudioSource::Pause() {
    paused_ = true;
    // A time step of 0 passes on the paused flag without moving the fade.
    UpdateVoices(AudioListener::Current(), 0.f);
}

void AudioSource::UnPause() {
    paused_ = false;
    UpdateVoices(AudioListener::Current(), 0.f);
}

bool AudioSource::IsPlaying() const {
    if (paused_) return false;
    if (voices().IsAlive(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [](const OneShot& shot) { return voices().IsAlive(shot.voice); });
}

float AudioSource::Time() const {
    return static_cast<float>(voices().Position(voice_));
}

void AudioSource::SetTime(float seconds) {
    voices().Seek(voice_, std::max(seconds, 0.f));
}

void AudioSource::Fade(float target, float seconds) {
    fadeTarget_ = Mathf::Clamp01(target);
    stopWhenFaded_ = false;
    if (seconds <= 0.f) {
        fadeGain_ = fadeTarget_;
        fadeSpeed_ = 0.f;
        return;
    }
    // Going from 1 to 0.25 over 3 seconds gives 0.25 per second. A gain already at its target gets
    // speed 0.
    fadeSpeed_ = std::abs(fadeTarget_ - fadeGain_) / seconds;
}

void AudioSource::FadeOut(float seconds) {
    Fade(0.f, seconds);
    // Fade clears stopWhenFaded_, so the flag is set after it. Speed 0 means there is nothing to
    // wait for, as with zero seconds or a gain already at 0.
    if (fadeSpeed_ > 0.f)
        stopWhenFaded_ = true;
    else
        Stop();
}

void AudioSource::UpdateVoices(const AudioListener* listener, float unscaledDeltaTime) {
    if (fadeSpeed_ > 0.f) {
        const float step = fadeSpeed_ * unscaledDeltaTime;
        // min and max land exactly on the target, so the equality test below can end the fade.
        fadeGain_ = fadeGain_ < fadeTarget_ ? std::min(fadeGain_ + step, fadeTarget_)
                                            : std::max(fadeGain_ - step, fadeTarget_);
        if (fadeGain_ == fadeTarget_) {
            fadeSpeed_ = 0.f;
            // Stop also clears the voice ids, so nothing below steers a stopped voice, and resets
            // the gain to 1 for the next Play.
            if (stopWhenFaded_) Stop();
        }
    }
    if (voice_ && !voices().IsAlive(voice_)) voice_ = 0;
    if (voice_) {
        VoiceMixer::Controls controls = ControlsFor(listener, 1.f);
        controls.loop = loop;
        voices().Steer(voice_, controls);
    }
    std::erase_if(oneShots_, [](const OneShot& shot) { return !voices().IsAlive(shot.voice); });
    for (const OneShot& shot : oneShots_)
        voices().Steer(shot.voice, ControlsFor(listener, shot.scale));
}

}  // namespace rotavo::platform
